// The Hall of Fame flags: the one stored form read and written byte for byte, every refused form, recording the
// party as a new team, and the titles and team texts in English and German.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/localized_text.h"
#include "game/base/state.h"
#include "game/league/hall_feature.h"
#include "game/league/hall_of_fame.h"
#include "game/party/party_content.h"
#include "game/support/bench_menus.h"
#include "game/support/feature_bench.h"

namespace yorl {
namespace {

// Follows Hall of Fame entries from stored flag strings to spoken menu text. The flag tests write
// entries, read them back from a State and compare refusals by message, and the recording test
// turns a party into new flags. The HallTexts tests then run a HallFeature on a bench in each
// language. Entries live in the flag set, so a test fills it before calling the reader, recorder
// or menu. The historian's menu opens in a later step, which the test triggers with runSteps.
std::string readError(const std::vector<std::string>& flags) {
  State state;
  for (const std::string& flag : flags) state.flags.insert(flag);
  try {
    (void)readHallOfFame(state);
  } catch (const std::exception& error) {
    return error.what();
  }
  // Reached when nothing was thrown, so "read" in the case table means the form was accepted.
  return "read";
}

// Members start with 10 hit points; a test that wants a fainted one sets hp to 0 itself.
Zevuduz partyMember(std::int32_t species, std::int32_t level, const std::string& nickname = "") {
  Zevuduz member;
  member.species = species;
  member.level = level;
  member.hp = 10;
  member.nickname = nickname;
  return member;
}

TEST(HallOfFameFlags, TheStoredFormReadsBackByteForByteAndComesInTeamOrder) {
  // After the prefix come team number, quoted date and member count, then species, level, quoted
  // nickname and shiny mark for each member. Here team 7 has 2 members: species 25 at level 5,
  // shiny, and species 1 at level 100, unnamed. Quotes and backslashes in a nickname get a
  // backslash in front, while the slash stays as it is.
  const HallOfFameEntry quoted{7, "20240229", {{25, 5, "Say \"hi\" \\ o/", true}, {1, 100, "", false}}};
  const std::string flag = writeHallOfFameEntry(quoted);
  EXPECT_EQ(flag, "hall:v1:7 \"20240229\" 2 25 5 \"Say \\\"hi\\\" \\\\ o/\" 1 1 100 \"\" 0");
  const HallOfFameEntry undated{7, "", {{1, 5, "", false}}};
  EXPECT_EQ(writeHallOfFameEntry(undated), "hall:v1:7 \"\" 1 1 5 \"\" 0");

  State state;
  // The last two flags begin like Hall flags but lack the colon after "hall", so the reader must
  // pass over them without an error and return 2 entries.
  state.flags = {writeHallOfFameEntry({10, "", {{1, 5, "", false}}}),
                 writeHallOfFameEntry({2, "20240513", {{25, 9, "Zip", false}}}), "hallway", "halo"};
  // Byte order puts team 10 first; the reader sorts by number.
  EXPECT_LT(*state.flags.find("hall:v1:10 \"\" 1 1 5 \"\" 0"),
            *state.flags.find("hall:v1:2 \"20240513\" 1 25 9 \"Zip\" 0"));
  const std::vector<HallOfFameEntry> entries = readHallOfFame(state);
  ASSERT_EQ(entries.size(), 2U);
  EXPECT_EQ(entries[0].number, 2);
  EXPECT_EQ(entries[1].number, 10);
  state.flags = {flag};
  EXPECT_EQ(readHallOfFame(state), std::vector<HallOfFameEntry>{quoted});
  // No flags at all is a valid, empty Hall, not a refusal.
  EXPECT_TRUE(readHallOfFame(State()).empty());
}

TEST(HallOfFameFlags, EveryOtherFormIsRefusedWithItsMessage) {
  // This message covers the frame of an entry: version, length, team number, date, member count,
  // spacing and quoting. The other one covers the members themselves. A count of 7 is therefore
  // refused here, while a count of 2 followed by one member is refused as a team.
  const std::string entry = "Ungültiger Ruhmeshalleneintrag.";
  const std::string team = "Ungültiges Siegerteam.";
  // An accepted form that several cases alter by one detail. The too long case cuts its last four
  // characters, the empty nickname and the shiny 0, and puts a nickname of 4100 letters in their
  // place.
  const std::string one = "hall:v1:1 \"\" 1 25 5 \"\" 0";
  struct Case {
    const char* label;
    // A list, because a repeated team shows up only with two flags. Those two differ in species,
    // 25 and 1, so the set keeps both and the shared number 1 is what gets refused.
    std::vector<std::string> flags;
    std::string error;
  } cases[] = {
      {"the plain form", {one}, "read"},
      {"29 February of a leap year", {"hall:v1:1 \"20240229\" 1 25 5 \"\" 0"}, "read"},
      {"highest team and six members",
       {"hall:v1:200000 \"\" 6 1 1 \"\" 0 1 1 \"\" 0 1 1 \"\" 0 1 1 \"\" 0 1 1 \"\" 0 1 100 \"\" 1"},
       "read"},
      {"another version", {"hall:v2:1 \"\" 1 25 5 \"\" 0"}, entry},
      {"too short", {"hall:v1"}, entry},
      {"too long", {one.substr(0, one.size() - 4) + "\"" + std::string(4100, 'a') + "\" 0"}, entry},
      {"team 0", {"hall:v1:0 \"\" 1 25 5 \"\" 0"}, entry},
      {"team 200001", {"hall:v1:200001 \"\" 1 25 5 \"\" 0"}, entry},
      {"no members", {"hall:v1:1 \"\" 0"}, entry},
      {"seven members",
       {"hall:v1:1 \"\" 7 1 1 \"\" 0 1 1 \"\" 0 1 1 \"\" 0 1 1 \"\" 0 1 1 \"\" 0 1 1 \"\" 0 1 1 \"\" 0"},
       entry},
      {"a repeated team", {one, "hall:v1:1 \"\" 1 1 5 \"\" 0"}, entry},
      {"29 February 2023", {"hall:v1:1 \"20230229\" 1 25 5 \"\" 0"}, entry},
      {"seven digits", {"hall:v1:1 \"2024051\" 1 25 5 \"\" 0"}, entry},
      {"two blanks", {"hall:v1:1  \"\" 1 25 5 \"\" 0"}, entry},
      {"a leading zero", {"hall:v1:01 \"\" 1 25 5 \"\" 0"}, entry},
      {"a plus sign", {"hall:v1:+1 \"\" 1 25 5 \"\" 0"}, entry},
      {"a trailing blank", {one + " "}, entry},
      {"leftover text", {one + " 4"}, entry},
      {"a bare date", {"hall:v1:1 20240513 1 25 5 \"\" 0"}, entry},
      {"an unescaped quote in the date", {"hall:v1:1 \"20\"24\" 1 25 5 \"\" 0"}, entry},
      {"an unescaped quote in the name", {"hall:v1:1 \"\" 1 25 5 \"a\" 1\" 0"}, entry},
      {"an unknown team number", {"hall:v1:x \"\" 1 25 5 \"\" 0"}, entry},
      {"level 0", {"hall:v1:1 \"\" 1 25 0 \"\" 0"}, team},
      {"level 101", {"hall:v1:1 \"\" 1 25 101 \"\" 0"}, team},
      {"species 0", {"hall:v1:1 \"\" 1 0 5 \"\" 0"}, team},
      {"a species outside the table", {"hall:v1:1 \"\" 1 9999 5 \"\" 0"}, team},
      {"shiny 2", {"hall:v1:1 \"\" 1 25 5 \"\" 2"}, team},
      {"a missing member", {"hall:v1:1 \"\" 2 25 5 \"\" 0"}, team},
      {"a control character in the name",
       {"hall:v1:1 \"\" 1 25 5 \"a\tb\" 0"},
       "The save name contains control characters."},
  };
  for (const Case& c : cases) EXPECT_EQ(readError(c.flags), c.error) << c.label;
}

TEST(HallOfFameRecording, ThePartyBecomesTheNextTeamWithoutItsEggs) {
  State state;
  Zevuduz egg = partyMember(1, 1);
  // Steps above zero make this member an egg for the recorder, which leaves it out.
  egg.eggSteps = 100;
  Zevuduz fainted = partyMember(1, 30, "Sprout");
  fainted.hp = 0;
  state.party = {egg, partyMember(25, 42), fainted};
  // Three party members give a count of 2: the egg drops out, the fainted one stays, and the
  // party's order is kept. With no earlier entry the number is 1.
  const std::string first = recordHallOfFameTeam(state, "20240513");
  EXPECT_EQ(first, "hall:v1:1 \"20240513\" 2 25 42 \"\" 0 1 30 \"Sprout\" 0");
  // recordHallOfFameTeam only returns the flag; storing it is left to addHallOfFameTeam.
  EXPECT_TRUE(state.flags.empty());
  state.addHallOfFameTeam("20240513");
  // An unusable date does not cost the player the entry: the team is stored as number 2 with an
  // empty date.
  state.addHallOfFameTeam("not a date");
  const std::vector<HallOfFameEntry> entries = readHallOfFame(state);
  ASSERT_EQ(entries.size(), 2U);
  EXPECT_EQ(entries[1].number, 2);
  EXPECT_EQ(entries[1].date, "");

  const auto recordError = [](const State& from) {
    try {
      (void)recordHallOfFameTeam(from, "20240513");
    } catch (const std::exception& error) {
      return std::string(error.what());
    }
    return std::string("recorded");
  };
  // Without its egg this party has no members left, and an empty team is refused.
  State eggsOnly;
  eggsOnly.party = {egg};
  EXPECT_EQ(recordError(eggsOnly), "Das Siegerteam kann nicht eingetragen werden.");
  State full;
  full.party = {partyMember(25, 5)};
  // One entry holding the highest number is enough to fill the Hall. The next number follows the
  // highest one, not the count of entries, and 200001 is out of range.
  full.flags.insert("hall:v1:200000 \"\" 1 25 5 \"\" 0");
  EXPECT_EQ(recordError(full), "Das Siegerteam kann nicht eingetragen werden.");
  State badName;
  // 200 letters exceed the limit of 192 bytes, so the name is refused when recording, before a
  // flag exists.
  badName.party = {partyMember(25, 5, std::string(200, 'n'))};
  EXPECT_EQ(recordError(badName), "The save name is longer than 192 UTF-8 bytes.");
  State broken;
  broken.party = {partyMember(25, 5)};
  // Recording reads the existing entries first, so a broken one stops the new team and the
  // reader's own message comes through.
  broken.flags.insert("hall:v1:1 \"\" 1 25 0 \"\" 0");
  EXPECT_EQ(recordError(broken), "Ungültiges Siegerteam.");
}

class HallTexts : public ::testing::TestWithParam<const char*> {
 protected:
  bool german() const { return std::string(GetParam()) == "de"; }
  template <class T>
  const T& pick(const T& english, const T& germanText) const {
    // Returns a reference to one of the arguments. Temporaries passed in live until the end of the
    // calling statement, so use the result there and do not keep the reference.
    return german() ? germanText : english;
  }
  // String literals land here: those of unequal length cannot share one T, and where both
  // overloads fit equally the non-template one wins. The result is a std::string of its own.
  std::string pick(const char* english, const char* germanText) const { return german() ? germanText : english; }
};

TEST_P(HallTexts, TitlesAndTeamTextsInTheLanguage) {
  const test::PartyContent content(GetParam());
  test::FeatureBench bench(content.database);
  const Localization& localization = bench.tools().localization;
  // The day is said as the language writes a date, the month in words; an entry built around the reader with an
  // impossible day keeps its digits.
  struct Case {
    HallOfFameEntry entry;
    const char* english;
    const char* german;
  };
  // The members stay empty because a title uses just number and date. Leading zeros of the year
  // are dropped, so 0001 is said as 1. The impossible 29 February 2023 keeps its digits but still
  // follows the language's order of year, month and day.
  const Case cases[] = {
      {{3, "20240513", {}}, "Winning team 3, 13 May 2024", "Siegerteam 3, 13. Mai 2024"},
      {{5, "20240229", {}}, "Winning team 5, 29 February 2024", "Siegerteam 5, 29. Februar 2024"},
      {{6, "00011231", {}}, "Winning team 6, 31 December 1", "Siegerteam 6, 31. Dezember 1"},
      {{7, "20230229", {}}, "Winning team 7, 2023-02-29", "Siegerteam 7, 29.02.2023"},
      {{4, "", {}}, "Winning team 4", "Siegerteam 4"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(hallTeamTitle(localization, c.entry), pick(c.english, c.german)) << c.entry.date;
  }
}

TEST_P(HallTexts, TheMenuListsTheNewestTeamFirstAndReadsEachTeamOut) {
  const test::PartyContent content(GetParam());
  test::FeatureBench bench(content.database);
  HallFeature& hall = bench.build<HallFeature>();
  MenuStack& menus = bench.tools().menus;
  const std::string empty = pick(
      "Alma: We keep the names of winning teams here. We have no entry for your team yet. After your next League "
      "victory, I will record who was by your side.",
      "Alma: Hier bewahren wir die Namen der Siegerteams auf. Für dein Team gibt es noch keinen Eintrag. Nach deinem "
      "nächsten Ligasieg halte ich fest, wer an deiner Seite war.");
  // An empty Hall answers with one sentence and opens no menu.
  hall.hallMenu();
  EXPECT_EQ(bench.texts(), std::vector<std::string>{empty});
  EXPECT_TRUE(menus.current().empty());

  // Teams 2, 10 and 3 are set out of order; the menu sorts by number downwards, giving 10, 3, 2.
  bench.setFlags({writeHallOfFameEntry({2, "20240513", {{25, 42, "", false}}}),
                  writeHallOfFameEntry({10, "", {{25, 50, "Zip", true}, {1, 7, "", false}}}),
                  writeHallOfFameEntry({3, "20241231", {{1, 9, "", false}}})});
  hall.hallMenu();
  EXPECT_EQ(menus.current(), "hallrecords");
  EXPECT_EQ(menus.rows(), pick(std::vector<std::string>{"Winning team 10", "Winning team 3, 31 December 2024",
                                                        "Winning team 2, 13 May 2024"},
                               std::vector<std::string>{"Siegerteam 10", "Siegerteam 3, 31. Dezember 2024",
                                                        "Siegerteam 2, 13. Mai 2024"}));
  // The argument is the menu row, not the team number: row 0 is team 10 and row 2 is team 2. A
  // nickname is followed by the species in brackets, while an unnamed member is called by its
  // species alone. The text ends with a blank.
  EXPECT_EQ(hall.hallEntryText(0),
            pick("Winning team 10. You and 2 Dizirud. Zip (Zapril), level 50 at the time, Shiny. Seedlet, level 7 at "
                 "the time. ",
                 "Siegerteam 10. Du und 2 Dizirud. Zip (Art: Zapril), damals Level 50, schillernd. Keimling, damals "
                 "Level 7. "));
  EXPECT_EQ(hall.hallEntryText(2),
            pick("Winning team 2, 13 May 2024. You and 1 Dizirud. Zapril, level 42 at the time. ",
                 "Siegerteam 2, 13. Mai 2024. Du und 1 Dizirud. Zapril, damals Level 42. "));
  // The three teams fill rows 0 to 2; a row past either end gets the empty Hall's sentence instead
  // of an exception.
  EXPECT_EQ(hall.hallEntryText(3), empty);
  EXPECT_EQ(hall.hallEntryText(-1), empty);

  // Choosing and the help both read the focused team out, without sound.
  bench.tools().outputs.take();
  // The queue was emptied just before, so the single output counted below comes from this choice.
  bench.choose(1);
  const std::vector<GameOutput> chosen = bench.tools().outputs.take();
  ASSERT_EQ(chosen.size(), 1U);
  EXPECT_EQ(chosen[0].text, hall.hallEntryText(1));
  // The ordinary menu movement cue is accepted as well as silence; any other cue fails.
  EXPECT_TRUE(chosen[0].cues.empty() || chosen[0].cues == std::vector<AudioEvent>{AudioEvent::MenuMove});
  EXPECT_EQ(test::benchHelpOf(bench, hall, 2), std::vector<std::string>{hall.hallEntryText(2)});

  // A new language renders the open menu's titles again.
  test::switchBenchLanguage(bench, german() ? "en" : "de");
  // The expectation is turned round, since the bench now speaks the other language. pick would not
  // do here: it follows the test's parameter, not the current language.
  EXPECT_EQ(menus.rows().front(), german() ? "Winning team 10" : "Siegerteam 10");

  // One broken flag makes the Hall unreadable everywhere.
  bench.setFlag("hall:v1:4 \"\" 1 25 0 \"\" 0");
  // Level 0 makes the reader throw, and the menu and the entry text let that through rather than
  // fall back to the empty Hall's sentence.
  EXPECT_THROW(hall.hallMenu(), std::runtime_error);
  EXPECT_THROW((void)hall.hallEntryText(0), std::runtime_error);
}

// Talking to the historian: her own words first and the records once they are heard, in the player's language; an
// empty Hall gets its answer alone, and a player who has left the room meanwhile gets no menu.
TEST_P(HallTexts, TheHistorianGreetsBeforeHerRecords) {
  const test::PartyContent content(GetParam());
  test::FeatureBench bench(content.database);
  HallFeature& hall = bench.build<HallFeature>();
  MenuStack& menus = bench.tools().menus;
  Actor historian;
  historian.id = "historian";
  historian.name = LocalizedText(std::string("Alma"));
  historian.dialogue = LocalizedText(std::string("Shall I read you the records?"));
  bench.setRoom("hall");

  hall.historianTalk(historian);
  ASSERT_EQ(bench.texts().size(), 1U);
  // Running the waiting steps shows that the empty Hall's answer left no menu to open later.
  bench.runSteps();
  EXPECT_TRUE(menus.current().empty());

  bench.setFlags({writeHallOfFameEntry({2, "20240513", {{25, 42, "", false}}})});
  hall.historianTalk(historian);
  EXPECT_EQ(bench.texts(), std::vector<std::string>{"Alma: Shall I read you the records?"});
  EXPECT_TRUE(menus.current().empty()) << "the records wait until the greeting is heard";
  bench.runSteps();
  EXPECT_EQ(menus.current(), "hallrecords");
  // texts() hands over what was said since its last call, so the greeting is gone and just the
  // focused row with its position remains.
  EXPECT_EQ(bench.texts(), std::vector<std::string>{
                               pick("Winning team 2, 13 May 2024. 1 of 1", "Siegerteam 2, 13. Mai 2024. 1 von 1")});

  // Closed first, so that the final check can tell whether the second talk opened the menu again.
  menus.close();
  hall.historianTalk(historian);
  (void)bench.texts();
  // The room changes between the talk and its waiting step. The step has to look at the room when
  // it runs, not when it was queued, or the records would open elsewhere.
  bench.setRoom("league");
  bench.runSteps();
  EXPECT_TRUE(menus.current().empty());
}

// The parameter is both the content's language and the one pick compares with, so a further
// language needs its own texts in pick; anything but "de" is read as English.
INSTANTIATE_TEST_SUITE_P(Languages, HallTexts, ::testing::Values("en", "de"));

}  // namespace
}  // namespace yorl
