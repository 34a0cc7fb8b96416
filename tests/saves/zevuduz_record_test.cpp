// The Zevuduz JSON record and the value checks it runs: round trips, kept members, named refusals.
#include <gtest/gtest.h>

#include <functional>

#include "saves/save_fixture.h"
#include "saves/zevuduz_checks.h"
#include "saves/zevuduz_record.h"

namespace yorl {
namespace {

using Json = nlohmann::json;
using test::errorOf;
using test::saveDatabase;

// Goes through the writer, so the reader cases start from a record the writer really produces.
// Each call returns a new value that a case may change freely.
Json sampleRecord() { return writeZevuduzJson(saveDatabase(), test::sampleZevuduz(1)); }

// One change to a valid record and the full text of the refusal it must cause. The change works on
// the JSON, so it can set types and shapes that a `Zevuduz` could not hold.
struct RecordCase {
  const char* label;
  std::function<void(Json&)> change;
  std::string error;
};

// The refusals name the member at fault. A field absent from a move is reported by its bare name,
// `ppUps`, but one of the wrong type as `move.ppUps`. Number rows sit just past a limit:
// 2147483648 is one more than a signed 32-bit integer holds, and 4294967296 one more than an
// unsigned one. 5.0 is refused because JSON keeps it as a floating-point number, whole or not.
// Level -1 fits the type, so the reader passes it on and the value check refuses it with its own
// text.
TEST(ZevuduzRecord, ReaderRefusalsNameTheField) {
  const std::string field = "Invalid Save10 field: ";
  const RecordCase cases[] = {
      {"not an object", [](Json& r) { r = Json::array(); }, field + "object"},
      {"species missing", [](Json& r) { r.erase("species"); }, field + "species"},
      {"status 6", [](Json& r) { r["status"] = 6; }, field + "status"},
      {"level 5.0", [](Json& r) { r["level"] = 5.0; }, field + "level"},
      {"level 2147483648", [](Json& r) { r["level"] = 2147483648LL; }, field + "level"},
      {"nickname a number", [](Json& r) { r["nickname"] = 3; }, field + "nickname"},
      {"stages of 6",
       [](Json& r) {
         // Six here and eight in the next row enclose the one length accepted, seven.
         r["stages"] = Json::array({0, 0, 0, 0, 0, 0});
       },
       field + "stages"},
      {"stages of 8",
       [](Json& r) {
         r["stages"] = Json::array({0, 0, 0, 0, 0, 0, 0, 0});
       },
       field + "stages"},
      {"iv of 5",
       [](Json& r) {
         // Six values are needed, one for each entry of `iv`.
         r["iv"] = Json::array({1, 2, 3, 4, 5});
       },
       field + "iv"},
      {"appliedEV with text", [](Json& r) { r["appliedEV"][0] = "0"; }, field + "appliedEV"},
      {"personality -1", [](Json& r) { r["personality"] = -1; }, field + "personality"},
      {"personality 4294967296", [](Json& r) { r["personality"] = 4294967296LL; }, field + "personality"},
      {"trainerId text", [](Json& r) { r["trainerId"] = "1"; }, field + "trainerId"},
      {"pendingMoves longer than the moves table",
       [](Json& r) {
         // A braced list of plain strings becomes a JSON array. It would become an object if its
         // elements were all pairs starting with a string, as in the `eggOrigin` rows below.
         r["pendingMoves"] = {"tackle", "growl", "tackle"};
       },
       field + "pendingMoves"},
      {"pendingMoves with a number", [](Json& r) { r["pendingMoves"] = {1}; }, field + "pendingMoves"},
      {"pendingEvolution 0", [](Json& r) { r["pendingEvolution"] = 0; }, field + "pendingEvolution"},
      {"six moves",
       [](Json& r) {
         // The right side is built completely before it replaces the list it copies from. The
         // reader refuses the count itself, so the "six moves" rule of the value checks is tested
         // separately, on a `Zevuduz`.
         r["moves"] =
             Json::array({r["moves"][0], r["moves"][0], r["moves"][0], r["moves"][0], r["moves"][0], r["moves"][0]});
       },
       field + "moves"},
      {"move a string", [](Json& r) { r["moves"][0] = "tackle"; }, field + "moves"},
      {"ppUps missing", [](Json& r) { r["moves"][0].erase("ppUps"); }, field + "ppUps"},
      {"ppUps a string", [](Json& r) { r["moves"][0]["ppUps"] = "1"; }, field + "move.ppUps"},
      {"move id a number", [](Json& r) { r["moves"][0]["id"] = 1; }, field + "move.id"},
      {"pp a boolean", [](Json& r) { r["moves"][1]["pp"] = true; }, field + "move.pp"},
      {"eggOrigin a number", [](Json& r) { r["eggOrigin"] = 1; }, field + "eggOrigin"},
      {"eggOrigin empty", [](Json& r) { r["eggOrigin"] = Json::object(); }, field + "receivedAt"},
      {"receivedAt 3",
       [](Json& r) {
         // 3 is just past the values 0 to 2 used elsewhere in these tests.
         r["eggOrigin"] = {{"receivedAt", 3}, {"receivedDate", ""}};
       },
       field + "receivedAt"},
      {"lastTradeDate a number",
       [](Json& r) {
         // The first two members are valid, so the reader gets as far as the trade date.
         r["eggOrigin"] = {{"receivedAt", 0}, {"receivedDate", ""}, {"lastTradeDate", 1}};
       },
       field + "lastTradeDate"},
      {"feedingDay an array", [](Json& r) { r["feedingDay"] = Json::array(); }, field + "feedingDay"},
      {"feeding date missing",
       [](Json& r) {
         // The single pair makes an object with one member, not an array. `portions` is valid,
         // which leaves the absent date as the fault.
         r["feedingDay"] = {{"portions", 1}};
       },
       field + "date"},
      {"extension named version", [](Json& r) { r["version"] = 1; }, "Invalid extension fields"},
      {"extension named requires in a move", [](Json& r) { r["moves"][0]["requires"] = 1; },
       "Invalid extension fields"},
      {"instance identifier in upper case", [](Json& r) { r["instanceId"] = "P1:" + std::string(64, '0'); },
       field + "instanceId"},
      {"original trainer of 25 letters", [](Json& r) { r["originalTrainer"] = std::string(25, 'a'); },
       field + "originalTrainer"},
      {"preferred move of 65 bytes", [](Json& r) { r["preferredMove"] = std::string(65, 'a'); },
       field + "preferredMove"},
      {"level -1 reaches the value checks", [](Json& r) { r["level"] = -1; }, "Invalid Zevuduz"},
  };
  for (const RecordCase& c : cases) {
    // Built again for each row, because the changes erase or replace members.
    Json record = sampleRecord();
    c.change(record);
    EXPECT_EQ(errorOf([&] { readZevuduzJson(saveDatabase(), record); }), c.error) << c.label;
  }
}

// The accepting side of limits refused above: 4294967295 is the largest unsigned 32-bit value, and
// status 5 is one below the refused 6. A record without moves is also readable.
TEST(ZevuduzRecord, BoundariesTheReaderAccepts) {
  Json record = sampleRecord();
  record["personality"] = 4294967295LL;
  record["moves"] = Json::array();
  EXPECT_EQ(readZevuduzJson(saveDatabase(), record).personality, 4294967295u);
  record["status"] = 5;
  EXPECT_EQ(readZevuduzJson(saveDatabase(), record).status, 5);
}

TEST(ZevuduzRecord, UnknownMembersAtEveryLevelSurvive) {
  Zevuduz zevuduz = test::sampleZevuduz(7);
  // Steps above 0 make this an egg. A trade date belongs to an egg and is refused on a hatched
  // one, and an egg must have 0 hit points, so these two lines are needed for the origin set
  // below.
  zevuduz.eggSteps = 20;
  zevuduz.hp = 0;
  zevuduz.eggOrigin = EggOrigin{2, "20240101", std::string("20240301"), std::nullopt};
  zevuduz.feedingDay = FeedingDay{"20240517", 2, std::nullopt};
  Json record = writeZevuduzJson(saveDatabase(), zevuduz);
  // One unknown member at each of the four levels: the record, a move, the egg origin and the
  // feeding day.
  record["ribbon"] = {{"colour", "blue"}};
  record["moves"][0]["shine"] = 1;
  record["eggOrigin"]["place"] = "coast";
  record["feedingDay"]["flavour"] = "sweet";

  const Zevuduz read = readZevuduzJson(saveDatabase(), record);
  // Just the top-level member may land here. The other three must stay with the part they came
  // from, or the rewritten record would carry them at the wrong level.
  EXPECT_EQ(read.extraMembers, (Json{{"ribbon", {{"colour", "blue"}}}}));
  EXPECT_EQ(writeZevuduzJson(saveDatabase(), read), record);
  // The text is compared as well, because the library treats 1 and 1.0 as equal values although
  // they are written differently.
  EXPECT_EQ(writeZevuduzJson(saveDatabase(), read).dump(), record.dump());
}

// Each known member carries its own field, with kept unknown members sorting before, among and after them.
TEST(ZevuduzRecord, EveryMemberCarriesItsOwnField) {
  Zevuduz zevuduz = test::sampleZevuduz(7);
  zevuduz.eggSteps = 20;
  zevuduz.hp = 0;
  zevuduz.nickname = "Pip";
  // `iv` rises and `ev` falls, so a mix-up of the two lists cannot go unnoticed.
  zevuduz.iv = {1, 2, 3, 4, 5, 6};
  zevuduz.ev = {6, 5, 4, 3, 2, 1};
  zevuduz.eggOrigin = EggOrigin{2, "20240101", std::string("20240301"), std::nullopt};
  zevuduz.feedingDay = FeedingDay{"20240517", 2, std::nullopt};
  zevuduz.extraMembers = Json{{"aaFirst", 1}, {"ribbon", "blue"}, {"zzLast", true}};
  const Json record = writeZevuduzJson(saveDatabase(), zevuduz);
  // Expected values come from the struct where the sample sets them and are spelled out where the
  // test does. The origin and the feeding day are written without their unset extension part.
  const std::pair<const char*, Json> members[] = {
      {"aaFirst", 1},
      {"appliedEV", zevuduz.appliedEV},
      {"caughtBall", zevuduz.caughtBall},
      {"caughtPlace", zevuduz.caughtPlace},
      {"daycareLevel", zevuduz.daycareLevel},
      {"eggOrigin", {{"lastTradeDate", "20240301"}, {"receivedAt", 2}, {"receivedDate", "20240101"}}},
      {"eggSteps", 20},
      {"ev", zevuduz.ev},
      {"experience", zevuduz.experience},
      {"feedingDay", {{"date", "20240517"}, {"portions", 2}}},
      {"form", zevuduz.form},
      {"friendship", zevuduz.friendship},
      {"heldItem", zevuduz.heldItem},
      {"hp", 0},
      {"instanceId", zevuduz.instanceId},
      {"iv", zevuduz.iv},
      {"lastMove", zevuduz.lastMove},
      {"level", zevuduz.level},
      {"metDate", zevuduz.metDate},
      {"moves",
       Json::array({{{"id", "tackle"}, {"pp", 35}, {"ppUps", 0}}, {{"id", "growl"}, {"pp", 40}, {"ppUps", 0}}})},
      {"nickname", "Pip"},
      {"originalTrainer", zevuduz.originalTrainer},
      {"pendingEvolution", zevuduz.pendingEvolution},
      {"pendingMove", zevuduz.pendingMove},
      {"pendingMoves", zevuduz.pendingMoves},
      {"personality", zevuduz.personality},
      {"preferredMove", zevuduz.preferredMove},
      {"ribbon", "blue"},
      {"species", zevuduz.species},
      {"stages", zevuduz.stages},
      {"status", zevuduz.status},
      {"statusTurns", zevuduz.statusTurns},
      {"trainerId", zevuduz.trainerId},
      {"zzLast", true},
  };
  for (const auto& [key, value] : members) {
    SCOPED_TRACE(key);
    // Stops before the lookup: on a constant JSON object, `[]` with an absent key is undefined
    // behaviour in this library.
    ASSERT_TRUE(record.contains(key));
    EXPECT_EQ(record[key], value);
  }
  // The loop proves that the listed members are there; the equal size proves that no others are.
  EXPECT_EQ(record.size(), std::size(members));
  const Zevuduz read = readZevuduzJson(saveDatabase(), record);
  // These pairs have matching types, so the compiler would accept a reader that swapped them.
  // Direct comparison shows which field went wrong, where the dump at the end shows merely that
  // something differs.
  EXPECT_EQ(read.caughtBall, zevuduz.caughtBall);
  EXPECT_EQ(read.caughtPlace, zevuduz.caughtPlace);
  EXPECT_EQ(read.iv, zevuduz.iv);
  EXPECT_EQ(read.ev, zevuduz.ev);
  EXPECT_EQ(writeZevuduzJson(saveDatabase(), read).dump(), record.dump());
}

// An unset optional part is left out of the record entirely and not written as null, and reading
// gives an unset part back.
TEST(ZevuduzRecord, OptionalPartsAndTheMoveListInUse) {
  Zevuduz zevuduz = test::sampleZevuduz(2);
  Json record = writeZevuduzJson(saveDatabase(), zevuduz);
  EXPECT_FALSE(record.contains("eggOrigin"));
  EXPECT_FALSE(record.contains("feedingDay"));
  EXPECT_FALSE(readZevuduzJson(saveDatabase(), record).eggOrigin.has_value());

  zevuduz.eggSteps = 10;
  zevuduz.hp = 0;
  zevuduz.eggOrigin = EggOrigin{1, "20240101", std::nullopt, std::nullopt};
  EXPECT_FALSE(writeZevuduzJson(saveDatabase(), zevuduz)["eggOrigin"].contains("lastTradeDate"));

  Zevuduz battler = test::sampleZevuduz(3);
  // The battler has two move lists now. The record must hold the one in use, with growl at 10 PP,
  // and not the list set aside in `savedMoves`.
  battler.savedMoves = battler.moves;
  battler.moves = {{"growl", 10, 0, std::nullopt}};
  EXPECT_EQ(writeZevuduzJson(saveDatabase(), battler)["moves"],
            (Json::array({{{"id", "growl"}, {"pp", 10}, {"ppUps", 0}}})));
}

// The save writes most records as text without building them; that text must be what the library writes for the
// built record, byte for byte, whatever the record holds. A record keeping extension members anywhere is left to
// the built record, and a refused record appends nothing.
TEST(ZevuduzRecord, TheTextWriterWritesWhatTheLibraryWrites) {
  // Rows aim at places where hand-written text could differ from the library's: escapes, optional
  // parts, empty lists and number limits. The library escapes quotes, backslashes and tabs but
  // leaves umlauts as UTF-8 bytes.
  const struct {
    const char* label;
    std::function<void(Zevuduz&)> change;
  } cases[] = {
      {"the sample", [](Zevuduz&) {}},
      {"an egg with its origin, a trade date and a feeding day",
       [](Zevuduz& z) {
         z.eggSteps = 20;
         z.hp = 0;
         z.eggOrigin = EggOrigin{2, "20240101", std::string("20240301"), std::nullopt};
         z.feedingDay = FeedingDay{"20240517", 2, std::nullopt};
       }},
      {"an origin without a trade date",
       [](Zevuduz& z) {
         z.eggSteps = 10;
         z.hp = 0;
         z.eggOrigin = EggOrigin{1, "20240101", std::nullopt, std::nullopt};
       }},
      {"quotes, a backslash, a tab and umlauts", [](Zevuduz& z) { z.nickname = "\"Sch\u00e4fer\"\\\tF\u00fcchslein"; }},
      {"a tab alone", [](Zevuduz& z) { z.nickname = "Pal\tTwo"; }},
      {"umlauts alone", [](Zevuduz& z) { z.caughtPlace = "M\u00fchle"; }},
      {"an empty nickname and no moves",
       [](Zevuduz& z) {
         z.nickname.clear();
         z.moves.clear();
       }},
      {"pending moves, an evolution and the widest numbers",
       [](Zevuduz& z) {
         // The queue needs a pending move and must not repeat it, hence tackle here and growl in
         // the queue.
         z.pendingMove = "tackle";
         z.pendingMoves = {"growl"};
         z.pendingEvolution = true;
         z.stages = {-6, 6, 0, -1, 1, -6, 6};
         // Written through a signed 32-bit type this would come out as -1 instead of 4294967295.
         z.personality = 0xFFFFFFFFu;
         z.hp = 1;
         z.trainerId = 0;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    Zevuduz zevuduz = test::sampleZevuduz(4);
    c.change(zevuduz);
    // The text is not empty at the start, which shows that the writer appends and does not
    // replace.
    std::string text = "[";
    ASSERT_TRUE(appendZevuduzText(text, saveDatabase(), zevuduz));
    EXPECT_EQ(text, "[" + writeZevuduzJson(saveDatabase(), zevuduz).dump());
  }

  // Each row sets an extension in one of the four places that can keep one. The writer must find
  // it wherever it is and answer false.
  const struct {
    const char* label;
    std::function<void(Zevuduz&)> change;
  } kept[] = {
      {"the record",
       [](Zevuduz& z) {
         z.extraMembers = Json{{"ribbon", "blue"}};
       }},
      {"a move",
       [](Zevuduz& z) {
         z.moves[0].extraMembers = Json{{"shine", 1}};
       }},
      {"the origin",
       [](Zevuduz& z) {
         // An origin with `receivedAt` 1 is put on an egg with 0 hit points, so the record itself
         // is valid and the note is what turns the text writer away.
         z.eggSteps = 10;
         z.hp = 0;
         z.eggOrigin = EggOrigin{1, "20240101", std::nullopt, Json{{"note", "x"}}};
       }},
      {"the feeding day",
       [](Zevuduz& z) {
         z.feedingDay = FeedingDay{"20240517", 2, Json{{"treat", true}}};
       }},
  };
  for (const auto& c : kept) {
    SCOPED_TRACE(c.label);
    Zevuduz zevuduz = test::sampleZevuduz(4);
    c.change(zevuduz);
    std::string text = "[";
    EXPECT_FALSE(appendZevuduzText(text, saveDatabase(), zevuduz));
    // False comes with the text untouched, so a caller can append the built record at the same
    // place without removing half a record first.
    EXPECT_EQ(text, "[");
  }

  // An invalid record is not answered with false: it throws, with the same error as the building
  // writer. The same `text` goes through both attempts below and must still be the bare bracket
  // after each.
  Zevuduz refused = test::sampleZevuduz(4);
  refused.heldItem = "gem";
  std::string text = "[";
  EXPECT_EQ(errorOf([&] { appendZevuduzText(text, saveDatabase(), refused); }),
            errorOf([&] { writeZevuduzJson(saveDatabase(), refused); }));
  EXPECT_EQ(text, "[");
  Zevuduz broken = test::sampleZevuduz(4);
  // A first byte of a two-byte UTF-8 character with nothing after it. The library accepts such a
  // string in a value and throws when dumping it, which is why the comparison below includes
  // `dump()`.
  broken.caughtPlace = "\xC3";
  EXPECT_EQ(errorOf([&] { appendZevuduzText(text, saveDatabase(), broken); }),
            errorOf([&] { (void)writeZevuduzJson(saveDatabase(), broken).dump(); }));
  EXPECT_EQ(text, "[");
}

// `level` is already a member of the record. Accepting it as an extension would give one name two
// values, so the writer refuses it.
TEST(ZevuduzRecord, WritingRefusesAnExtensionWithAKnownName) {
  Zevuduz zevuduz = test::sampleZevuduz(2);
  zevuduz.extraMembers = Json{{"level", 3}};
  EXPECT_EQ(errorOf([&] { writeZevuduzJson(saveDatabase(), zevuduz); }), "Known name in extension fields");
}

// The counterpart of `RecordCase` for the struct: the change is made to a valid `Zevuduz`, so the
// value checks run without the reader in front of them.
struct ValueCase {
  const char* label;
  std::function<void(Zevuduz&)> change;
  std::string error;
};

// Several rules share one text, so a row shows which group of rules refused and not the exact
// field. Where a change breaks two rules, the text also fixes their order. Numbers lie one past a
// limit, such as friendship 256, iv 32 or stages 7 and -7. Egg rows set hit points to 0 unless the
// hit points are the fault being tested.
TEST(ZevuduzChecks, ValueAndOriginRulesInOrder) {
  const ValueCase cases[] = {
      {"unknown held item", [](Zevuduz& z) { z.heldItem = "gem"; }, "Invalid held item or selection"},
      {"unknown last move", [](Zevuduz& z) { z.lastMove = "fly"; }, "Invalid held item or selection"},
      {"friendship 256", [](Zevuduz& z) { z.friendship = 256; }, "Invalid friendship"},
      {"egg with a held item", [](Zevuduz& z) { z.eggSteps = 5, z.hp = 0, z.heldItem = "berry"; },
       "Invalid egg or daycare data"},
      {"egg with hit points", [](Zevuduz& z) { z.eggSteps = 5; }, "Invalid egg or daycare data"},
      {"egg steps 122", [](Zevuduz& z) { z.eggSteps = 122, z.hp = 0; }, "Invalid egg or daycare data"},
      {"day-care level 101", [](Zevuduz& z) { z.daycareLevel = 101; }, "Invalid egg or daycare data"},
      {"iv 32", [](Zevuduz& z) { z.iv[2] = 32; }, "Invalid native traits"},
      {"form on a one-form species", [](Zevuduz& z) { z.form = 1; }, "Invalid native traits"},
      {"level 101", [](Zevuduz& z) { z.level = 101; }, "Invalid Zevuduz"},
      {"status 6", [](Zevuduz& z) { z.status = 6; }, "Invalid Zevuduz"},
      {"six moves", [](Zevuduz& z) { z.moves.resize(6, z.moves[0]); }, "Invalid Zevuduz"},
      {"unknown pending move", [](Zevuduz& z) { z.pendingMove = "fly"; }, "Invalid Zevuduz"},
      {"hit points above the stat", [](Zevuduz& z) { z.hp = 500; }, "Invalid Zevuduz values"},
      {"negative experience", [](Zevuduz& z) { z.experience = -1; }, "Invalid Zevuduz values"},
      {"stage 7", [](Zevuduz& z) { z.stages[3] = 7; }, "Invalid battle stage"},
      {"stage -7", [](Zevuduz& z) { z.stages[6] = -7; }, "Invalid battle stage"},
      {"ppUps 4 on an unknown move",
       [](Zevuduz& z) {
         // Breaks two rules at once: `fly` is unknown and 4 is too many. The expected text shows
         // that PP Ups are checked before the move is looked up.
         z.moves[0] = {"fly", 1, 4, std::nullopt};
       },
       "Invalid PP Ups"},
      {"pp above the maximum", [](Zevuduz& z) { z.moves[0].pp = 36; }, "Invalid move"},
      {"unknown move", [](Zevuduz& z) { z.moves[0].id = "fly"; }, "Invalid move"},
      {"feeding with 4 portions",
       [](Zevuduz& z) {
         // Together with the row for 0 this limits the portions to 1 to 3.
         z.feedingDay = FeedingDay{"20240101", 4, std::nullopt};
       },
       "Invalid feeding record"},
      {"feeding with 0 portions",
       [](Zevuduz& z) {
         z.feedingDay = FeedingDay{"20240101", 0, std::nullopt};
       },
       "Invalid feeding record"},
      {"unknown ball", [](Zevuduz& z) { z.caughtBall = "net"; }, "Invalid Dizirud origin metadata"},
      {"met on 30 February", [](Zevuduz& z) { z.metDate = "20240230"; }, "Invalid Dizirud origin metadata"},
      {"no origin but a date",
       [](Zevuduz& z) {
         // `receivedAt` 0 stands for no origin here, so a received date beside it contradicts it.
         z.eggOrigin = EggOrigin{0, "20240101", std::nullopt, std::nullopt};
       },
       "Invalid egg origin metadata"},
      {"trade date on a hatched one",
       [](Zevuduz& z) {
         z.eggOrigin = EggOrigin{1, "", std::string(), std::nullopt};
       },
       "Invalid egg origin metadata"},
      {"queue without a pending move", [](Zevuduz& z) { z.pendingMoves = {"growl"}; }, "Ungültige Lernmetadaten."},
      {"queue repeats the pending move", [](Zevuduz& z) { z.pendingMove = "growl", z.pendingMoves = {"growl"}; },
       "Ungültige Lernmetadaten."},
      {"evolution pending in an egg", [](Zevuduz& z) { z.eggSteps = 3, z.hp = 0, z.pendingEvolution = true; },
       "Ungültige Lernmetadaten."},
  };
  for (const ValueCase& c : cases) {
    Zevuduz zevuduz = test::sampleZevuduz(1);
    c.change(zevuduz);
    EXPECT_EQ(errorOf([&] { checkZevuduzRecord(saveDatabase(), zevuduz); }), c.error) << c.label;
  }
}

// The accepting side of the limits above: 121 egg steps where 122 is refused, and stages of -6 and
// 6 where -7 and 7 are refused. On an egg, an empty trade date passes too.
TEST(ZevuduzChecks, BoundariesThatPass) {
  Zevuduz egg = test::sampleZevuduz(1);
  egg.eggSteps = 121;
  egg.hp = 0;
  egg.stages = {-6, 6, 0, 0, 0, 0, 0};
  egg.eggOrigin = EggOrigin{2, "20240101", std::string(), std::nullopt};
  EXPECT_NO_THROW(checkZevuduzRecord(saveDatabase(), egg));
  Zevuduz glyph = test::sampleZevuduz(2);
  // The form limit depends on the species: form 1 is refused on the sample's species, while
  // species 201 accepts 27.
  glyph.species = 201;
  glyph.form = 27;
  EXPECT_NO_THROW(checkZevuduzRecord(saveDatabase(), glyph));
}

// An identifier has 3 to 24 characters, and a space or a dot makes it invalid.
TEST(ZevuduzChecks, ShortIdentifiersAndEggTradeDates) {
  EXPECT_TRUE(isValidShortId("abc"));
  EXPECT_TRUE(isValidShortId(std::string(24, 'Z')));
  EXPECT_FALSE(isValidShortId("ab"));
  EXPECT_FALSE(isValidShortId(std::string(25, 'a')));
  EXPECT_FALSE(isValidShortId("a b c"));
  EXPECT_FALSE(isValidShortId("a.bc"));

  Zevuduz hatched = test::sampleZevuduz(1);
  // For a hatched one the call does nothing: the text is not even checked as a date, and no origin
  // is created.
  setEggTradeDate(hatched, "not a date");
  EXPECT_FALSE(hatched.eggOrigin.has_value());
  Zevuduz egg = hatched;
  egg.eggSteps = 4;
  // 2023 is not a leap year, so 29 February is refused; the same day in 2024 is accepted below.
  EXPECT_EQ(errorOf([&] { setEggTradeDate(egg, "20230229"); }), "Invalid egg trade date");
  setEggTradeDate(egg, "20240229");
  ASSERT_TRUE(egg.eggOrigin.has_value());
  // There was no origin before, so the call created one that holds the trade date while
  // `receivedAt` stays 0.
  EXPECT_EQ(egg.eggOrigin->receivedAt, 0);
  EXPECT_EQ(egg.eggOrigin->lastTradeDate, std::optional<std::string>("20240229"));
}

}  // namespace
}  // namespace yorl
