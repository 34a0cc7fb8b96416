// Hermit Alrik in Foxwood on the shipped world by keys: his lessons, the party list, the replacement of a move, the
// confirmation that asks its question before its first row "Cancel", learning Seed Bomb and paying shards only then, a
// changed team noticed before the confirmation, the help of every step and back along the chain. In English and German.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "content/database.h"
#include "content/zevuduz_creation.h"
#include "game/base/mersenne_random.h"
#include "game/heard.h"
#include "game/links/party_links.h"
#include "game/shipped_player.h"
#include "game/shipped_world.h"

namespace yorl {
namespace {

using test::Heard;

// The grass starter of the roster, which may learn Seed Bomb from a tutor.
constexpr std::int32_t kLearner = 1;

struct Words {
  std::string alrik;
  std::string seedBombRow;
  std::string learned;
  std::string costDetail;
  std::string farewell;
  std::string cancel;
};

const std::map<std::string, Words> kWords = {
    {"en",
     {"Hermit Alrik", "Seed Bomb, 4 Red Shards, 4 Green Shards", "Sprout learns Seed Bomb. Choose another Dizirud. ",
      " Lesson: 4 Red Shards, 4 Green Shards.", "See you next time.", "Cancel"}},
    {"de",
     {"Einsiedler Alrik", "Samenbombe, Preis: 4 Rote Scherben, 4 Grüne Scherben",
      "Sprout lernt Samenbombe. Wähle ein weiteres Dizirud. ", " Lektion: 4 Rote Scherben, 4 Grüne Scherben.",
      "Bis zum nächsten Mal.", "Abbrechen"}},
};

bool heardStart(const std::vector<Heard>& heard, const std::string& start) {
  for (const Heard& line : heard) {
    if (line.text.starts_with(start)) return true;
  }
  return false;
}

std::string joined(const std::vector<Heard>& heard) {
  std::string all;
  for (const Heard& line : heard) all += line.text + "\n";
  return all;
}

class TutorTrip : public ::testing::TestWithParam<const char*> {
 protected:
  test::ShippedPlayer player{GetParam()};
  test::PlayedGame& game = player.played;
  const Words& words = kWords.at(GetParam());

  // A partner with five moves (the HM Cut among them) and an Egg, in Foxwood's hollow after the first badge.
  void SetUp() override {
    State state = game.state;
    Zevuduz partner = createZevuduz(test::shippedWorld(), kLearner, 20, nullptr, 65535);
    partner.nickname = "Sprout";
    partner.moves.clear();
    for (const std::string move : {"tackle", "growl", "leech_seed", "absorb", "cut"}) {
      partner.moves.push_back(ZevuduzMove{move, test::shippedWorld().moves.at(move).pp, 0, std::nullopt});
    }
    Zevuduz egg = createZevuduz(test::shippedWorld(), kLearner, 1, nullptr, 65535);
    egg.eggSteps = 500;
    state.party = {partner, egg};
    state.map = "foxwood_hollow";
    state.x = 4;
    state.y = 2;
    state.defeated.insert("leader_zaza");
    state.inventory["red_shard"] = 4;
    state.inventory["green_shard"] = 5;
    game.restoreState(state);
    (void)game.takeOutputs();
  }

  // Talks to Alrik and confirms his greeting until his lessons are open.
  std::vector<Heard> openLessons() {
    std::vector<Heard> heard = player.talkTo(words.alrik);
    for (int guard = 0; guard < 5 && !game.menus().current().starts_with("tutor:offers|"); ++guard) {
      const std::vector<Heard> more = player.press(Action::Confirm);
      heard.insert(heard.end(), more.begin(), more.end());
    }
    EXPECT_EQ(game.menus().current(), "tutor:offers|foxwood_hermit") << joined(heard);
    return heard;
  }

  // From the lessons to the confirmation of Seed Bomb replacing Tackle.
  void reachConfirmation() {
    (void)openLessons();
    (void)player.choose(words.seedBombRow);
    ASSERT_EQ(game.menus().current(), "tutor:partner|foxwood_hermit|pt_tutor_seed_bomb");
    (void)player.chooseAt(0);
    ASSERT_TRUE(game.menus().current().starts_with("tutor:replace|foxwood_hermit|pt_tutor_seed_bomb|0|-1|"));
    (void)player.chooseAt(0);
    ASSERT_TRUE(game.menus().current().starts_with("tutor:confirm|foxwood_hermit|pt_tutor_seed_bomb|0|0|"));
  }
};

TEST_P(TutorTrip, AlrikTeachesSeedBombForShardsAfterReplacingAMove) {
  const std::vector<Heard> greeting = openLessons();
  EXPECT_TRUE(heardStart(greeting, words.alrik + ": ")) << joined(greeting);
  ASSERT_EQ(game.menus().rows().size(), 3u);
  EXPECT_EQ(game.menus().rows()[0], words.seedBombRow);

  (void)player.choose(words.seedBombRow);
  ASSERT_EQ(game.menus().rows().size(), 2u);
  EXPECT_EQ(game.menus().rows()[1],
            GetParam() == std::string("en") ? "Dizirud Egg, no lessons yet" : "Dizirud-Ei, noch keine Lektionen");
  // The Egg's row answers with its reason and keeps the list.
  EXPECT_TRUE(heardStart(player.chooseAt(1), GetParam() == std::string("en") ? "An Egg cannot learn moves yet."
                                                                             : "Ein Ei kann noch keine"));
  EXPECT_EQ(game.menus().current(), "tutor:partner|foxwood_hermit|pt_tutor_seed_bomb");

  (void)player.chooseAt(0);
  ASSERT_TRUE(game.menus().current().starts_with("tutor:replace|"));
  ASSERT_EQ(game.menus().rows().size(), 6u);
  // Cut is a field move only the Move Deleter removes; the preview row only speaks.
  EXPECT_TRUE(heardStart(player.chooseAt(4), GetParam() == std::string("en") ? "Only the Move Deleter" : "Nur"));
  EXPECT_TRUE(game.menus().current().starts_with("tutor:replace|"));
  (void)player.chooseAt(5);
  EXPECT_TRUE(game.menus().current().starts_with("tutor:replace|"));

  (void)player.chooseAt(0);
  ASSERT_TRUE(game.menus().current().starts_with("tutor:confirm|foxwood_hermit|pt_tutor_seed_bomb|0|0|"));
  EXPECT_EQ(game.menus().rows()[0], words.cancel);
  EXPECT_EQ(game.menus().selection(), 0);
  EXPECT_EQ(player.count("red_shard"), 4);

  const std::vector<Heard> learned = player.chooseAt(1);
  const Heard* joinedOutput = nullptr;
  for (const Heard& line : learned) {
    if (line.text.starts_with(words.learned)) joinedOutput = &line;
  }
  ASSERT_NE(joinedOutput, nullptr) << joined(learned);
  EXPECT_GT(joinedOutput->text.size(), words.learned.size());
  EXPECT_EQ(joinedOutput->cues, std::vector<AudioEvent>{AudioEvent::MenuConfirm});
  EXPECT_EQ(game.menus().current(), "tutor:partner|foxwood_hermit|pt_tutor_seed_bomb");
  EXPECT_EQ(game.menus().selection(), 0);
  EXPECT_EQ(game.state.party[0].moves[0].id, "seed_bomb");
  EXPECT_EQ(player.count("red_shard"), 0);
  EXPECT_EQ(game.state.inventory.count("red_shard"), 0u);
  EXPECT_EQ(player.count("green_shard"), 1);

  // Knowing it now, the partner is refused, and nothing is paid twice.
  EXPECT_TRUE(heardStart(player.chooseAt(0), GetParam() == std::string("en") ? "This move is already known."
                                                                             : "Diese Attacke ist bereits bekannt."));
  EXPECT_EQ(player.count("green_shard"), 1);

  // Back walks to the lessons and from there says goodbye.
  (void)player.press(Action::Back);
  EXPECT_EQ(game.menus().current(), "tutor:offers|foxwood_hermit");
  EXPECT_TRUE(anyHeard(player.press(Action::Back), words.farewell));
  EXPECT_TRUE(game.menus().current().empty());
}

TEST_P(TutorTrip, AFourMovePartnerGoesStraightToTheConfirmationAndBackToTheParty) {
  game.state.party[0].moves.pop_back();
  (void)openLessons();
  (void)player.choose(words.seedBombRow);
  const std::vector<Heard> asked = player.chooseAt(0);
  ASSERT_TRUE(game.menus().current().starts_with("tutor:confirm|foxwood_hermit|pt_tutor_seed_bomb|0|-1|"));
  ASSERT_EQ(game.menus().rows().size(), 2u);
  const std::string lesson = GetParam() == std::string("en")
                                 ? "Sprout: learn Seed Bomb, 4 Red Shards, 4 Green Shards"
                                 : "Sprout: Samenbombe lernen, 4 Rote Scherben, 4 Grüne Scherben";
  EXPECT_EQ(game.menus().rows()[1], lesson);
  // The question comes before the first row, Cancel.
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked.back().text, GetParam() == std::string("en") ? "Are you sure? " + lesson + ". Cancel. 1 of 2"
                                                               : "Bist du sicher? " + lesson + ". Abbrechen. 1 von 2");
  // Swapping the team between the party choice and the confirmation is noticed.
  std::swap(game.state.party[0], game.state.party[1]);
  EXPECT_TRUE(heardStart(player.chooseAt(1), GetParam() == std::string("en") ? "Your team or its moves have changed."
                                                                             : "Dein Team oder seine Attacken"));
  EXPECT_TRUE(game.menus().current().empty());
  std::swap(game.state.party[0], game.state.party[1]);

  (void)openLessons();
  (void)player.choose(words.seedBombRow);
  (void)player.chooseAt(0);
  ASSERT_TRUE(game.menus().current().starts_with("tutor:confirm|"));
  (void)player.press(Action::Back);
  EXPECT_EQ(game.menus().current(), "tutor:partner|foxwood_hermit|pt_tutor_seed_bomb");
  (void)player.chooseAt(0);
  (void)player.chooseAt(1);
  EXPECT_EQ(game.state.party[0].moves.size(), 5u);
  EXPECT_EQ(game.state.party[0].moves[4].id, "seed_bomb");
  EXPECT_EQ(player.count("red_shard"), 0);
}

TEST_P(TutorTrip, AChangedPartnerIsNoticedAndCancelLeadsBack) {
  reachConfirmation();
  // Cancel acts as back: to the replacement menu, since a move was to be forgotten.
  (void)player.chooseAt(0);
  EXPECT_TRUE(game.menus().current().starts_with("tutor:replace|"));
  (void)player.chooseAt(0);
  ASSERT_TRUE(game.menus().current().starts_with("tutor:confirm|"));

  game.state.party[0].moves[1].pp -= 1;
  const std::vector<Heard> heard = player.chooseAt(1);
  EXPECT_TRUE(heardStart(heard, GetParam() == std::string("en") ? "Your team or its moves have changed."
                                                                : "Dein Team oder seine Attacken"))
      << joined(heard);
  EXPECT_TRUE(game.menus().current().empty());
  EXPECT_EQ(game.state.party[0].moves[0].id, "tackle");
  EXPECT_EQ(player.count("red_shard"), 4);
}

// Declining the confirmation of a replacement, by Cancel or by Escape, goes back to the replacement menu on the move
// that was to be forgotten, and says only that row.
TEST_P(TutorTrip, DecliningTheReplacementKeepsTheChosenMove) {
  for (const Action decline : {Action::Confirm, Action::Back}) {
    SCOPED_TRACE(decline == Action::Back ? "Escape" : "Cancel");
    (void)openLessons();
    (void)player.choose(words.seedBombRow);
    (void)player.chooseAt(0);
    ASSERT_TRUE(game.menus().current().starts_with("tutor:replace|"));
    const std::string replace = game.menus().current();
    const std::string chosen = game.menus().rows().at(2);
    (void)player.chooseAt(2);
    ASSERT_TRUE(game.menus().current().starts_with("tutor:confirm|foxwood_hermit|pt_tutor_seed_bomb|0|2|"));
    if (decline == Action::Confirm) game.menus().select(0);
    const std::vector<Heard> heard = player.press(decline);
    EXPECT_EQ(game.menus().current(), replace);
    EXPECT_EQ(game.menus().selection(), 2);
    ASSERT_EQ(heard.size(), 1u) << joined(heard);
    EXPECT_EQ(heard.front().text, chosen + (GetParam() == std::string("en") ? ". 3 of 6" : ". 3 von 6"));
    EXPECT_EQ(game.state.party[0].moves[2].id, "leech_seed");
    (void)player.press(Action::Back);
    (void)player.press(Action::Back);
    (void)player.press(Action::Back);
    ASSERT_TRUE(game.menus().current().empty()) << game.menus().current();
  }
}

TEST_P(TutorTrip, TooFewShardsAreNamedAndNothingIsTaken) {
  game.state.inventory["red_shard"] = 3;
  (void)openLessons();
  (void)player.choose(words.seedBombRow);
  const std::vector<Heard> heard = player.chooseAt(0);
  EXPECT_TRUE(heardStart(heard, GetParam() == std::string("en")
                                    ? "For this lesson, you need 4 Red Shards, 4 Green Shards."
                                    : "Für diese Lektion brauchst du 4 Rote Scherben, 4 Grüne Scherben."))
      << joined(heard);
  EXPECT_EQ(game.menus().current(), "tutor:partner|foxwood_hermit|pt_tutor_seed_bomb");
  EXPECT_EQ(player.count("red_shard"), 3);
  EXPECT_EQ(player.count("green_shard"), 5);
}

// A lesson whose condition does not hold is still listed; choosing it answers the experience text and stays.
TEST(TutorConditions, ALessonWithAFailingConditionIsListedButRefused) {
  static const Database world = [] {
    Database loaded = test::shippedWorld().copy();
    for (TutorService& lesson : loaded.learningTutors.at("foxwood_hermit")) {
      if (lesson.service == "pt_tutor_synthesis") lesson.condition = "badges:8";
    }
    return loaded;
  }();
  MersenneRandom random(7);
  test::KeptGame kept(world, random);
  test::PlayedGame& game = kept.played;
  game.localization.setLanguagePreference("en");
  game.newGame();
  State state = game.state;
  state.party = {createZevuduz(world, kLearner, 20, nullptr, 65535)};
  state.map = "foxwood_hollow";
  state.defeated.insert("leader_zaza");
  state.inventory["green_shard"] = 8;
  state.inventory["yellow_shard"] = 8;
  game.restoreState(state);
  (void)game.takeOutputs();
  game.menus().open("tutor:offers|foxwood_hermit", {"a", "b", "c"});
  (void)game.takeOutputs();
  game.menus().select(1);
  const std::vector<Heard> heard = test::pressAndHear(game, Action::Confirm);
  EXPECT_TRUE(anyHeard(heard, "You need more experience on your journey before taking this lesson."));
  EXPECT_EQ(game.menus().current(), "tutor:offers|foxwood_hermit");
  // The first lesson has no condition and goes on to the party.
  game.menus().select(0);
  (void)test::pressAndHear(game, Action::Confirm);
  EXPECT_EQ(game.menus().current(), "tutor:partner|foxwood_hermit|pt_tutor_seed_bomb");
}

TEST_P(TutorTrip, HelpDescribesEveryStep) {
  (void)openLessons();
  const std::vector<Heard> lessonHelp = player.press(Action::Explain);
  EXPECT_TRUE(heardStart(lessonHelp, GetParam() == std::string("en") ? "Seed Bomb. " : "Samenbombe. "))
      << joined(lessonHelp);
  EXPECT_NE(joined(lessonHelp).find(words.costDetail), std::string::npos) << joined(lessonHelp);

  (void)player.choose(words.seedBombRow);
  const std::vector<Heard> partyHelp = player.press(Action::Explain);
  EXPECT_NE(
      joined(partyHelp).find(game.featureContext().links.get<ZevuduzTexts>().zevuduzDetailsLine(game.state.party[0]) +
                             " " + game.menus().rows()[0]),
      std::string::npos)
      << joined(partyHelp);

  (void)player.chooseAt(0);
  const std::vector<Heard> replaceHelp = player.press(Action::Explain);
  EXPECT_NE(joined(replaceHelp).find(words.costDetail + "\n"), std::string::npos) << joined(replaceHelp);

  (void)player.chooseAt(1);
  ASSERT_TRUE(game.menus().current().starts_with("tutor:confirm|"));
  const std::vector<Heard> confirmHelp = player.press(Action::Explain);
  EXPECT_NE(joined(confirmHelp).find(words.costDetail + "\n"), std::string::npos) << joined(confirmHelp);
}

INSTANTIATE_TEST_SUITE_P(Languages, TutorTrip, ::testing::Values("en", "de"));

}  // namespace
}  // namespace yorl
