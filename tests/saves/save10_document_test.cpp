// The Save10 document: the new-game golden, kept unknowns, document field refusals and the writer's rules.
#include <gtest/gtest.h>

#include <functional>

#include "saves/save10_document.h"
#include "saves/save_fixture.h"

namespace yorl {
namespace {

using Json = nlohmann::json;
using test::errorOf;
using test::saveDatabase;

// A new game in Europe/Berlin: every section at version 1, only the baseline capability.
const std::string kNewGameDocument =
    "{\"format\":\"yorl-save\",\"generation\":10,\"requires\":{\"read\":[\"save.core/1\"],\"write\":[\"sa"
    "ve.core/1\"]},\"sections\":{\"collection\":{\"data\":{\"breedingSteps\":256,\"daycare\":[],\"hatchSt"
    "eps\":0,\"inventory\":{\"ball\":5,\"potion\":3},\"nursery\":[],\"party\":[],\"storage\":[]},\"requir"
    "es\":{\"read\":[],\"write\":[]},\"version\":1},\"journey\":{\"data\":{\"caught\":[],\"dailyZone\":\""
    "Europe/Berlin\",\"defeated\":[],\"flags\":[],\"map\":\"home\",\"repel\":0,\"steps\":0,\"x\":3,\"y\":"
    "2},\"requires\":{\"read\":[],\"write\":[]},\"version\":1},\"player\":{\"data\":{\"money\":300,\"mult"
    "iplayerName\":\"\",\"playerName\":\"\",\"trainerId\":65535},\"requires\":{\"read\":[],\"write\":[]},"
    "\"version\":1},\"scripts\":{\"data\":{},\"requires\":{\"read\":[],\"write\":[]},\"version\":1},\"set"
    "tings\":{\"data\":{\"audio\":true,\"clockMode\":0,\"mix\":{\"ambience\":100,\"ducking\":72,\"effects"
    "\":100,\"music\":100},\"music\":true,\"stereo\":true,\"vibration\":true,\"vibrationStrength\":70,\"v"
    "olume\":80},\"requires\":{\"read\":[],\"write\":[]},\"version\":1},\"transactions\":{\"data\":{},\"r"
    "equires\":{\"read\":[],\"write\":[]},\"version\":1}},\"worldRevision\":31,\"writer\":\"orvane\"}";

// Writer name and world revision are the ones in the golden document, so texts from this helper
// can be compared with it directly.
std::string write(const State& state) { return writeSave10Document(saveDatabase(), state, "orvane", 31); }

// The party and storage records are made from different numbers because instance identifiers must
// be unique across both lists. No save name is set, which the boundary test below relies on.
State sampleState() {
  State state = test::newGameState();
  state.party = {test::sampleZevuduz(1)};
  state.storage = {test::sampleZevuduz(2)};
  state.caught = {25};
  state.flags = {"seen:25"};
  state.playerName = "Mira";
  return state;
}

TEST(Save10Document, NewGameGolden) {
  const std::string text = write(test::newGameState());
  EXPECT_EQ(text, kNewGameDocument);
  const State read = readSave10Document(saveDatabase(), text);
  EXPECT_EQ(saveDocumentMetadata(read).writer, "orvane");
  EXPECT_EQ(saveDocumentMetadata(read).worldRevision, 31);
  // Writing the state that was read must give the same bytes, so reading neither loses nor adds
  // anything in a new game.
  EXPECT_EQ(write(read), text);
}

// The writer's buffer is sized from the document written before; a larger, smaller or unlike document written next
// must still come out whole and exactly as the library writes it, whatever came before it.
TEST(Save10Document, EachTextIsWholeWhateverWasWrittenBefore) {
  // Numbering starts at 10 to keep clear of the records 1 and 2 in the sample state. With 200
  // stored the numbers run from 10 to 209, and storage holds 201 records.
  const auto stateWithStored = [](int stored, const std::string& nickname) {
    State state = sampleState();
    for (int number = 10; number < 10 + stored; ++number) {
      state.storage.push_back(test::sampleZevuduz(number));
      state.storage.back().nickname = nickname;
    }
    return state;
  };
  // The order is part of the test: a large document follows a small one, a small one follows a
  // large one, and a text full of escapes comes in between. All states are built before the loop
  // starts, so the writes happen exactly in the order listed.
  const struct {
    const char* name;
    State state;
  } steps[] = {
      {"a new game first", test::newGameState()},
      {"then 200 stored", stateWithStored(200, "Pal")},
      {"then one stored", stateWithStored(1, "Pal")},
      {"then quotes, a backslash, a tab and umlauts", stateWithStored(40, "\"Sch\u00e4fer\"\\\tF\u00fcchslein")},
      {"then a new game again", test::newGameState()},
      {"then 200 stored again", stateWithStored(200, "Pal")},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    const std::string text = write(step.state);
    // Parsing and dumping again gives the library's own form of the same document, so a cut-off
    // end, leftover characters or a different escape would show here.
    EXPECT_EQ(text, Json::parse(text).dump());
    EXPECT_EQ(readSave10Document(saveDatabase(), text).storage.size(), step.state.storage.size());
    EXPECT_EQ(write(readSave10Document(saveDatabase(), text)), text);
  }
  EXPECT_EQ(write(test::newGameState()), kNewGameDocument);
}

TEST(Save10Document, UnknownMembersEverywhereSurvive) {
  Json document = Json::parse(write(sampleState()));
  // The JSON library keeps members sorted by name. This one comes before all known root members
  // and zzLater after all known sections, so the writer has to put kept members in their sorted
  // places and cannot simply append them.
  document["aaNote"] = {{"from", "a later version"}};
  document["requires"]["hint"] = "kept";
  document["sections"]["journey"]["note"] = 1;
  document["sections"]["player"]["data"]["title"] = "Captain";
  // A member inside a single record is kept with that record, in its extraMembers, and not in the
  // metadata of the document.
  document["sections"]["collection"]["data"]["party"][0]["ribbon"] = {{"colour", "red"}};
  document["sections"]["settings"]["data"]["mix"]["bass"] = 3;
  document["sections"]["settings"]["data"]["font"] = "large";
  document["sections"]["transactions"]["data"]["queue"] = Json::array();
  // An unknown section may have any version and even plain text as data, as long as it asks for no
  // capability. A known section with an unexpected version is refused instead, as the journey case
  // further down shows.
  document["sections"]["zzLater"] = {
      {"version", 3}, {"requires", {{"read", Json::array()}, {"write", Json::array()}}}, {"data", "opaque"}};
  // A script entry has the same shape as a section, with version, requirements and data of its
  // own, and is kept by its name in personalScripts.
  document["sections"]["scripts"]["data"]["garden"] = {
      {"version", 1}, {"requires", {{"read", Json::array()}, {"write", Json::array()}}}, {"data", {{"visits", 2}}}};
  const std::string text = document.dump();

  const State read = readSave10Document(saveDatabase(), text);
  // Only the members the reader does not know land here; the known fields of the record are not
  // repeated.
  EXPECT_EQ(read.party[0].extraMembers, (Json{{"ribbon", {{"colour", "red"}}}}));
  EXPECT_EQ(saveDocumentMetadata(read).personalScripts.at("garden").data, (Json{{"visits", 2}}));
  EXPECT_EQ(write(read), text);
  // The unknown members have to travel with a copied state as well, or a save made from a copy
  // would drop them.
  const State copy = read;
  EXPECT_EQ(write(copy), text);
}

// Kept text of a save that reads like the writer's own stand-in for a record list must not take the list's place.
TEST(Save10Document, KeptTextLikeARecordListStandInStaysText) {
  Json document = Json::parse(write(sampleState()));
  // The length is given because the text begins with a zero character, at which a plain literal
  // would end. One zero, 20 visible characters and another zero make 22.
  document["aaNote"] = std::string("\0orvane-record-list-1\0", 22);
  // The two texts sit on different sides of the real lists: the root member sorts before the
  // sections, while the player section comes after the collection.
  document["sections"]["player"]["data"]["title"] = std::string("\0orvane-record-list-0\0", 22);
  const std::string text = document.dump();
  const State read = readSave10Document(saveDatabase(), text);
  EXPECT_EQ(write(read), text);
  EXPECT_EQ(read.storage.size(), 1u);
}

// Each case makes one change to a valid document and names the complete error text expected, so a
// refusal for some other reason counts as a failure.
struct DocumentCase {
  const char* label;
  std::function<void(Json&)> change;
  std::string error;
};

// The reference points into the document, so changes through it take effect there. Indexing
// creates a missing member without complaint, so the section name must be spelled exactly.
Json& data(Json& document, const char* section) { return document["sections"][section]["data"]; }

TEST(Save10Document, FieldRefusals) {
  const std::string field = "Invalid Save10 field: ";
  const DocumentCase cases[] = {
      {"party of 7",
       [](Json& d) {
         // The right side makes an array of seven copies of the first record before the party is
         // overwritten. All seven share one instanceId, yet the expected error is the count, so
         // the count is checked before the identifiers.
         auto& p = data(d, "collection")["party"];
         p = Json(7, p[0]);
       },
       field + "collection count"},
      {"party missing", [](Json& d) { data(d, "collection").erase("party"); }, field + "party"},
      {"storage an object", [](Json& d) { data(d, "collection")["storage"] = Json::object(); },
       field + "collection count"},
      {"money 2147483648", [](Json& d) { data(d, "player")["money"] = 2147483648LL; }, field + "money"},
      {"trainerId 4294967296", [](Json& d) { data(d, "player")["trainerId"] = 4294967296LL; }, field + "trainerId"},
      {"trainerId -1", [](Json& d) { data(d, "player")["trainerId"] = -1; }, field + "trainerId"},
      {"saveName null", [](Json& d) { data(d, "player")["saveName"] = nullptr; }, field + "saveName"},
      {"duplicate caught species",
       [](Json& d) {
         data(d, "journey")["caught"] = {25, 25};
       },
       field + "duplicate caught species"},
      {"more caught than species",
       [](Json& d) {
         // The list also has 1 twice, but the error expected is the one for the list as a whole.
         // The number of entries is therefore checked before duplicates.
         data(d, "journey")["caught"] = {1, 25, 201, 1};
       },
       field + "caught"},
      {"duplicate flag",
       [](Json& d) {
         data(d, "journey")["flags"] = {"a", "a"};
       },
       field + "flags"},
      {"x as text", [](Json& d) { data(d, "journey")["x"] = "3"; }, field + "x"},
      {"inventory count 2147483648", [](Json& d) { data(d, "collection")["inventory"]["ball"] = 2147483648LL; },
       field + "inventory count"},
      {"inventory an array", [](Json& d) { data(d, "collection")["inventory"] = Json::array(); }, field + "inventory"},
      {"mix an array", [](Json& d) { data(d, "settings")["mix"] = Json::array(); }, field + "mix"},
      {"audio a number", [](Json& d) { data(d, "settings")["audio"] = 1; }, field + "audio"},
      {"ducking missing", [](Json& d) { data(d, "settings")["mix"].erase("ducking"); }, field + "ducking"},
      {"duplicate instanceId", [](Json& d) { data(d, "collection")["storage"][0]["instanceId"] = test::instanceId(1); },
       field + "invalid or duplicate Zevuduz instanceId"},
      {"retained metadata flag", [](Json& d) { data(d, "journey")["flags"] = {"metadata:feeding:x"}; },
       field + "retained typed metadata flag"},
      {"trade without the section's capability",
       [](Json& d) {
         // The root lists the capability here but the transactions section does not, and that is
         // enough for a refusal. The receipt case below lists it in neither place.
         d["requires"]["read"].push_back("save.trade-checkpoint/3");
         d["requires"]["write"].push_back("save.trade-checkpoint/3");
         data(d, "transactions")["trade"] = Json::object();
       },
       field + "missing checkpoint capability"},
      {"receipt without the root's capability", [](Json& d) { data(d, "transactions")["personalAction"] = 1; },
       field + "missing personal action capability"},
      {"unknown write capability", [](Json& d) { d["requires"]["write"].push_back("save.later/1"); },
       field + "unsupported document requirements or section version"},
      {"journey at version 2", [](Json& d) { d["sections"]["journey"]["version"] = 2; },
       field + "unsupported document requirements or section version"},
      {"script entry asking more than its section",
       [](Json& d) {
         // The root does offer save.core/1, but the scripts section around this entry lists
         // nothing. An entry may ask only for what its own section lists.
         data(d, "scripts")["garden"] = {
             {"version", 1}, {"requires", {{"read", {"save.core/1"}}, {"write", Json::array()}}}, {"data", nullptr}};
       },
       "Invalid save document envelope: section requirements are not subsets of corresponding root requirements"},
      {"player data member named version", [](Json& d) { data(d, "player")["version"] = 1; },
       "Invalid extension fields"},
      {"unknown zone", [](Json& d) { data(d, "journey")["dailyZone"] = "Moon/Base"; }, "Unsupported calendar zone"},
      {"steps 256", [](Json& d) { data(d, "journey")["steps"] = 256; }, "Invalid walking counters"},
      {"bad record", [](Json& d) { data(d, "collection")["party"][0]["status"] = 6; }, field + "status"},
  };
  const Json base = Json::parse(write(sampleState()));
  // If the unchanged document did not read, the refusals below would prove nothing, so the test
  // stops here in that case.
  ASSERT_NO_THROW(readSave10Document(saveDatabase(), base.dump()));
  for (const DocumentCase& c : cases) {
    // A fresh copy for each case keeps one change from leaking into the next.
    Json document = base;
    c.change(document);
    EXPECT_EQ(errorOf([&] { readSave10Document(saveDatabase(), document.dump()); }), c.error) << c.label;
  }
}

TEST(Save10Document, BoundariesThatRead) {
  Json document = Json::parse(write(sampleState()));
  // This is the highest unsigned 32-bit value, and the next one, 4294967296, is among the refusals
  // above. The money on the next line is the signed counterpart, with 2147483648 refused.
  data(document, "player")["trainerId"] = 4294967295LL;
  data(document, "player")["money"] = 2147483647;
  const State read = readSave10Document(saveDatabase(), document.dump());
  EXPECT_EQ(read.trainerId, 4294967295u);
  EXPECT_EQ(read.money, 2147483647);
  // A missing save name is allowed and stays missing when written again, whereas an explicit null
  // is refused above.
  EXPECT_FALSE(read.saveName.has_value());
  EXPECT_FALSE(Json::parse(write(read))["sections"]["player"]["data"].contains("saveName"));
}

TEST(Save10Document, WriterRefusesStatesItCannotKeep) {
  State flagged = sampleState();
  // The reader refuses flags with this prefix too, so neither direction lets typed metadata pass
  // as an ordinary flag.
  flagged.flags.insert("metadata:trade:{}");
  EXPECT_EQ(errorOf([&] { write(flagged); }), "Invalid Save10 field: retained typed metadata flag");

  State read = readSave10Document(saveDatabase(), write(sampleState()));
  // The state holds its metadata through a pointer to a constant object. Each step therefore edits
  // this local copy and gives the state a new object made from it.
  SaveDocumentMetadata metadata = saveDocumentMetadata(read);
  metadata.knownSections.erase("scripts");
  read.documentMetadata = std::make_shared<const SaveDocumentMetadata>(metadata);
  EXPECT_EQ(errorOf([&] { write(read); }), "Invalid Save10 field: missing section metadata");
  // The scripts section is put back first, so that the extra name is the only thing wrong in this
  // step.
  metadata.knownSections["scripts"] = {};
  metadata.knownSections["extra"] = {};
  read.documentMetadata = std::make_shared<const SaveDocumentMetadata>(metadata);
  EXPECT_EQ(errorOf([&] { write(read); }), "Invalid Save10 field: unknown section in known metadata");
  metadata.knownSections.erase("extra");
  // The player section is now listed as both known and unknown. Writing it from both would give
  // the same section twice, so the writer refuses.
  metadata.unknownSections["player"] = {};
  read.documentMetadata = std::make_shared<const SaveDocumentMetadata>(metadata);
  EXPECT_EQ(errorOf([&] { write(read); }), "Invalid Save10 field: known section in unknown preservation");
  // The state itself is valid here. The error comes from the envelope, which accepts no world
  // revision below 1.
  EXPECT_EQ(errorOf([&] { writeSave10Document(saveDatabase(), sampleState(), "orvane", 0); }),
            "Invalid save document envelope: worldRevision must be a positive integer");
}

TEST(Save10Document, ReceiptCapabilitiesStayOnceListed) {
  State state = sampleState();
  PersonalActionReceipt receipt;
  receipt.accountId = "42";
  receipt.interactionId = std::string(48, '1');
  receipt.sequence = 1;
  receipt.actor = "gardener";
  receipt.service = "garden";
  receipt.zone = "Europe/Berlin";
  receipt.day = "20240517";
  receipt.outcome = 2;
  state.personalAction = receipt;
  const Json written = Json::parse(write(state));
  // The test listed no capability itself: the receipt in the state makes the writer add it, to the
  // root and to the transactions section alike.
  EXPECT_EQ(written["requires"]["read"], (Json{"save.core/1", "save.personal-action/1"}));
  EXPECT_EQ(written["sections"]["transactions"]["requires"]["write"], (Json{"save.personal-action/1"}));
  // The outcome is a number in the state but a word in the document, and 2 is written as daily.
  EXPECT_EQ(written["sections"]["transactions"]["data"]["personalAction"]["outcome"], "daily");

  State read = readSave10Document(saveDatabase(), written.dump());
  ASSERT_TRUE(read.personalAction.has_value());
  read.personalAction.reset();
  const Json later = Json::parse(write(read));
  // The receipt is gone, but the capability read from the document stays listed, and it appears
  // only once. The data of the section no longer has the receipt.
  EXPECT_EQ(later["requires"]["read"], (Json{"save.core/1", "save.personal-action/1"}));
  EXPECT_FALSE(later["sections"]["transactions"]["data"].contains("personalAction"));
}

}  // namespace
}  // namespace yorl
