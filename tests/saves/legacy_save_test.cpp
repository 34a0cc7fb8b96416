// The older text save: round trips, its records, the layout of its Zevuduz lists and every refusal of the reader.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "legacy_fixture.h"
#include "saves/legacy_metadata.h"
#include "saves/legacy_zevuduz_list.h"

namespace yorl {
namespace {

using test::errorOf;
using test::legacyState;
using test::legacyText;
using test::readLegacyText;

// The text with the first occurrence of `from` replaced.
std::string edited(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  // A missing pattern has to fail the test, or an edit that changed nothing would go unnoticed.
  // ASSERT cannot be used in a function that returns a value, so the next line guards replace,
  // which throws on npos.
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// The text with one more quoted record after the identity line's record count.
std::string withExtraRecord(std::string text, const std::string& quoted) {
  // The identity line "65535 0" and its line break are 8 characters, so start is the first digit
  // of the count on the next line. The text must contain this line: on npos the addition would
  // wrap to 7.
  const auto start = text.find("65535 0\n") + 8;
  const auto end = text.find('\n', start);
  const int count = std::stoi(text.substr(start, end - start));
  // The count has to grow with the records, or the reader would take the last record for the start
  // of the next section.
  text.replace(start, end - start, std::to_string(count + 1));
  // The record goes directly below the count, ahead of those already there. In the duplicate cases
  // the added record is therefore met first and the original second.
  text.insert(text.find('\n', start) + 1, quoted + "\n");
  return text;
}

TEST(LegacySave, RoundTripGivesTheSameState) {
  State state = legacyState();
  state.saveName = "Journey";
  state.multiplayerName = "Mira_online";
  state.party[0].pendingMove = "growl";
  state.party[0].pendingMoves = {"tackle"};
  state.party[0].pendingEvolution = true;
  state.party[0].preferredMove = "tackle";
  // The default mix is written without a record, so a changed value is needed to take the mix
  // through the text.
  state.mix.ducking = 71;
  const State back = readLegacyText(legacyText(state));
  // Writing the loaded state again compares everything the text holds in one step; the checks
  // below then show which part was lost.
  EXPECT_EQ(legacyText(back), legacyText(state));
  EXPECT_EQ(back.party, state.party);
  EXPECT_EQ(back.storage, state.storage);
  EXPECT_EQ(back.flags, state.flags);
  EXPECT_EQ(back.inventory, state.inventory);
  EXPECT_EQ(back.mix, state.mix);
  EXPECT_EQ(back.saveName, state.saveName);
  EXPECT_EQ(back.playerName, state.playerName);
  EXPECT_EQ(back.multiplayerName, state.multiplayerName);
}

TEST(LegacySave, RecordsAsWritten) {
  struct Case {
    const char* name;
    std::function<void(State&)> change;
    std::string record;
    bool present;
  };
  // The records are searched for with their opening quote where they have one, and the save name
  // up to its line break, which proves that the name is empty. Absent records are listed too,
  // since a default mix and a missing multiplayer name must leave no trace.
  const Case cases[] = {
      {"default mix has no record", [](State&) {}, "\"metadata:audio-mix:", false},
      {"ducking 71", [](State& s) { s.mix.ducking = 71; }, "\"metadata:audio-mix:1:100 100 100 71\"", true},
      {"empty save name", [](State&) {}, "\"metadata:save-name:\"\n", true},
      {"player name", [](State&) {}, "\"metadata:player-name:Mira\"", true},
      {"no multiplayer name", [](State&) {}, "metadata:multiplayer-name:", false},
      {"flag with blank, quote and backslash", [](State& s) { s.flags.insert("odd flag \"x\" \\y"); },
       R"("odd flag \"x\" \\y")", true},
      {"feeding record", [](State&) {}, "\"metadata:feeding:0 1 1 20240601 2\"", true},
      {"short trainer name unquoted", [](State&) {}, "\"metadata:original-trainer:0 0 Mira\"", true},
  };
  for (const Case& c : cases) {
    State state = legacyState();
    c.change(state);
    const std::string text = legacyText(state);
    EXPECT_EQ(text.find(c.record) != std::string::npos, c.present) << c.name << "\n" << text;
  }
  // The fixture sets no save name, but the writer still puts out an empty record, so loading gives
  // a present, empty name.
  State empty = legacyState();
  const State back = readLegacyText(legacyText(empty));
  ASSERT_TRUE(back.saveName.has_value());
  EXPECT_EQ(*back.saveName, "");
  State odd = legacyState();
  // A line break inside a flag must survive, so records have to be read by their quotes and not
  // line by line.
  odd.flags.insert("odd flag \"x\" \\y\nline");
  EXPECT_TRUE(readLegacyText(legacyText(odd)).flags.contains("odd flag \"x\" \\y\nline"));
}

TEST(LegacySave, WriterRefusals) {
  struct Case {
    const char* name;
    std::function<void(State&)> change;
    const char* error;
  };
  // Flags that look like metadata are refused because the reader would take them for the record
  // itself, for example a save-name flag for the name. A state with a zone is refused because the
  // text has no place for it.
  const Case cases[] = {
      {"zone", [](State& s) { s.dailyZone = "Etc/UTC"; }, "Save10 state cannot use the legacy writer"},
      {"audio flag", [](State& s) { s.flags.insert("metadata:audio-mix:1:1 1 1 1"); },
       "Reserved audio settings metadata"},
      {"save name flag", [](State& s) { s.flags.insert("metadata:save-name:x"); }, "Ungültige Spielstand-Metadaten."},
      {"multiplayer flag", [](State& s) { s.flags.insert("metadata:multiplayer-name:x"); },
       "Reserved multiplayer metadata"},
      {"player flag", [](State& s) { s.flags.insert("metadata:player-name:x"); }, "Reserved player metadata"},
      {"bad player name", [](State& s) { s.playerName = "   "; }, "Invalid player name"},
      {"origin flag", [](State& s) { s.flags.insert("metadata:origin:0 0 \"ball\" \"\""); },
       "Ungültige Originaltrainer-Metadaten."},
      {"bad native traits", [](State& s) { s.party[0].iv[0] = 32; }, "Invalid native traits"},
  };
  for (const Case& c : cases) {
    State state = legacyState();
    c.change(state);
    std::ostringstream out;
    EXPECT_EQ(errorOf([&] { writeLegacySave(test::saveDatabase(), state, out); }), c.error) << c.name;
  }
}

TEST(LegacySave, ReaderRefusalsAndEdges) {
  const std::string good = legacyText(legacyState());
  // Room, column, row and direction as the fixture writes them. The closing blank ends the
  // direction, so the edits replace the whole number.
  const std::string position = "\"home\" 3 2 1 ";
  // The line breaks on both sides tie the match to the whole identity line, so the same digits
  // elsewhere are left alone.
  const std::string identity = "\n65535 0\n";
  struct Case {
    const char* name;
    std::string text;
    const char* error;
  };
  // Directions run from 0 to 3. A trainer id must fit 32 bits, so 4294967296, one past the largest
  // value, is refused; leading zeros are accepted and a plus sign is not. A repeated metadata
  // record is an error, while a repeated ordinary flag is merged by the set.
  const Case cases[] = {
      {"generation 10", edited(good, "YORL_SAVE 9", "YORL_SAVE 10"),
       "Nicht unterstützte Spielstandversion. Lesbar ist Version 9."},
      {"lower-case header", edited(good, "YORL_SAVE", "yorl_save"),
       "Nicht unterstützte Spielstandversion. Lesbar ist Version 9."},
      {"direction 3", edited(good, position, "\"home\" 3 2 3 "), "no error"},
      {"direction 4", edited(good, position, "\"home\" 3 2 4 "), "Invalid map or direction"},
      {"direction -1", edited(good, position, "\"home\" 3 2 -1 "), "Invalid map or direction"},
      {"trainer id leading zeros", edited(good, identity, "\n0065535 0\n"), "no error"},
      {"trainer id 2^32", edited(good, identity, "\n4294967296 0\n"), "Invalid Zevuduz identity"},
      {"trainer id with plus", edited(good, identity, "\n+65535 0\n"), "Invalid Zevuduz identity"},
      {"hatch phase 255", edited(good, identity, "\n65535 255\n"), "Invalid hatch phase"},
      {"trailing blanks", good + "  \n\n", "no error"},
      {"trailing data", good + " x", "Unerwartete Daten nach dem Spielstand."},
      {"truncated", good.substr(0, good.size() - 6), "Truncated or invalid save"},
      {"duplicate feeding", withExtraRecord(good, "\"metadata:feeding:0 1 1 20240601 2\""),
       "Doppelte Spielstand-Metadaten."},
      {"duplicate ordinary flag", withExtraRecord(good, "\"badge:river\""), "no error"},
      {"second save name", withExtraRecord(good, "\"metadata:save-name:b\""),
       "Mehrere Spielstandnamen in einer Datei."},
      {"second player name", withExtraRecord(good, "\"metadata:player-name:Ola\""), "Duplicate player name"},
      {"malformed audio mix", withExtraRecord(good, "\"metadata:audio-mix:1:100 100 100\""),
       "Invalid audio settings metadata"},
      {"unknown item", edited(good, "\"ball\" 5", "\"rock\" 5"), "Invalid inventory item"},
      {"unknown caught species", edited(good, "\n1\n25\n", "\n1\n26\n"), "Invalid caught species"},
  };
  for (const Case& c : cases) EXPECT_EQ(errorOf([&] { readLegacyText(c.text); }), c.error) << c.name;
  // Leading zeros must not make the number octal or change it: "0065535" is still 65535.
  EXPECT_EQ(readLegacyText(edited(good, identity, "\n0065535 0\n")).trainerId, 65535u);
}

TEST(LegacySave, PartyOfSevenIsRefusedAfterTheLists) {
  State state = legacyState();
  // Fills the party up to six with copies of its first member, the largest size this test writes
  // as a complete save.
  state.party.resize(6, state.party[0]);
  std::string text = legacyText(state);
  // The seventh member goes just into a separately written list. Swapping it for the list of six
  // leaves everything around it intact, so the size of the party is the one thing wrong.
  state.party.push_back(state.party[0]);
  std::ostringstream seven;
  writeLegacyZevuduzList(seven, state.party);
  std::ostringstream six;
  // Back to six, so that the second list equals the passage in the text and edited can find it.
  state.party.pop_back();
  writeLegacyZevuduzList(six, state.party);
  text = edited(text, six.str(), seven.str());
  EXPECT_EQ(errorOf([&] { readLegacyText(text); }), "Truncated or invalid save");
}

TEST(LegacySave, ReadingRestoresThePositionAndChecksFeatureTags) {
  State keys = legacyState();
  // One old key that loading renames and one that it drops: sealed:return: becomes travel:return:,
  // and rest: is kept just for a room with a healer.
  keys.flags.insert({"sealed:return:road", "rest:home"});
  const State renamed = readLegacyText(legacyText(keys));
  EXPECT_TRUE(renamed.flags.contains("travel:return:road"));
  EXPECT_FALSE(renamed.flags.contains("sealed:return:road"));
  EXPECT_FALSE(renamed.flags.contains("rest:home")) << "the room has no healer";

  const std::string good = legacyText(legacyState());
  const std::string position = "\"home\" 3 2 1 ";
  // A position that does not fit the room is not an error: the player is put back at home on
  // column 3, row 2. A negative column or an empty room name, tested below, is refused instead.
  const State outside = readLegacyText(edited(good, position, "\"road\" 20 1 1 "));
  EXPECT_EQ(outside.map, "home");
  EXPECT_EQ(outside.x, 3);
  EXPECT_EQ(outside.y, 2);
  struct Case {
    const char* name;
    std::string text;
    const char* error;
  };
  // 2023 is no leap year, so 20230229 has the right form but names no day. The Glyphet letter has
  // to be a capital: Q passes and a does not.
  const Case cases[] = {
      {"negative column", edited(good, position, "\"home\" -1 2 1 "), "Invalid saved position"},
      {"empty room", edited(good, position, "\"\" 3 2 1 "), "Invalid saved position"},
      {"small Glyphet letter", withExtraRecord(good, "\"glyphet:caught:a\""), "Ungültiges Glyphet-Zeichen"},
      {"care stamp of a missing day", withExtraRecord(good, "\"festival:zevuduz_care:20230229\""),
       "Ungültiges Pflegedatum"},
      {"capital Glyphet letter", withExtraRecord(good, "\"glyphet:caught:Q\""), "no error"},
  };
  for (const Case& c : cases) EXPECT_EQ(errorOf([&] { readLegacyText(c.text); }), c.error) << c.name;
}

TEST(LegacySave, TemporaryBattleMovesAreWrittenInsteadOfThePermanentOnes) {
  State state = legacyState();
  Zevuduz& copied = state.party[0];
  // As in a battle that lends moves: the permanent ones wait in savedMoves while moves and
  // temporarySlots describe the borrowed one.
  copied.savedMoves = copied.moves;
  copied.moves = {{"growl", 5, 0, std::nullopt}};
  copied.temporarySlots = {true};
  const std::string text = legacyText(state);
  // A count of 1, the borrowed move with 5 PP and no PP Ups, and then the line of the next party
  // member, so no trace of the permanent moves lies between them.
  EXPECT_NE(text.find(" 1\n\"growl\" 5 0\n25 "), std::string::npos) << text;
  const State back = readLegacyText(text);
  // After loading, the borrowed move is an ordinary one. The text keeps no saved moves or
  // temporary slots, so the earlier moves cannot be restored from it.
  EXPECT_EQ(back.party[0].moves, (std::vector<ZevuduzMove>{{"growl", 5, 0, std::nullopt}}));
  EXPECT_FALSE(back.party[0].savedMoves.has_value());
  EXPECT_TRUE(back.party[0].temporarySlots.empty());
  // The neighbour's moves show that the shorter move list did not shift the reading of the entry
  // that follows.
  EXPECT_EQ(back.party[1].moves, state.party[1].moves);
}

TEST(LegacyZevuduzList, LayoutAndFieldChecks) {
  std::ostringstream empty;
  writeLegacyZevuduzList(empty, {});
  // An empty list is still written as its count, which tells the reader that no entry follows.
  EXPECT_EQ(empty.str(), "0\n");

  Zevuduz plain = test::sampleZevuduz(1);
  plain.caughtPlace.clear();
  std::ostringstream one;
  writeLegacyZevuduzList(one, {plain});
  EXPECT_NE(one.str().find(" \"\" 0 0 \"\" 15"), std::string::npos) << one.str();
  // The moves stand one to a line with name, PP and PP Ups.
  EXPECT_NE(one.str().find("\"tackle\" 35 0\n\"growl\" 40 0\n"), std::string::npos);

  // Changes the first match in a list of one entry and returns the reader's error, so a field can
  // be tested without a whole save around it.
  const auto line = [&](const std::string& from, const std::string& to) {
    std::istringstream in(edited(one.str(), from, to));
    std::vector<Zevuduz> list;
    return errorOf([&] { readLegacyZevuduzList(in, test::saveDatabase(), list); });
  };
  // Stages follow the six individual values of 15.
  EXPECT_EQ(line("15 15 0 0 0 0 0 0 0", "15 15 6 -6 0 0 0 0 0"), "no error");
  // One past the limit: the stages 6 and -6 were accepted just above, and 7 is refused.
  EXPECT_EQ(line("15 15 0 0 0 0 0 0 0", "15 15 7 0 0 0 0 0 0"), "Invalid battle stage");
  // The edit changes the move's name and its PP Ups together; the refusal reported is the one for
  // 4 PP Ups.
  EXPECT_EQ(line("\"growl\" 40 0", "\"nothing\" 40 4"), "Invalid PP Ups");
  // The first "1" before a line break is the count at the start. A count of 10001 is refused as
  // such, before the reader runs out of entries.
  EXPECT_EQ(line("1\n", "10001\n"), "Invalid Zevuduz count");
  EXPECT_EQ(line("\"\" \"\" 0 0 0 0 0 0 70", "\"rock\" \"\" 0 0 0 0 0 0 70"), "Invalid held item or selection");

  Zevuduz egg = plain;
  egg.eggSteps = 10;
  egg.hp = 0;
  std::ostringstream eggText;
  writeLegacyZevuduzList(eggText, {egg});
  // An egg may not hold an item. The message is the one for egg data, unlike the one for the item
  // "rock" above, so this rule is checked apart from the item itself.
  std::istringstream in(edited(eggText.str(), "\"\" \"\" 0 0 0", "\"potion\" \"\" 0 0 0"));
  std::vector<Zevuduz> list;
  EXPECT_EQ(errorOf([&] { readLegacyZevuduzList(in, test::saveDatabase(), list); }), "Invalid egg or daycare data");
}

}  // namespace
}  // namespace yorl
