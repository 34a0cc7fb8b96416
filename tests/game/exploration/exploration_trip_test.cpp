// The shipped exploration sites by keys, in English and German: Foxwood's moss patch scraped for Ranger Wanda, who
// then hands out her reward, and Wayguard Finn watched after walking down from the Echo Way's hillside.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "content/database.h"
#include "content/zevuduz_creation.h"
#include "game/exploration/exploration_sites.h"
#include "game/links/exploration_links.h"
#include "game/shipped_player.h"

namespace yorl {
namespace {

// The exploration quests as the game's features offer them.
ExplorationQuests& tripQuests(test::PlayedGame& game) { return game.featureContext().links.get<ExplorationQuests>(); }

using test::Heard;

struct TripWords {
  std::string language;
  std::string wanda;
  std::string moss;
  std::string finn;
  // Wanda before the sample, the patch, Wanda after it, Finn from the wrong side and from the hillside.
  std::string waiting;
  std::string patch;
  std::string scraped;
  std::string reward;
  std::string blocked;
  std::string finnBlocked;
  std::string watched;
};

void PrintTo(const TripWords& words, std::ostream* out) { *out << words.language; }

class ExplorationTrip : public ::testing::TestWithParam<TripWords> {
 protected:
  ExplorationTrip() : player(GetParam().language) {
    State state = game.state;
    state.party = {createZevuduz(*game.database, 1, 12, nullptr, kContentTrainerId)};
    state.flags.insert("badges:1");
    state.map = "foxwood_glade";
    game.restoreState(state);
    (void)game.takeOutputs();
  }

  // What the keys made the game say, confirming every text that waits.
  std::vector<std::string> spoken(std::vector<Heard> heard) {
    std::vector<std::string> said;
    for (int guard = 0; guard < 20; ++guard) {
      for (const Heard& one : heard) {
        if (!one.text.empty()) said.push_back(one.text);
      }
      if (!game.outputQueue().waiting()) break;
      heard = player.press(Action::Confirm);
    }
    return said;
  }

  static bool contains(const std::vector<std::string>& said, const std::string& text) {
    return std::find(said.begin(), said.end(), text) != said.end();
  }

  test::ShippedPlayer player;
  test::PlayedGame& game = player.played;
};

TEST_P(ExplorationTrip, TheMossPatchReadiesWandasQuest) {
  const TripWords& words = GetParam();
  const Actor* wanda = nullptr;
  for (const Actor& actor : game.database->maps.at("foxwood_glade").actors) {
    if (actor.id == "foxwood_ranger_wanda") wanda = &actor;
  }
  ASSERT_NE(wanda, nullptr);
  EXPECT_FALSE(tripQuests(game).questReadyFor(*wanda));
  EXPECT_EQ(tripQuests(game).questBlockedTextFor(*wanda), words.blocked);

  std::vector<std::string> said = spoken(player.talkTo(words.wanda));
  EXPECT_TRUE(contains(said, words.waiting)) << ::testing::PrintToString(said);
  player.leaveMenus();

  said = spoken(player.talkTo(words.moss));
  EXPECT_TRUE(contains(said, words.patch)) << ::testing::PrintToString(said);
  EXPECT_TRUE(contains(said, words.scraped)) << ::testing::PrintToString(said);
  EXPECT_TRUE(game.state.flags.contains("explore:foxwood_moss"));
  EXPECT_TRUE(game.state.flags.contains("object:foxwood_moss_patch"));
  EXPECT_EQ(player.count("quest_moos"), 1);
  EXPECT_TRUE(tripQuests(game).questReadyFor(*wanda));
  EXPECT_EQ(tripQuests(game).questBlockedTextFor(*wanda), "");
  player.leaveMenus();

  said = spoken(player.talkTo(words.wanda));
  EXPECT_TRUE(contains(said, words.reward)) << ::testing::PrintToString(said);
  EXPECT_TRUE(game.state.flags.contains("quest:foxwood_ranger_wanda"));
  EXPECT_EQ(player.count("quest_moos"), 0);
  EXPECT_EQ(player.count("miracle_seed"), 3);
}

TEST_P(ExplorationTrip, FinnIsWatchedOnlyFromTheHillside) {
  const TripWords& words = GetParam();
  State state = game.state;
  // Every trainer beaten already, so that nobody challenges the player on sight.
  for (const auto& [room, map] : game.database->maps) {
    for (const Actor& actor : map.actors) {
      if (actor.role == "trainer") state.defeated.insert(actor.id);
    }
  }
  state.map = "klang_reise15";
  game.restoreState(state);
  (void)game.takeOutputs();
  // Coming up from the south leaves no evidence of the hillside.
  const std::vector<std::string> walked = spoken(player.press(Action::Up));
  ASSERT_EQ(game.state.map, "klang_reise14") << ::testing::PrintToString(walked);
  std::vector<std::string> said = spoken(player.talkTo(words.finn));
  EXPECT_TRUE(contains(said, words.finnBlocked)) << ::testing::PrintToString(said);
  EXPECT_FALSE(contains(said, words.watched));
  player.leaveMenus();

  // Down from the hillside: watched at once, and the evidence is used up.
  (void)spoken(player.press(Action::Up));
  ASSERT_EQ(game.state.map, "klang_reise13");
  (void)spoken(player.press(Action::Down));
  ASSERT_EQ(game.state.map, "klang_reise14");
  EXPECT_TRUE(game.state.flags.contains("approach:klang_reise13>klang_reise14"));
  said = spoken(player.talkTo(words.finn));
  EXPECT_TRUE(contains(said, words.watched)) << ::testing::PrintToString(said);
  EXPECT_FALSE(contains(said, words.finnBlocked));
  EXPECT_FALSE(game.state.flags.contains("approach:klang_reise13>klang_reise14"));
  player.leaveMenus();
  said = spoken(player.talkTo(words.finn));
  EXPECT_TRUE(contains(said, words.finnBlocked)) << ::testing::PrintToString(said);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, ExplorationTrip,
    ::testing::Values(
        TripWords{"en", "Ranger Wanda", "Thick moss", "Wayguard Finn",
                  "Tell Wanda where the moss grows thickest. Check the listed clues or items first.",
                  "Thick moss. A patch of deep green moss, soft as velvet.", "You scrape a little moss into a pouch.",
                  "Ranger Wanda: Thanks to your sample I can finally finish my map of the forest. You receive Miracle "
                  "Seed ×3 and 500 Riredorided.",
                  "Wanda is still waiting for a moss sample from the glade.",
                  "You can only watch Finn when you come down from the hillside.",
                  "Finn checks every traveller’s team with a keen eye."},
        TripWords{
            "de", "Rangerin Wanda", "Dichtes Moos", "Wegwache Finn",
            "Erzähl Wanda, wo das Moos am dichtesten wächst. Prüfe zuerst die genannten Hinweise oder "
            "Items.",
            "Dichtes Moos. Ein Fleck tiefgrünen Mooses, weich wie Samt.", "Du schabst etwas Moos in einen Beutel.",
            "Rangerin Wanda: Dank deiner Probe kann ich endlich meine Karte des Waldes fertigstellen. Du erhältst "
            "Wundersaat ×3 und 500 Riredorided.",
            "Wanda wartet noch auf eine Moosprobe von der Lichtung.",
            "Du kannst Finn nur beobachten, wenn du vom Hang herunterkommst.",
            "Finn prüft das Team jedes Reisenden mit scharfem Blick."}),
    [](const ::testing::TestParamInfo<TripWords>& info) { return info.param.language; });

}  // namespace
}  // namespace yorl
