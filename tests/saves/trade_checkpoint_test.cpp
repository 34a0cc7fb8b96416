// The trade checkpoint: consistency with the party, prepare and apply once, both storage forms, upgrade.
#include <gtest/gtest.h>

#include "core/instance_ids.h"
#include "core/sha256.h"
#include "saves/save10_document.h"
#include "saves/trade_checkpoint.h"
#include "saves/trade_fixture.h"
#include "saves/trade_transitions.h"

namespace yorl {
namespace {

using Json = nlohmann::json;
using test::errorOf;
using test::saveDatabase;

// Follows a trade checkpoint from prepare to apply and through both of its stored forms.
// TradeFixture holds a party of two and a matching answer, and prepare records the pending trade
// in the state without changing the party. Apply then swaps the member, and check compares the
// record with the party and storage at any time in between. Newer records travel as a Save10
// object, and version-2 records as a text line among the flags until they are upgraded. Most
// refusals share the message below, so a test that expects it has to keep the rest of its state
// valid.
const std::string kMismatch = "The stored trade does not match this team. Please load its matching save.";
const std::string kRoom = "0123456789abcdef0123456789abcdef";

struct TradeFixture {
  test::FixtureTradePayloads payloads;
  State state = test::newGameState();
  TradeAnswer answer;

  // The answer is built in the body because it needs the finished party. Its offered text comes
  // from the prepared form of the first member, the form in which that member goes into the trade.
  TradeFixture() {
    state.party = {test::sampleZevuduz(1), test::sampleZevuduz(2)};
    Zevuduz received = test::sampleZevuduz(90);
    received.species = 201;
    // Forms count from 0 for A, so form 2 of species 201 is what leads to the flag
    // glyphet:caught:C after the trade.
    received.form = 2;
    received.originalTrainer = "Tova";
    answer = {"tova_trades", kRoom, 7,
              test::FixtureTradePayloads::document(payloads.prepareTradeZevuduz(state.party[0], "tova_trades")),
              test::FixtureTradePayloads::document(received)};
  }

  // The offered member is named by its instance identifier, 1, and not by its party slot.
  void prepare() { prepareTradeCheckpoint(saveDatabase(), payloads, state, answer, test::instanceId(1), 3); }
};

TEST(TradeCheckpoint, PreparedThenAppliedExactlyOnce) {
  TradeFixture f;
  f.prepare();
  ASSERT_TRUE(f.state.trade.has_value());
  EXPECT_FALSE(f.state.trade->applied);
  EXPECT_EQ(f.state.trade->offeredDigest, sha256Hex(f.answer.offeredText));
  // Preparing only records the trade: the offered member is still in its slot.
  EXPECT_EQ(f.state.party[0].instanceId, test::instanceId(1));

  EXPECT_TRUE(applyTradeCheckpoint(saveDatabase(), f.payloads, f.state, f.answer, "20240517"));
  const State once = f.state;
  EXPECT_EQ(f.state.party[0].instanceId, test::instanceId(90));
  // The value 70 is set by receiveTradeText of the fixture payloads for a member that is not an
  // egg.
  EXPECT_EQ(f.state.party[0].friendship, 70);
  EXPECT_TRUE(f.state.caught.contains(201));
  EXPECT_TRUE(f.state.flags.contains("glyphet:caught:C"));
  EXPECT_TRUE(f.state.trade->applied);
  EXPECT_EQ(f.state.trade->zevuduzId, test::instanceId(90));

  // A repeated apply returns false. It is given a later date on purpose, and the equal documents
  // below show that nothing was written the second time.
  EXPECT_FALSE(applyTradeCheckpoint(saveDatabase(), f.payloads, f.state, f.answer, "20240518"));
  EXPECT_EQ(writeSave10Document(saveDatabase(), f.state, "orvane", 31),
            writeSave10Document(saveDatabase(), once, "orvane", 31));
}

TEST(TradeCheckpoint, PartyChangesAreMismatches) {
  TradeFixture f;
  f.prepare();
  EXPECT_NO_THROW(checkTradeCheckpoint(saveDatabase(), f.state));
  State gained = f.state;
  // One point of experience is enough, because the checkpoint guards the complete record of the
  // offered member and not just its identifier.
  gained.party[0].experience += 1;
  EXPECT_EQ(errorOf([&] { checkTradeCheckpoint(saveDatabase(), gained); }), kMismatch);
  State stored = f.state;
  // Copied to storage before it is erased from the party. The member still exists unchanged, but a
  // pending trade needs it in the party.
  stored.storage.push_back(stored.party[0]);
  stored.party.erase(stored.party.begin());
  EXPECT_EQ(errorOf([&] { checkTradeCheckpoint(saveDatabase(), stored); }), kMismatch);
  State twice = f.state;
  // The same identifier in both party and storage is refused too, even though the party itself
  // still matches.
  twice.storage.push_back(twice.party[0]);
  EXPECT_EQ(errorOf([&] { checkTradeCheckpoint(saveDatabase(), twice); }), kMismatch);

  // An answer with another received text must not complete the prepared trade. The documents
  // written before and after show that the failed apply left the state as it was.
  TradeAnswer other = f.answer;
  other.receivedText = test::FixtureTradePayloads::document(test::sampleZevuduz(91));
  const State before = f.state;
  EXPECT_EQ(errorOf([&] { applyTradeCheckpoint(saveDatabase(), f.payloads, f.state, other, ""); }), kMismatch);
  EXPECT_EQ(writeSave10Document(saveDatabase(), f.state, "w", 1), writeSave10Document(saveDatabase(), before, "w", 1));
}

TEST(TradeCheckpoint, TheTeamMustKeepOneAbleToBattle) {
  TradeFixture f;
  Zevuduz egg = test::sampleZevuduz(90);
  egg.eggSteps = 40;
  egg.hp = 0;
  f.answer.receivedText = test::FixtureTradePayloads::document(egg);
  // After the trade the party would be an egg and a member with 0 hp, so preparing is already
  // refused and no checkpoint is stored. With 1 hp on the second member the same trade goes
  // through.
  f.state.party[1].hp = 0;
  EXPECT_EQ(errorOf([&] { f.prepare(); }), "This trade would leave your team without a Dizirud that can battle.");
  EXPECT_FALSE(f.state.trade.has_value());
  f.state.party[1].hp = 1;
  f.prepare();
  EXPECT_TRUE(applyTradeCheckpoint(saveDatabase(), f.payloads, f.state, f.answer, "20240517"));
  // For a received egg, the date passed to apply is recorded in its origin.
  EXPECT_EQ(f.state.party[0].eggOrigin->lastTradeDate, std::optional<std::string>("20240517"));
}

TEST(TradeCheckpoint, OlderReceivedTextGetsADerivedIdentifier) {
  TradeFixture f;
  f.answer.receivedText = f.payloads.writeTradeText(test::sampleZevuduz(90));
  // The identifier depends only on the room, the revision and the digest of the received text, so
  // the same answer gives the same identifier wherever it is applied.
  const std::string expected = legacyTradeInstanceId(kRoom, 7, sha256Digest(f.answer.receivedText));
  // Copied before the first prepare, so the second run starts without a checkpoint and is
  // independent of the first.
  State second = f.state;
  f.prepare();
  applyTradeCheckpoint(saveDatabase(), f.payloads, f.state, f.answer, "");
  prepareTradeCheckpoint(saveDatabase(), f.payloads, second, f.answer, test::instanceId(1), 3);
  applyTradeCheckpoint(saveDatabase(), f.payloads, second, f.answer, "");
  EXPECT_EQ(f.state.party[0].instanceId, expected);
  EXPECT_EQ(second.party[0].instanceId, expected);
}

TEST(TradeCheckpoint, Save10FormGoldenAndRefusals) {
  TradeFixture f;
  f.prepare();
  Json trade = writeSave10TradeCheckpoint(saveDatabase(), f.state);
  // A key the format does not know has to survive reading and writing. It is added before the
  // golden text is taken, so losing it would change the comparison below.
  trade["note"] = "kept";
  EXPECT_EQ(trade["phase"], "prepared");
  EXPECT_EQ(trade["version"], 3);
  EXPECT_EQ(trade["guard"], writeZevuduzJson(saveDatabase(), f.state.party[0]));
  const std::string golden = trade.dump();

  State read = f.state;
  read.trade.reset();
  readSave10TradeCheckpoint(saveDatabase(), trade, read);
  EXPECT_EQ(writeSave10TradeCheckpoint(saveDatabase(), read).dump(), golden);

  // Changes one key of a valid object and reads it into a state without a trade, so the message
  // can only come from that key.
  const auto refusal = [&](const char* key, const Json& value) {
    Json changed = trade;
    changed[key] = value;
    State target = f.state;
    target.trade.reset();
    return errorOf([&] { readSave10TradeCheckpoint(saveDatabase(), changed, target); });
  };
  EXPECT_EQ(refusal("phase", "done"), "Invalid Save10 trade checkpoint");
  EXPECT_EQ(refusal("version", 2), "Invalid Save10 field: version");
  // The largest signed 32-bit value is refused as a revision.
  EXPECT_EQ(refusal("revision", 2147483647), "Invalid Save10 field: revision");
  EXPECT_EQ(refusal("wireVersion", 4), "Invalid Save10 field: wireVersion");
  EXPECT_EQ(refusal("account", 5), "Invalid Save10 field: account");
  // This state already received its checkpoint above, and reading a second one over it is refused.
  EXPECT_EQ(errorOf([&] { readSave10TradeCheckpoint(saveDatabase(), trade, read); }),
            "Invalid Save10 trade checkpoint");

  State legacy = f.state;
  // A version-2 record has no Save10 form, so writing it is refused and not silently converted.
  legacy.trade->version = 2;
  EXPECT_EQ(errorOf([&] { writeSave10TradeCheckpoint(saveDatabase(), legacy); }), "Invalid Save10 trade checkpoint");
}

// A version-2 record for the first party slot, as an older text save holds it.
TradeCheckpoint legacyRecord(const TradeFixture& f) {
  TradeCheckpoint record;
  record.account = "tova_trades";
  record.room = kRoom;
  record.revision = 7;
  // Computed from the real first member, so the record agrees with the party and passes the check.
  record.offeredDigest = offeredTradeDigest(f.payloads, f.state.party[0], record.account);
  // Only the length of a SHA-256 digest in hexadecimal matters here, as these tests never apply
  // the trade.
  record.receivedDigest = std::string(64, 'b');
  return record;
}

TEST(TradeCheckpoint, OlderTextLine) {
  TradeFixture f;
  f.state.trade = legacyRecord(f);
  std::set<std::string> lines = {"seen:1"};
  writeTradeCheckpointLine(f.state, lines);
  ASSERT_EQ(lines.size(), 2u);
  // The set is sorted and metadata comes before seen, so the first entry is the trade line.
  const std::string line = *lines.begin();
  ASSERT_TRUE(line.starts_with("metadata:trade:{\"account\":\"tova_trades\",\"applied\":false,"));
  // This state has no trade, but the lines already contain one, which counts as a mismatch.
  EXPECT_EQ(errorOf([&] { writeTradeCheckpointLine(State(), lines); }), kMismatch);

  State read = f.state;
  read.trade.reset();
  read.flags = {line, "seen:1"};
  readTradeCheckpointLine(read);
  // Reading moves the trade line out of the flags and leaves the ordinary flag alone.
  EXPECT_EQ(read.flags, std::set<std::string>{"seen:1"});
  ASSERT_TRUE(read.trade.has_value());
  // The payloads are passed along for this older record, whose offered digest is computed through
  // them.
  EXPECT_NO_THROW(checkTradeCheckpoint(saveDatabase(), read, &f.payloads));
  std::set<std::string> again;
  writeTradeCheckpointLine(read, again);
  EXPECT_EQ(again, std::set<std::string>{line});

  const auto readLine = [&](const std::string& text) {
    State target = f.state;
    target.trade.reset();
    target.flags = {"metadata:trade:" + text};
    return errorOf([&] { readTradeCheckpointLine(target); });
  };
  const std::string body = line.substr(std::string("metadata:trade:").size());
  std::string spaced = body;
  // The JSON still means the same after this space, but the line is accepted only in exactly the
  // form in which it is written.
  spaced.insert(spaced.find(':') + 1, " ");
  EXPECT_EQ(readLine(spaced), kMismatch);
  EXPECT_EQ(readLine("not json"), "The stored trade request is invalid.");
  // The text is no valid JSON either, yet the message is the mismatch and not the invalid request,
  // so the length is checked before parsing.
  EXPECT_EQ(readLine(std::string(1025, ' ')), kMismatch);
  Json missing = Json::parse(body);
  // Renaming the key keeps the number of keys the same, so the reader has to notice that room
  // itself is missing.
  missing["rooms"] = missing["room"];
  missing.erase("room");
  EXPECT_EQ(readLine(missing.dump()), "The stored trade request is invalid.");
}

TEST(TradeCheckpoint, UpgradeOfAnOlderRecord) {
  TradeFixture f;
  f.state.trade = legacyRecord(f);
  const auto before = copyLegacyTradeCheckpoint(saveDatabase(), f.payloads, f.state);
  ASSERT_TRUE(before.has_value());
  // The copy taken beforehand must equal the record still in the state. The upgrade then raises
  // the version to 3 and fills in the identifier of the offered member.
  upgradeTradeCheckpoint(saveDatabase(), f.payloads, f.state, *before);
  EXPECT_EQ(f.state.trade->version, 3);
  EXPECT_EQ(f.state.trade->zevuduzId, test::instanceId(1));
  EXPECT_NO_THROW(checkTradeCheckpoint(saveDatabase(), f.state));

  TradeFixture g;
  g.state.trade = legacyRecord(g);
  TradeCheckpoint changed = *g.state.trade;
  // The record in the state has revision 7, so a copy with 8 no longer describes it and the
  // upgrade is refused.
  changed.revision = 8;
  EXPECT_EQ(errorOf([&] { upgradeTradeCheckpoint(saveDatabase(), g.payloads, g.state, changed); }), kMismatch);
}

}  // namespace
}  // namespace yorl
