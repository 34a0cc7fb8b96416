// The stand-in reaches the window through its environment, before the window is built: the front reads its client id
// and its endpoints once, at construction.
#include "app/smoke/cloud_fixture.h"

#include <stdexcept>

#include "app/smoke/debug_path.h"
#include "app/smoke/smoke_servers.h"
#include "cloud/cloud_revision.h"
#include "cloud/digests.h"
#include "cloud/sign_in_store.h"
#include "doubles/onedrive_stand_in.h"
#include "platform/file_replace.h"

namespace yorl::smoke {

namespace {

// The whole file, replaced durably: a run that stops half-way never leaves half a client id behind.
void writeFixtureFile(const std::filesystem::path& file, const std::string& bytes) {
  // Created first so that the file can be written into a folder that does not exist yet; a folder
  // already there is left as it is.
  std::filesystem::create_directories(file.parent_path());
  std::filesystem::path temporary = file;
  temporary += ".tmp";
  // The two calls report in opposite ways: a truthy answer from the write means failure, a true
  // answer from the replacement means success. A failed write ends the condition at once, so the
  // temporary file never replaces the old one.
  if (platform::writeWholeFile(temporary, bytes) || !platform::replaceFileDurably(temporary, file)) {
    throw std::runtime_error("Smoke cloud fixture file could not be written: " + file.filename().string());
  }
}

}  // namespace

void prepareCloudFixture(WindowEnvironment& frame, const test::OneDriveFixture& oneDrive) {
  frame.oneDriveIdentityRoot = oneDrive.identityRoot();
  frame.oneDriveGraphRoot = oneDrive.graphRoot();
  frame.seedStorage = [](const std::filesystem::path& storage) {
    writeFixtureFile(storage / "onedrive-client.txt", std::string(kSmokeClientId) + "\n");
  };
}

net::TransportEndpoints smokeGraphEndpoints(const test::OneDriveFixture& oneDrive) {
  // Starts from the production set, so every endpoint other than the two roots replaced below
  // keeps its production value.
  net::TransportEndpoints endpoints = net::productionEndpoints();
  endpoints.identityRoot = oneDrive.identityRoot();
  endpoints.graphRoot = oneDrive.graphRoot();
  return endpoints;
}

test::OneDriveFixture& smokeGraph(DebugRun& run) { return run.servers.oneDrive(); }

PersonalCloudFolder seedPersonalCloud(const std::filesystem::path& reportFolder) {
  const std::filesystem::path folder = reportFolder / "personal-cloud";
  PersonalCloudFolder seeded{folder / "client.txt", folder / "settings"};
  writeFixtureFile(seeded.clientIdFile, std::string(kSmokeClientId) + "\n");
  // Writing the client id created only the parent "personal-cloud"; the settings folder needs its
  // own call before the sign-in file goes in.
  std::filesystem::create_directories(seeded.settings);
  onedrive::SignInStore(seeded.settings / "auth.bin", kSmokeClientId).save(test::OneDriveFixture::kRefreshToken);
  return seeded;
}

std::string seedCloudRevision(test::OneDriveFixture& oneDrive, const std::string& saveText, int slot) {
  // Digest and size come from the same text that is stored below, so the manifest matches its save
  // file. The empty braces are the parent list.
  const CloudRevision revision{newRevisionId(), slot, {}, onedrive::sha256(saveText), saveText.size()};
  // The save file goes in before the manifest that describes it; if the second call throws, no
  // manifest is left pointing at an absent save.
  oneDrive.putFile(cloudSaveFileName(revision.id), saveText);
  oneDrive.putFile(cloudManifestFileName(revision.id), writeCloudManifest(revision));
  return revision.id;
}

}  // namespace yorl::smoke
