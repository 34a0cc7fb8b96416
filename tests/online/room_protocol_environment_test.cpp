// The room server's package set in chunks, and the limits of what waits for the session: personal view results and
// script events. Everything is fed as texts, with the steady clock handed in.
#include <gtest/gtest.h>

#include "online/room_protocol.h"
#include "room_protocol_fixture.h"
#include "script/packages/package_registry.h"

namespace yorl {
namespace {

using test::RoomClient;
using test::RoomJson;

// Session 7 is the one test::welcomeJson gives out. The offset is the count of bytes received so
// far, not the size of the last chunk.
std::string ackText(std::uint64_t revision, std::uint64_t offset) { return encodePackageAck({7, revision, offset}); }

// A connected client that can take package chunks. Connecting empties the queues, so sent() in a
// test returns just what the chunks caused.
class RoomPackages : public ::testing::Test {
 protected:
  void SetUp() override {
    // The contract goes in before any chunk is fed: a chunk that reaches a protocol without one
    // closes the connection.
    client.protocol.installPackageHost(test::fixtureHost());
    client.connect();
  }

  // The length is a minimum: the set's text is padded with blanks up to it, and a longer text
  // stays as it is. Pass another session to get chunks the client must ignore.
  std::vector<PackageChunk> chunks(std::size_t length, std::uint64_t revision, PackageTransition transition = {},
                                   std::uint64_t session = 7) {
    return splitPackageChunks(test::packageSetText(length), session, revision, transition);
  }

  // Goes the whole way through encoding and RoomProtocol::parse, stamped with client.now, so a
  // test moves the clock between calls to age a transfer.
  void give(const PackageChunk& chunk) { client.feedText(encodePackageChunk(chunk)); }

  RoomClient client;
};

TEST_F(RoomPackages, ThreeChunksAreAcknowledgedAndInstalled) {
  // 2 * 16384 + 100 is 32868 bytes: two full chunks of 16384 and a last one of 100, which gives
  // the running offsets 16384, 32768 and 32868 below.
  const auto transfer = chunks(2 * 16384 + 100, 1);
  ASSERT_EQ(transfer.size(), 3u);
  for (const PackageChunk& chunk : transfer) {
    give(chunk);
    client.now += 1000;
  }
  // sent() also empties the queue, so the emptiness check further down sees only answers to the
  // two ignored chunks.
  EXPECT_EQ(client.sent(), (std::vector<std::string>{ackText(1, 16384), ackText(1, 32768), ackText(1, 32868)}));
  ASSERT_NE(client.protocol.packageSnapshot, nullptr);
  EXPECT_NE(client.protocol.packageSnapshot->findPackage("alpha"), nullptr);
  EXPECT_EQ(client.protocol.packageRevision, 1u);
  EXPECT_EQ(client.protocol.state, RoomConnectionState::connected);

  // Another session, or the installed revision again: no acknowledgement, no change.
  give(chunks(100, 2, {}, 8)[0]);
  give(transfer[0]);
  EXPECT_TRUE(client.sent().empty());
  EXPECT_EQ(client.protocol.state, RoomConnectionState::connected);

  // A new set must start from the installed revision.
  give(chunks(100, 9, {5, {"alpha"}})[0]);
  // The transition named revision 5 as its start while revision 1 is installed. Unlike the ignored
  // chunks above, this mismatch is a fault and ends the connection.
  EXPECT_EQ(client.protocol.state, RoomConnectionState::closed);
}

TEST_F(RoomPackages, TransfersRunOutOfTime) {
  // Sixteen full chunks, more than any part of this test feeds, so no transfer here completes and
  // the time limits stay in force.
  const auto transfer = chunks(16 * 16384, 1);
  give(transfer[0]);
  // The limit between chunks is 30 s and the bound is inclusive: at 29999 ms the transfer still
  // runs, at 30000 ms it has expired.
  EXPECT_FALSE(client.protocol.packageTransferExpired(client.now + 29999));
  EXPECT_TRUE(client.protocol.packageTransferExpired(client.now + 30000));

  // Chunks 25 s apart keep a transfer going, but not past 300 s from its start.
  RoomClient slow;
  slow.protocol.installPackageHost(test::fixtureHost());
  slow.connect();
  // The chunk with index 0 arrives at this very time, so the 300 s for the whole transfer count
  // from here.
  const std::int64_t start = slow.now;
  for (std::size_t index = 0; index < 12; ++index) {
    // The last of the twelve chunks arrives at 11 * 25000 = 275000 ms. The limit between chunks
    // would then run until 305000 ms, so the expiry at 300000 ms below can only come from the
    // limit on the whole transfer.
    slow.now = start + static_cast<std::int64_t>(index) * 25000;
    slow.feedText(encodePackageChunk(transfer[index]));
  }
  // One acknowledgement for each chunk shows that none was refused on the way. The queue is read
  // without being taken.
  EXPECT_EQ(slow.protocol.outgoing.size(), 12u);
  EXPECT_FALSE(slow.protocol.packageTransferExpired(start + 299999));
  EXPECT_TRUE(slow.protocol.packageTransferExpired(start + 300000));

  // A chunk 30 s after the one before it is refused, and the connection closes.
  RoomClient late;
  late.protocol.installPackageHost(test::fixtureHost());
  late.connect();
  late.feedText(encodePackageChunk(transfer[0]));
  // Exactly the inclusive bound. Nothing asks packageTransferExpired here, so parsing the chunk
  // must itself compare the times.
  late.now += 30000;
  late.feedText(encodePackageChunk(transfer[1]));
  EXPECT_EQ(late.protocol.state, RoomConnectionState::closed);
}

// Covers the checks around a package set: the host contract must exist, and a snapshot must fit
// the connection, the session and the revision already installed.
TEST(RoomProtocolPackages, ChunksNeedAHostAndSnapshotsTheirChecks) {
  RoomClient client;
  client.connect();
  client.feedText(encodePackageChunk(splitPackageChunks(test::packageSetText(0), 7, 1, {})[0]));
  EXPECT_EQ(client.protocol.state, RoomConnectionState::closed);  // no host contract

  RoomProtocol p;
  EXPECT_THROW(p.installPackageHost(nullptr), std::invalid_argument);
  p.installPackageHost(test::fixtureHost());
  // Reads the registry directly instead of through chunks, so that installPackageSnapshot can be
  // called by hand with one argument wrong at a time.
  const auto registry = scriptPackages::readPackageSet(test::packageSetText(0), *p.packageHost,
                                                       scriptPackages::PackageRepresentation::clientProjection);
  RoomClient joined;
  joined.protocol.installPackageHost(test::fixtureHost());
  joined.connect();
  RoomProtocol& q = joined.protocol;
  // A snapshot for another connection or another session is turned down with false, not an
  // exception: serial + 1 is not this connection, and 8 is not session 7.
  EXPECT_FALSE(q.installPackageSnapshot(joined.serial + 1, 7, 1, registry));
  EXPECT_FALSE(q.installPackageSnapshot(joined.serial, 8, 1, registry));
  EXPECT_TRUE(q.installPackageSnapshot(joined.serial, 7, 1, registry));
  // With connection and session right, bad content throws instead. Revision 1 is already
  // installed, and the null registry below is refused even with the new revision 2.
  EXPECT_EQ(scriptProtocol::test::refusalOf([&] { q.installPackageSnapshot(joined.serial, 7, 1, registry); }),
            "invalid_package_snapshot");
  EXPECT_EQ(scriptProtocol::test::refusalOf([&] { q.installPackageSnapshot(joined.serial, 7, 2, nullptr); }),
            "invalid_package_snapshot");
  // The refused calls left the installed revision alone.
  EXPECT_EQ(q.packageRevision, 1u);
}

TEST(RoomProtocolPackages, EnvironmentMessagesNeedPackages) {
  const std::string movement = scriptProtocol::test::envelopeText(
      "environment.movement",
      {{"sequence", 1}, {"revision", 1}, {"actor", "pedlar"}, {"from", "square"}, {"to", "market"}});
  // This client has had its welcome but no room message, so it is still joining when the movement
  // arrives. The chat client below is fully connected, and neither has a package set.
  RoomClient joining;
  joining.authenticate();
  joining.feed(test::welcomeJson());
  joining.feedText(movement);
  EXPECT_EQ(joining.protocol.state, RoomConnectionState::closed);

  RoomClient chat;
  chat.connect();
  chat.feedText(R"({"type":"npc.chat","scope":{},"payload":{}})");
  EXPECT_EQ(chat.protocol.state, RoomConnectionState::closed);
}

// A script event of the current room, padded with blanks to the length asked for.
std::string scriptEventText(const RoomProtocol& p, std::size_t length = 0) {
  scriptProtocol::ScriptEventMessage message;
  // The header is copied from the protocol's present state, so build the text after connecting. An
  // event for another room would be dropped and never reach the inbox.
  message.header = {p.room, p.accountId, p.generation};
  message.event = scriptProtocol::ScriptError{1, scriptProtocol::ScriptErrorCode::busy};
  std::string text = scriptProtocol::encodeScriptEvent(message, scriptProtocol::test::kAnyKey);
  // Blanks after the JSON do not change its meaning but do count as bytes, which lets a small
  // event fill the byte limit.
  if (text.size() < length) text.append(length - text.size(), ' ');
  return text;
}

TEST(RoomProtocolScripts, WaitingScriptEventsAreBounded) {
  RoomClient client;
  client.connect();
  RoomProtocol& p = client.protocol;
  client.feedText(scriptEventText(p));
  EXPECT_EQ(p.state, RoomConnectionState::closed);  // no key predicate installed

  RoomClient count;
  count.connect();
  count.protocol.setKeyCheck(scriptProtocol::test::kAnyKey);
  // The inbox holds 32 events. The next one is not dropped but closes the connection.
  for (int i = 0; i < 32; ++i) count.feedText(scriptEventText(count.protocol));
  EXPECT_EQ(count.protocol.scriptInbox.size(), 32u);
  count.feedText(scriptEventText(count.protocol));
  EXPECT_EQ(count.protocol.state, RoomConnectionState::closed);

  RoomClient bytes;
  bytes.connect();
  bytes.protocol.setKeyCheck(scriptProtocol::test::kAnyKey);
  // Four texts of 60000 bytes make 240000 and still fit. Five would make 300000, which is too much
  // although five events are far below the limit of 32, so the byte limit is tested apart from the
  // count.
  for (int i = 0; i < 4; ++i) bytes.feedText(scriptEventText(bytes.protocol, 60000));
  EXPECT_EQ(bytes.protocol.scriptInboxBytes, 240000u);
  EXPECT_EQ(bytes.protocol.state, RoomConnectionState::connected);
  EXPECT_EQ(bytes.protocol.takeScriptMessages().size(), 4u);
  EXPECT_EQ(bytes.protocol.scriptInboxBytes, 0u);
  // Taking the messages set the byte count back to 0, so four more fit and the fifth closes the
  // connection. Had the count not been reset, one of these four would already have closed it.
  for (int i = 0; i < 4; ++i) bytes.feedText(scriptEventText(bytes.protocol, 60000));
  bytes.feedText(scriptEventText(bytes.protocol, 60000));
  EXPECT_EQ(bytes.protocol.state, RoomConnectionState::closed);

  // Only the envelope decodes at the top level: its inner types close the connection.
  for (const char* type : {"script.ended", "script.output", "script.error"}) {
    // Each type needs a fresh client because the one before it ends closed.
    RoomClient inner;
    inner.connect();
    inner.protocol.setKeyCheck(scriptProtocol::test::kAnyKey);
    RoomJson message = RoomJson::parse(scriptEventText(inner.protocol));
    message["type"] = type;
    inner.feed(message);
    EXPECT_EQ(inner.protocol.state, RoomConnectionState::closed) << type;
  }

  // Another room's event is dropped without a fault.
  RoomClient other;
  other.connect();
  other.protocol.setKeyCheck(scriptProtocol::test::kAnyKey);
  RoomJson message = RoomJson::parse(scriptEventText(other.protocol));
  message["room"] = "elsewhere";
  other.feed(message);
  EXPECT_EQ(other.protocol.state, RoomConnectionState::connected);
  EXPECT_TRUE(other.protocol.scriptInbox.empty());
}

TEST(RoomProtocolScripts, WaitingPersonalViewsAreBounded) {
  RoomClient client;
  client.connect();
  RoomProtocol& p = client.protocol;
  p.setKeyCheck(scriptProtocol::test::kAnyKey);
  scriptProtocol::PersonalViewResult result;
  // Room, account id and generation must be those that connect() sets up, or the results would be
  // dropped and never counted.
  result.header = {"home", "101", 1};
  result.module = "market_days";
  result.error = 1;
  const std::string text = scriptProtocol::encodePersonalViewResult(result, scriptProtocol::test::kAnyKey);
  for (int i = 0; i < 32; ++i) client.feedText(text);
  EXPECT_EQ(p.personalViews.size(), 32u);
  // Taking the results makes room for 32 more. The 33rd waiting result closes the connection, as
  // with script events.
  EXPECT_EQ(p.takePersonalViews().size(), 32u);
  for (int i = 0; i < 32; ++i) client.feedText(text);
  EXPECT_EQ(p.state, RoomConnectionState::connected);
  client.feedText(text);
  EXPECT_EQ(p.state, RoomConnectionState::closed);

  // A result for another account is dropped.
  RoomClient other;
  other.connect();
  // The text fed above was encoded earlier, so changing the header here affects just the result
  // encoded next.
  result.header.accountId = "999";
  other.feedText(scriptProtocol::encodePersonalViewResult(result, scriptProtocol::test::kAnyKey));
  EXPECT_TRUE(other.protocol.personalViews.empty());
  EXPECT_EQ(other.protocol.state, RoomConnectionState::connected);
}

TEST(RoomProtocolScripts, CharacterChatLines) {
  RoomClient client;
  client.connect();
  test::ProtocolHost host;
  // Install after connecting: the environment's header copies the protocol's room, account id and
  // generation at this moment. The protocol gets a pointer into host that owns nothing, so host
  // must live as long as the packages are used.
  host.install(client.protocol);
  NpcChatLine line{"pedlar", "Pedlar", "Fresh apples!", "en", "", "pedlar"};
  client.protocol.addNpcChat(host.packages.packages(), line, ChatChannel::room);
  ASSERT_EQ(client.protocol.roomHistory.size(), 1u);
  EXPECT_EQ(client.protocol.roomHistory[0].source, "pedlar");
  EXPECT_EQ(client.protocol.events.back().kind, RoomEventKind::chat);
  // One way to spoil a good line, with a name to show when the check fails.
  struct Case {
    const char* name;
    std::function<void(NpcChatLine&)> change;
  };
  const std::vector<Case> refused = {
      {"2001 bytes of text", [](NpcChatLine& l) { l.text = std::string(2001, 'a'); }},
      {"speaker of 161 bytes", [](NpcChatLine& l) { l.speaker = std::string(161, 'a'); }},
      {"language en_US", [](NpcChatLine& l) { l.language = "en_US"; }},
      {"undeclared sample", [](NpcChatLine& l) { l.sample = "thunder"; }},
  };
  for (const Case& test : refused) {
    // Starts from the good line each time, so every case has a single wrong field and a refusal
    // can't come from an earlier change.
    NpcChatLine bad = line;
    test.change(bad);
    EXPECT_EQ(scriptProtocol::test::refusalOf(
                  [&] { client.protocol.addNpcChat(host.packages.packages(), bad, ChatChannel::room); }),
              "invalid_npc_chat")
        << test.name;
  }
  // Still the one good line: a refused line is thrown out before it reaches the history.
  EXPECT_EQ(client.protocol.roomHistory.size(), 1u);
}

}  // namespace
}  // namespace yorl

namespace yorl {
namespace {

// A connected client in the market with the script protocol's small registry and host installed.
struct MarketClient {
  test::RoomClient client;
  test::ProtocolHost host;

  // The order matters. The room message brings generation 2, and install then copies the new room
  // and generation into the environment's header. Installed earlier, the header would still name
  // "home" and generation 1.
  MarketClient() {
    client.connect();
    client.protocol.changeRoom("market", std::nullopt);
    client.feed(test::roomJson(2, 2, {}, "market"));
    host.install(client.protocol);
    // install does not set the host contract, so it is set here. The pointer owns nothing and
    // points into this object's own host member, so a copied or moved MarketClient would still
    // refer to the old one.
    client.protocol.packageHost =
        std::shared_ptr<const scriptPackages::PackageHostContract>(std::shared_ptr<void>(), &host.packages.contract);
    // Drops the events and texts that the setup caused, so that tests start with empty queues.
    client.protocol.takeEvents();
    client.sent();
  }

  const scriptPackages::PackageRegistry& registry() const { return host.packages.packages(); }
  // Must agree with the constructor's room message: room "market", generation 2, and the welcome's
  // account id.
  scriptProtocol::EnvelopeHeader header() const { return {"market", "101", 2}; }

  // Only the revision and the pedlar's room vary, so a test can tell from the pedlar whether a
  // snapshot was taken.
  std::string snapshot(std::uint64_t revision, const std::string& pedlarRoom) const {
    scriptProtocol::EnvironmentSnapshot snapshot;
    snapshot.header = header();
    snapshot.revision = revision;
    snapshot.actors = {{"pedlar", pedlarRoom}, {"guard", "market"}, {"boatman", "harbor"}};
    return scriptProtocol::encodeEnvironmentSnapshot(registry(), snapshot, {});
  }

  // The sequence orders the message among the environment's messages, while availabilityRevision
  // ties the offer to one state of the player's availability. The revision of 2 matches the
  // snapshot the test feeds first.
  std::string encounter(std::uint64_t sequence, std::uint64_t availabilityRevision) const {
    scriptProtocol::EnvironmentEncounter offer;
    offer.header = header();
    offer.sequence = sequence;
    offer.revision = 2;
    offer.availabilityRevision = availabilityRevision;
    offer.actor = "pedlar";
    offer.species = 25;
    offer.level = 5;
    return scriptProtocol::encodeEnvironmentEncounter(registry(), offer);
  }

  std::string npcChat(std::uint64_t sequence, const std::string& language) const {
    scriptProtocol::NpcChat chat;
    chat.scope = scriptProtocol::RoomChatScope{"market", "101", 2};
    chat.sequence = sequence;
    chat.line = {"pedlar", "Pedlar", "Fresh apples!", language, "", "pedlar"};
    return scriptProtocol::encodeNpcChat(registry(), chat);
  }
};

TEST(RoomProtocolEnvironment, SnapshotMovementEncounterAndCharacterChat) {
  MarketClient market;
  RoomProtocol& p = market.client.protocol;
  market.client.feedText(market.snapshot(2, "market"));
  ASSERT_EQ(p.environment->revision, 2u);
  EXPECT_EQ(p.environment->actors.at("pedlar"), "market");
  market.client.feedText(market.snapshot(2, "square"));  // the same revision again: stale
  EXPECT_EQ(p.environment->actors.at("pedlar"), "market");

  scriptProtocol::EnvironmentMovement movement;
  movement.header = market.header();
  movement.sequence = 1;
  movement.revision = 2;
  movement.actor = "pedlar";
  // The destination is the client's own room, so the history line reads as an arrival.
  movement.from = "square";
  movement.to = "market";
  const std::string moved =
      scriptProtocol::encodeEnvironmentMovement(market.registry(), market.host.packages.contract, movement);
  market.client.feedText(moved);
  ASSERT_EQ(p.roomHistory.size(), 1u);
  EXPECT_TRUE(p.roomHistory[0].movement);
  EXPECT_EQ(p.roomHistory[0].direction, MovementDirection::arrives);
  EXPECT_EQ(p.roomHistory[0].source, "pedlar");
  // environmentRevision follows the sequence of the messages, here 1. It is a different counter
  // from environment->revision, which is 2 after the snapshot.
  EXPECT_EQ(p.environmentRevision, 1u);
  market.client.feedText(moved);  // not above the environment revision
  EXPECT_EQ(p.roomHistory.size(), 1u);

  market.client.feedText(market.encounter(2, 1));
  EXPECT_EQ(p.environmentRevision, 2u);
  ASSERT_TRUE(p.encounterOffer.has_value());
  // The take must empty the offer, or the check after the busy encounter would find this one.
  EXPECT_TRUE(p.takeEncounterOffer().has_value());
  // Busy: the revision moves, no offer is kept.
  ASSERT_TRUE(p.setAvailability(RoomAvailability::busy));
  // The availability revision passed goes up with each setAvailability: 1 at first, 2 once busy, 3
  // when available again. This offer is therefore up to date and is refused for being busy.
  market.client.feedText(market.encounter(3, 2));
  EXPECT_EQ(p.environmentRevision, 3u);
  EXPECT_FALSE(p.encounterOffer.has_value());
  // An offer kept before the availability changed is emptied by the take that refuses it.
  ASSERT_TRUE(p.setAvailability(RoomAvailability::available));
  market.client.feedText(market.encounter(4, 3));
  ASSERT_TRUE(p.encounterOffer.has_value());
  ASSERT_TRUE(p.setAvailability(RoomAvailability::busy));
  // Put back by hand, so the take has an offer to refuse whatever setAvailability did with the
  // kept one. Decoding directly also goes round the sequence check, which has already seen 4.
  p.encounterOffer = scriptProtocol::decodeEnvironmentEncounter(market.registry(), market.encounter(4, 3));
  EXPECT_FALSE(p.takeEncounterOffer().has_value());
  EXPECT_FALSE(p.encounterOffer.has_value());

  market.client.feedText(market.npcChat(5, "en"));
  // The movement is entry 0 and the chat is entry 1: both share the room's history.
  ASSERT_EQ(p.roomHistory.size(), 2u);
  ASSERT_TRUE(p.roomHistory[1].npcLine.has_value());
  EXPECT_EQ(p.roomHistory[1].npcLine->text, "Fresh apples!");
  EXPECT_EQ(p.events.back().kind, RoomEventKind::chat);
  market.client.feedText(market.npcChat(6, "de"));  // not the session's language
  EXPECT_EQ(p.state, RoomConnectionState::closed);
}

TEST(RoomProtocolEnvironment, PersonalCharacterChatNeedsASession) {
  MarketClient market;
  RoomProtocol& p = market.client.protocol;
  scriptProtocol::NpcChat chat;
  chat.scope = scriptProtocol::GeneralChatScope{"101", 7};
  chat.sequence = 1;
  chat.line = {"crier", "Crier", "Market day!", "en", "", "crier"};
  const std::string text = scriptProtocol::encodeNpcChat(market.registry(), chat);
  // Without a session the line is dropped and its sequence is not used up, so the same text is
  // accepted once session 7 is back.
  p.session = 0;
  market.client.feedText(text);
  EXPECT_TRUE(p.generalHistory.empty());
  p.session = 7;
  market.client.feedText(text);
  ASSERT_EQ(p.generalHistory.size(), 1u);
  // Personal chat has a sequence of its own, apart from environmentRevision.
  EXPECT_EQ(p.personalChatSequence, 1u);
}

}  // namespace
}  // namespace yorl

namespace yorl {
namespace {

TEST(RoomProtocolEnvironment, ANewPackageSetForgetsWhatItChanged) {
  MarketClient market;
  RoomProtocol& p = market.client.protocol;
  market.client.feedText(market.snapshot(2, "market"));
  // The same declarations again: every character keeps its room.
  scriptProtocol::test::ProtocolRegistry same;
  // Wraps the registry in a pointer that owns nothing, so each ProtocolRegistry must stay alive
  // while the protocol uses it.
  const auto shared = [](scriptProtocol::test::ProtocolRegistry& packages) {
    return std::shared_ptr<const scriptPackages::PackageRegistry>(std::shared_ptr<void>(), packages.registry.get());
  };
  // Revision 2 follows the 1 set by the host's install. No transfer is running, so no package
  // counts as affected.
  ASSERT_TRUE(p.installPackageSnapshot(p.connection, 7, 2, shared(same)));
  EXPECT_EQ(p.environment->actors.at("pedlar"), "market");
  // While a transfer touching one package runs, that package's characters lose their rooms.
  scriptProtocol::test::ProtocolRegistry next;
  // Set by hand to stand for a running transfer, because the snapshot is installed directly and no
  // chunk has named the affected packages.
  p.packageTransfer.transfer = PackageTransferReceiver::Transfer{};
  p.packageTransfer.transfer->affected = {"market_days"};
  ASSERT_TRUE(p.installPackageSnapshot(p.connection, 7, 3, shared(next)));
  // The characters stay in the map with no room, so at() still finds them. The boatman keeps his
  // room, being outside the affected package.
  EXPECT_FALSE(p.environment->actors.at("pedlar").has_value());
  EXPECT_FALSE(p.environment->actors.at("guard").has_value());
  EXPECT_EQ(p.environment->actors.at("boatman"), "harbor");
  EXPECT_EQ(p.packageRevision, 3u);

  // The first package set drops an environment received without one.
  RoomClient fresh;
  fresh.protocol.installPackageHost(test::fixtureHost());
  fresh.connect();
  // Placed by hand while no package snapshot is installed, a state in which nothing could have
  // checked the environment against a package set.
  fresh.protocol.environment = scriptProtocol::EnvironmentSnapshot{};
  const auto registry = scriptPackages::readPackageSet(test::packageSetText(0), *fresh.protocol.packageHost,
                                                       scriptPackages::PackageRepresentation::clientProjection);
  ASSERT_TRUE(fresh.protocol.installPackageSnapshot(fresh.serial, 7, 1, registry));
  EXPECT_FALSE(fresh.protocol.environment.has_value());
}

}  // namespace
}  // namespace yorl
