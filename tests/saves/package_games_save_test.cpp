// The two package games of the shipped data played to their end through the game's actions, in English and German,
// with a save and a load in the middle: herding Jorunn's Reedwing through Shepherd's Wood (each stop counts only
// after a real step into its room from the required side, the end pays one Berry) and Arnulf's noughts and crosses
// in the Willowgrove market (reading the board changes nothing, a marked square costs no turn, the board survives
// the save and is resumed by talking to him again).
// Actions: arrows, O, Enter/Space, E, F1 and Escape as keys; the save written to and read from a temporary slot file.
// End state: phase 5 and exactly one Berry; the board games end in a win, a loss or a draw with a clean board.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/base/key_table.h"
#include "game/played_harness.h"
#include "game/script/first_steps_player.h"
#include "game/script/personal_state.h"
#include "game/script/script_feature.h"
#include "running_save_game.h"
#include "script/packages/package_registry.h"
#include "support/temp_folder.h"

namespace yorl {
namespace {

using test::FirstStepsPlayer;

constexpr int kUp = key::kUp;
constexpr int kDown = key::kDown;
constexpr int kLeft = key::kLeft;
constexpr int kRight = key::kRight;
constexpr int kEscape = key::kEscape;
constexpr int kSpace = FirstStepsPlayer::kSpace;

// A text in both languages; the game speaks the one of the player's language.
struct Said {
  const char* english;
  const char* german;
};

class PackagePlayer {
 public:
  explicit PackagePlayer(const std::string& language)
      : language_(language), player_(language, test::shippedWorld(), test::fakeSave10Services()) {}

  test::PlayedGame& game() { return player_.played; }
  std::vector<std::string>& transcript() { return player_.transcript; }
  void press(int key) { player_.press(key); }
  void act(Action action) { player_.act(action); }
  // The action's outputs, whole, with their cues; their texts join the transcript too.
  std::vector<GameOutput> outputsOf(Action action) {
    game().action(action);
    std::vector<GameOutput> outputs = game().takeOutputs();
    for (const GameOutput& output : outputs) {
      if (!output.text.empty()) transcript().push_back(output.text);
    }
    return outputs;
  }

  // A fresh journey standing in the room, with nothing of the opening left to answer.
  void startIn(const std::string& room) {
    game().newGame();
    State state = game().state;
    state.map = room;
    game().restoreState(state);
    game().takeOutputs();
    transcript().clear();
  }

  // O, Down until the row names the character, Enter, and Space while a text waits.
  void talkTo(const Said& name) {
    press('O');
    ASSERT_EQ(game().menus().current(), "room");
    const std::vector<std::string>& rows = game().menus().rows();
    const std::string wanted = said(name);
    const auto row = std::find_if(rows.begin(), rows.end(),
                                  [&](const std::string& text) { return text.find(wanted) != std::string::npos; });
    ASSERT_NE(row, rows.end()) << wanted << " is not in the room " << game().state.map;
    game().menus().select(static_cast<int>(row - rows.begin()));
    press(FirstStepsPlayer::kEnter);
    player_.confirmPending();
  }

  void walk(std::initializer_list<int> keys) {
    for (int key : keys) {
      press(key);
      player_.confirmPending();
    }
  }

  std::string said(const Said& text) const { return language_ == "de" ? text.german : text.english; }
  bool heard(const Said& text) const { return player_.heard(said(text)); }
  std::string lastSaid() const { return player_.transcript.empty() ? std::string() : player_.transcript.back(); }

  // The player's record of a package, as its module reads it.
  std::map<std::string, ScriptStateValue> record(const std::string& package) {
    const scriptPackages::PersonalStateDeclaration* declared =
        game().findFeature<ScriptFeature>()->packageRegistry().findPersonalState(package);
    if (declared == nullptr) throw std::logic_error("the package " + package + " is not shipped");
    return readPersonalScriptState(game().state, *declared).values;
  }
  std::int64_t phase() { return std::get<std::int64_t>(record("schilfling_herding").at("phase")); }
  std::vector<std::int64_t> board() {
    const auto values = record("tic_tac_toe");
    std::vector<std::int64_t> cells;
    for (int cell = 0; cell < 9; ++cell)
      cells.push_back(std::get<std::int64_t>(values.at("cell" + std::to_string(cell))));
    return cells;
  }

  bool gridOpen() const {
    return player_.game.screen().tableView.has_value() && player_.game.menus().current() == "details";
  }
  // Arrow keys from the focused square to the square given in reading order.
  void focusCell(int cell) {
    const TableView& view = game().screen().tableView->view;
    const int rowSteps = cell / 3 - view.cursorRow;
    const int columnSteps = cell % 3 - view.cursorColumn;
    for (int i = 0; i < std::abs(rowSteps); ++i) press(rowSteps > 0 ? kDown : kUp);
    for (int i = 0; i < std::abs(columnSteps); ++i) press(columnSteps > 0 ? kRight : kLeft);
  }

  void save(const std::filesystem::path& file) {
    ASSERT_TRUE(game().isSafePoint());
    test::writeSaveFile(player_.game, file);
  }
  void load(const std::filesystem::path& file) {
    test::readSaveFromFile(player_.game, file);
    game().takeOutputs();
  }

 private:
  std::string language_;
  FirstStepsPlayer player_;
};

const Said kReedwing{"Jorunn's Reedwing", "Jorunns Schilfling"};
const Said kArnulf{"Market Trader Arnulf", "Markthändler Arnulf"};

class PackageGames : public ::testing::TestWithParam<const char*> {};

TEST_P(PackageGames, TheReedwingIsHerdedHomeOnlyByRealArrivalsAndPaysOneBerry) {
  test::TempFolder folder;
  {
    PackagePlayer player(GetParam());
    player.startIn("nw_heath_route_3_2");
    player.talkTo(kReedwing);
    EXPECT_EQ(player.phase(), 1);
    EXPECT_TRUE(player.heard({"darts north into the fern hollow", "flitzt nach Norden in die Farnsenke"}));

    // Walking in from the clearing to the south is the wrong side.
    player.walk({kUp});
    ASSERT_EQ(player.game().state.map, "nw_heath_route_3_3");
    player.talkTo(kReedwing);
    EXPECT_EQ(player.phase(), 1);
    EXPECT_TRUE(player.heard({"Come at it from the sheepfold to the east.", "Komm von der Pferchruine im Osten her."}));

    // Into the sheepfold and back: a real arrival from the east. The room description changes nothing.
    player.walk({kRight, kLeft});
    const std::set<std::string> flags = player.game().state.flags;
    player.press('E');
    EXPECT_EQ(player.game().state.flags, flags);
    player.talkTo(kReedwing);
    EXPECT_EQ(player.phase(), 2);
    player.save(folder.path() / "slot.sav");
  }

  PackagePlayer later(GetParam());
  later.load(folder.path() / "slot.sav");
  ASSERT_EQ(later.game().state.map, "nw_heath_route_3_3");
  EXPECT_EQ(later.phase(), 2);

  // Around by the beech aisle into the bramble bend from the north.
  later.walk({kUp, kLeft, kDown});
  ASSERT_EQ(later.game().state.map, "nw_heath_route_3_6");
  later.talkTo(kReedwing);
  EXPECT_EQ(later.phase(), 3);

  // The clearing answers only once the stream crossing is done.
  later.walk({kLeft, kDown, kRight});
  ASSERT_EQ(later.game().state.map, "nw_heath_route_3_9");
  later.talkTo(kReedwing);
  EXPECT_EQ(later.phase(), 4);
  later.walk({kRight});
  ASSERT_EQ(later.game().state.map, "nw_heath_route_3_2");
  later.talkTo(kReedwing);
  EXPECT_EQ(later.phase(), 5);
  EXPECT_EQ(later.game().state.bagCount("berry"), 1);
  EXPECT_TRUE(later.heard({"gives you a Berry", "dir für die Mühe eine Beere gibt"}));

  // Home is home: talking again pays nothing more.
  later.talkTo(kReedwing);
  EXPECT_EQ(later.phase(), 5);
  EXPECT_EQ(later.game().state.bagCount("berry"), 1);
}

TEST_P(PackageGames, ArnulfsBoardIsReadMarkedKeptThroughASaveAndPlayedToTheEnd) {
  test::TempFolder folder;
  const std::vector<std::int64_t> firstTurn = {0, 1, 0, 0, 2, 0, 0, 0, 0};
  {
    PackagePlayer player(GetParam());
    player.startIn("weiden_market");
    player.talkTo(kArnulf);
    player.press(kSpace);
    ASSERT_TRUE(player.gridOpen());
    const std::vector<std::int64_t> empty = player.board();
    const State before = player.game().state;

    player.act(Action::Help);
    EXPECT_NE(player.lastSaid().find(player.said({"D-pad", "Steuerkreuz"})), std::string::npos);
    player.press('E');
    EXPECT_NE(player.lastSaid().find(player.said({"Row 3: empty, empty, empty.", "Zeile 3: leer, leer, leer."})),
              std::string::npos);
    player.press(kRight);
    EXPECT_EQ(player.game().screen().tableView->view.cursorColumn, 1);
    EXPECT_EQ(player.board(), empty);
    EXPECT_EQ(player.game().state.map, before.map);
    EXPECT_EQ(player.game().state.steps, before.steps);

    player.transcript().clear();
    player.press(kSpace);
    EXPECT_EQ(player.board(), firstTurn);
    EXPECT_TRUE(
        player.heard({"You put a cross in row 1, column 2. Arnulf puts a circle in row 2, column 2.",
                      "Du setzt ein Kreuz in Zeile 1, Spalte 2. Arnulf setzt einen Kreis in Zeile 2, Spalte 2."}));
    // The marked square again: no second turn.
    player.press(kSpace);
    EXPECT_EQ(player.board(), firstTurn);
    EXPECT_TRUE(player.heard({"That square is already marked.", "Dieses Kästchen ist schon markiert."}));

    player.press(kEscape);
    EXPECT_FALSE(player.gridOpen());
    EXPECT_EQ(player.board(), firstTurn);
    player.save(folder.path() / "slot.sav");
  }

  PackagePlayer later(GetParam());
  later.load(folder.path() / "slot.sav");
  EXPECT_EQ(later.board(), firstTurn);
  later.talkTo(kArnulf);
  EXPECT_TRUE(later.heard({"just as we left it", "so wie wir es verlassen haben"}));
  later.press(kSpace);
  ASSERT_TRUE(later.gridOpen());
  // The board comes back on the square last played.
  EXPECT_EQ(later.game().screen().tableView->view.cursorColumn, 1);
  later.press('E');
  EXPECT_NE(later.lastSaid().find(later.said({"Row 1: empty, cross, empty. Row 2: empty, circle, empty.",
                                              "Zeile 1: leer, Kreuz, leer. Zeile 2: leer, Kreis, leer."})),
            std::string::npos);
  for (int cell : {0, 6, 5, 7}) {
    later.focusCell(cell);
    later.press(kSpace);
  }
  EXPECT_TRUE(later.heard({"The board is full: a draw.", "Das Spielfeld ist voll: unentschieden."}));
  EXPECT_FALSE(later.gridOpen());
  EXPECT_EQ(later.board(), std::vector<std::int64_t>(9, 0));
}

// The board is a table like every other: Home, End, Page Up, Page Down and Ctrl+Home/End (handed on as the first and
// the last entry) go to the first and the last square and say so, each square's word begins a sentence, a row is
// called the same in the board's own words as in the table's position, and O, the board's second key, leaves it as
// Escape does: Arnulf's words, then the market, with no refusal.
TEST_P(PackageGames, ArnulfsBoardTakesTheTableKeysAndOLeavesItLikeEscape) {
  PackagePlayer player(GetParam());
  player.startIn("weiden_market");
  player.talkTo(kArnulf);
  player.press(kSpace);
  ASSERT_TRUE(player.gridOpen());
  player.press(kRight);
  struct Press {
    Action action;
    Said heard;
  };
  const Press presses[] = {
      {Action::MenuLast,
       {"Last cell. Empty. Row 3 of 3, column 3 of 3", "Letzte Zelle. Leer. Zeile 3 von 3, Spalte 3 von 3"}},
      {Action::MenuLast,
       {"Last cell. Empty. Row 3 of 3, column 3 of 3", "Letzte Zelle. Leer. Zeile 3 von 3, Spalte 3 von 3"}},
      {Action::MenuFirst,
       {"First cell. Empty. Row 1 of 3, column 1 of 3", "Erste Zelle. Leer. Zeile 1 von 3, Spalte 1 von 3"}},
      {Action::MenuFirst,
       {"First cell. Empty. Row 1 of 3, column 1 of 3", "Erste Zelle. Leer. Zeile 1 von 3, Spalte 1 von 3"}},
  };
  for (const Press& press : presses) {
    const std::vector<GameOutput> outputs = player.outputsOf(press.action);
    ASSERT_EQ(outputs.size(), 1u) << static_cast<int>(press.action);
    EXPECT_EQ(outputs[0].text, player.said(press.heard));
    ASSERT_TRUE(player.gridOpen());
  }
  // A marked square is read with a capital too, and the move names its row as the table does.
  player.transcript().clear();
  player.press(kSpace);
  EXPECT_TRUE(player.heard({"You put a cross in row 1, column 1.", "Du setzt ein Kreuz in Zeile 1, Spalte 1."}));
  player.press(kDown);
  player.press(kRight);
  EXPECT_EQ(player.lastSaid(),
            player.said({"Circle. Row 2 of 3, column 2 of 3", "Kreis. Zeile 2 von 3, Spalte 2 von 3"}));
  player.press('E');
  EXPECT_EQ(player.lastSaid(), player.said({"Row 1: cross, empty, empty. Row 2: empty, circle, empty. Row 3: empty, "
                                            "empty, empty.",
                                            "Zeile 1: Kreuz, leer, leer. Zeile 2: leer, Kreis, leer. Zeile 3: leer, "
                                            "leer, leer."}));
  for (const std::string& text : player.transcript()) EXPECT_EQ(text.find("Reihe"), std::string::npos) << text;

  // O leaves the board as Escape does: the words, then the place; the marks stay.
  const std::vector<std::int64_t> marked = player.board();
  const std::vector<GameOutput> left = player.outputsOf(Action::Status);
  EXPECT_FALSE(player.gridOpen());
  EXPECT_TRUE(player.game().menus().current().empty());
  std::vector<std::string> texts;
  for (const GameOutput& output : left) {
    if (!output.text.empty()) texts.push_back(output.text);
    for (AudioEvent cue : output.cues) EXPECT_NE(cue, AudioEvent::InvalidAction) << output.text;
  }
  EXPECT_EQ(texts,
            (std::vector<std::string>{player.said({"Arnulf leaves the board chalked on the barrel for later.",
                                                   "Arnulf lässt das Spielfeld für später auf dem Fass stehen."}),
                                      player.said({"Willowgrove Market.", "Weidenhainer Markt."})}));
  EXPECT_EQ(player.board(), marked);

  // Escape from the board says the same words in the same order.
  player.talkTo(kArnulf);
  player.press(kSpace);
  ASSERT_TRUE(player.gridOpen());
  const std::vector<GameOutput> escaped = player.outputsOf(Action::Back);
  ASSERT_EQ(escaped.size(), left.size());
  for (std::size_t i = 0; i < left.size(); ++i) EXPECT_EQ(left[i].text, escaped[i].text);
}

INSTANTIATE_TEST_SUITE_P(Languages, PackageGames, ::testing::Values("en", "de"));

// Whole games from a clean board, the squares played in order: how each ends and that the barrel is wiped after.
TEST(PackageGamesBoard, EachGameEndsWithItsOutcomeAndACleanBoard) {
  struct Played {
    const char* label;
    std::vector<int> cells;
    const char* ending;
  };
  const Played games[] = {
      {"a fork wins", {0, 8, 6, 3}, "three in a row, you win!"},
      {"an open line loses", {1, 2, 3}, "three in a row for Arnulf"},
      {"a blocked game is a draw", {1, 0, 6, 5, 7}, "The board is full: a draw."},
  };
  for (const Played& game : games) {
    SCOPED_TRACE(game.label);
    PackagePlayer player("en");
    player.startIn("weiden_market");
    player.talkTo(kArnulf);
    player.press(kSpace);
    ASSERT_TRUE(player.gridOpen());
    for (int cell : game.cells) {
      ASSERT_TRUE(player.gridOpen());
      player.focusCell(cell);
      player.press(kSpace);
    }
    EXPECT_TRUE(player.heard({game.ending, game.ending}));
    EXPECT_FALSE(player.gridOpen());
    EXPECT_EQ(player.board(), std::vector<std::int64_t>(9, 0));
    // The offer to play again follows at once.
    EXPECT_EQ(player.game().menus().current(), "script:arnulf");
  }
}

}  // namespace
}  // namespace yorl
