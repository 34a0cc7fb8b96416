// The Relic Ball's trail played by keys, in English and in German: Ravu hands over the Ball in Tobin's workshop, the
// Forest Shrine at the end of Whispering Forest's path answers the Ball only after the League is won and calls
// Timesprite there, who waits until it is caught and then has left the shrine, and the report then pays Ravu's reward
// once. The Enter that takes the shrine's answer opens the room list again. Every text of the quest names the species
// by its name in the data.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "content/database.h"
#include "content/zevuduz_creation.h"
#include "game/base/mersenne_random.h"
#include "game/heard.h"
#include "game/shipped_world.h"

namespace yorl::test {
namespace {

// No wild Zevuduz ever comes out: every draw gives its upper bound.
class EveryDrawHigh final : public Random {
 public:
  std::int32_t nextInRange(std::int32_t, std::int32_t hi) override { return hi; }
};

struct ShrineWords {
  std::string english;
  std::string german;
};

class ForestShrine : public ::testing::TestWithParam<const char*> {
 protected:
  ForestShrine() : kept(shippedWorld(), random) {
    game.localization.setLanguagePreference(GetParam());
    game.newGame();
    (void)game.takeOutputs();
  }

  const std::string& in(const ShrineWords& said) const {
    return std::string(GetParam()) == "de" ? said.german : said.english;
  }

  // A save standing in the room; the player's own progress is kept, only the place changes.
  void standIn(const std::string& room, const std::set<std::string>& alsoBeaten = {}) {
    State state = game.state;
    if (state.party.empty()) {
      state.party = {createZevuduz(shippedWorld(), 1, 60, nullptr, static_cast<std::int32_t>(state.trainerId))};
    }
    state.defeated.insert({"rival_voduz_0", "wegwache_finn"});
    state.defeated.insert(alsoBeaten.begin(), alsoBeaten.end());
    state.flags.insert("intro_rival:done");
    state.map = room;
    state.x = 4;
    state.y = 2;
    game.restoreState(state);
    (void)game.takeOutputs();
  }

  std::vector<Heard> press(Action action) { return pressAndHear(game, action); }

  std::vector<Heard> confirmWaiting() { return test::confirmWaiting(game); }

  // Opens the room list and chooses the row that starts with the name, then hears everything that follows.
  std::vector<Heard> choose(const std::string& name) {
    game.menus().clear();
    (void)press(Action::Confirm);
    EXPECT_EQ(game.menus().current(), "room");
    return chooseRow(name);
  }

  std::vector<Heard> chooseRow(const std::string& start) { return test::chooseRowAndHear(game, start); }

  std::int32_t count(const std::string& item) const {
    const auto found = game.state.inventory.find(item);
    return found == game.state.inventory.end() ? 0 : found->second;
  }

  std::string joined(const std::vector<Heard>& heard) const {
    std::string all;
    for (const Heard& one : heard) all += one.text + "\n";
    return all;
  }

  EveryDrawHigh random;
  test::KeptGame kept;
  test::PlayedGame& game = kept.played;
};

TEST_P(ForestShrine, TheShrineAnswersTheRelicBallAfterTheLeagueAndRavuPaysTheReport) {
  const ShrineWords shrine{"Forest Shrine", "Waldschrein"};
  const ShrineWords answered{
      "You hold the Relic Ball up to the shrine. Its markings glow softly, and for a moment the whole "
      "forest falls silent. Then a Timesprite appears before the shrine. Ravu will want to hear about this.",
      "Du hältst den Relikt-Ball an den Schrein. Seine Zeichen leuchten sanft auf, und einen "
      "Augenblick lang verstummt der ganze Wald. Dann erscheint eine Zeitfee vor dem Schrein. Davon wird Ravu hören "
      "wollen."};

  // Before the League the shrine stays silent, with or without the Ball.
  standIn("whisper_fern_rise");
  (void)press(Action::Right);
  ASSERT_EQ(game.state.map, "foxwood_shrine");
  std::vector<Heard> heard = choose(in(shrine));
  EXPECT_NE(joined(heard).find(in({"Check the listed clues or items first.", "Hinweise oder Items"})),
            std::string::npos)
      << joined(heard);
  EXPECT_FALSE(game.state.flags.contains("site:gsball"));

  // Ravu hands over the Ball in the workshop above Raven Market.
  standIn("kj_rabenmarkt");
  (void)press(Action::Up);
  ASSERT_EQ(game.state.map, "kj_rabenmarkt_workshop");
  (void)choose(in({"Researcher Ravu", "Forscher Ravu"}));
  ASSERT_EQ(count("relic_ball"), 1);

  // With the Ball but before the League: still silent.
  standIn("foxwood_shrine");
  heard = choose(in(shrine));
  EXPECT_EQ(joined(heard).find(in(answered)), std::string::npos);
  EXPECT_FALSE(game.state.flags.contains("site:gsball"));

  // After the League's Champion is beaten, the shrine answers the Ball once, then only remembers it.
  standIn("whisper_fern_rise", {"trainer_champion"});
  (void)press(Action::Right);
  heard = choose(in(shrine));
  EXPECT_TRUE(anyHeard(heard, in(answered))) << joined(heard);
  EXPECT_TRUE(game.state.flags.contains("site:gsball"));
  EXPECT_EQ(count("relic_ball"), 1) << "the Ball stays with the player";
  heard = choose(in(shrine));
  EXPECT_TRUE(anyHeard(heard, in({"The shrine’s markings are quiet now. Ravu is waiting for your report in Raven "
                                  "Market.",
                                  "Die Zeichen des Schreins sind jetzt still. Ravu erwartet deinen Bericht auf dem "
                                  "Rabenmarkt."})))
      << joined(heard);

  // Back at Ravu's desk the report is ready and pays once.
  standIn("kj_rabenmarkt");
  (void)press(Action::Up);
  (void)choose(in({"Researcher Ravu", "Forscher Ravu"}));
  ASSERT_EQ(game.menus().current(), "progress_rewards");
  const std::string title = in({"Timesprite and the Relic Ball: Rare Candy ×1, ", "Die Zeitfee und der Relikt-Ball: "});
  ASSERT_EQ(game.menus().rows().size(), 2U);
  EXPECT_EQ(game.menus().rows()[1], title + in({"ready to report", "Seltenbonbon ×1, Stand: bereit zum Bericht"}));
  (void)chooseRow(title);
  ASSERT_EQ(game.menus().current(), "progress_reward_confirm");
  (void)chooseRow(in({"Share the report and collect the reward", "Den Bericht teilen und die Belohnung abholen"}));
  EXPECT_EQ(count("rare_candy"), 1);
  EXPECT_TRUE(game.state.flags.contains("reward:ravu_rizure"));
}

// The room list's rows of the room the player stands in, as the list opens.
std::vector<std::string> shrineRoomRows(PlayedGame& game) {
  game.menus().clear();
  (void)pressAndHear(game, Action::Confirm);
  std::vector<std::string> rows = game.menus().rows();
  game.menus().clear();
  return rows;
}

bool listedAtShrine(const std::vector<std::string>& rows, const std::string& name) {
  return std::any_of(rows.begin(), rows.end(), [&name](const std::string& row) { return row.starts_with(name); });
}

TEST_P(ForestShrine, TheRelicBallCallsTimespriteToTheShrineWhereItWaitsUntilCaught) {
  const std::string timesprite = game.localization.text("terms.species.251", "");
  ASSERT_EQ(timesprite, in({"Timesprite", "Zeitfee"}));
  std::set<std::string> champion{"trainer_champion"};
  for (const auto& [leader, trainers] : shippedWorld().arenas) champion.insert(leader);

  // The heath no longer keeps it, and the shrine is empty before the Ball has called.
  standIn("nw_heath_route_3_9", champion);
  EXPECT_FALSE(listedAtShrine(shrineRoomRows(game), timesprite));
  State state = game.state;
  state.inventory["relic_ball"] = 1;
  state.flags.insert("story:kj_gs");
  // A fast partner, so that running from the wild battle always succeeds.
  state.party = {createZevuduz(shippedWorld(), 65, 100, nullptr, static_cast<std::int32_t>(state.trainerId))};
  state.map = "foxwood_shrine";
  game.restoreState(state);
  (void)game.takeOutputs();
  EXPECT_FALSE(listedAtShrine(shrineRoomRows(game), timesprite));

  // Holding up the Ball calls it once.
  std::vector<Heard> heard = choose(in({"Forest Shrine", "Waldschrein"}));
  EXPECT_TRUE(joined(heard).find(timesprite) != std::string::npos) << joined(heard);
  ASSERT_TRUE(game.state.flags.contains("site:gsball"));
  ASSERT_TRUE(listedAtShrine(shrineRoomRows(game), timesprite));

  // It waits for another try after a battle that ends without a catch. A wild Zevuduz is made with real draws.
  MersenneRandom battleRandom{11};
  game.random = &battleRandom;
  for (int attempt = 0; attempt < 2; ++attempt) {
    SCOPED_TRACE(attempt);
    heard = choose(timesprite);
    EXPECT_TRUE(
        anyHeard(heard, in({"A Timesprite hovers before the shrine’s glowing markings, here and gone again.",
                            "Eine Zeitfee schwebt vor den leuchtenden Zeichen des Schreins, mal da, mal fort."})))
        << joined(heard);
    (void)chooseRow(in({"Step closer", "Näher treten"}));
    ASSERT_TRUE(game.battle.running) << joined(heard);
    ASSERT_EQ(game.battle.opponents.size(), 1U);
    EXPECT_EQ(game.battle.opponents[0].species, 251);
    EXPECT_EQ(game.battle.opponents[0].level, 50);
    for (int guard = 0; guard < 40 && game.battle.running; ++guard) {
      if (game.menus().current() == "battle" && !game.outputQueue().waiting()) {
        game.menus().select(3);
      }
      (void)press(Action::Confirm);
    }
    ASSERT_FALSE(game.battle.running);
    (void)confirmWaiting();
    EXPECT_FALSE(game.state.flags.contains("legend_timesprite_caught"));
    EXPECT_TRUE(listedAtShrine(shrineRoomRows(game), timesprite));
  }
  game.random = &random;
}

// Every Enter at the shrine is answered. The Enter that takes the shrine's answer, whichever answer it was, opens the
// room list again on the shrine's row: before the League, when the Ball calls Timesprite (who then stands first in
// the list) and when the quiet markings only remember it.
TEST_P(ForestShrine, TheEnterAfterTheShrinesAnswerOpensTheRoomListOnTheShrine) {
  struct Case {
    const char* what;
    std::set<std::string> beaten;
    ShrineWords answer;
    ShrineWords row;
  };
  const Case cases[] = {
      {"before the League",
       {},
       {"Check the listed clues or items first.", "Hinweise oder Items"},
       {"Forest Shrine. 1 of 1", "Waldschrein. 1 von 1"}},
      {"the Ball calls Timesprite",
       {"trainer_champion"},
       {"Then a Timesprite appears before the shrine.", "Dann erscheint eine Zeitfee vor dem Schrein."},
       {"Forest Shrine. 2 of 2", "Waldschrein. 2 von 2"}},
      {"the markings remember",
       {"trainer_champion"},
       {"The shrine’s markings are quiet now.", "Die Zeichen des Schreins sind jetzt still."},
       {"Forest Shrine. 2 of 2", "Waldschrein. 2 von 2"}},
  };
  std::set<std::string> beaten;
  for (const auto& [leader, trainers] : shippedWorld().arenas) beaten.insert(leader);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::set<std::string> also = beaten;
    also.insert(c.beaten.begin(), c.beaten.end());
    standIn("foxwood_shrine", also);
    State state = game.state;
    state.inventory["relic_ball"] = 1;
    state.flags.insert("story:kj_gs");
    game.restoreState(state);
    (void)game.takeOutputs();

    game.menus().clear();
    (void)press(Action::Confirm);
    ASSERT_EQ(game.menus().current(), "room");
    const std::vector<std::string>& rows = game.menus().rows();
    const auto shrine = std::find(rows.begin(), rows.end(), in({"Forest Shrine", "Waldschrein"}));
    ASSERT_NE(shrine, rows.end()) << ::testing::PrintToString(rows);
    game.menus().select(static_cast<std::int32_t>(shrine - rows.begin()));
    // The shrine's own words, then its answer: each waits for Enter.
    std::vector<Heard> heard = press(Action::Confirm);
    ASSERT_TRUE(game.outputQueue().waiting()) << joined(heard);
    heard = press(Action::Confirm);
    EXPECT_NE(joined(heard).find(in(c.answer)), std::string::npos) << joined(heard);
    ASSERT_TRUE(game.outputQueue().waiting()) << joined(heard);
    heard = press(Action::Confirm);
    EXPECT_TRUE(anyHeard(heard, in(c.row))) << "the Enter after the answer said: " << joined(heard);
    EXPECT_EQ(game.menus().current(), "room");
    EXPECT_FALSE(game.outputQueue().waiting());
  }
}

// Once caught, Timesprite travels with the player and has left the shrine: the place said after the catch, the room's
// description and its list name it no more, so no step closer is offered again.
TEST_P(ForestShrine, ACaughtTimespriteHasLeftTheShrine) {
  const std::string timesprite = game.localization.text("terms.species.251", "");
  std::set<std::string> champion{"trainer_champion"};
  for (const auto& [leader, trainers] : shippedWorld().arenas) champion.insert(leader);
  standIn("foxwood_shrine", champion);
  State state = game.state;
  state.inventory["relic_ball"] = 1;
  state.inventory["masterball"] = 1;
  state.flags.insert({"story:kj_gs", "site:gsball"});
  state.party = {createZevuduz(shippedWorld(), 65, 100, nullptr, static_cast<std::int32_t>(state.trainerId))};
  game.restoreState(state);
  (void)game.takeOutputs();
  ASSERT_TRUE(listedAtShrine(shrineRoomRows(game), timesprite));

  // A wild Zevuduz is made with real draws.
  MersenneRandom battleRandom{11};
  game.random = &battleRandom;
  (void)choose(timesprite);
  (void)chooseRow(in({"Step closer", "Näher treten"}));
  ASSERT_TRUE(game.battle.running);
  std::vector<Heard> heard;
  const auto keep = [&heard](const std::vector<Heard>& more) { heard.insert(heard.end(), more.begin(), more.end()); };
  for (int guard = 0; guard < 40 && game.battle.running; ++guard) {
    if (game.menus().current() == "battle" && !game.outputQueue().waiting()) {
      game.menus().select(2);
    } else if (game.menus().current() == "inventory" && !game.outputQueue().waiting()) {
      keep(chooseRow(in({"Master Ball", "Meisterzireball"})));
      continue;
    }
    keep(press(Action::Confirm));
  }
  ASSERT_FALSE(game.battle.running) << joined(heard);
  for (int guard = 0; guard < 20 && (game.outputQueue().waiting() || !game.outputQueue().deferredSteps().empty());
       ++guard) {
    keep(press(Action::Confirm));
  }
  game.random = &random;
  ASSERT_TRUE(game.state.flags.contains("legend_timesprite_caught")) << joined(heard);
  ASSERT_EQ(game.state.party.size(), 2U);
  EXPECT_EQ(game.state.party[1].species, 251);

  const std::string here = in({"Here: ", "Hier: "}) + timesprite;
  EXPECT_EQ(joined(heard).find(here), std::string::npos) << joined(heard);
  game.menus().clear();
  const std::string described = joined(press(Action::DescribeLocation));
  EXPECT_NE(described.find(in({"Forest Shrine", "Waldschrein"})), std::string::npos) << described;
  EXPECT_EQ(described.find(timesprite), std::string::npos) << described;
  const std::vector<std::string> rows = shrineRoomRows(game);
  EXPECT_FALSE(listedAtShrine(rows, timesprite)) << ::testing::PrintToString(rows);
  EXPECT_EQ(rows, std::vector<std::string>{in({"Forest Shrine", "Waldschrein"})});
}

// Ravu's words, the progress card and the shrine's answer name the species as the data names it, in each language.
TEST_P(ForestShrine, EveryTextOfTheQuestNamesTheSpeciesOfTheData) {
  const std::string timesprite = game.localization.text("terms.species.251", "");
  ASSERT_FALSE(timesprite.empty());
  for (const char* key :
       {"progress.title.rizure", "progress.ravu.intro", "progress.ravu.done", "progress.missing.rizure",
        "progress.thanks.rizure", "world.exploration_actions.foxwood_shrine_stone.relic_ball.response"}) {
    const std::string text = game.localization.text(key, "");
    EXPECT_NE(text.find(timesprite), std::string::npos) << key << ": " << text;
  }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, ForestShrine, ::testing::Values("en", "de"));

}  // namespace
}  // namespace yorl::test
