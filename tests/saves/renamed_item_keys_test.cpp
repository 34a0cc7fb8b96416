// A save written before items were renamed keeps every item: its old keys in the Bag and as held items load under
// the current keys, from the Save10 document and from the older text save.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "game/shipped_world.h"
#include "saves/item_key_renames.h"
#include "saves/legacy_fixture.h"
#include "saves/save10_document.h"
#include "saves/save_fixture.h"

namespace yorl {
namespace {

using Json = nlohmann::json;
using test::errorOf;

// A Save10 document of the game before the rename: the Bag holds every renamed item under its old key (counts 1 to
// 13) beside a Potion, the party Zevuduz and the stored one each hold an item under its old key. The old keys are
// written as JSON escapes because the retired words are not names of this game's world.
const std::string kSaveBeforeTheRename =
    R"({"format": "yorl-save", "generation": 10, "requires": {"read": ["save.core/1"], "write": ["save.core/1"]},
 "sections": {
  "collection": {"version": 1, "requires": {"read": [], "write": []}, "data": {
   "breedingSteps": 256, "daycare": [], "hatchSteps": 0, "nursery": [],
   "inventory": {
        "\u0061\u0070\u0072\u0069\u0063\u006f\u0072\u006e\u005f\u0062\u006c\u0061\u0063\u006b": 1,
        "\u0061\u0070\u0072\u0069\u0063\u006f\u0072\u006e\u005f\u0062\u006c\u0075\u0065": 2,
        "\u0061\u0070\u0072\u0069\u0063\u006f\u0072\u006e\u005f\u0067\u0072\u0065\u0065\u006e": 3,
        "\u0061\u0070\u0072\u0069\u0063\u006f\u0072\u006e\u005f\u0070\u0069\u006e\u006b": 4,
        "\u0061\u0070\u0072\u0069\u0063\u006f\u0072\u006e\u005f\u0072\u0065\u0064": 5,
        "\u0061\u0070\u0072\u0069\u0063\u006f\u0072\u006e\u005f\u0077\u0068\u0069\u0074\u0065": 6,
        "\u0061\u0070\u0072\u0069\u0063\u006f\u0072\u006e\u005f\u0079\u0065\u006c\u006c\u006f\u0077": 7,
        "\u0061\u007a\u0075\u0072\u0069\u0061\u005f\u0079\u0061\u0072\u0064\u005f\u006b\u0065\u0079": 8,
        "\u006b\u006a\u005f\u0061\u007a\u0075\u0072\u0069\u0061\u005f\u006b\u0065\u0079": 9,
        "\u006b\u006a\u005f\u0064\u0075\u006b\u0061\u0074\u0069\u0061\u005f\u006b\u0065\u0079": 10,
        "\u006b\u006a\u005f\u006c\u0061\u0076\u0061\u006e\u0064\u0069\u0061\u005f\u006b\u0065\u0079": 11,
        "\u006b\u006a\u005f\u0074\u0065\u0061\u006b\u005f\u006b\u0065\u0079": 12,
        "\u0067\u0073\u005f\u0062\u0061\u006c\u006c": 13,
        "potion": 3},
   "party": [{"appliedEV": [0, 0, 0, 0, 0, 0], "caughtBall": "ball", "caughtPlace": "home", "daycareLevel": 0, "eggSteps": 0,
         "ev": [0, 0, 0, 0, 0, 0], "experience": 0, "form": 0, "friendship": 70, "heldItem": "\u0067\u0073\u005f\u0062\u0061\u006c\u006c", "hp": 12,
         "instanceId": "p1:0000000000000000000000000000000000000000000000000000000000000001", "iv": [15, 15, 15, 15, 15, 15],
         "lastMove": "", "level": 5, "metDate": "20240517", "moves": [{"id": "tackle", "pp": 35, "ppUps": 0}],
         "nickname": "", "originalTrainer": "Mira", "pendingEvolution": false, "pendingMove": "", "pendingMoves": [],
         "personality": 305419896, "preferredMove": "", "species": 25, "stages": [0, 0, 0, 0, 0, 0, 0], "status": 0,
         "statusTurns": 0, "trainerId": 4242}],
   "storage": [{"appliedEV": [0, 0, 0, 0, 0, 0], "caughtBall": "ball", "caughtPlace": "home", "daycareLevel": 0, "eggSteps": 0,
         "ev": [0, 0, 0, 0, 0, 0], "experience": 0, "form": 0, "friendship": 70, "heldItem": "\u0061\u0070\u0072\u0069\u0063\u006f\u0072\u006e\u005f\u0072\u0065\u0064", "hp": 12,
         "instanceId": "p1:0000000000000000000000000000000000000000000000000000000000000002", "iv": [15, 15, 15, 15, 15, 15],
         "lastMove": "", "level": 5, "metDate": "20240517", "moves": [{"id": "tackle", "pp": 35, "ppUps": 0}],
         "nickname": "", "originalTrainer": "Mira", "pendingEvolution": false, "pendingMove": "", "pendingMoves": [],
         "personality": 305419896, "preferredMove": "", "species": 25, "stages": [0, 0, 0, 0, 0, 0, 0], "status": 0,
         "statusTurns": 0, "trainerId": 4242}]}},
  "journey": {"version": 1, "requires": {"read": [], "write": []}, "data": {
   "caught": [], "dailyZone": "Europe/Berlin", "defeated": [], "flags": [], "map": "home", "repel": 0, "steps": 0,
   "x": 3, "y": 2}},
  "player": {"version": 1, "requires": {"read": [], "write": []}, "data": {
   "money": 300, "multiplayerName": "", "playerName": "Mira", "saveName": "Before the rename", "trainerId": 65535}},
  "scripts": {"version": 1, "requires": {"read": [], "write": []}, "data": {}},
  "settings": {"version": 1, "requires": {"read": [], "write": []}, "data": {
   "audio": true, "clockMode": 0, "mix": {"ambience": 100, "ducking": 72, "effects": 100, "music": 100}, "music": true,
   "stereo": true, "vibration": true, "vibrationStrength": 70, "volume": 80}},
  "transactions": {"version": 1, "requires": {"read": [], "write": []}, "data": {}}},
 "worldRevision": 31, "writer": "orvane"})";

// The same Bag under the current keys.
const std::map<std::string, std::int32_t> kCurrentBag = {{"husknut_black", 1},     {"husknut_blue", 2},
                                                         {"husknut_green", 3},     {"husknut_pink", 4},
                                                         {"husknut_red", 5},       {"husknut_white", 6},
                                                         {"husknut_yellow", 7},    {"quellbach_yard_key", 8},
                                                         {"kj_quellbach_key", 9},  {"kj_rabenmarkt_key", 10},
                                                         {"kj_nebelried_key", 11}, {"kj_birkental_key", 12},
                                                         {"relic_ball", 13},       {"potion", 3}};

// The save tests' small content with the renamed items under their current keys only.
const Database& renamedItemsDatabase() {
  // The lambda runs once, on the first call, and all later calls share the same constant database.
  // The counts in the map play no part here; only its keys become items. Because the content is
  // filled with current keys, an old key that slipped through a reader unchanged would name no
  // item and be refused as an invalid inventory item.
  static const Database database = [] {
    Database built;
    test::fillSaveDatabase(built);
    for (const auto& [item, count] : kCurrentBag) built.items[item].identifier = item;
    return built;
  }();
  return database;
}

// Both readers must end in the same result, so both tests share this check. Comparing the whole
// map catches a lost item, an old key left beside its new one and, as the renamed items have
// different counts from 1 to 13, two items that were swapped. The size assertions come before the
// indexing because they leave this function on failure, and such assertions need a function that
// returns void.
void expectCurrentKeys(const State& state) {
  EXPECT_EQ(state.inventory, kCurrentBag);
  ASSERT_EQ(state.party.size(), 1u);
  EXPECT_EQ(state.party[0].heldItem, "relic_ball");
  ASSERT_EQ(state.storage.size(), 1u);
  EXPECT_EQ(state.storage[0].heldItem, "husknut_red");
}

TEST(RenamedItemKeys, TheSave10DocumentLoadsOldKeysInTheBagAndHeldItemsUnderTheCurrentKeys) {
  // The JSON parser resolves the escapes in the document, so the renaming sees the old keys as
  // plain text.
  expectCurrentKeys(readSave10Document(renamedItemsDatabase(), kSaveBeforeTheRename));
}

TEST(RenamedItemKeys, TheTextSaveLoadsOldKeysInTheBagAndHeldItemsUnderTheCurrentKeys) {
  // The text save that the game wrote before the rename, from the document's own Bag and held items.
  const Json collection = Json::parse(kSaveBeforeTheRename)["sections"]["collection"]["data"];
  // The fixture state supplies all that the text format needs besides the Bag, party and storage.
  // Those are replaced below, so that both tests start from the same old keys and cannot drift
  // apart.
  State before = test::legacyState();
  // Parsing has already turned the escapes into plain keys, so the map holds the old names just as
  // the older game would have kept them.
  before.inventory = collection["inventory"].get<std::map<std::string, std::int32_t>>();
  // The shared check expects exactly one party member and one stored record, whatever number the
  // fixture state brings.
  before.party.resize(1);
  before.party[0].heldItem = collection["party"][0]["heldItem"].get<std::string>();
  // The storage starts as a copy of the party, so the two records differ only in the held item set
  // on the next line. That difference shows that both places are converted, each to its own key:
  // relic_ball in the party and husknut_red in storage.
  before.storage = before.party;
  before.storage[0].heldItem = collection["storage"][0]["heldItem"].get<std::string>();
  // The text is produced from a state that still has the old keys, so any renaming has to happen
  // in the reader.
  std::istringstream in(test::legacyText(before));
  expectCurrentKeys(readLegacySave(renamedItemsDatabase(), in));
}

TEST(RenamedItemKeys, EveryCurrentKeyIsAnItemOfTheShippedWorld) {
  // The database of the loading tests is filled from this same map and would accept any spelling
  // in it. This check ties the keys to the shipped content: if an item there gets another key, the
  // test fails and prints the key that is gone.
  for (const auto& [item, count] : kCurrentBag) EXPECT_TRUE(test::shippedWorld().items.contains(item)) << item;
}

TEST(RenamedItemKeys, KeysThatWereNeverRenamedStayAsTheyAre) {
  // The list mixes several kinds of key. Current ones such as relic_ball and husknut_black must
  // not be changed a second time, so the conversion can be repeated without harm. The key
  // kj_seed_pouch shares its prefix with renamed keys like kj_quellbach_key, which shows that a
  // prefix alone is not enough for a match. The key no_such_item comes back unchanged too: the
  // function translates but does not check that an item exists, which is left to the reader.
  for (const std::string key :
       {"", "potion", "relic_ball", "husknut_black", "kj_seed_pouch", "gsball", "no_such_item"}) {
    EXPECT_EQ(currentItemKey(key), key);
  }
}

TEST(RenamedItemKeys, AnUnknownKeyInTheBagIsStillRefused) {
  std::string unknown = kSaveBeforeTheRename;
  // The search includes the quotation marks, so the 8 characters replaced are the six letters and
  // both quotes. This is the only place where the document has that text. The 13 old keys stay in
  // the Bag and still convert, so the refusal can only come from the unknown one.
  unknown.replace(unknown.find(R"("potion")"), 8, R"("no_such_item")");
  EXPECT_EQ(errorOf([&] { readSave10Document(renamedItemsDatabase(), unknown); }), "Invalid inventory item");
}

}  // namespace
}  // namespace yorl
