// The checks of feature records in the progress flags: album tags, care day stamps, Glyphet letters, the League
// challenge and daily reward records.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "game/links/daily_reward_records.h"
#include "game/records/album_snapshot.h"
#include "saves/save_fixture.h"
#include "saves/state_checks.h"
#include "script/packages/package_test_support.h"

namespace yorl {
namespace {

using test::errorOf;

// Builds states whose flags hold feature records and compares the message each check throws with
// the expected text, where "no error" means that nothing was thrown. The album cases start from
// one small snapshot and its tag, and damage a single piece at a time. The other tests fill a
// fresh or copied state for each row, so no row sees the flags of another. Rows with two faults
// fix which check speaks first.
AlbumSnapshot abcSnapshot() {
  AlbumSnapshot snapshot;
  snapshot.slot = 2;
  snapshot.species = 25;
  snapshot.level = 12;
  for (std::string* field :
       {&snapshot.name, &snapshot.speciesName, &snapshot.roomId, &snapshot.place, &snapshot.sceneId, &snapshot.text}) {
    *field = "abc";
  }
  return snapshot;
}

// Eleven pieces parted by colons, counted from 0: prefix, version, slot 2, species 25, level 12,
// then the six texts in hexadecimal, where "abc" becomes 61 62 63. The name is piece 5, the scene
// id piece 9 and the text piece 10.
const std::string kAbcTag = "memory:v1:2:25:12:616263:616263:616263:616263:616263:616263";

TEST(AlbumSnapshot, EncodesAndDecodesTheTag) {
  EXPECT_EQ(encodeAlbumSnapshot(abcSnapshot()), kAbcTag);
  EXPECT_EQ(decodeAlbumSnapshot(kAbcTag), abcSnapshot());
  // Takes the largest values that still pass: slot 11, level 100, a scene id of 48 and a text of
  // 384. The refusals below begin one step further for slot, scene id and text.
  AlbumSnapshot rich = abcSnapshot();
  rich.slot = 11;
  rich.level = 100;
  rich.name = "Fünkchen";
  // The colon also parts the pieces of a tag; written as 3a it cannot split the place in two.
  rich.place = "Ufer: am \xE6\xB9\x96";
  rich.sceneId = std::string(48, 'Z');
  rich.text = std::string(384, 't');
  EXPECT_EQ(decodeAlbumSnapshot(encodeAlbumSnapshot(rich)), rich);
  // The length 3 is given because the first byte is NUL, at which a plain literal would end and
  // leave an empty text.
  EXPECT_EQ(encodeAlbumHex(std::string_view("\x00\xff:", 3)), "00ff3a");
  EXPECT_EQ(decodeAlbumHex("00ff3a"), std::string("\x00\xff:", 3));
}

TEST(AlbumSnapshot, RefusesBrokenRecordsAndTags) {
  // Replaces one piece of the good tag. The loop steps past as many colons as the piece's number:
  // for piece 2 it goes from 0 to 7 to 10, where the slot "2" stands. Piece 10 has no colon after
  // it, so there the replacement runs to the end of the tag.
  const auto tagWith = [](std::size_t piece, const std::string& value) {
    std::string tag = kAbcTag;
    std::size_t start = 0;
    for (std::size_t at = 0; at < piece; ++at) start = tag.find(':', start) + 1;
    return tag.replace(
        start, tag.find(':', start) == std::string::npos ? std::string::npos : tag.find(':', start) - start, value);
  };
  // The message shows how far a tag got: a bad number, a bad hexadecimal text, or a record whose
  // parts can be read but break a rule. The length comes before all of these, since 2049 colons
  // are reported as too long and not as a wrong number of pieces.
  const struct {
    const char* label;
    std::string tag;
    const char* error;
  } cases[] = {
      {"slot with a leading zero", tagWith(2, "02"), "Ungültige Zahl im Album-Schnappschuss"},
      {"slot 12", tagWith(2, "12"), "Ungültige Zahl im Album-Schnappschuss"},
      {"slot with a plus", tagWith(2, "+2"), "Ungültige Zahl im Album-Schnappschuss"},
      {"empty slot", tagWith(2, ""), "Ungültige Zahl im Album-Schnappschuss"},
      {"species 494", tagWith(3, "494"), "Ungültige Zahl im Album-Schnappschuss"},
      {"level 0", tagWith(4, "0"), "Ungültige Zahl im Album-Schnappschuss"},
      {"capital hexadecimal", tagWith(5, "61626A"), "Ungültige Albumkodierung"},
      {"odd hexadecimal", tagWith(5, "61626"), "Ungültige Albumkodierung"},
      {"empty name", tagWith(5, ""), "Ungültiger Album-Schnappschuss"},
      {"scene id with a dash", tagWith(9, encodeAlbumHex("a-b")), "Ungültiger Album-Schnappschuss"},
      {"scene id of 49", tagWith(9, encodeAlbumHex(std::string(49, 's'))), "Ungültiger Album-Schnappschuss"},
      {"text of 385", tagWith(10, encodeAlbumHex(std::string(385, 't'))), "Ungültiger Album-Schnappschuss"},
      {"name with a control character", tagWith(5, "0a"), "Ungültiger Album-Schnappschuss"},
      {"another version", tagWith(1, "v2"), "Ungültiger Album-Schnappschuss"},
      {"twelve pieces", kAbcTag + ":", "Ungültiger Album-Schnappschuss"},
      {"the prefix alone", "memory:", "Ungültiger Album-Schnappschuss"},
      {"2049 bytes", kAbcTag + std::string(2049 - kAbcTag.size(), '0'), "Album-Schnappschuss zu lang"},
      {"2049 bytes of anything", std::string(2049, ':'), "Album-Schnappschuss zu lang"},
  };
  for (const auto& c : cases) EXPECT_EQ(errorOf([&] { decodeAlbumSnapshot(c.tag); }), c.error) << c.label;
  // Encoding checks the record too: a snapshot with nothing filled in is refused instead of
  // becoming a tag that could not be read back.
  AlbumSnapshot fresh;
  EXPECT_EQ(errorOf([&] { encodeAlbumSnapshot(fresh); }), "Ungültiger Album-Schnappschuss");
}

TEST(AlbumSnapshot, ReadsTheAlbumOfAState) {
  State state;
  EXPECT_TRUE(readAlbumSnapshots(state).empty());
  AlbumSnapshot first = abcSnapshot();
  first.slot = 9;
  AlbumSnapshot second = abcSnapshot();
  second.slot = 10;
  // The flags are sorted as text, which puts slot 10 before slot 9, yet the album must come back
  // in the order of the numbers. The third flag starts much like an album tag but lacks the
  // "memory:" prefix and is passed over.
  state.flags = {encodeAlbumSnapshot(first), encodeAlbumSnapshot(second), "memorial:elsewhere"};
  const std::vector<AlbumSnapshot> album = readAlbumSnapshots(state);
  ASSERT_EQ(album.size(), 2u);
  EXPECT_EQ(album[0].slot, 9);
  EXPECT_EQ(album[1].slot, 10);
  AlbumSnapshot again = second;
  again.name = "other";
  // The other name makes this a different text, so the set keeps both tags and slot 10 is taken
  // twice.
  state.flags.insert(encodeAlbumSnapshot(again));
  EXPECT_EQ(errorOf([&] { readAlbumSnapshots(state); }), "Doppelter Albumplatz");
}

TEST(FestivalAndGlyphetTags, EachRule) {
  // The last three rows hold two faults each and fix the order: feeding records are checked before
  // album tags, album tags before care stamps, and care stamps before letters. Dates must exist in
  // the calendar, so 29 February passes for 2024 but not for 2023.
  const struct {
    const char* label;
    std::set<std::string> flags;
    const char* error;
  } cases[] = {
      {"leap day 2024", {"festival:zevuduz_care:20240229"}, "no error"},
      {"care and grooming", {"festival:zevuduz_care:20240229", "festival:zevuduz_grooming:20240301"}, "no error"},
      {"29 February 2023", {"festival:zevuduz_care:20230229"}, "Ungültiges Pflegedatum"},
      {"date with hyphens", {"festival:zevuduz_care:2024-02-29"}, "Ungültiges Pflegedatum"},
      {"two grooming stamps",
       {"festival:zevuduz_grooming:20240301", "festival:zevuduz_grooming:20240302"},
       "Ungültiges Pflegedatum"},
      {"capital letter", {"glyphet:caught:A", "glyphet:caught:Z"}, "no error"},
      {"small letter", {"glyphet:caught:a"}, "Ungültiges Glyphet-Zeichen"},
      {"no letter", {"glyphet:caught:"}, "Ungültiges Glyphet-Zeichen"},
      {"two letters", {"glyphet:caught:AB"}, "Ungültiges Glyphet-Zeichen"},
      {"album before stamps", {"memory:v2:", "festival:zevuduz_care:x"}, "Ungültiger Album-Schnappschuss"},
      {"care before letters", {"festival:zevuduz_care:x", "glyphet:caught:a"}, "Ungültiges Pflegedatum"},
      {"feeding records first", {"cheese:day:2024022:1", "memory:v2:"}, "Ungültiger Käsefütterungseintrag"},
  };
  for (const auto& c : cases) {
    State state;
    state.flags = c.flags;
    EXPECT_EQ(errorOf([&] { validateFestivalAndGlyphetTags(state); }), c.error) << c.label;
  }
  State fed;
  fed.party = {test::sampleZevuduz(1)};
  // Eight digits, but no such day in February. The fault sits in the party and not in a flag, and
  // the same check has to find it.
  fed.party[0].feedingDay = FeedingDay{"20240230", 1, std::nullopt};
  EXPECT_EQ(errorOf([&] { validateFestivalAndGlyphetTags(fed); }), "Invalid feeding record");
}

TEST(LeagueProgress, EachRule) {
  // A win flag ends in the name of the hall's room, as in "league:won:trainer_league1".
  const std::string won = "league:won:trainer_";
  // Wins must follow the order of the halls without a gap and may not run ahead of the room. The
  // third hall needs the first two wins: with only the first, the row is short of one and gets the
  // message about a missing win, while a gap such as wins 1 and 3 is reported as wrong progress.
  // The win of the current hall may already be there.
  const struct {
    const char* label;
    std::string room;
    std::set<std::string> flags;
    const char* error;
  } cases[] = {
      {"no challenge", "league", {}, "no error"},
      {"first hall", "league1", {"league:active"}, "no error"},
      {"third hall after two wins", "league3", {"league:active", won + "league1", won + "league2"}, "no error"},
      {"fourth hall, all four won",
       "champion",
       {"league:active", won + "league1", won + "league2", won + "league3", won + "champion"},
       "no error"},
      {"fifth hall",
       "champion_final",
       {"league:active", won + "league1", won + "league2", won + "league3", won + "champion"},
       "no error"},
      {"challenge on the forecourt", "league", {"league:active"}, "Ungültiger Standort einer laufenden Ligaserie."},
      {"challenge in the Hall of Fame", "hall", {"league:active"}, "Ungültiger Standort einer laufenden Ligaserie."},
      {"win without a challenge", "league1", {won + "league1"}, "Ungültiger Fortschritt einer Ligaserie."},
      {"second win without the first",
       "league2",
       {"league:active", won + "league2"},
       "Ungültiger Fortschritt einer Ligaserie."},
      {"second win in the first hall",
       "league1",
       {"league:active", won + "league1", won + "league2"},
       "Ungültiger Fortschritt einer Ligaserie."},
      {"fourth hall with opponents 1 and 3",
       "champion",
       {"league:active", won + "league1", won + "league3"},
       "Ungültiger Fortschritt einer Ligaserie."},
      {"fifth opponent won",
       "champion_final",
       {"league:active", won + "league1", won + "league2", won + "league3", won + "champion", won + "league_voduz"},
       "Ungültiger Fortschritt einer Ligaserie."},
      {"third hall missing a win",
       "league3",
       {"league:active", won + "league1"},
       "Fehlende Ligaprüfung im Spielstand."},
      {"other trainer won", "league1", {"league:active", won + "rival"}, "Ungültige Ligaserie im Spielstand."},
      {"unknown league flag", "league", {"league:x"}, "Ungültige Ligaserie im Spielstand."},
      {"a Hall of Fame team", "league", {"hall:v1:1 \"20240513\" 1 25 50 \"\" 0"}, "no error"},
      {"a broken Hall of Fame team without a challenge",
       "league",
       {"hall:v1:1 \"20240513\" 1 25 0 \"\" 0"},
       "Ungültiges Siegerteam."},
      {"a Hall of Fame flag of another form", "home", {"hall:v2:1"}, "Ungültiger Ruhmeshalleneintrag."},
      {"a challenge after team 200000",
       "league2",
       {"league:active", won + "league1", "hall:v1:200000 \"\" 1 25 5 \"\" 0"},
       "Das Siegerteam kann nicht eingetragen werden."},
  };
  for (const auto& c : cases) {
    State state;
    state.map = c.room;
    state.flags = c.flags;
    // One party member that is no Egg meets the demand on the team, so the expected error comes
    // from the room and the flags.
    state.party = {test::sampleZevuduz(1)};
    EXPECT_EQ(errorOf([&] { validateLeagueProgress(state); }), c.error) << c.label;
  }
  // A running challenge needs a party the Hall could take; outside one an Egg alone is fine.
  State eggs;
  eggs.map = "league1";
  eggs.party = {test::sampleZevuduz(1)};
  eggs.party[0].eggSteps = 500;
  EXPECT_EQ(errorOf([&] { validateLeagueProgress(eggs); }), "no error");
  eggs.flags = {"league:active"};
  EXPECT_EQ(errorOf([&] { validateLeagueProgress(eggs); }), "Das Siegerteam kann nicht eingetragen werden.");
}

TEST(DailyRewards, RecordsOfDeclaredNamespaces) {
  scriptPackages::testing::RegistryUnderConstruction registry;
  scriptPackages::DailyRewardDeclaration reward;
  reward.source = registry.text("baker");
  reward.namespace_ = registry.text("bakery");
  reward.item = registry.text("potion");
  reward.quantity = 1;
  registry.write.add(reward);
  // This second namespace is long enough to reach the limit on the whole flag before the limit on
  // the id; the last two rows below use it.
  reward.namespace_ = registry.text(std::string(90, 'n'));
  registry.write.add(reward);
  Database database;
  State state;
  // Two records of a declared namespace and two flags that must be ignored: "bakeryx" only begins
  // like "bakery", and "festival" is not declared here.
  state.flags = {"bakery:bread-1:20240229:1", "bakery:cake_2:undated:2", "bakeryx:zz", "festival:x:y:z"};
  EXPECT_EQ(errorOf([&] { validateDailyRewards(state, database); }), "no error");
  state.flags.insert("bakery:bad");
  EXPECT_EQ(errorOf([&] { validateDailyRewards(state, database); }), "no error") << "no registry, no check";
  state.flags.erase("bakery:bad");
  // From here on the check has namespaces to compare with. The broken flag was taken out first, so
  // each row below fails by its own flag alone.
  database.packageRegistry = std::move(registry.registry);

  const auto records = readDailyRewardRecords(state, *database.packageRegistry);
  ASSERT_EQ(records.size(), 2u);
  // Records are found by namespace and id. The last digit sets the two marks: 1 sets the first, 2
  // the second.
  EXPECT_EQ(records.at("bakery:bread-1"), (DailyRewardRecord{"20240229", true, false}));
  EXPECT_EQ(records.at("bakery:cake_2"), (DailyRewardRecord{"undated", false, true}));

  const std::string longId(64, 'i');
  // An id may have 64 characters but not 65. With the long namespace, an id of 58 gives a flag of
  // 90 + 1 + 58 + 11 = 160 characters, which passes, and one more is refused. "undated" passes
  // with 2 above but not with 0. The row for bread-1 is well formed and fails because the state
  // already holds a record for that id with another date.
  const struct {
    std::string flag;
    const char* error;
  } cases[] = {
      {"bakery:" + longId + ":20240101:0", "no error"},
      {"bakery:" + longId + "i:20240101:0", "Invalid daily reward"},
      {"bakery:a:20240101:0:", "Invalid daily reward"},
      {"bakery:a:20240101", "Invalid daily reward"},
      {"bakery:a:20240101:0:1", "Invalid daily reward"},
      {"bakery::20240101:0", "Invalid daily reward"},
      {"bakery:a.b:20240101:0", "Invalid daily reward"},
      {"bakery:a:20230229:0", "Invalid daily reward"},
      {"bakery:a:undated:0", "Invalid daily reward"},
      {"bakery:a:20240101:3", "Invalid daily reward"},
      {"bakery:a:20240101:00", "Invalid daily reward"},
      {"bakery:bread-1:20240301:0", "Invalid daily reward"},
      {std::string(90, 'n') + ":" + std::string(58, 'i') + ":20240101:0", "no error"},
      {std::string(90, 'n') + ":" + std::string(59, 'i') + ":20240101:0", "Invalid daily reward"},
  };
  for (const auto& c : cases) {
    // A copy for each row, since a flag left behind would make the following rows fail as well.
    State changed = state;
    changed.flags.insert(c.flag);
    EXPECT_EQ(errorOf([&] { validateDailyRewards(changed, database); }), c.error) << c.flag;
  }
}

}  // namespace
}  // namespace yorl
