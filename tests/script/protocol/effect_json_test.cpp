// The JSON form of effects, menus with grids, and personal transactions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "script/protocol/script_effect_json.h"
#include "tests/script/protocol/protocol_fixture.h"

namespace yorl::scriptProtocol {
namespace {

using nlohmann::json;
using test::kInvalid;
using test::refusalOf;

// Checks the JSON form of effects, menus and personal transactions in both directions. Tables pair
// a value with the refusal it must give, where an empty text means accepted, and accepted values
// also go through a round trip. Builders return a valid object, and small local lambdas return a
// copy with one member changed. Two reasons are told apart: kInvalid and this text, which comes
// from the rules of a transaction.
constexpr const char* kTransactionRule = "Invalid personal script transaction";

// The two optional zevuduz members are left out, so tests add them one at a time.
json option(std::string id) {
  return {{"id", std::move(id)},
          {"key", "o.key"},
          {"descriptionKey", "o.desc"},
          {"parameters", json::object()},
          {"descriptionParameters", json::object()}};
}

// Ids count from o0, so with seven options the last is o6, the name the grid tests use as
// secondaryId. Without a grid the member is null.
json menuWith(int options, json grid = nullptr, std::string presentation = "menu") {
  json list = json::array();
  for (int i = 0; i < options; ++i) list.push_back(option("o" + std::to_string(i)));
  return {{"kind", "menu"},
          {"id", "main"},
          {"presentation", std::move(presentation)},
          {"back", "event"},
          {"grid", std::move(grid)},
          {"options", std::move(list)}};
}

// The one write is needed: a transaction that changes nothing is refused, as the case "only
// expected" shows.
json transaction() {
  return {{"expectedRevision", 0}, {"writes", {{"met", true}}}, {"inventoryDeltas", json::object()}};
}

std::string refusalOfEffect(const json& value) {
  return refusalOf([&] { decodeEffect(value, test::kAnyKey); });
}

// Reads the object, writes the record back and reads that again: the same record and the same object.
void expectRoundTrip(const json& value) {
  const ScriptEffect effect = decodeEffect(value, test::kAnyKey);
  const json written = encodeEffect(effect);
  EXPECT_EQ(decodeEffect(written, test::kAnyKey), effect) << value.dump();
  // Compares two written forms and not the input, since writing may add members the input left
  // out, such as an empty trainer profile.
  EXPECT_EQ(encodeEffect(decodeEffect(written, test::kAnyKey)).dump(), written.dump());
}

TEST(ScriptProtocolEffects, KindsAndMembers) {
  struct Case {
    const char* name;
    json value;
    std::string refusal;
  };
  json messageNoCount = test::messageJson();
  messageNoCount.erase("count");
  json messageCount0 = test::messageJson();
  messageCount0["count"] = 0;
  json messageCountNegative = test::messageJson();
  messageCountNegative["count"] = -1;
  // Cell -1 and view step 1 are the lowest accepted values: the cases below refuse -2 and 0. Cells
  // go up to 63.
  const json excavation{{"kind", "excavation"}, {"requestId", "r"}, {"sourceId", "s"}, {"action", 0}, {"tool", 1},
                        {"cell", -1},           {"viewStep", 1}};
  // Takes the object by value, so the shared base stays valid, and the result can be passed in
  // again to change two members.
  const auto with = [](json value, const char* key, json member) {
    value[key] = std::move(member);
    return value;
  };
  const json trainer{{"kind", "trainer"}, {"requestId", "r"}, {"sourceId", "s"}, {"onLoss", test::messageJson()}};
  // Action 0 buys and may carry a transaction for the purchase; action 1 sells and has to have
  // null there.
  const json shop{
      {"kind", "shop"}, {"requestId", "r"}, {"sourceId", "s"}, {"action", 0}, {"onPurchase", transaction()}};
  // Members a kind does not know are refused like missing ones: close takes no requestId, while a
  // message needs its count, which may be 0. Kind names are case sensitive. A sample name has 1 to
  // 96 characters. What a trainer does on loss has to be a message; close is a valid effect by
  // itself but not in that place.
  const std::vector<Case> cases = {
      {"close", {{"kind", "close"}}, ""},
      {"close with request", {{"kind", "close"}, {"requestId", "r"}}, std::string(kInvalid)},
      {"Close", {{"kind", "Close"}}, std::string(kInvalid)},
      {"message without count", messageNoCount, std::string(kInvalid)},
      {"message count 0", messageCount0, ""},
      {"message count -1", messageCountNegative, std::string(kInvalid)},
      {"audio 96", {{"kind", "audio"}, {"sample", std::string(96, 's')}}, ""},
      {"audio 97", {{"kind", "audio"}, {"sample", std::string(97, 's')}}, std::string(kInvalid)},
      {"audio empty", {{"kind", "audio"}, {"sample", ""}}, std::string(kInvalid)},
      {"trainer", trainer, ""},
      {"trainer close on loss", with(trainer, "onLoss", {{"kind", "close"}}), std::string(kInvalid)},
      {"trainer string on loss", with(trainer, "onLoss", "lost"), std::string(kInvalid)},
      {"shop buy", shop, ""},
      {"shop sell with purchase", with(shop, "action", 1), std::string(kInvalid)},
      {"shop sell", with(with(shop, "action", 1), "onPurchase", nullptr), ""},
      {"shop action 2", with(with(shop, "action", 2), "onPurchase", nullptr), std::string(kInvalid)},
      {"excavation", excavation, ""},
      {"excavation cell 63", with(excavation, "cell", 63), ""},
      {"excavation cell -2", with(excavation, "cell", -2), std::string(kInvalid)},
      {"excavation cell 64", with(excavation, "cell", 64), std::string(kInvalid)},
      {"excavation view step 0", with(excavation, "viewStep", 0), std::string(kInvalid)},
      {"excavation tool 2", with(excavation, "tool", 2), std::string(kInvalid)},
      {"excavation action 3", with(excavation, "action", 3), std::string(kInvalid)},
      {"contact", {{"kind", "contact"}, {"requestId", "r"}, {"sourceId", "s"}, {"action", 1}}, ""},
      {"contact action 2",
       {{"kind", "contact"}, {"requestId", "r"}, {"sourceId", "s"}, {"action", 2}},
       std::string(kInvalid)},
      {"wild", {{"kind", "wild"}, {"requestId", "r"}, {"sourceId", "s"}, {"encounter", "pond"}}, ""},
      {"rest", {{"kind", "rest"}, {"requestId", "r"}, {"sourceId", "s"}}, ""},
      {"continue save", {{"kind", "continue_save"}}, ""},
      {"daily prize",
       {{"kind", "daily_prize"}, {"request", {{"requestId", "r"}, {"sourceId", "s"}, {"earned", true}}}},
       ""},
      {"personal transaction",
       {{"kind", "personal_transaction"}, {"requestId", "r"}, {"sourceId", "s"}, {"transaction", transaction()}},
       ""},
      {"wait has no form", {{"kind", "wait"}, {"requestId", "r"}}, std::string(kInvalid)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(refusalOfEffect(c.value), c.refusal) << c.name;
    if (c.refusal.empty()) expectRoundTrip(c.value);
  }
  json noProfile = trainer;
  // A missing profile reads as empty text and is then written out, so profile appears in the
  // written object though the input had none.
  const RequestTrainer read = std::get<RequestTrainer>(decodeEffect(noProfile, test::kAnyKey));
  EXPECT_EQ(read.profile, "");
  EXPECT_EQ(encodeEffect(read)["profile"], "");
  // A wait exists as a record but has no JSON form: the table refuses to read it, this check to
  // write it.
  EXPECT_EQ(refusalOf([] { encodeEffect(RequestWait{"r", 5}); }), kInvalid);
}

TEST(ScriptProtocolEffects, Menus) {
  // Menus with 1 to 64 options are read: 64 passes here, 1 in the checks below, and 0 and 65 fail.
  EXPECT_EQ(refusalOfEffect(menuWith(64)), "");
  EXPECT_EQ(refusalOfEffect(menuWith(0)), kInvalid);
  EXPECT_EQ(refusalOfEffect(menuWith(65)), kInvalid);
  json repeated = menuWith(2);
  // Ids must be unique within a menu; the second option takes over the id of the first.
  repeated["options"][1]["id"] = "o0";
  EXPECT_EQ(refusalOfEffect(repeated), kInvalid);

  json slot = menuWith(1);
  slot["options"][0]["zevuduzSlot"] = 1;
  // The slot counts from 1 in JSON and from 0 in the record, so 1 is read as 0 and the encoder has
  // to add the 1 back.
  EXPECT_EQ(std::get<ScriptMenu>(decodeEffect(slot, test::kAnyKey)).options[0].zevuduzSlot, 0);
  expectRoundTrip(slot);
  // Shifted like the others, 0 would become -1 in the record; 7 lies past the upper end.
  for (int bad : {0, 7}) {
    slot["options"][0]["zevuduzSlot"] = bad;
    EXPECT_EQ(refusalOfEffect(slot), kInvalid) << bad;
  }
  // A missing slot and the first slot must stay apart: no value here, 0 above.
  EXPECT_FALSE(std::get<ScriptMenu>(decodeEffect(menuWith(1), test::kAnyKey)).options[0].zevuduzSlot.has_value());

  json species = menuWith(1);
  species["options"][0]["zevuduzSpecies"] = 7;
  // Unlike the slot, the species is not shifted: 7 stays 7. The values refused below are 0 and
  // 10000.
  EXPECT_EQ(std::get<ScriptMenu>(decodeEffect(species, test::kAnyKey)).options[0].zevuduzSpecies, 7);
  expectRoundTrip(species);
  for (int bad : {0, 10000}) {
    species["options"][0]["zevuduzSpecies"] = bad;
    EXPECT_EQ(refusalOfEffect(species), kInvalid) << bad;
  }

  // A menu without options is written but never read.
  ScriptMenu empty;
  empty.id = "main";
  const json written = encodeEffect(empty);
  // An empty list has to come out as an empty array, not as null.
  EXPECT_EQ(written["options"], json::array());
  EXPECT_EQ(refusalOfEffect(written), kInvalid);
}

TEST(ScriptProtocolEffects, Grids) {
  // 2 rows by 3 columns make 6 cells, and the secondary option comes on top, so exactly 7 options
  // fit: o0 to o5 for the cells and o6, which has to be the last, as the secondary one.
  const json grid{{"rows", 2}, {"columns", 3}, {"secondaryId", "o6"}, {"help", test::messageJson()}};
  struct Case {
    const char* name;
    int options;
    json grid;
    std::string presentation;
    bool accepted;
  };
  // Works on a copy of the grid; a key that is not there yet, such as save, is added.
  const auto with = [&](const char* key, json value) {
    json g = grid;
    g[key] = std::move(value);
    return g;
  };
  // The initial cell counts from 0, so 5 is the last of the six cells and 6 is refused. A grid
  // goes with the menu presentation but not with details.
  const std::vector<Case> cases = {
      {"seven options", 7, grid, "menu", true},
      {"six options", 6, grid, "menu", false},
      {"eight options", 8, grid, "menu", false},
      {"secondary not last", 7, with("secondaryId", "o0"), "menu", false},
      {"initial cell 5", 7, with("initialCell", 5), "menu", true},
      {"initial cell 6", 7, with("initialCell", 6), "menu", false},
      {"rows 5", 7, with("rows", 5), "menu", false},
      {"rows 0", 7, with("rows", 0), "menu", false},
      {"details with grid", 7, grid, "details", false},
      {"save checkpoint", 7, with("save", "checkpoint"), "menu", true},
      {"description", 7, with("description", test::messageJson()), "menu", true},
      {"help of another kind", 7, with("help", {{"kind", "close"}}), "menu", false},
  };
  for (const Case& c : cases) {
    const json value = menuWith(c.options, c.grid, c.presentation);
    EXPECT_EQ(refusalOfEffect(value), c.accepted ? "" : std::string(kInvalid)) << c.name;
    if (c.accepted) expectRoundTrip(value);
  }
  // Blocked is the default for save: it reads the same as a grid without the member, and writing
  // leaves it out.
  const ScriptMenu blocked = std::get<ScriptMenu>(decodeEffect(menuWith(7, with("save", "blocked")), test::kAnyKey));
  EXPECT_EQ(blocked, std::get<ScriptMenu>(decodeEffect(menuWith(7, grid), test::kAnyKey)));
  EXPECT_FALSE(encodeEffect(blocked)["grid"].contains("save"));
  ScriptMenu details = blocked;
  // The menu was valid when read and is changed in memory, which shows that the encoder checks the
  // grid against the presentation itself.
  details.presentation = ScriptMenu::Presentation::details;
  EXPECT_EQ(refusalOf([&] { encodeEffect(details); }), kInvalid);
}

TEST(ScriptProtocolTransactions, MemberRulesAndTransactionRules) {
  struct Case {
    const char* name;
    json value;
    std::string refusal;
  };
  const auto with = [](const char* key, json member) {
    json t = transaction();
    t[key] = std::move(member);
    return t;
  };
  json onlyExpected = transaction();
  onlyExpected["writes"] = json::object();
  // Expected values do not count as a change, so with the writes emptied the transaction has
  // nothing left to do.
  onlyExpected["expected"] = {{"met", true}};
  json sixtyFive = json::object();
  for (int i = 0; i < 65; ++i) sixtyFive["w" + std::to_string(i)] = 1;
  // The two reasons are not interchangeable. An unknown currency, an extra member or an item
  // change of 10000 gives kInvalid; a change of 0, a revision of -1 or an arrival at its own start
  // gives the transaction text. Changes may be negative, and currencies span the signed 32-bit
  // range, so -2147483648 passes and 2147483648 does not. The largest revision is 2^53 - 1, up to
  // which a double holds every whole number exactly.
  const std::vector<Case> cases = {
      {"plain", transaction(), ""},
      {"only expected", onlyExpected, kTransactionRule},
      {"revision -1", with("expectedRevision", -1), kTransactionRule},
      {"largest revision", with("expectedRevision", 9007199254740991ULL), ""},
      {"item change 0", with("inventoryDeltas", {{"potion", 0}}), kTransactionRule},
      {"item change 10000", with("inventoryDeltas", {{"potion", 10000}}), std::string(kInvalid)},
      {"item change -9999", with("inventoryDeltas", {{"potion", -9999}}), ""},
      {"currency bp", with("currencyDeltas", {{"bp", 5}}), std::string(kInvalid)},
      {"three currencies", with("currencyDeltas", {{"cash", 1}, {"game_coin", 1}, {"bp", 1}}), std::string(kInvalid)},
      {"currency change 0", with("currencyDeltas", {{"cash", 0}}), kTransactionRule},
      {"currency 2147483648", with("currencyDeltas", {{"cash", 2147483648LL}}), std::string(kInvalid)},
      {"currency -2147483648", with("currencyDeltas", {{"cash", -2147483648LL}}), ""},
      {"write null", with("writes", {{"a", nullptr}}), std::string(kInvalid)},
      {"write fraction", with("writes", {{"a", 1.5}}), std::string(kInvalid)},
      {"write empty text", with("writes", {{"a", ""}}), ""},
      {"write name with blank", with("writes", {{"a b", 1}}), kTransactionRule},
      {"65 writes", with("writes", sixtyFive), std::string(kInvalid)},
      {"arrival to itself", with("arrival", {{"from", "square"}, {"to", "square"}, {"consume", true}}),
       kTransactionRule},
      {"arrival without consume", with("arrival", {{"from", "square"}, {"to", "market"}}), std::string(kInvalid)},
      {"arrival", with("arrival", {{"from", "square"}, {"to", "market"}, {"consume", false}}), ""},
      {"reward of 65", with("zevuduzReward", std::string(65, 'z')), kTransactionRule},
      {"empty reward", with("zevuduzReward", ""), std::string(kInvalid)},
      {"extra member", with("other", 1), std::string(kInvalid)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(refusalOf([&] { decodeTransaction(c.value); }), c.refusal) << c.name;
    if (c.refusal.empty()) {
      const PersonalTransaction read = decodeTransaction(c.value);
      // Records are compared and not JSON, because the written object may differ from the input in
      // members left at their default.
      EXPECT_EQ(decodeTransaction(encodeTransaction(read)), read) << c.name;
    }
  }
  // An empty expected object is not written, and a missing one reads as empty, so the record stays
  // the same.
  const json written = encodeTransaction(decodeTransaction(transaction()));
  EXPECT_FALSE(written.contains("expected"));
  EXPECT_TRUE(decodeTransaction(written).expected.empty());
  PersonalTransaction broken = decodeTransaction(transaction());
  // Set after decoding, since the decoder would refuse it; the encoder has to give the same
  // reason.
  broken.expectedRevision = -1;
  EXPECT_EQ(refusalOf([&] { encodeTransaction(broken); }), kTransactionRule);
}

}  // namespace
}  // namespace yorl::scriptProtocol
