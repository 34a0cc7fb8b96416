// Scenario: the window over the shipped data folder, as a player starts the game.
// Actions: start in English and in German, Down and Enter on "New game", Escape, close; Echo Lake crossed by arrow
// keys and Enter in German; a caretaker's gift taken in by keys; an old machine handed to the move reminder by keys;
// one question of Quizmaster Jonas answered by keys in German; Hiker Jasper's number saved through his menu in German;
// one cry of Acoustician Benedikt's quiz named by keys in German.
// End state: the start menu spoken in the player's language, the new game in the home room, the window closed
// without a question, the gift in the party, the machine's money in the purse, a success on the learning card,
// Jasper's number in the phone, one right answer of the cry quiz; the Zariviv opened from the main menu by keys in
// German, back on its first row.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <wx/app.h>

#include "content/database.h"
#include "content/zevuduz_creation.h"
#include "core/localization.h"
#include "game/base/feature_groups.h"
#include "game/base/menu_stack.h"
#include "game/base/neighbour_rules.h"
#include "game/base/output_queue.h"
#include "game/base/state.h"
#include "game/game_parts.h"
#include "game/heard.h"
#include "game/learning/learning_feature.h"
#include "game/phone/phone_feature.h"
#include "game/tables/controls_table.h"
#include "game/town/cry_quiz_feature.h"
#include "window_test_support.h"

namespace yorl {
namespace {

class ShippedDataWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::haveDisplay()) GTEST_SKIP() << "no display";
    ASSERT_TRUE(test::toolkitReady());
    fixture_.shippedData = true;
  }

  // Down and Enter on "New game", this device for where it lives, Enter on the first slot and Enter on the proposed
  // name: the journey at home.
  GameParts& beginJourney(WindowFace& frame) {
    fixture_.press(key::kDown);
    fixture_.press(key::kReturn);
    EXPECT_TRUE(test::answerWithThisDevice(fixture_));
    fixture_.press(key::kReturn);
    fixture_.press(key::kReturn);
    GameParts& game = frame.parts();
    EXPECT_EQ(game.state.map, "home");
    return game;
  }

  test::WindowFixture fixture_;
};

TEST_F(ShippedDataWindow, StartsAndPlaysIntoANewGame) {
  WindowFace& frame = fixture_.open();
  EXPECT_EQ(fixture_.takeSpoken(),
            std::vector<std::string>{"Orvane \xE2\x80\x93 Brindlewake. Start menu. Load game. 1 of 11"});
  EXPECT_FALSE(frame.database().maps.empty()) << "the whole content loaded";
  fixture_.press(key::kDown);
  fixture_.press(key::kReturn);
  ASSERT_TRUE(test::answerWithThisDevice(fixture_));
  EXPECT_EQ(fixture_.takeSpoken(), (std::vector<std::string>{"New game. 2 of 11", test::kNewGameWhereQuestion,
                                                             "New game. Save slot 1, empty. 1 of 5"}));
  fixture_.press(key::kReturn);
  // The start package welcomes the player before the name entry and sends them off once the name is confirmed.
  EXPECT_EQ(
      fixture_.takeSpoken(),
      std::vector<std::string>{
          "Welcome to Brindlewake! Before your journey begins, tell me who you are. Begin journey as Yorl. 1 of 6"});
  fixture_.press(key::kReturn);
  const std::vector<std::string> spoken = fixture_.takeSpoken();
  ASSERT_EQ(spoken.size(), 1u);
  EXPECT_EQ(spoken[0],
            "Yorl, your journey begins at home. Professor Ziva is waiting for you in her laboratory in Dawnvale. Your "
            "Home. " +
                frame.parts().feature<WorldOperations>().roomDescription("home", false) +
                frame.parts().feature<WorldOperations>().presenceText());
  EXPECT_FALSE(spoken[0].empty());
  EXPECT_EQ(frame.parts().state.map, "home");
  fixture_.press(key::kEscape);
  EXPECT_FALSE(frame.parts().screen().atStartScreen);
  bool asked = false;
  frame.questionBox_ = [&](const std::string&, const std::string&, const std::string&, const std::string&) {
    asked = true;
    return false;
  };
  EXPECT_TRUE(frame.window().Close(false));
  EXPECT_FALSE(asked);
}

TEST_F(ShippedDataWindow, SpeaksGermanToAGermanPlayer) {
  fixture_.preferredLanguages = {"de-DE", "en"};
  fixture_.open();
  EXPECT_EQ(fixture_.takeSpoken(),
            std::vector<std::string>{"Orvane \xE2\x80\x93 Brindlewake. Startmen\xC3\xBC. Spiel laden. 1 von 11"});
  fixture_.press(key::kDown);
  EXPECT_EQ(fixture_.takeSpoken(), std::vector<std::string>{"Neues Spiel. 2 von 11"});
}

// The language chosen in the menu bar takes over at once: the change and the open start menu are spoken in it.
TEST_F(ShippedDataWindow, ALanguageChosenInTheMenuBarSpeaksTheOpenMenuInIt) {
  WindowFace& frame = fixture_.open();
  fixture_.takeSpoken();
  fixture_.press(key::kDown);
  EXPECT_EQ(fixture_.takeSpoken(), std::vector<std::string>{"New game. 2 of 11"});
  wxCommandEvent german(wxEVT_MENU, 1072);
  frame.window().ProcessWindowEvent(german);
  EXPECT_EQ(fixture_.takeSpoken(), std::vector<std::string>{"Sprache: Deutsch. Neues Spiel. 2 von 11"});
  fixture_.press(key::kDown);
  EXPECT_EQ(fixture_.takeSpoken(), std::vector<std::string>{"Mehrspieler. 3 von 11"});
}

// The keys of one cell of the controls card ("R / N", "Alt+Up / Alt+Down", "F9"), as presses; descriptions that
// name no key ("First letter", "Arrow keys, Enter / Space") give their keys where they are plain.
std::vector<std::pair<int, int>> cardPresses(const std::string& cell) {
  std::vector<std::pair<int, int>> presses;
  std::string token;
  const auto flush = [&] {
    std::size_t start = token.find_first_not_of(' ');
    std::size_t end = token.find_last_not_of(' ');
    std::string name = start == std::string::npos ? "" : token.substr(start, end - start + 1);
    token.clear();
    int modifiers = 0;
    for (const auto& [prefix, flag] : {std::pair<std::string, int>{"Ctrl+", kModifierCtrl}, {"Alt+", kModifierAlt}}) {
      if (name.starts_with(prefix)) {
        modifiers |= flag;
        name.erase(0, prefix.size());
      }
    }
    if (name.starts_with("Escape")) name = "Escape";
    static const std::map<std::string, int> kNamed = {
        {"Arrow keys", key::kDown}, {"Enter", key::kReturn}, {"Space", key::kSpace}, {"Escape", key::kEscape},
        {"Up", key::kUp},           {"Down", key::kDown},    {"Left", key::kLeft},   {"Right", key::kRight},
        {"Home", key::kHome},       {"End", key::kEnd}};
    if (const auto named = kNamed.find(name); named != kNamed.end()) {
      presses.emplace_back(named->second, modifiers);
    } else if (name.size() == 2 && name[0] == 'F' && name[1] >= '1' && name[1] <= '9') {
      presses.emplace_back(key::f(name[1] - '0'), modifiers);
    } else if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') {
      presses.emplace_back(name[0], modifiers);
    }
  };
  for (const char c : cell) {
    if (c == '/' || c == ';' || c == ',') {
      flush();
    } else {
      token += c;
    }
  }
  flush();
  return presses;
}

// Every key the controls card lists works in the world of a new game with a partner: none is answered with "not
// available", and the card lists no control of a part this build does not have.
TEST_F(ShippedDataWindow, EveryKeyOfTheControlsCardWorks) {
  WindowFace& frame = fixture_.open();
  frame.textEntryDialog_ = [](const std::string&, const std::string&, const std::string&, int) {
    return std::optional<std::string>();
  };
  frame.questionBox_ = [](const std::string&, const std::string&, const std::string&, const std::string&) {
    return false;
  };
  GameParts& game = beginJourney(frame);
  State partnered = game.state;
  partnered.party.push_back(createZevuduz(frame.database(), 1, 5, nullptr, 65535));
  partnered.party.back().instanceId = game.featureContext().core.reserveZevuduzInstanceId();
  game.restoreState(partnered);
  fixture_.takeSpoken();
  const TableData card = controlsHelpTable(game.localization, ControlsTableContext::Game);
  for (const char* hidden : {"Chat in the current room", "Send feedback", "Meet other players"}) {
    EXPECT_EQ(std::find(card.rowHeaders.begin(), card.rowHeaders.end(), hidden), card.rowHeaders.end()) << hidden;
  }
  for (std::size_t row = 0; row < card.rows.size(); ++row) {
    for (const auto& [code, modifiers] : cardPresses(card.rows[row][0])) {
      SCOPED_TRACE(card.rowHeaders[row] + ": " + card.rows[row][0]);
      // The cry keys act on a Dizirud entry, as the card's note says: the party lists one.
      if (card.rowHeaders[row] == "Hear the selected Dizirud") fixture_.press('T', 0, false, U't');
      fixture_.press(code, modifiers, false, code < 128 ? static_cast<char32_t>(code + ('a' - 'A')) : 0);
      for (const std::string& heard : fixture_.takeSpoken()) {
        EXPECT_EQ(heard.find("not available"), std::string::npos) << heard;
      }
      // Back to the world for the next key.
      for (int escape = 0; escape < 4 && (!game.menus().current().empty() || game.table().tableViewOpen()); ++escape) {
        fixture_.press(key::kEscape);
      }
      fixture_.takeSpoken();
    }
  }
}

// Echo Lake crossed by arrow keys and Enter in German: set off with a helper, through the whirlpool and back, onto
// the islet, off again and ashore at the promenade.
TEST_F(ShippedDataWindow, EchoLakeIsCrossedByArrowKeysAndEnterInGerman) {
  fixture_.preferredLanguages = {"de-DE", "en"};
  WindowFace& frame = fixture_.open();
  GameParts& game = beginJourney(frame);
  // A strong partner without Surf, the Surf and Whirlpool machines, the Travel Radio and the Echo Badge's win.
  State ready = game.state;
  ready.party.push_back(createZevuduz(frame.database(), 7, 100, nullptr, 65535));
  ready.party.back().instanceId = game.featureContext().core.reserveZevuduzInstanceId();
  ready.party.back().moves = {{"tackle", 35, 0, {}}};
  ready.inventory["pt_hm03"] = 1;
  ready.inventory["hm06"] = 1;
  ready.inventory["travel_radio"] = 1;
  ready.defeated.insert("leader_zaza");
  ready.repel = 200;
  ready.map = "klang_shore";
  game.restoreState(ready);
  fixture_.takeSpoken();

  // A key, then Enter on every text that waits; what was spoken.
  const auto press = [this, &game](int code) {
    fixture_.press(code);
    for (int guard = 0; game.outputQueue().waiting() && guard < 20; ++guard) fixture_.press(key::kReturn);
    return fixture_.takeSpoken();
  };
  const auto spokeRow = [](const std::vector<std::string>& spoken, const std::string& row) {
    return std::any_of(spoken.begin(), spoken.end(),
                       [&row](const std::string& text) { return text.find(row) != std::string::npos; });
  };
  EXPECT_TRUE(spokeRow(press(key::kDown), "Einen Surfer-Helfer rufen und aufbrechen"));
  EXPECT_EQ(game.menus().current(), "waterconfirm");
  (void)press(key::kReturn);
  EXPECT_EQ(game.state.map, "klang_lake");
  EXPECT_TRUE(spokeRow(press(key::kRight), "Die Strudelrinne mit Strudel überqueren"));
  (void)press(key::kReturn);
  EXPECT_EQ(game.state.map, "klang_lake_east");
  (void)press(key::kLeft);
  EXPECT_EQ(game.state.map, "klang_lake");
  EXPECT_TRUE(game.menus().current().empty());
  (void)press(key::kDown);
  EXPECT_EQ(game.state.map, "klang_islet");
  EXPECT_TRUE(spokeRow(press(key::kUp), "Mit deinem Surfer-Helfer weiter"));
  (void)press(key::kReturn);
  EXPECT_EQ(game.state.map, "klang_lake");
  (void)press(key::kUp);
  EXPECT_EQ(game.state.map, "klang_shore");
  EXPECT_TRUE(game.state.flags.contains("watertrip:v1:shore:klang_shore"));
}

// A German player takes in Caretaker Agathe's Seedlet by keys: the room list, the caretaker, her menu and its
// confirmation, each spoken in German.
TEST_F(ShippedDataWindow, AGermanPlayerTakesInTheCaretakersSeedlingByKeys) {
  fixture_.preferredLanguages = {"de-DE", "en"};
  WindowFace& frame = fixture_.open();
  GameParts& game = beginJourney(frame);
  game.state.party = {createZevuduz(*game.database, 7, 20, nullptr, kContentTrainerId)};
  game.setCurrentRoom("klang_garden");
  fixture_.takeSpoken();

  fixture_.press('O', 0, false, U'o');
  EXPECT_EQ(fixture_.takeSpoken(), std::vector<std::string>{"Betreuerin Agathe. 1 von 2"});
  fixture_.press(key::kReturn);
  EXPECT_EQ(
      fixture_.takeSpoken(),
      std::vector<std::string>{
          "Betreuerin Agathe: Dieser kleine Keimling wurde nach einem Sturm allein in einem Blumenbeet gefunden."});
  fixture_.press(key::kReturn);
  EXPECT_EQ(fixture_.takeSpoken(),
            std::vector<std::string>{
                "Betreuerin Agathe: Er ist jetzt gesund und sehnt sich danach, die Welt hinter dem Garten zu sehen."});
  fixture_.press(key::kReturn);
  EXPECT_EQ(fixture_.takeSpoken(), std::vector<std::string>{"Gespräch wiederholen. 1 von 3"});
  fixture_.press(key::kDown);
  fixture_.press(key::kDown);
  EXPECT_EQ(fixture_.takeSpoken(), (std::vector<std::string>{"Pflegetipps. 2 von 3", "Dizirud aufnehmen. 3 von 3"}));
  fixture_.press(key::kReturn);
  EXPECT_EQ(fixture_.takeSpoken(), std::vector<std::string>{"Bist du sicher? Dizirud aufnehmen. Noch nicht. 1 von 2"});
  fixture_.press(key::kDown);
  EXPECT_EQ(fixture_.takeSpoken(), std::vector<std::string>{"Ja, Dizirud aufnehmen. 2 von 2"});
  fixture_.press(key::kReturn);
  EXPECT_EQ(fixture_.takeSpoken(), std::vector<std::string>{"Passt gut aufeinander auf. Er vertraut dir schon."});
  fixture_.press(key::kReturn);
  const std::vector<std::string> joined = fixture_.takeSpoken();
  ASSERT_EQ(game.state.party.size(), 2u);
  EXPECT_EQ(game.state.party.back().species, 1);
  // The Seedling's personality is drawn as it joins, so one in a few thousand is a shiny one, and said so.
  EXPECT_EQ(joined, std::vector<std::string>{isShiny(game.state.party.back())
                                                 ? "Keimling (schillernd) ist deinem Team beigetreten."
                                                 : "Keimling ist deinem Team beigetreten."});
  EXPECT_TRUE(game.state.flags.contains("gift:ent_caretaker_1"));
}

// Whether one of the spoken texts begins with the prefix.
bool spokeStarting(const std::vector<std::string>& spoken, const std::string& prefix) {
  return std::any_of(spoken.begin(), spoken.end(),
                     [&prefix](const std::string& text) { return text.starts_with(prefix); });
}

TEST_F(ShippedDataWindow, AGermanPlayerHandsAnOldMachineToGretaByKeys) {
  fixture_.preferredLanguages = {"de-DE", "en"};
  WindowFace& frame = fixture_.open();
  GameParts& game = beginJourney(frame);
  game.state.party = {createZevuduz(*game.database, 7, 20, nullptr, kContentTrainerId)};
  game.state.inventory["tm04"] = 1;
  const std::int32_t money = game.state.money;
  game.setCurrentRoom("klang_center_upper");
  fixture_.takeSpoken();

  fixture_.press('O', 0, false, U'o');
  for (int guard = 0; guard < 10 && !game.menus()
                                         .rows()
                                         .at(static_cast<std::size_t>(game.menus().selection()))
                                         .starts_with("Attackenerinnerin Greta");
       ++guard) {
    fixture_.press(key::kDown);
  }
  fixture_.takeSpoken();
  fixture_.press(key::kReturn);
  EXPECT_TRUE(spokeStarting(fixture_.takeSpoken(), "Attackenerinnerin Greta: Manche Attacken sind vergessen"));
  fixture_.press(key::kReturn);
  EXPECT_EQ(game.menus().current(), "move_service:remind:root:-1::");
  EXPECT_TRUE(spokeStarting(fixture_.takeSpoken(), "An eine Attacke erinnern"));
  fixture_.press(key::kDown);
  fixture_.press(key::kDown);
  fixture_.press(key::kReturn);
  EXPECT_EQ(game.menus().current(), "move_service:remind:exchange:-1::");
  fixture_.press(key::kReturn);
  EXPECT_TRUE(spokeStarting(fixture_.takeSpoken(), "Ein Exemplar abgeben"));
  fixture_.press(key::kReturn);
  // The confirmation asks its question before its first row.
  const std::vector<std::string> asked = fixture_.takeSpoken();
  EXPECT_TRUE(spokeStarting(asked, "Bist du sicher? 1 ")) << ::testing::PrintToString(asked);
  EXPECT_TRUE(asked.back().ends_with(". Abbrechen. 1 von 2")) << asked.back();
  fixture_.press(key::kDown);
  fixture_.press(key::kReturn);
  EXPECT_TRUE(spokeStarting(fixture_.takeSpoken(), "Umtausch abgeschlossen: 1 "));
  EXPECT_EQ(game.state.money, money + 2000);
  EXPECT_FALSE(game.state.inventory.contains("tm04"));
}

// A German player answers one question of Quizmaster Jonas by keys: the room list, the greeting, the topics, the
// question, the answers and the result, each spoken in German.
TEST_F(ShippedDataWindow, AGermanPlayerAnswersAQuizQuestionByKeys) {
  fixture_.preferredLanguages = {"de-DE", "en"};
  WindowFace& frame = fixture_.open();
  GameParts& game = beginJourney(frame);
  game.setCurrentRoom("klang_south");
  fixture_.takeSpoken();

  fixture_.press('O', 0, false, U'o');
  for (int guard = 0;
       guard < 10 &&
       !game.menus().rows().at(static_cast<std::size_t>(game.menus().selection())).starts_with("Quizmeister Jonas");
       ++guard) {
    fixture_.press(key::kDown);
  }
  fixture_.takeSpoken();
  fixture_.press(key::kReturn);
  EXPECT_TRUE(spokeStarting(fixture_.takeSpoken(), "Quizmeister Jonas: Vier Antworten, eine ist richtig!"));
  for (int guard = 0; guard < 5 && game.menus().current() != "quiztopics"; ++guard) fixture_.press(key::kReturn);
  ASSERT_EQ(game.menus().current(), "quiztopics");
  fixture_.takeSpoken();
  fixture_.press(key::kDown);
  EXPECT_EQ(fixture_.takeSpoken(), std::vector<std::string>{"Typen. 2 von 7"});
  fixture_.press(key::kReturn);
  for (int guard = 0; guard < 5 && !game.menus().current().starts_with("quizanswer:"); ++guard) {
    fixture_.press(key::kReturn);
  }
  ASSERT_TRUE(game.menus().current().starts_with("quizanswer:"));
  const LearningFeature& learning = test::concreteFeature<LearningFeature>(game);
  const QuizQuestion& question = game.database->quiz.at(quizAnswerIndex(*game.database, game.menus().current()));
  EXPECT_EQ(question.category, "types");
  const std::vector<std::string> asked = fixture_.takeSpoken();
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked.front(), question.prompt.render(game.localization));
  EXPECT_EQ(game.localization.language(), "de");
  int right = 0;
  while (learning.quizAnswerOrder[static_cast<std::size_t>(right)] != question.correctAnswer) ++right;
  for (int row = 0; row < right; ++row) fixture_.press(key::kDown);
  fixture_.takeSpoken();
  fixture_.press(key::kReturn);
  EXPECT_TRUE(spokeStarting(fixture_.takeSpoken(), "Richtig! Ein neuer Erfolg auf deiner Lernkarte."));
  for (int guard = 0; guard < 5 && game.menus().current() != "quiznext"; ++guard) fixture_.press(key::kReturn);
  EXPECT_EQ(game.menus().current(), "quiznext");
  EXPECT_EQ(game.menus().rows().front(), "Noch eine Frage");
  EXPECT_EQ(quizScore(game.toolbox()), 1);
}

// A German player meets Hiker Jasper and saves his number through his menu.
TEST_F(ShippedDataWindow, AGermanPlayerSavesHikerJaspersNumberByKeys) {
  fixture_.preferredLanguages = {"de-DE", "en"};
  WindowFace& frame = fixture_.open();
  GameParts& game = beginJourney(frame);
  game.state.party = {createZevuduz(*game.database, 7, 20, nullptr, kContentTrainerId)};
  // A running invitation keeps him in the grotto whatever today's weekday.
  game.state.flags.insert("phone_pending:hiker_jasper");
  setPhoneValue(game.state, "expires:hiker_jasper", game.clock().unixTime() + 3600);
  game.setCurrentRoom("echo_grotto");
  fixture_.takeSpoken();

  fixture_.press('O', 0, false, U'o');
  for (int guard = 0;
       guard < 10 &&
       !game.menus().rows().at(static_cast<std::size_t>(game.menus().selection())).starts_with("Wanderer Jasper");
       ++guard) {
    fixture_.press(key::kDown);
  }
  fixture_.takeSpoken();
  fixture_.press(key::kReturn);
  const std::vector<std::string> met = fixture_.takeSpoken();
  EXPECT_TRUE(spokeStarting(met, "Wanderer Jasper: Ich sammle Echos und Steine.")) << met.front();
  EXPECT_TRUE(met.front().ends_with("Meine Einladung zum Rückkampf gilt noch 60 Minuten; so lange bleibe ich hier."))
      << met.front();
  fixture_.press(key::kReturn);
  EXPECT_EQ(game.menus().current(), "contact:hiker_jasper");
  EXPECT_TRUE(spokeStarting(fixture_.takeSpoken(), "Kämpfen. 1 von 3"));
  fixture_.press(key::kDown);
  fixture_.press(key::kDown);
  EXPECT_EQ(fixture_.takeSpoken(), (std::vector<std::string>{"Nach Alltag, Team und Zeitplan fragen. 2 von 3",
                                                             "Telefonnummer annehmen. 3 von 3"}));
  fixture_.press(key::kReturn);
  EXPECT_TRUE(spokeStarting(fixture_.takeSpoken(), "Wanderer Jasper: Nummer gespeichert!"));
  EXPECT_TRUE(game.state.flags.contains("phone_number:hiker_jasper"));
}

// A German player opens the Zariviv from the main menu by keys, hears a caught species listed and goes back.
TEST_F(ShippedDataWindow, AGermanPlayerBrowsesTheZarivivFromTheMainMenuByKeys) {
  fixture_.preferredLanguages = {"de-DE", "en"};
  WindowFace& frame = fixture_.open();
  GameParts& game = beginJourney(frame);
  game.state.caught.insert(1);
  fixture_.takeSpoken();

  fixture_.press('M', 0, false, U'm');
  ASSERT_EQ(game.menus().current(), "main");
  for (int guard = 0;
       guard < 30 && game.menus().menuEntryIds().at(static_cast<std::size_t>(game.menus().selection())) != "zareruz";
       ++guard) {
    fixture_.press(key::kDown);
  }
  fixture_.takeSpoken();
  fixture_.press(key::kReturn);
  ASSERT_EQ(game.menus().current(), "zareruz");
  fixture_.takeSpoken();
  fixture_.press(key::kReturn);
  ASSERT_EQ(game.menus().current(), "dexlist");
  EXPECT_TRUE(spokeStarting(fixture_.takeSpoken(), "Nummer 1, Keimling, gefangen oder erhalten"));
  fixture_.press(key::kEscape);
  EXPECT_EQ(game.menus().current(), "zareruz");
  EXPECT_EQ(game.menus().selection(), 0);
}

// A German player starts Acoustician Benedikt's cry quiz by keys and names the first cry.
TEST_F(ShippedDataWindow, AGermanPlayerNamesACryOfTheCryQuizByKeys) {
  fixture_.preferredLanguages = {"de-DE", "en"};
  WindowFace& frame = fixture_.open();
  GameParts& game = beginJourney(frame);
  game.state.party = {createZevuduz(*game.database, 1, 10, nullptr, kContentTrainerId),
                      createZevuduz(*game.database, 4, 10, nullptr, kContentTrainerId)};
  game.setCurrentRoom("public_morgenau_5");
  fixture_.takeSpoken();

  fixture_.press('O', 0, false, U'o');
  for (int guard = 0;
       guard < 10 &&
       !game.menus().rows().at(static_cast<std::size_t>(game.menus().selection())).starts_with("Akustiker Benedikt");
       ++guard) {
    fixture_.press(key::kDown);
  }
  fixture_.takeSpoken();
  fixture_.press(key::kReturn);
  for (int guard = 0; guard < 5 && game.menus().current() != "cryquiz"; ++guard) fixture_.press(key::kReturn);
  ASSERT_EQ(game.menus().current(), "cryquiz");
  EXPECT_EQ(game.menus().rows().front(), "Drei Rufe zuordnen");
  fixture_.takeSpoken();
  fixture_.press(key::kReturn);
  for (int guard = 0; guard < 5 && game.menus().current() != "cryquiz_question"; ++guard) fixture_.press(key::kReturn);
  ASSERT_EQ(game.menus().current(), "cryquiz_question");
  EXPECT_EQ(game.menus().rows().size(), 6U);
  const std::int32_t asked = test::concreteFeature<CryQuizFeature>(game).currentIndex();
  ASSERT_GE(asked, 0);
  fixture_.takeSpoken();
  for (int row = 0; row < 3 + asked; ++row) fixture_.press(key::kDown);
  fixture_.takeSpoken();
  fixture_.press(key::kReturn);
  EXPECT_TRUE(spokeStarting(fixture_.takeSpoken(), "Richtig. Du hast "));
  for (int guard = 0; guard < 5 && game.menus().current() != "cryquiz_result"; ++guard) fixture_.press(key::kReturn);
  EXPECT_EQ(game.menus().current(), "cryquiz_result");
  EXPECT_EQ(game.menus().rows().front(), "Nächsten Ruf hören");
  EXPECT_EQ(test::concreteFeature<CryQuizFeature>(game).correct(), 1);
}

}  // namespace
}  // namespace yorl
