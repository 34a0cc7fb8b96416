// Scenario: battles of the shipped game played in the window by keys alone, in English and in German: the journey's
// first steps up to the first rival duel, and battles of a restored partner.
// Actions: a new game from the start menu, one partner placed in a room; the rival through the people list
// ('O', Down, Enter), a wild Zevuduz by walking Down and Up; then Fight and the first move until the battle ends.
// End state: the battle won (or, with a weak partner, lost and the player at home), and the transcript holding
// the opening, the moves, the HP change, the faint and the end (the rival's words and prize, the way home).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wx/menu.h>

#include "content/experience.h"
#include "content/zevuduz_creation.h"
#include "core/localization.h"
#include "game/base/battle_state.h"
#include "game/base/menu_stack.h"
#include "game/base/output_queue.h"
#include "game/base/state.h"
#include "game/base/terms.h"
#include "game/game_parts.h"
#include "game/links/battle_links.h"
#include "game/naming/name_entry.h"
#include "window_test_support.h"

namespace yorl {
namespace {

// The texts a battle must leave in the transcript in this order, in the player's language.
struct BattleWindowTexts {
  const char* language;
  const char* newGame;
  std::vector<const char*> rivalInOrder;
  std::vector<const char*> wildInOrder;
  std::vector<const char*> lostInOrder;
  // Camper Ole's second Zevuduz, his words, the prize and the rest he promises.
  std::vector<const char*> oleInOrder;
  // The first row of the Potion's list for a partner on its last HP, with its maximum.
  const char* potionRow;
  // The end of the first duel, won: Voduz's words, the prize and Ziva's closing words.
  std::vector<const char*> firstDuelWonInOrder;
};

// A window over the shipped data in the language of the case (texts with a `language`), English behind it.
template <typename Texts>
class ShippedWindow : public ::testing::TestWithParam<Texts> {
 protected:
  void SetUp() override {
    if (!test::haveDisplay()) GTEST_SKIP() << "no display";
    ASSERT_TRUE(test::toolkitReady());
    fixture_.shippedData = true;
    fixture_.preferredLanguages = {this->GetParam().language, "en"};
  }

  test::WindowFixture fixture_;
};

class BattleWindow : public ShippedWindow<BattleWindowTexts> {
 protected:
  // The start menu's "New game" in the first free slot, then one partner with one move; by default a strong one
  // whose move strikes last, so the opponent always gets its move in before the battle ends.
  void startIn(const std::string& room, std::int32_t level = 70, const char* move = "revenge") {
    WindowFace& frame = fixture_.open();
    fixture_.press(key::kDown);
    fixture_.press(key::kReturn);
    fixture_.press(key::kReturn);
    const std::vector<std::string> spoken = fixture_.takeSpoken();
    ASSERT_GE(spoken.size(), 2u);
    ASSERT_EQ(spoken[1].find(GetParam().newGame), 0u) << spoken[1];
    ASSERT_EQ(frame.parts().state.map, "home");
    State state = frame.parts().state;
    Zevuduz partner = createZevuduz(frame.database(), 1, level, nullptr, 65535);
    partner.instanceId = frame.parts().featureContext().core.reserveZevuduzInstanceId();
    partner.moves = {ZevuduzMove{move, frame.database().moves.at(move).pp, 0, std::nullopt}};
    state.party = {partner};
    state.map = room;
    state.x = 3;
    state.y = 2;
    frame.parts().restoreState(state);
    frame.refresh();
    fixture_.takeSpoken();
  }

  // Fight, then the first move; a Down arrow brings the turn menu back when no menu is open.
  void fightToTheEnd() {
    GameParts& game = fixture_.frame().parts();
    for (int guard = 0; guard < 400 && (game.battleRunning() || game.outputQueue().waiting()); ++guard) {
      fixture_.press(!game.outputQueue().waiting() && game.menus().current().empty() ? key::kDown : key::kReturn);
    }
  }

  // Down to the Dawn Path and Up back home until the grass gives a wild Zevuduz; the opening as spoken.
  std::string walkIntoWildBattle() {
    GameParts& game = fixture_.frame().parts();
    for (int step = 0; step < 600 && !game.battleRunning(); ++step) {
      fixture_.press(step % 2 == 0 ? key::kDown : key::kUp);
      for (int guard = 0; guard < 20 && game.outputQueue().waiting() && !game.battleRunning(); ++guard)
        fixture_.press(key::kReturn);
    }
    EXPECT_TRUE(game.battleRunning()) << "no wild Zevuduz in 600 steps";
    EXPECT_TRUE(game.battle.trainerId.empty());
    return fixture_.frame().lastSpokenText() + "\n";
  }

  // After the battle's last word the next Enter says where the player stands, as an arrival does.
  void expectPlaceHeardLast() {
    WindowFace& frame = fixture_.frame();
    GameParts& game = frame.parts();
    EXPECT_FALSE(game.outputQueue().waiting());
    const std::string place = localizedRoomName(game.localization, game.state.map) + ".";
    EXPECT_NE(frame.lastSpokenText().find(place), std::string::npos) << frame.lastSpokenText();
  }

  // Down until the spoken row names the text, then Enter.
  void pressDownToAndEnter(const std::string& text) {
    for (int guard = 0; guard < 30 && fixture_.frame().lastSpokenText().find(text) == std::string::npos; ++guard)
      fixture_.press(key::kDown);
    ASSERT_NE(fixture_.frame().lastSpokenText().find(text), std::string::npos) << fixture_.frame().lastSpokenText();
    fixture_.press(key::kReturn);
  }

  // The transcript from the opening on. A long walk can make the transcript drop its oldest lines: the opening
  // is found from the end.
  std::string heardSince(const std::string& opening) {
    const std::string& transcript = fixture_.frame().transcript();
    const std::size_t openedAt = transcript.rfind(opening);
    EXPECT_NE(openedAt, std::string::npos) << opening;
    return openedAt == std::string::npos ? std::string() : transcript.substr(openedAt);
  }

  // Fights the rival's battle to its end: he is beaten, pays his prize, the texts come in order after the transcript
  // position `before`, and the place is said last.
  void beatTheRival(std::size_t before, const std::vector<const char*>& inOrder) {
    WindowFace& frame = fixture_.frame();
    GameParts& game = frame.parts();
    const std::int32_t money = game.state.money;
    fightToTheEnd();
    const std::string heard = frame.transcript().substr(before);
    ASSERT_FALSE(game.battleRunning()) << heard;
    EXPECT_TRUE(game.state.defeated.contains("rival_voduz_0"));
    EXPECT_EQ(game.state.money, money + 300);
    expectHeardInOrder(heard, inOrder);
    expectPlaceHeardLast();
  }

  // Each text found after the one before it.
  static void expectHeardInOrder(const std::string& heard, const std::vector<const char*>& texts) {
    std::size_t at = 0;
    for (const char* wanted : texts) {
      at = heard.find(wanted, at);
      ASSERT_NE(at, std::string::npos) << "not heard next: " << wanted << "\n" << heard;
    }
  }
};

TEST_P(BattleWindow, TheRivalIsFoughtByKeysAndEveryStepIsHeard) {
  ASSERT_NO_FATAL_FAILURE(startIn("lab"));
  WindowFace& frame = fixture_.frame();
  GameParts& game = frame.parts();
  const std::size_t before = frame.transcript().size();
  fixture_.press('O', 0, false, U'o');
  fixture_.press(key::kDown);
  fixture_.press(key::kReturn);
  // The challenge is heard before the battle opens.
  for (int guard = 0; guard < 20 && game.outputQueue().waiting() && !game.battleRunning(); ++guard)
    fixture_.press(key::kReturn);
  ASSERT_TRUE(game.battleRunning()) << frame.transcript().substr(before);
  EXPECT_EQ(game.battle.trainerId, "rival_voduz_0");
  beatTheRival(before, GetParam().rivalInOrder);
}

TEST_P(BattleWindow, AWildZevuduzOnTheDawnPathIsFoughtByKeys) {
  ASSERT_NO_FATAL_FAILURE(startIn("morgenau"));
  GameParts& game = fixture_.frame().parts();
  const std::string opening = walkIntoWildBattle();
  ASSERT_TRUE(game.battleRunning());
  const std::int32_t experience = game.state.party[0].experience;
  fightToTheEnd();
  const std::string heard = heardSince(opening);
  ASSERT_FALSE(game.battleRunning()) << heard;
  EXPECT_GT(game.state.party[0].experience, experience);
  expectHeardInOrder(heard, GetParam().wildInOrder);
  expectPlaceHeardLast();
}

// Stepping from the fork into the clearing meets Camper Ole; his second Zevuduz comes under his name, and once
// beaten he lets the team rest, as his words promise; then the clearing is named.
TEST_P(BattleWindow, CamperOleIsBeatenByKeysAndTheTeamRests) {
  ASSERT_NO_FATAL_FAILURE(startIn("fork"));
  WindowFace& frame = fixture_.frame();
  GameParts& game = frame.parts();
  Zevuduz& partner = game.state.party[0];
  const std::int32_t full = partner.hp;
  partner.hp = full / 2;
  const std::size_t before = frame.transcript().size();
  fixture_.press(key::kLeft);
  for (int guard = 0; guard < 20 && game.outputQueue().waiting() && !game.battleRunning(); ++guard)
    fixture_.press(key::kReturn);
  ASSERT_TRUE(game.battleRunning()) << frame.transcript().substr(before);
  ASSERT_EQ(game.battle.trainerId, "rest_camper_ole");
  fightToTheEnd();
  const std::string heard = frame.transcript().substr(before);
  ASSERT_FALSE(game.battleRunning()) << heard;
  EXPECT_TRUE(game.state.defeated.contains("rest_camper_ole"));
  expectHeardInOrder(heard, GetParam().oleInOrder);
  EXPECT_EQ(heard.find("rest_camper_ole"), std::string::npos) << heard;
  EXPECT_EQ(game.state.party[0].hp, full);
  expectPlaceHeardLast();
}

// On its last HP the partner's row in the battle's Potion list names its real condition, not "healthy".
TEST_P(BattleWindow, ThePotionListInABattleSaysThePartnersRealCondition) {
  ASSERT_NO_FATAL_FAILURE(startIn("morgenau"));
  GameParts& game = fixture_.frame().parts();
  game.state.inventory["potion"] = 1;
  walkIntoWildBattle();
  ASSERT_TRUE(game.battleRunning());
  game.state.party[0].hp = 1;
  for (int guard = 0; guard < 20 && game.menus().current() != "battle"; ++guard) fixture_.press(key::kReturn);
  ASSERT_EQ(game.menus().current(), "battle");
  ASSERT_NO_FATAL_FAILURE(pressDownToAndEnter(game.localize("battle_menu.item", "Item")));
  const std::string potion = localizedItemName(game.localization, "potion");
  for (int guard = 0; guard < 3 && !game.menus().current().starts_with("itemtarget:"); ++guard)
    ASSERT_NO_FATAL_FAILURE(pressDownToAndEnter(potion));
  ASSERT_EQ(game.menus().current(), "itemtarget:potion");
  EXPECT_NE(fixture_.frame().lastSpokenText().find(GetParam().potionRow), std::string::npos)
      << fixture_.frame().lastSpokenText();
}

// The first duel, won by keys: Ziva's introduction, Enter on the first partner, the gift, then the duel with Voduz
// (his partner on its last HP, so the duel is won). Its end is told like any trainer battle's: Voduz's words and
// the prize, then Ziva's closing words, then the laboratory is named.
TEST_P(BattleWindow, TheFirstDuelWonIsToldAndPaidLikeAnyTrainerBattle) {
  ASSERT_NO_FATAL_FAILURE(startIn("lab"));
  WindowFace& frame = fixture_.frame();
  GameParts& game = frame.parts();
  State state = game.state;
  state.party.clear();
  game.restoreState(state);
  frame.refresh();
  fixture_.takeSpoken();
  const std::size_t before = frame.transcript().size();
  fixture_.press('O', 0, false, U'o');
  fixture_.press(key::kReturn);
  for (int guard = 0; guard < 20 && game.outputQueue().waiting(); ++guard) fixture_.press(key::kReturn);
  ASSERT_EQ(game.menus().rows().size(), 3U) << frame.transcript().substr(before);
  fixture_.press(key::kReturn);
  ASSERT_EQ(game.state.party.size(), 1U);
  for (int guard = 0; guard < 20 && game.outputQueue().waiting() && !game.battleRunning(); ++guard)
    fixture_.press(key::kReturn);
  ASSERT_TRUE(game.battleRunning()) << frame.transcript().substr(before);
  ASSERT_EQ(game.battle.trainerId, "rival_voduz_0");
  game.battle.opponents.front().hp = 1;
  beatTheRival(before, GetParam().firstDuelWonInOrder);
}

// A partner with five moves reaches level 16 in a won wild battle and learns Bite through the replacement menu:
// Up to the second move, Enter, Down to "Replace", Enter.
TEST_P(BattleWindow, AFifthMoveIsLearnedThroughTheReplacementMenuAfterAWonBattle) {
  ASSERT_NO_FATAL_FAILURE(startIn("morgenau"));
  WindowFace& frame = fixture_.frame();
  GameParts& game = frame.parts();
  // A species of the roster that learns Bite at 16 and evolves only at 36, one point short of level 16.
  Zevuduz partner = createZevuduz(frame.database(), 8, 15, nullptr, 65535);
  partner.instanceId = game.state.party[0].instanceId;
  partner.experience = experienceForLevel(frame.database().species.at(8), 16) - 1;
  partner.moves.clear();
  for (const char* move : {"earthquake", "tackle", "growl", "watergun", "tailwhip"}) {
    partner.moves.push_back(ZevuduzMove{move, frame.database().moves.at(move).pp, 0, std::nullopt});
  }
  game.state.party = {partner};
  const std::string opening = walkIntoWildBattle();
  ASSERT_TRUE(game.battleRunning());
  const auto replacing = [&game] { return game.menus().current().starts_with("replace:"); };
  for (int guard = 0; guard < 400 && !replacing() && (game.battleRunning() || game.outputQueue().waiting()); ++guard) {
    fixture_.press(!game.outputQueue().waiting() && game.menus().current().empty() ? key::kDown : key::kReturn);
  }
  for (int guard = 0; guard < 50 && game.outputQueue().waiting(); ++guard) fixture_.press(key::kReturn);
  ASSERT_EQ(game.menus().current(), "replace:0") << heardSince(opening);
  ASSERT_EQ(game.menus().selection(), 5);
  for (int press = 0; press < 4; ++press) fixture_.press(key::kUp);
  fixture_.press(key::kReturn);
  ASSERT_EQ(game.menus().current(), "replace:0:1");
  fixture_.press(key::kDown);
  fixture_.press(key::kReturn);
  for (int guard = 0; guard < 400 && (game.battleRunning() || game.outputQueue().waiting()); ++guard) {
    fixture_.press(!game.outputQueue().waiting() && game.menus().current().empty() ? key::kDown : key::kReturn);
  }
  EXPECT_EQ(game.state.party[0].moves.at(1).id, "bite");
  EXPECT_TRUE(game.state.party[0].pendingMove.empty());
  const std::string name = localizedZevuduzName(game.localization, game.state.party[0], true);
  expectHeardInOrder(heardSince(opening),
                     {game.localize("learning.growth.offer", "{zevuduz} can learn {move}.",
                                    {{"zevuduz", name}, {"move", localizedMoveName(game.localization, "bite")}})
                          .c_str(),
                      game.localize("learning.replaced", "{zevuduz} forgets {old} and learns {move}.",
                                    {{"zevuduz", name},
                                     {"old", localizedMoveName(game.localization, "tackle")},
                                     {"move", localizedMoveName(game.localization, "bite")}})
                          .c_str()});
}

// A weak partner on its last HP whose only move does no damage: the battle is lost and the player wakes at home.
TEST_P(BattleWindow, ALostWildBattleEndsInTheWhiteout) {
  ASSERT_NO_FATAL_FAILURE(startIn("morgenau", 2, "growl"));
  GameParts& game = fixture_.frame().parts();
  game.state.party[0].hp = 1;
  game.state.money = 1000;
  const std::string opening = walkIntoWildBattle();
  ASSERT_TRUE(game.battleRunning());
  fightToTheEnd();
  const std::string heard = heardSince(opening);
  ASSERT_FALSE(game.battleRunning()) << heard;
  EXPECT_EQ(game.state.money, 500);
  EXPECT_EQ(game.state.map, "home");
  expectHeardInOrder(heard, GetParam().lostInOrder);
  expectPlaceHeardLast();
}

// The journey's first steps by keys on the shipped data, the way the built-in smoke run plays them: New game, the
// name confirmed with Space, a debug grant, Down to Dawnvale and Right into the laboratory, E, then Professor Ziva:
// her introduction waits (help over it and held keys leave it be), Space opens the choice, Space takes the first
// partner, the gift waits, and the duel with Voduz runs until it ends in the laboratory.
struct FirstStepsTexts {
  const char* language;
  const char* roomExits;
  const char* firstPartner;
  const char* fly;
  std::vector<const char*> inOrder;
  const char* wonWords;
  const char* lostWords;
  // A won duel is told like any trainer battle's end: Voduz's words and the prize, before Ziva speaks.
  std::vector<const char*> wonInOrder;
};

class FirstStepsWindow : public ShippedWindow<FirstStepsTexts> {
 protected:
  // Space while a text waits, at most a hundred presses.
  void confirmPending() {
    GameParts& game = fixture_.frame().parts();
    for (int guard = 0; guard < 100 && game.outputQueue().waiting(); ++guard) fixture_.press(key::kSpace);
  }
};

TEST_P(FirstStepsWindow, NewGameToTheFirstRivalDuel) {
  const FirstStepsTexts& texts = GetParam();
  WindowFace& frame = fixture_.open(true);
  GameParts& game = frame.parts();
  ASSERT_TRUE(game.screen().atStartScreen);
  // The title screen refuses the world's shortcuts.
  for (const int letter : {'K', 'T', 'I'}) fixture_.press(letter, 0, false, static_cast<char32_t>(letter + 32));
  fixture_.press(key::kEscape);
  ASSERT_TRUE(game.screen().atStartScreen);
  EXPECT_EQ(game.state.map, "home");

  // Escape kept the focus where the letters left it: on to the second row, "New game".
  for (int guard = 0; guard < 20 && game.menus().selection() != 1; ++guard) fixture_.press(key::kDown);
  ASSERT_EQ(game.menus().selection(), 1);
  fixture_.press(key::kSpace);
  ASSERT_TRUE(test::answerWithThisDevice(fixture_, key::kSpace));
  fixture_.press(key::kSpace);
  ASSERT_FALSE(game.screen().atStartScreen);
  ASSERT_TRUE(game.feature<NameEntries>().entersPlayerName());
  EXPECT_FALSE(game.isSafePoint());
  const std::string draft = game.feature<NameEntries>().nameDraft();
  fixture_.press(key::kSpace);
  EXPECT_EQ(game.state.playerName, draft);
  EXPECT_TRUE(game.isSafePoint());
  // The debug and backup functions live in the game's own menus, not twice in the menu bar.
  ASSERT_NE(frame.window().GetMenuBar(), nullptr);
  EXPECT_EQ(frame.window().GetMenuBar()->FindItem(1030), nullptr);
  EXPECT_EQ(frame.window().GetMenuBar()->FindItem(1031), nullptr);

  frame.fire(Action::DebugMenu, WindowFace::InputSource::Keyboard);
  fixture_.press(key::kDown);
  fixture_.press('E', 0, false, U'e');
  EXPECT_NE(frame.lastSpokenText().find(texts.fly), std::string::npos) << frame.lastSpokenText();
  fixture_.press(key::kSpace);
  EXPECT_EQ(game.state.inventory.at("pt_hm02"), 1);
  for (int press = 0; press < 3; ++press) fixture_.press(key::kEscape);

  const std::size_t before = frame.transcript().size();
  fixture_.press(key::kDown);
  ASSERT_EQ(game.state.map, "morgenau");
  fixture_.press(key::kRight);
  ASSERT_EQ(game.state.map, "lab");
  fixture_.press('E', 0, false, U'e');
  EXPECT_TRUE(game.menus().current().empty());
  EXPECT_NE(game.outputQueue().lastText().find(texts.roomExits), std::string::npos) << game.outputQueue().lastText();

  fixture_.press('O', 0, false, U'o');
  fixture_.press(key::kReturn);
  ASSERT_TRUE(game.outputQueue().waiting());
  EXPECT_TRUE(game.state.party.empty());
  const std::string introduction = game.outputQueue().lastText();
  EXPECT_EQ(introduction.find("Enter"), std::string::npos) << introduction;

  // Help over the waiting text is a table; Space in it keeps both; Escape gives the text back.
  frame.fire(Action::Help, WindowFace::InputSource::Keyboard);
  EXPECT_TRUE(game.table().tableViewOpen());
  EXPECT_EQ(game.menus().current(), "details");
  EXPECT_TRUE(game.outputQueue().waiting());
  fixture_.press(key::kSpace);
  EXPECT_TRUE(game.table().tableViewOpen());
  EXPECT_EQ(game.menus().current(), "details");
  EXPECT_TRUE(game.outputQueue().waiting());
  fixture_.press(key::kEscape);
  EXPECT_FALSE(game.table().tableViewOpen() && game.menus().current() == "details");
  EXPECT_EQ(game.outputQueue().lastText(), introduction);
  // Held keys never advance a text.
  fixture_.press(key::kReturn, 0, true);
  EXPECT_EQ(game.outputQueue().lastText(), introduction);
  fixture_.press(key::kSpace, 0, true);
  EXPECT_EQ(game.outputQueue().lastText(), introduction);

  fixture_.press(key::kSpace);
  EXPECT_FALSE(game.outputQueue().waiting());
  EXPECT_FALSE(game.menus().current().empty());
  EXPECT_TRUE(game.state.party.empty());
  EXPECT_GE(game.outputQueue().lastText().size(), 25U);
  EXPECT_EQ(game.outputQueue().lastText().rfind(texts.firstPartner, 0), 0U) << game.outputQueue().lastText();

  confirmPending();
  fixture_.press(key::kSpace);
  ASSERT_EQ(game.state.party.size(), 1U);
  EXPECT_TRUE(game.outputQueue().waiting());
  EXPECT_FALSE(game.battleRunning());

  confirmPending();
  ASSERT_TRUE(game.battleRunning());
  EXPECT_EQ(game.battle.trainerId, "rival_voduz_0");
  ASSERT_EQ(game.battle.opponents.size(), 1U);
  EXPECT_EQ(game.battle.opponents.front().level, 5);

  for (int press = 0; press < 300 && (game.battleRunning() || game.outputQueue().waiting()); ++press) {
    fixture_.press(key::kSpace);
  }
  ASSERT_FALSE(game.battleRunning());
  EXPECT_TRUE(game.state.flags.contains("intro_rival:done"));
  EXPECT_EQ(game.state.map, "lab");
  EXPECT_GE(game.state.party.front().hp, 1);
  const std::string heard = frame.transcript().substr(before);
  std::size_t at = 0;
  for (const char* wanted : texts.inOrder) {
    at = heard.find(wanted, at);
    ASSERT_NE(at, std::string::npos) << "not heard next: " << wanted << "\n" << heard;
  }
  // Ziva's closing words for the way the duel went.
  const bool won = game.state.defeated.contains("rival_voduz_0");
  EXPECT_NE(heard.find(won ? texts.wonWords : texts.lostWords, at), std::string::npos) << heard;
  if (won) {
    for (const char* wanted : texts.wonInOrder) {
      at = heard.find(wanted, at);
      ASSERT_NE(at, std::string::npos) << "not heard next: " << wanted << "\n" << heard;
    }
    EXPECT_NE(heard.find(texts.wonWords, at), std::string::npos) << heard;
  }
}

// The introduction, the first partner row, the gift, the duel's opening and Ziva's closing words.
INSTANTIATE_TEST_SUITE_P(
    Languages, FirstStepsWindow,
    ::testing::Values(FirstStepsTexts{"de",
                                      "Links: Morgenau",
                                      "Keimling, Pflanze und Gift",
                                      "Fliegen",
                                      {"Professorin Ziva: Willkommen in meinem Labor", "Keimling, Pflanze und Gift",
                                       "Professorin Ziva: Keimling ist jetzt dein Partner.", "Voduz: Warte!",
                                       "Voduz schickt Glutechse in den Kampf, Level 5!"},
                                      "Professorin Ziva: Was für ein erster Kampf!",
                                      "Professorin Ziva: Diesmal hatte Voduz die Nase vorn",
                                      {"Voduz: N\xC3\xA4"
                                       "chstes Mal gewinne ich.",
                                       "Du hast gewonnen! Du erh\xC3\xA4ltst 300 Riredorided."}},
                      FirstStepsTexts{"en",
                                      "Left: Dawnvale",
                                      "Seedlet, Grass and Poison",
                                      "Fly",
                                      {"Professor Ziva: Welcome to my laboratory", "Seedlet, Grass and Poison",
                                       "Professor Ziva: Seedlet is your partner now.", "Voduz: Wait!",
                                       "Voduz sends out Emberkit, level 5!"},
                                      "Professor Ziva: What a first battle!",
                                      "Professor Ziva: Voduz had the better of it",
                                      {"Voduz: Next time I will win.", "You won! You receive 300 Riredorided."}}),
    [](const ::testing::TestParamInfo<FirstStepsTexts>& info) { return std::string(info.param.language); });

// In each battle won: the opening, the opponent's move, the partner's move, the opponent's HP, its faint and the
// end; the rival also speaks before and after, and pays its prize. In the battle lost: the opponent's move, the
// partner's last HP, its faint and the way home.
INSTANTIATE_TEST_SUITE_P(
    Languages, BattleWindow,
    ::testing::Values(
        BattleWindowTexts{
            "en",
            "New game",
            {"Voduz: Ziva let me pick first.", "Voduz sends out Emberkit, level 5!", "Go, Seedlet!",
             "The opposing Emberkit used ", "Your Seedlet used Revenge!", "The opposing Emberkit: Lost ",
             "The opposing Emberkit fainted!", "Voduz: Next time I will win.", "You won! You receive 300 Riredorided."},
            {"A wild ", " appeared!", "Go, Seedlet!", "The wild ", " used ", "Your Seedlet used Revenge!", "The wild ",
             ": Lost ", " fainted!", "The battle is over."},
            {"A wild ", " appeared!", "Go, Seedlet!", "The wild ", " used ", "Your Seedlet: Lost 1 HP. HP: 0 out of ",
             "Your Seedlet fainted!", "You lost the battle. You are taken to the last rest stop: Your Home."},
            {"Camper Ole sends out ", " next!", "Camper Ole: Go ahead and rest.",
             "You won! You receive 120 Riredorided.", "You rest a while. Your team is healed. HP and PP are restored."},
            "Seedlet, HP 1 of 153, no status problem",
            {"Voduz: Next time I will win.", "You won! You receive 300 Riredorided.",
             "Professor Ziva: What a first battle!"}},
        BattleWindowTexts{
            "de",
            "Neues Spiel",
            {"Voduz: Ziva hat mich zuerst w\xC3\xA4hlen lassen.", "Voduz schickt Glutechse in den Kampf, Level 5!",
             "Los, Keimling!", "Die gegnerische Glutechse setzt ", "Dein Keimling setzt Revanche ein.",
             "Die gegnerische Glutechse: ", " Prozentpunkte verloren.", "Die gegnerische Glutechse ist kampfunfähig!",
             "Voduz: N\xC3\xA4"
             "chstes Mal gewinne ich.",
             "Du hast gewonnen! Du erh\xC3\xA4ltst 300 Riredorided."},
            {" erscheint, Level ", "Los, Keimling!", " wilde ", " setzt ", "Dein Keimling setzt Revanche ein.",
             " wilde ", ": ", " Prozentpunkte verloren.", " ist kampfunfähig!", "Der Kampf ist vorbei."},
            {" erscheint, Level ", "Los, Keimling!", " wilde ", " setzt ", "Dein Keimling: 1 KP verloren. KP: 0 von ",
             "Dein Keimling ist kampfunfähig!",
             "Du hast den Kampf verloren. Du wirst zum letzten Rastpunkt gebracht: Dein Zuhause."},
            {"Camper Ole schickt als N\xC3\xA4"
             "chstes ",
             " in den Kampf!", "Camper Ole: Raste ruhig.", "Du hast gewonnen! Du erh\xC3\xA4ltst 120 Riredorided.",
             "Du rastest eine Weile. Dein Team ist geheilt. KP und AP sind wiederhergestellt."},
            "Keimling, KP 1 von 153, kein Statusproblem",
            {"Voduz: N\xC3\xA4"
             "chstes Mal gewinne ich.",
             "Du hast gewonnen! Du erh\xC3\xA4ltst 300 Riredorided.",
             "Professorin Ziva: Was f\xC3\xBCr ein erster Kampf!"}}),
    [](const ::testing::TestParamInfo<BattleWindowTexts>& info) { return std::string(info.param.language); });

}  // namespace
}  // namespace yorl
