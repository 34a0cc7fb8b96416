// The server thread only carries texts: what the client sends is recorded and queued for the run, what the run hands
// over is written in order. Every decision is taken on the run's thread, so a fixture error ends the run through its
// report of unhandled errors, as any other error of a group does.
#include "app/smoke/room_fixture.h"

#include <chrono>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "app/smoke/smoke_drivers.h"
#include "core/localization.h"
#include "doubles/room_stand_in.h"
#include "doubles/websocket_stand_in.h"
#include "game/script/personal_view.h"
#include "game/script/script_context.h"
#include "script/packages/package_registry.h"
#include "script/packages/package_transfer.h"
#include "script/protocol/chat_and_views.h"
#include "script/script_runtime.h"

namespace yorl::smoke {

namespace {

using FixtureJson = nlohmann::json;

// The welcome and the environment text both carry this id, so the client finds its own account in
// the snapshot.
constexpr const char* kFixtureAccountId = "42";
// The welcome announces this session and the package chunks are built with it, so both must use
// the one constant.
constexpr std::uint64_t kFixtureSession = 77;
constexpr int kFixtureProtocol = 22;
// How long the client must stay silent before the fixture takes its messages as complete: the client answers a room
// message within the poll that delivers it, so this only has to cover the loopback round.
constexpr std::uint64_t kQuietMs = 30;
// A pass that brought messages is followed by another, so this bounds a client that keeps
// answering without ever falling quiet.
constexpr int kSettlePasses = 32;

}  // namespace

std::unique_ptr<ScriptRuntime> makeFixtureScriptRuntime() {
  return std::make_unique<ScriptRuntime>(ScriptBudgets{16777216, 100000, 10000});
}

// Shared by two sides: converse runs on the server's connection threads, while RoomFixture's
// methods run on the run's thread. The queues, counters and open_ are touched under mutex_; poll_
// is called without it, since the client side it runs may take a while.
class RoomFixture::Impl {
 public:
  // Members are built in declaration order, so the mutex, queues and counters exist before server_
  // can hand a connection to converse.
  explicit Impl(std::function<void()> poll)
      : poll_(std::move(poll)), server_(nullptr, [this](test::WebSocketPeer& peer) { converse(peer); }) {}

  // Serves one connection until it fails or a newer one replaces it. Each turn writes what the run
  // has queued and then reads at most one text, so neither direction starves the other.
  void converse(test::WebSocketPeer& peer) {
    if (!peer.accept()) return;
    int own = 0;
    {
      const std::lock_guard lock(mutex_);
      // The count doubles as this connection's number; a later connection raises it, which tells
      // this one to stop.
      own = ++connections_;
      open_ = true;
      // A new connection starts with what the run hands over from now on; what it drops counts as done.
      written_ += outbox_.size();
      outbox_.clear();
    }
    for (;;) {
      std::deque<std::string> out;
      {
        const std::lock_guard lock(mutex_);
        // Checked before the swap, so a replaced connection leaves the outbox to the newer one.
        if (own != connections_) break;
        // The texts are moved out under the lock but written without it, so send and takeInbox
        // never wait for the socket.
        out.swap(outbox_);
      }
      bool written = true;
      // After a failed write the && skips the rest, so no later text goes out behind a missing
      // one.
      for (const std::string& text : out) written = written && peer.writeText(text);
      if (!written) break;
      if (!out.empty()) {
        const std::lock_guard lock(mutex_);
        // Raised only once the whole batch is out; until then awaitDelivery keeps waiting for
        // texts that sit in the local queue.
        written_ += out.size();
      }
      if (!peer.readable()) {
        // With nothing to read the loop returns to the outbox after a millisecond, so a queued
        // text need not wait for the client to speak.
        if (!peer.pause(std::chrono::milliseconds(1))) break;
        continue;
      }
      const std::optional<std::string> text = peer.readText();
      if (!text) break;
      const std::lock_guard lock(mutex_);
      // The inbox is emptied by the takes; all_ keeps the same text for received().
      inbox_.push_back(*text);
      all_.push_back(*text);
    }
    const std::lock_guard lock(mutex_);
    // A replaced connection may end after its successor opened: number 1 ending while connections_
    // is 2 must not mark the fixture as disconnected.
    if (own == connections_) open_ = false;
  }

  // Copying and clearing happen under one lock, so a text arriving in between is neither lost nor
  // handed out twice.
  std::vector<std::string> takeInbox() {
    const std::lock_guard lock(mutex_);
    std::vector<std::string> taken(inbox_.begin(), inbox_.end());
    inbox_.clear();
    return taken;
  }

  std::function<void()> poll_;
  mutable std::mutex mutex_;
  std::deque<std::string> inbox_;
  std::deque<std::string> outbox_;
  std::vector<std::string> all_;
  // Texts handed over by the run, and those the connection has written (or dropped for a newer connection).
  std::uint64_t queued_ = 0;
  std::uint64_t written_ = 0;
  int connections_ = 0;
  bool open_ = false;
  // Last, so that its connection threads end before the state they use goes.
  test::WebSocketStandIn server_;
};

RoomFixture::RoomFixture(std::function<void()> poll) : impl_(std::make_unique<Impl>(std::move(poll))) {}

// The server stops while impl_ is still whole, because converse reaches into its members.
RoomFixture::~RoomFixture() { impl_->server_.stop(); }

std::string RoomFixture::url() const { return impl_->server_.url("/rooms"); }

// The text and its count change under one lock, so awaitDelivery cannot see one without the other.
// With no client connected the text stays queued, and the next connection drops it when it starts.
void RoomFixture::send(const std::string& text) {
  const std::lock_guard lock(impl_->mutex_);
  impl_->outbox_.push_back(text);
  ++impl_->queued_;
}

bool RoomFixture::awaitDelivery() {
  const WaitClock clock = systemWaitClock();
  const std::uint64_t start = clock.now();
  const std::uint64_t limit = static_cast<std::uint64_t>(settleLimit().count());
  const auto written = [this] {
    const std::lock_guard lock(impl_->mutex_);
    // Both counters run over the fixture's whole life. Five texts queued, two dropped by a new
    // connection and three written give 5 >= 5, so dropped texts do not hold up the wait.
    return impl_->written_ >= impl_->queued_;
  };
  while (!written()) {
    if (clock.now() - start >= limit) return false;
    clock.pause();
  }
  return true;
}

// Reaching the settle limit is not reported: the list then holds whatever came, even if `enough`
// never held, so callers check the content.
std::vector<std::string> RoomFixture::take(const Enough& enough) {
  const WaitClock clock = systemWaitClock();
  const std::uint64_t start = clock.now();
  const std::uint64_t limit = static_cast<std::uint64_t>(settleLimit().count());
  std::uint64_t lastArrival = start;
  std::vector<std::string> taken;
  for (;;) {
    if (impl_->poll_) impl_->poll_();
    std::vector<std::string> more = impl_->takeInbox();
    // Read after the poll, so messages from a slow poll count as arriving now and still get the
    // full quiet time. A message noted at 1010 ms lets the call return at 1040 ms at the earliest.
    const std::uint64_t now = clock.now();
    if (!more.empty()) lastArrival = now;
    for (std::string& text : more) taken.push_back(std::move(text));
    const bool satisfied = enough ? enough(taken) : true;
    if (satisfied && now - lastArrival >= kQuietMs) return taken;
    if (now - start >= limit) return taken;
    clock.pause();
  }
}

std::vector<std::string> RoomFixture::takeFirst() {
  const WaitClock clock = systemWaitClock();
  const std::uint64_t start = clock.now();
  const std::uint64_t limit = static_cast<std::uint64_t>(settleLimit().count());
  for (;;) {
    if (impl_->poll_) impl_->poll_();
    std::vector<std::string> taken = impl_->takeInbox();
    // The limit is looked at after the inbox, so what the last poll brought is still returned. The
    // list may hold more than one message.
    if (!taken.empty() || clock.now() - start >= limit) return taken;
    clock.pause();
  }
}

std::vector<std::string> RoomFixture::received() const {
  const std::lock_guard lock(impl_->mutex_);
  return impl_->all_;
}

bool RoomFixture::connected() const {
  const std::lock_guard lock(impl_->mutex_);
  return impl_->connections_ > 0 && impl_->open_;
}

std::string roomMessageType(const std::string& text) {
  // Parsing without exceptions turns malformed text into a discarded value, which is no object and
  // so gives an empty type. Callers then treat it as an unexpected message.
  const FixtureJson message = FixtureJson::parse(text, nullptr, false);
  if (!message.is_object()) return {};
  const auto found = message.find("type");
  return found != message.end() && found->is_string() ? found->get<std::string>() : std::string();
}

std::string chatFixtureWelcome(const std::string& compatibility) {
  FixtureJson welcome = FixtureJson::parse(
      R"({"type":"welcome","account":"Fixture","general":[{"channel":"general","sequence":1,"account":"Peer",)"
      R"("text":"Older fixture message"},{"channel":"general","sequence":2,"account":"Peer",)"
      R"("text":"Newest fixture message"}]})");
  welcome["protocol"] = kFixtureProtocol;
  // The compatibility is JSON text and goes in as a value, not as a quoted string; malformed text
  // throws here.
  welcome["compatibility"] = FixtureJson::parse(compatibility);
  welcome["accountId"] = kFixtureAccountId;
  welcome["session"] = kFixtureSession;
  // The braces make a JSON array with one string, not a bare string.
  welcome["capabilities"] = {"identity"};
  return welcome.dump();
}

std::string fixtureRoomDocument(const std::string& room, std::uint64_t generation) {
  return FixtureJson{{"type", "room"},
                     {"room", room},
                     {"generation", generation},
                     {"revision", 1},
                     {"players", FixtureJson::array()},
                     {"identities", FixtureJson::object()}}
      .dump();
}

std::string fixtureEnvironment(const scriptPackages::PackageRegistry& registry, const std::string& room,
                               std::uint64_t generation) {
  return test::roomEnvironmentText(registry, room, kFixtureAccountId, generation);
}

// Answers go out as the list is walked, so language messages before an unexpected one have already
// been sent back when it throws.
std::vector<std::string> answerHandshake(RoomFixture& fixture, const std::vector<std::string>& messages) {
  std::vector<std::string> joins;
  for (const std::string& text : messages) {
    const std::string type = roomMessageType(text);
    if (type == "language") {
      fixture.send(text);
    } else if (type == "join") {
      joins.push_back(text);
    } else {
      throw std::runtime_error("Unexpected native chat handshake message: " + type);
    }
  }
  return joins;
}

void acknowledgePackageFixture(RoomFixture& fixture, const scriptPackages::PackageRegistry& registry) {
  for (const PackageChunk& chunk : test::roomPackageChunks(registry, kFixtureSession)) {
    fixture.send(encodePackageChunk(chunk));
    // An extra message after one chunk shows with the next one's answer, or at the last in the quiet time after its
    // acknowledgement (a slow client must not look silent).
    const bool last = chunk.offset + chunk.data.size() >= chunk.totalBytes;
    const std::vector<std::string> answers =
        last ? fixture.take([](const std::vector<std::string>& taken) { return !taken.empty(); }) : fixture.takeFirst();
    // Catches both silence up to the settle limit and an extra message.
    if (answers.size() != 1) throw std::runtime_error("Native fixture expected package ACK");
    PackageAck ack;
    try {
      ack = decodePackageAck(answers.front());
    } catch (const std::exception&) {
      throw std::runtime_error("Native fixture expected package ACK");
    }
    // An acknowledgement names the end of the chunk, not its start: 16384 for a first chunk of
    // that size.
    if (ack.offset != chunk.offset + chunk.data.size()) throw std::runtime_error("Native fixture package ACK offset");
  }
}

std::vector<scriptProtocol::ScriptInputMessage> settleRoomFixture(RoomFixture& fixture,
                                                                  const RoomFixtureScripts& scripts,
                                                                  std::size_t expected) {
  std::vector<scriptProtocol::ScriptInputMessage> inputs;
  for (int pass = 0; pass < kSettlePasses; ++pass) {
    // A round ends quiet after the expected inputs, or after a view request the client waits for.
    const std::size_t before = inputs.size();
    const std::vector<std::string> messages = fixture.take([before, expected](const std::vector<std::string>& taken) {
      std::size_t count = before;
      for (const std::string& text : taken) {
        const std::string type = roomMessageType(text);
        if (type == "personal.view.request") return true;
        if (type == "script.input") ++count;
      }
      return count >= expected;
    });
    // Only an empty round ends the wait, so late messages after the expected inputs are still
    // handled. If the limit ran out first, fewer inputs than expected are returned without an
    // error.
    if (messages.empty()) return inputs;
    for (const std::string& text : messages) {
      const std::string type = roomMessageType(text);
      if (type == "presence" || type == "environment.player") continue;
      if (type == "script.input") {
        inputs.push_back(scriptProtocol::decodeScriptInput(text));
      } else if (type == "personal.view.request") {
        fixture.send(fixturePersonalView(scripts, text));
      } else {
        throw std::runtime_error("Unexpected native fixture message: " + type);
      }
    }
  }
  throw std::runtime_error("Native fixture transport did not settle");
}

std::vector<scriptProtocol::ScriptInputMessage> settleRoomFixtureUntil(RoomFixture& fixture,
                                                                       const RoomFixtureScripts& scripts,
                                                                       const std::function<bool()>& entered) {
  const WaitClock clock = systemWaitClock();
  const std::uint64_t start = clock.now();
  const std::uint64_t limit = static_cast<std::uint64_t>(settleLimit().count());
  std::vector<scriptProtocol::ScriptInputMessage> inputs;
  for (;;) {
    for (scriptProtocol::ScriptInputMessage& input : settleRoomFixture(fixture, scripts))
      inputs.push_back(std::move(input));
    // Tested between rounds, so `entered` is asked at least once and a round in progress is
    // finished. Running out of time also returns normally; the caller checks whether the room was
    // entered.
    if (entered() || clock.now() - start >= limit) return inputs;
  }
}

std::string fixturePersonalView(const RoomFixtureScripts& scripts, const std::string& text) {
  try {
    const scriptProtocol::PersonalViewRequest request = scriptProtocol::decodePersonalViewRequest(text);
    const auto* declaration = scripts.registry.findPersonalView(request.module);
    const auto* package = scripts.registry.findPackage(request.module);
    if (declaration == nullptr || package == nullptr) throw std::invalid_argument("Unknown personal view module");
    // The runtime outlives a request, so a module is registered at its first view request and
    // reused afterwards.
    if (!scripts.runtime.hasModule(request.module)) {
      const ScriptResult<bool> registered =
          scripts.runtime.registerModule(request.module, package->source, package->apiVersion);
      if (!registered.ok()) throw std::invalid_argument(registered.error);
    }
    // A copy takes the observations, which must be read before inspect runs; the request stays as
    // decoded for answerFor.
    ScriptContext context = request.context;
    readConditionObservations(scripts.registry, context, request.module);
    ScriptResult<ScriptPersonalView> inspected = scripts.runtime.inspect(request.module, context);
    if (!inspected.ok()) throw std::invalid_argument(inspected.error);
    // Checked before anything is built from the value, so a view that breaks its declaration never
    // reaches the client.
    checkPersonalView(*declaration, *inspected.value, scripts.localization);
    scriptProtocol::PersonalViewResult result = scriptProtocol::answerFor(request);
    scriptProtocol::PersonalView view;
    view.actors = inspected.value->actors;
    for (const auto& [id, entry] : inspected.value->journal)
      view.journal[id] = scriptProtocol::PersonalJournalEntry{entry.recorded, entry.completed, entry.message};
    result.view = std::move(view);
    const Localization& localization = scripts.localization;
    return scriptProtocol::encodePersonalViewResult(
        result, [&localization](std::string_view key) { return localization.hasMessage(key); });
  } catch (const std::exception& error) {
    // Decoding, lookup, script and encoding errors all leave with one prefix, such as "Native
    // fixture query failed: Unknown personal view module".
    throw std::runtime_error(std::string("Native fixture query failed: ") + error.what());
  }
}

}  // namespace yorl::smoke
