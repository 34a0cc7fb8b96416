// The battles of the shipped first region played by keys alone: the rival in the laboratory, a wild Zevuduz on
// the Dawn Path, fishing at its pond, a lost battle ending in the whiteout, and every trainer of the region; in
// English and German, seeded so it replays.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "content/database.h"
#include "content/zevuduz_creation.h"
#include "content/zevuduz_rules.h"
#include "game/base/key_table.h"
#include "game/base/mersenne_random.h"
#include "game/base/terms.h"
#include "game/heard.h"
#include "game/items/items_feature.h"
#include "game/links/battle_links.h"
#include "game/shipped_world.h"
#include "tests/game/script/first_steps_player.h"

namespace yorl {
namespace {

constexpr int kRoadEnter = key::kReturn;
constexpr int kRoadUp = key::kUp;
constexpr int kRoadDown = key::kDown;
constexpr int kRoadLeft = key::kLeft;

class PlayRoad : public ::testing::TestWithParam<const char*> {
 protected:
  PlayRoad() : random_(20261214), kept_(test::shippedWorld(), random_) {
    game_.localization.setLanguagePreference(GetParam());
    game_.newGame();
    game_.state.clockMode = 2;
    heard();
  }

  // One partner at the level, placed in the room.
  void startWith(std::int32_t level, const std::string& room) {
    State state = game_.state;
    state.party = {createZevuduz(test::shippedWorld(), 1, level, nullptr, 65535)};
    state.map = room;
    state.x = 3;
    state.y = 2;
    game_.restoreState(state);
    heard();
  }

  void press(int key) {
    game_.action(actionOfKey(key));
    for (std::string& text : heard()) transcript_.push_back(std::move(text));
  }

  std::vector<std::string> heard() {
    std::vector<std::string> texts;
    for (const GameOutput& output : game_.takeOutputs()) {
      if (!output.text.empty()) texts.push_back(output.text);
    }
    return texts;
  }

  // Listens to every text and always takes the first row: Fight, then the first move; a learned move or a
  // forced pick takes its first row too.
  void fightToTheEnd() {
    for (int guard = 0; guard < 3000 && (game_.battle.running || game_.outputQueue().waiting()); ++guard) {
      if (!game_.outputQueue().waiting() && !game_.menus().current().empty()) game_.menus().select(0);
      if (!game_.outputQueue().waiting() && game_.menus().current().empty()) {
        press(kRoadDown);
        continue;
      }
      press(kRoadEnter);
    }
    ASSERT_FALSE(game_.battle.running) << "the battle did not end";
  }

  // Walks between the room and its neighbour until a wild Zevuduz appears.
  void walkUntilWildBattle(int away, int back) {
    for (int step = 0; step < 400 && !game_.battle.running; ++step) {
      press(step % 2 == 0 ? away : back);
      while (game_.outputQueue().waiting() && !game_.battle.running) press(kRoadEnter);
    }
    ASSERT_TRUE(game_.battle.running) << "no wild Zevuduz in 400 steps";
    ASSERT_TRUE(game_.battle.trainerId.empty());
  }

  // The Bag's row of the turn menu, then the rows naming the item until it is chosen: a ball is thrown, a
  // healing item opens its list of partners.
  void chooseFromTheBattleBag(const std::string& item) {
    game_.state.inventory[item] = 1;
    for (int guard = 0; guard < 20 && game_.menus().current() != "battle"; ++guard) press(kRoadEnter);
    ASSERT_EQ(game_.menus().current(), "battle");
    game_.menus().select(2);
    press(kRoadEnter);
    const std::string name = localizedItemName(game_.localization, item);
    for (int guard = 0; guard < 5 && game_.battle.running && !game_.outputQueue().waiting() &&
                        !game_.menus().current().starts_with("itemtarget:");
         ++guard) {
      const std::vector<std::string>& rows = game_.menus().rows();
      const auto row = std::find_if(rows.begin(), rows.end(),
                                    [&](const std::string& text) { return text.find(name) != std::string::npos; });
      ASSERT_NE(row, rows.end()) << game_.menus().current() << " " << ::testing::PrintToString(rows);
      game_.menus().select(static_cast<std::int32_t>(row - rows.begin()));
      press(kRoadEnter);
    }
  }

  // A Master Ball from the battle's Bag: the wild Zevuduz is caught.
  void catchWithMasterBall() {
    chooseFromTheBattleBag("masterball");
    if (::testing::Test::HasFatalFailure()) return;
    for (int guard = 0; guard < 50 && game_.outputQueue().waiting(); ++guard) press(kRoadEnter);
    ASSERT_FALSE(game_.battle.running);
    ASSERT_EQ(game_.state.party.size(), 2U);
  }

  bool said(const std::string& english, const std::string& german) const {
    const std::string& wanted = std::string(GetParam()) == "de" ? german : english;
    return std::any_of(transcript_.begin(), transcript_.end(),
                       [&](const std::string& text) { return text.find(wanted) != std::string::npos; });
  }

  MersenneRandom random_;
  test::KeptGame kept_;
  test::PlayedGame& game_ = kept_.played;
  std::vector<std::string> transcript_;
};

TEST_P(PlayRoad, TheRivalIsBeatenAndPaysItsPrize) {
  startWith(20, "lab");
  const std::int32_t money = game_.state.money;
  press('O');
  press(kRoadDown);
  press(kRoadEnter);
  // The challenge is heard before the battle opens.
  while (game_.outputQueue().waiting() && !game_.battle.running) press(kRoadEnter);
  ASSERT_TRUE(game_.battle.running) << ::testing::PrintToString(transcript_);
  EXPECT_EQ(game_.battle.trainerId, "rival_voduz_0");
  fightToTheEnd();
  EXPECT_TRUE(game_.state.defeated.contains("rival_voduz_0"));
  EXPECT_GT(game_.state.money, money);
  EXPECT_TRUE(said("Next time I will win.", "Nächstes Mal gewinne ich"));
}

TEST_P(PlayRoad, AWildZevuduzOnTheDawnPathIsBeaten) {
  startWith(30, "morgenau");
  walkUntilWildBattle(kRoadDown, kRoadUp);
  const std::int32_t experience = game_.state.party[0].experience;
  fightToTheEnd();
  EXPECT_GT(game_.state.party[0].experience, experience);
  EXPECT_TRUE(said("The battle is over.", "Der Kampf ist vorbei."));
}

TEST_P(PlayRoad, ALostBattleEndsInTheWhiteout) {
  startWith(2, "morgenau");
  game_.state.party[0].hp = 1;
  game_.state.money = 1000;
  walkUntilWildBattle(kRoadDown, kRoadUp);
  fightToTheEnd();
  EXPECT_EQ(game_.state.money, 500);
  EXPECT_EQ(game_.state.map, "home");
  EXPECT_TRUE(said("You are taken to the last rest stop", "Du wirst zum letzten Rastpunkt gebracht"));
}

TEST_P(PlayRoad, FishingAtTheDawnPathPondMeetsItsWaterZevuduz) {
  startWith(30, "route1_pond");
  game_.state.inventory = {{"old_rod", 1}};
  for (int cast = 0; cast < 40 && !game_.battle.running; ++cast) {
    game_.action(Action::Bag);
    ASSERT_EQ(game_.menus().current(), "inventory");
    const std::vector<std::string>& listed = game_.findFeature<ItemsFeature>()->inventoryList;
    const auto rod = std::find(listed.begin(), listed.end(), "old_rod");
    ASSERT_NE(rod, listed.end());
    game_.menus().select(static_cast<std::int32_t>(rod - listed.begin()));
    press(kRoadEnter);
    // A travel item offers "Use now" first.
    game_.menus().select(0);
    press(kRoadEnter);
    while (game_.outputQueue().waiting() && !game_.battle.running) press(kRoadEnter);
  }
  ASSERT_TRUE(game_.battle.running) << ::testing::PrintToString(
      std::vector<std::string>(transcript_.end() - std::min<std::ptrdiff_t>(8, transcript_.size()), transcript_.end()));
  EXPECT_TRUE(game_.battle.fishing);
  const Zevuduz& fish = game_.battle.opponents.at(0);
  EXPECT_EQ(fish.species, 129);
  EXPECT_GE(fish.level, 5);
  EXPECT_LE(fish.level, 10);
  fightToTheEnd();
  EXPECT_TRUE(said("The battle is over.", "Der Kampf ist vorbei."));
}

// After the last word of a battle the player hears where they stand, as on arriving: the room's name first. Each
// case fights one battle to its end, listening to every text.
TEST_P(PlayRoad, EveryWayOutOfABattleEndsWithThePlace) {
  struct EndCase {
    const char* label;
    std::function<void()> play;
    const char* room;
  };
  const std::vector<EndCase> cases = {
      {"the rival beaten",
       [&] {
         startWith(20, "lab");
         press('O');
         press(kRoadDown);
         press(kRoadEnter);
         while (game_.outputQueue().waiting() && !game_.battle.running) press(kRoadEnter);
         fightToTheEnd();
       },
       "lab"},
      {"a wild Zevuduz beaten",
       [&] {
         startWith(30, "morgenau");
         walkUntilWildBattle(kRoadDown, kRoadUp);
         fightToTheEnd();
       },
       nullptr},
      {"a battle lost and the way home",
       [&] {
         startWith(2, "morgenau");
         game_.state.party[0].hp = 1;
         walkUntilWildBattle(kRoadDown, kRoadUp);
         fightToTheEnd();
       },
       "home"},
      {"a wild Zevuduz caught",
       [&] {
         startWith(30, "morgenau");
         walkUntilWildBattle(kRoadDown, kRoadUp);
         catchWithMasterBall();
       },
       nullptr},
  };
  for (const EndCase& end : cases) {
    SCOPED_TRACE(end.label);
    transcript_.clear();
    end.play();
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_FALSE(game_.battle.running);
    EXPECT_FALSE(game_.outputQueue().waiting());
    if (end.room != nullptr) {
      EXPECT_EQ(game_.state.map, end.room);
    }
    ASSERT_FALSE(transcript_.empty());
    const std::string place = localizedRoomName(game_.localization, game_.state.map) + ".";
    EXPECT_TRUE(transcript_.back().starts_with(place))
        << place << "\n"
        << ::testing::PrintToString(std::vector<std::string>(
               transcript_.end() - std::min<std::ptrdiff_t>(6, transcript_.size()), transcript_.end()));
    // The place is said once, after everything else.
    EXPECT_EQ(std::count_if(transcript_.begin(), transcript_.end(),
                            [&](const std::string& text) { return text.starts_with(place); }),
              1);
  }
}

// The Potion's list in a battle names each partner's real condition: "healthy" only at full HP without a status
// problem; a hurt partner is named with its status problem, or with none.
TEST_P(PlayRoad, ThePotionListInABattleSaysThePartnersRealCondition) {
  struct ConditionCase {
    std::int32_t hp;  // 0: full
    std::int32_t status;
    const char* english;
    const char* german;
  };
  const std::vector<ConditionCase> cases = {
      {1, 0, ", HP 1 of 71, no status problem", ", KP 1 von 71, kein Statusproblem"},
      {1, 1, ", HP 1 of 71, poisoned", ", KP 1 von 71, vergiftet"},
      {0, 0, ", healthy", ", gesund"},
  };
  for (const ConditionCase& condition : cases) {
    SCOPED_TRACE(condition.english);
    startWith(30, "morgenau");
    walkUntilWildBattle(kRoadDown, kRoadUp);
    Zevuduz& partner = game_.state.party[0];
    if (condition.hp > 0) partner.hp = condition.hp;
    partner.status = condition.status;
    chooseFromTheBattleBag("potion");
    ASSERT_EQ(game_.menus().current(), "itemtarget:potion");
    const std::string row = game_.menus().rows().at(0);
    const std::string wanted = std::string(GetParam()) == "de" ? condition.german : condition.english;
    EXPECT_TRUE(row.ends_with(wanted)) << row;
  }
}

// Camper Ole guards the clearing's picnic spot: stepping in from the fork meets his challenge; his second
// Zevuduz is announced under his name, and once beaten he lets the team rest as his words promise.
TEST_P(PlayRoad, CamperOleNamesHimselfAndLetsTheTeamRestOnceBeaten) {
  startWith(70, "fork");
  Zevuduz& partner = game_.state.party[0];
  const std::int32_t full = partner.hp;
  partner.hp = full / 2;
  // Strong moves, so the first row always ends the battle; one of them already used once.
  partner.moves.clear();
  for (const char* move : {"surf", "earthquake"}) {
    partner.moves.push_back(ZevuduzMove{move, game_.database->moves.at(move).pp, 0, std::nullopt});
  }
  partner.moves[1].pp -= 1;
  press(kRoadLeft);
  while (game_.outputQueue().waiting() && !game_.battle.running) press(kRoadEnter);
  ASSERT_TRUE(game_.battle.running) << ::testing::PrintToString(transcript_);
  ASSERT_EQ(game_.battle.trainerId, "rest_camper_ole");
  ASSERT_EQ(game_.battle.opponents.size(), 2U);
  fightToTheEnd();
  EXPECT_TRUE(game_.state.defeated.contains("rest_camper_ole"));
  EXPECT_TRUE(said("Camper Ole sends out ",
                   "Camper Ole schickt als N\xC3\xA4"
                   "chstes "))
      << ::testing::PrintToString(transcript_);
  EXPECT_TRUE(std::none_of(transcript_.begin(), transcript_.end(), [](const std::string& text) {
    return text.find("rest_camper_ole") != std::string::npos;
  })) << "no identifier is spoken";
  EXPECT_TRUE(said("Camper Ole: Go ahead and rest.", "Camper Ole: Raste ruhig."));
  EXPECT_TRUE(said("You rest a while. Your team is healed. HP and PP are restored.",
                   "Du rastest eine Weile. Dein Team ist geheilt. KP und AP sind wiederhergestellt."))
      << ::testing::PrintToString(transcript_);
  const Zevuduz& rested = game_.state.party[0];
  EXPECT_EQ(rested.hp, full);
  EXPECT_EQ(rested.status, 0);
  for (const ZevuduzMove& move : rested.moves) EXPECT_EQ(move.pp, game_.database->maxPp(move)) << move.id;
  EXPECT_TRUE(game_.state.flags.contains("rest:rest")) << "the clearing is the last rest stop now";

  // Talked to again, he says the same and the team rests again.
  game_.state.party[0].hp = 1;
  transcript_.clear();
  press('O');
  for (int row = 0; row < 6 && !transcript_.back().starts_with("Camper Ole"); ++row) press(kRoadDown);
  press(kRoadEnter);
  while (game_.outputQueue().waiting()) press(kRoadEnter);
  EXPECT_TRUE(said("Camper Ole: Go ahead and rest.", "Camper Ole: Raste ruhig."))
      << ::testing::PrintToString(transcript_);
  EXPECT_TRUE(said("You rest a while.", "Du rastest eine Weile.")) << ::testing::PrintToString(transcript_);
  EXPECT_EQ(game_.state.party[0].hp, full);
}

// Voduz's first duel, won: his words, the prize and Ziva's closing words, like any trainer battle's end.
TEST_P(PlayRoad, TheFirstDuelWonIsToldAndPaidLikeAnyTrainerBattle) {
  test::FirstStepsPlayer player(GetParam());
  test::PlayedGame& game = player.played;
  player.walkToTheLab();
  player.openTheChoice();
  game.menus().select(0);
  player.press(test::FirstStepsPlayer::kSpace);
  player.confirmPending();
  ASSERT_TRUE(game.battleRunning());
  ASSERT_EQ(game.battle.trainerId, "rival_voduz_0");
  const std::int32_t money = game.state.money;
  game.battle.opponents.front().hp = 1;
  player.duelToTheEnd();
  player.confirmPending();
  EXPECT_TRUE(game.state.defeated.contains("rival_voduz_0"));
  EXPECT_EQ(game.state.money, money + 300);
  const bool german = std::string(GetParam()) == "de";
  const std::vector<std::string> inOrder =
      german ? std::vector<std::string>{"Voduz: N\xC3\xA4""chstes Mal gewinne ich.",
                                        "Du hast gewonnen! Du erh\xC3\xA4ltst 300 Riredorided.",
                                        "Professorin Ziva: Was f\xC3\xBCr ein erster Kampf!"}
             : std::vector<std::string>{"Voduz: Next time I will win.", "You won! You receive 300 Riredorided.",
                                        "Professor Ziva: What a first battle!"};
  auto at = player.transcript.begin();
  for (const std::string& wanted : inOrder) {
    at = std::find_if(at, player.transcript.end(),
                      [&](const std::string& text) { return text.find(wanted) != std::string::npos; });
    ASSERT_NE(at, player.transcript.end()) << "not heard next: " << wanted << "\n"
                                           << ::testing::PrintToString(player.transcript);
  }
}

// Every trainer of the shipped region that is no landmark, room by room (in a room, the table's order: the arena's
// trainers before their leader): talked to
// in its room, it battles with its team, is beaten, pays its prize, and the leader gives the badge.
TEST(PlayRoadTrainers, EveryTrainerBattlesWithItsTeamAndPays) {
  const Database& database = test::shippedWorld();
  MersenneRandom random(7);
  test::KeptGame kept(database, random);
  test::PlayedGame& game = kept.played;
  game.localization.setLanguagePreference("en");
  game.newGame();
  std::vector<std::string> transcript;
  const auto press = [&](int key) {
    game.action(actionOfKey(key));
    for (const GameOutput& output : game.takeOutputs()) {
      if (!output.text.empty()) transcript.push_back(output.text);
    }
  };
  std::vector<std::pair<std::string, const Actor*>> trainers;
  for (const auto& [room, map] : database.maps) {
    for (const Actor& actor : map.actors) {
      // A trainer who is also a landmark answers a talk with its exploration; it challenges on sight instead. The
      // League's opponents battle only within its challenge, which the journey walks.
      if ((actor.role == "trainer" || actor.role == "leader") && !actor.team.empty() &&
          !database.explorationActions.contains(actor.id) && !actor.id.starts_with("trainer_league") &&
          actor.id != "trainer_champion")
        trainers.emplace_back(room, &actor);
    }
  }
  ASSERT_FALSE(trainers.empty());
  for (const auto& [room, trainer] : trainers) {
    SCOPED_TRACE(trainer->id);
    State state = game.state;
    // A lead sturdy enough to outlast the last Gym leaders' teams.
    state.party = {createZevuduz(database, 9, 100, nullptr, 65535), createZevuduz(database, 4, 100, nullptr, 65535)};
    // Strong moves first, so taking the first row always ends the battle.
    for (Zevuduz& member : state.party) {
      member.moves.clear();
      for (const char* move : {"surf", "earthquake"}) {
        member.moves.push_back(ZevuduzMove{move, database.moves.at(move).pp, 0, std::nullopt});
      }
    }
    state.map = room;
    state.x = 3;
    state.y = 2;
    state.money = 1000;
    game.restoreState(state);
    game.takeOutputs();
    transcript.clear();
    // The people of the room, down to the trainer's row.
    const std::string name = trainer->name.render(game.localization);
    press('O');
    for (int row = 0; row < 12 && !transcript.back().starts_with(name); ++row) press(kRoadDown);
    ASSERT_TRUE(transcript.back().starts_with(name)) << transcript.back();
    press(kRoadEnter);
    while (game.outputQueue().waiting() && !game.battle.running) press(kRoadEnter);
    ASSERT_TRUE(game.battle.running) << ::testing::PrintToString(transcript);
    EXPECT_EQ(game.battle.opponents.size(), trainer->team.size());
    for (std::size_t i = 0; i < game.battle.opponents.size() && i < trainer->team.size(); ++i) {
      EXPECT_EQ(game.battle.opponents[i].species, trainer->team[i].species);
      EXPECT_EQ(game.battle.opponents[i].level, trainer->team[i].level);
    }
    for (int guard = 0; guard < 3000 && (game.battle.running || game.outputQueue().waiting()); ++guard) {
      if (!game.outputQueue().waiting() && !game.menus().current().empty()) game.menus().select(0);
      press(!game.outputQueue().waiting() && game.menus().current().empty() ? kRoadDown : kRoadEnter);
    }
    ASSERT_FALSE(game.battle.running) << game.menus().current() << " "
                                      << ::testing::PrintToString(std::vector<std::string>(
                                             transcript.end() - std::min<std::ptrdiff_t>(20, transcript.size()),
                                             transcript.end()));
    EXPECT_TRUE(game.state.defeated.contains(trainer->id)) << ::testing::PrintToString(transcript);
    EXPECT_EQ(game.state.money, 1000 + trainer->reward);
    if (!trainer->badge.empty()) {
      EXPECT_TRUE(game.state.flags.contains("badge:" + trainer->badge));
    }
  }
  EXPECT_TRUE(game.state.flags.contains("badge_echo")) << "the Echoford leader gives the Echo Badge";
}

INSTANTIATE_TEST_SUITE_P(Languages, PlayRoad, ::testing::Values("en", "de"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// Species 143 with all individual values 15, full hit points and one Growl with 40 PP.
Zevuduz speechOrderSlumbear(const Database& world, std::int32_t level) {
  Zevuduz zevuduz;
  zevuduz.species = 143;
  zevuduz.level = level;
  zevuduz.iv = {15, 15, 15, 15, 15, 15};
  zevuduz.moves = {ZevuduzMove{"growl", 40, 0, {}}};
  zevuduz.hp = zevuduzStat(world.species.at(zevuduz.species), zevuduz, 0);
  return zevuduz;
}

// The shipped world with the clearing's trainer leading with the slower Slumbear and waiting to be talked to.
const Database& restClearingWorld() {
  static const Database world = [] {
    Database loaded = test::shippedWorld().copy();
    Actor& trainer = loaded.maps.at("rest").actors.at(0);
    trainer.team.insert(trainer.team.begin(), speechOrderSlumbear(loaded, 20));
    trainer.trainerOptions.automatic = false;
    return loaded;
  }();
  return world;
}

std::string speechOrderPages(const std::vector<test::Heard>& heard) {
  std::string all;
  for (const test::Heard& one : heard) all += "[" + one.text + "]";
  return all;
}

// A trainer round heard the way a blind player meets it, in English: a level-30 Slumbear with Growl talks to the
// trainer of the rest clearing, who leads with a level-20 Slumbear. Each of three rounds is one page per event in turn
// order (the player's use of the move, its result, the opponent's use, its result) and the next round waits at the
// battle menu; the switch entry then opens the party list at once.
TEST(BattleSpeechOrder, ATrainerRoundIsHeardOnePagePerEventInTurnOrder) {
  const Database& world = restClearingWorld();
  MersenneRandom random(17);
  test::KeptGame kept(
      world, random, [] { return 9; },
      [] {
        return CalendarDay{2024, 5, 13, 0};
      },
      [] { return std::int64_t{1700000000}; });
  test::PlayedGame& game = kept.played;
  game.localization.setLanguagePreference("en");
  game.newGame();
  State state = game.state;
  state.map = "rest";
  state.party = {speechOrderSlumbear(world, 30)};
  // A fixed morning hour: a lasting weather of the clearing would add its own page to every round.
  state.clockMode = 1;
  game.restoreState(state);
  (void)game.takeOutputs();

  (void)test::pressAndHear(game, Action::Confirm);
  ASSERT_EQ(game.menus().current(), "room");
  (void)test::pressAndHear(game, Action::Confirm);
  (void)test::confirmWaiting(game);
  ASSERT_TRUE(game.battleRunning());

  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    (void)test::pressAndHear(game, Action::Confirm);
    std::vector<test::Heard> heard = test::pressAndHear(game, Action::Confirm);
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back().text, "Your Slumbear used Growl! ") << speechOrderPages(heard);
    EXPECT_TRUE(game.outputQueue().waiting());

    heard = test::pressAndHear(game, Action::Confirm);
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back().text.find("used "), std::string::npos) << speechOrderPages(heard);
    EXPECT_TRUE(game.outputQueue().waiting());

    heard = test::pressAndHear(game, Action::Confirm);
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back().text, "The opposing Slumbear used Growl! ") << speechOrderPages(heard);

    heard = test::pressAndHear(game, Action::Confirm);
    EXPECT_EQ(speechOrderPages(heard).find("used "), std::string::npos) << speechOrderPages(heard);
    (void)test::pressAndHear(game, Action::Confirm);
    EXPECT_FALSE(game.outputQueue().waiting());
    EXPECT_EQ(game.menus().current(), "battle");
  }

  (void)test::pressAndHear(game, Action::Down);
  const std::vector<test::Heard> team = test::pressAndHear(game, Action::Confirm);
  EXPECT_NE(speechOrderPages(team).find("Slumbear, level 30"), std::string::npos) << speechOrderPages(team);
  EXPECT_NE(game.menus().current(), "battle");
}

}  // namespace
}  // namespace yorl
