// Benchmarks of the HTTPS transport against the loopback stand-in: a 1 MiB GET with TLS, how fast a cancel takes
// effect, and the listing of a full OneDrive app folder; and of the cloud coordinator's state: a listing of 10,000
// revisions whose manifests all come from the record cache, and a durable metadata update carrying a 16 MiB upload;
// and the listing of the working copies kept on this device.
#include <benchmark/benchmark.h>

#include <fstream>
#include <thread>

#include "cloud/cloud_adapters.h"
#include "cloud/cloud_coordinator.h"
#include "cloud/cloud_coordinator_support.h"
#include "cloud/cloud_metadata.h"
#include "cloud/cloud_revision.h"
#include "cloud/digests.h"
#include "cloud/graph_session.h"
#include "cloud/named_save_bytes.h"
#include "cloud/onedrive_reply.h"
#include "cloud/onedrive_test_support.h"
#include "cloud/working_copies.h"
#include "content/database.h"
#include "doubles/https_stand_in.h"
#include "doubles/loopback_trust.h"
#include "doubles/onedrive_stand_in.h"
#include "net/http_transport.h"
#include "saves/saving_database.h"
#include "saves/slot_files.h"
#include "support/temp_folder.h"

namespace {

using namespace yorl;

// A fresh connection per request, TLS handshake included; the whole body collected.
void BM_LoopbackGet1MiB(benchmark::State& state) {
  const std::string body(1048576, 'b');
  test::HttpsStandIn server(test::trustedAuthority().issueServer(), test::fixedReply(test::httpAnswer(200, body)));
  net::HttpsTransport transport(net::kGameServerMode);
  net::HttpRequest request;
  request.method = "GET";
  request.url = server.url("/file");
  request.responseLimit = body.size();
  for (auto _ : state) {
    const net::HttpResponse response = transport.request(request, nullptr);
    if (response.body.size() != body.size()) state.SkipWithError("short body");
    benchmark::DoNotOptimize(response.body.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(body.size()));
}
BENCHMARK(BM_LoopbackGet1MiB)->Unit(benchmark::kMillisecond)->UseRealTime();

// From setting the cancel flag during a quiet wait to the request's end.
void BM_CancelLatency(benchmark::State& state) {
  test::HttpsStandIn server(
      test::trustedAuthority().issueServer(),
      [](const test::RecordedRequest&, test::ReplyChannel& channel) { channel.pause(std::chrono::seconds(10)); });
  net::HttpsTransport transport(net::kGameServerMode);
  net::HttpRequest request;
  request.method = "GET";
  request.url = server.url("/quiet");
  request.responseLimit = 16;
  for (auto _ : state) {
    std::atomic<bool> cancel{false};
    std::chrono::steady_clock::time_point setAt;
    const std::size_t before = server.requests().size();
    std::thread canceller([&] {
      while (server.requests().size() == before) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      setAt = std::chrono::steady_clock::now();
      cancel = true;
    });
    try {
      transport.request(request, &cancel);
    } catch (const std::exception&) {
    }
    const auto ended = std::chrono::steady_clock::now();
    canceller.join();
    state.SetIterationTime(std::chrono::duration<double>(ended - setAt).count());
  }
}
BENCHMARK(BM_CancelLatency)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

// The largest app folder the listing accepts: 20,000 children in 100 pages of 200, each page its own TLS exchange.
// Should stay under one second.
void BM_ListTwentyThousandChildren(benchmark::State& state) {
  test::GraphStandIn graph("access-1");
  graph.addListedChildren(20000, 0);
  net::TransportEndpoints endpoints = net::productionEndpoints();
  endpoints.graphRoot = graph.root();
  net::HttpsTransport transport(net::kOneDriveMode, endpoints);
  onedrive::GraphSession session(transport, onedrive::Runtime::system(), endpoints);
  for (auto _ : state) {
    const auto files = onedrive::listChildren(session, test::GraphStandIn::kAppFolderId, "access-1", nullptr);
    if (files.size() != 20000) state.SkipWithError("short listing");
    benchmark::DoNotOptimize(files.data());
  }
}
BENCHMARK(BM_ListTwentyThousandChildren)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

namespace {

// A new coordinator (as after a restart) lists 10,000 unchanged revisions: every manifest comes from the stored
// record cache, none is downloaded.
void BM_ListTenThousandCachedRevisions(benchmark::State& state) {
  cloudtest::MemoryRemote remote;
  for (int i = 0; i < 10000; ++i) remote.publish(i % 5, cloudtest::saveBytes("save " + std::to_string(i)));
  cloudtest::Device device(remote);
  device.coordinator->slotOverview();
  const std::size_t downloads = remote.downloads.size();
  for (auto _ : state) {
    device.restart();
    benchmark::DoNotOptimize(device.coordinator->slotOverview());
  }
  if (remote.downloads.size() != downloads) state.SkipWithError("a manifest was downloaded again");
}
BENCHMARK(BM_ListTenThousandCachedRevisions)->Unit(benchmark::kMillisecond)->UseRealTime();

// One update of the metadata document under its lock, flushed and replaced, with a 16 MiB save in the outbox.
void BM_MetadataUpdateWith16MiBOutbox(benchmark::State& state) {
  test::TempFolder folder;
  FileCloudMetadataStore store(folder.path("metadata"));
  const std::string space = cloudAccountNamespace("client", "drive", "folder");
  std::string bytes(16777216, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7919 % 251);
  const CloudRevision revision{newRevisionId(), 0, {}, onedrive::sha256(bytes), bytes.size()};
  CloudMetadataRow row;
  row.outbox.push_back(CloudOutboxEntry{revision.id, 0, bytes, writeCloudManifest(revision), std::nullopt});
  std::uint64_t stored = 0;
  for (auto _ : state) stored = store.update(space, stored, row).revision;
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_MetadataUpdateWith16MiBOutbox)->Unit(benchmark::kMillisecond)->UseRealTime();

// A synchronisation of five unchanged cloud slots through the adapters of an account against the Graph stand-in:
// one listing, nothing uploaded or downloaded. Reported per slot.
void BM_SyncFiveUnchangedSlots(benchmark::State& state) {
  test::GraphStandIn graph("token-1");
  const net::TransportEndpoints endpoints = onedrive::testing::standInEndpoints("https://127.0.0.1:1", graph.root());
  net::HttpsTransport transport(net::kOneDriveMode, endpoints);
  onedrive::GraphSession session(transport, onedrive::Runtime::system(), endpoints);
  test::TempFolder folder;
  const Database& database = test::savingDatabase();
  NativeRemote remote(
      session, test::GraphStandIn::kAppFolderId, [] { return std::string("token-1"); }, nullptr);
  NativeLocal local(database, SaveSlots{folder.path("copies")}, folder.path("work"));
  FileCloudMetadataStore metadata(folder.path("metadata"));
  for (unsigned slot = 0; slot < kSaveSlotCount; ++slot) {
    const std::filesystem::path file = saveSlotPath(local.slots, slot);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << test::namedGameSaveBytes("Slot " + std::to_string(slot));
  }
  CloudCoordinator coordinator("client", test::GraphStandIn::kDriveId, test::GraphStandIn::kAppFolderId, remote, local,
                               metadata, &onedrive::sha256, &newRevisionId,
                               [&local](const std::string& bytes) { local.checkTransfer(bytes); });
  coordinator.sync();
  const std::size_t requests = graph.requests().size();
  for (auto _ : state) {
    const CloudOverview overview = coordinator.sync();
    for (const CloudSlotStatus& status : overview) {
      if (status.state != CloudSlotState::equal) state.SkipWithError("a slot is not in step");
    }
  }
  const std::vector<test::RecordedRequest> sent = graph.requests();
  for (std::size_t i = requests; i < sent.size(); ++i) {
    if (sent[i].method != "GET" || sent[i].target.find("/children") == std::string::npos) {
      state.SkipWithError("an unchanged sync sent more than a listing");
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kSaveSlotCount);
}
BENCHMARK(BM_SyncFiveUnchangedSlots)->Unit(benchmark::kMillisecond)->UseRealTime();

// The working copies kept on this device: 20 accounts with 5 copies of 1 MiB each, every file read in full.
void BM_ListDeviceCopies(benchmark::State& state) {
  test::TempFolder folder;
  const std::string bytes(1048576, 's');
  for (int account = 0; account < 20; ++account) {
    const std::string key = onedrive::sha256("account " + std::to_string(account));
    for (unsigned slot = 0; slot < kSaveSlotCount; ++slot) {
      const std::filesystem::path file = saveSlotPath(SaveSlots{folder.path("onedrive/working-copies/" + key)}, slot);
      std::filesystem::create_directories(file.parent_path());
      std::ofstream(file, std::ios::binary) << bytes;
    }
  }
  for (auto _ : state) {
    const std::vector<DeviceCopy> copies = listDeviceCopies(folder.path("onedrive"));
    if (copies.size() != 100 || !copies.front().version) state.SkipWithError("not every copy was read");
    benchmark::DoNotOptimize(copies.data());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 100);
}
BENCHMARK(BM_ListDeviceCopies)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
