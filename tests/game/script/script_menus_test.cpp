// Script menus and grids as the player meets them: choosing, going back and option help in "script:" menus, playing
// a grid in the table view (cell under the cursor, the secondary option, explanations and help), the save a checkpoint
// grid asks for and the return to the grid after it. Each test installs a hand-built local presentation context whose
// callbacks record what the game sends, over the fixture game, and drives the game through its actions; the expected
// end state is the list of recorded calls, the spoken texts and what the table view shows.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/base/feature_groups.h"
#include "game/script/fixture_packages.h"
#include "game/script/script_feature.h"

namespace yorl::test {
namespace {

// Drives the game through its actions and direct feature calls against a presentation context made
// of lambdas that capture the fixture, so a test that changes the menu, token or either flag
// changes what the game sees at its next question. showGrid and showPlainMenu set the menu first,
// install a fresh context over it, open the screen and then drain the opening speech, which leaves
// later checks with what the tested step produced. The context writes its answers as short strings
// into one list and its failures into another. An answer callback can also run onAnswer, which
// plays the module replying before the game's call has returned. Tests that loop over cases reuse
// one fixture, so a case has to undo what the previous one changed.
const std::string kScriptMenusFinishFirst = "Please finish the battle or dialogue first.";
const std::string kScriptMenusBroken = "This conversation cannot continue right now. Please visit again.";

// The texts of this file's menus: cells "Cell <n>", descriptions "About <n>", the grid's help and description.
std::string scriptMenusCatalog() {
  // No message of these menus is given a count, so one form per text is enough despite the plural
  // rule. The inner braces around the text make a one-element JSON array, while the pairs around
  // them become an object.
  nlohmann::json root = {{"schema", 1}, {"pluralRule", "one-other"}, {"domain", "gridtest"}, {"language", "en"}};
  const std::map<std::string, std::string> messages = {{"gridtest.cell", "Cell {n}"},
                                                       {"gridtest.about", "About {n}"},
                                                       {"gridtest.help", "Pick a cell."},
                                                       {"gridtest.board", "A board of cells."}};
  for (const auto& [key, text] : messages) root["messages"][key] = {{"source", text}, {"forms", {text}}};
  return root.dump();
}

// The id doubles as the text parameter, so an expected text follows from the id alone: option "4"
// reads "Cell 4" and is described as "About 4", and the secondary option "pass" would read "Cell
// pass".
ScriptMenuOption scriptMenusOption(const std::string& id) {
  ScriptMenuOption made;
  made.id = id;
  made.key = "gridtest.cell";
  made.parameters = {{"n", ScriptParameter(id)}};
  made.descriptionKey = "gridtest.about";
  made.descriptionParameters = {{"n", ScriptParameter(id)}};
  return made;
}

// A plain menu "talk" with the options a, b and c.
ScriptMenu scriptMenusTalk() {
  ScriptMenu menu;
  menu.id = "talk";
  menu.options = {scriptMenusOption("a"), scriptMenusOption("b"), scriptMenusOption("c")};
  return menu;
}

// A grid "board" whose cells are options "0" … and whose secondary option is "pass".
ScriptMenu scriptMenusBoard(std::int32_t rows, std::int32_t columns, ScriptGrid::Save save,
                            ScriptMenu::Back back = ScriptMenu::Back::event) {
  // Cells are numbered row by row, so the cell at a cursor is row * columns + column: on a board
  // of 2 by 3, row 1 and column 2 give cell 5, whose option id is "5".
  ScriptMenu menu;
  menu.id = "board";
  menu.back = back;
  ScriptGrid grid;
  grid.rows = rows;
  grid.columns = columns;
  grid.secondaryId = "pass";
  grid.help = ScriptMessage{"gridtest.help", {}, std::nullopt};
  grid.save = save;
  menu.grid = grid;
  for (std::int32_t cell = 0; cell < rows * columns; ++cell)
    menu.options.push_back(scriptMenusOption(std::to_string(cell)));
  // The secondary option goes in after the rows * columns cells, so an option's index stays equal
  // to its cell number and "pass" does not appear among the cells. Its id has to match secondaryId
  // above.
  menu.options.push_back(scriptMenusOption("pass"));
  return menu;
}

// Holds the state the context's lambdas read and the lists they write. The lambdas capture this
// fixture by pointer, so they follow later changes to its fields instead of keeping the values
// from the time of install.
class ScriptMenus : public ::testing::Test {
 protected:
  ScriptMenus() {
    game.localization.addCatalog({{"gridtest", {scriptMenusCatalog()}}});
    npc.id = "meadow_shepherd";
    // Drops whatever starting the fixture game put out, so that a test's first look at the outputs
    // finds its own.
    game.takeOutputs();
  }

  // Installs a local context over the test's menu, token, flags and recorder as the current one.
  ScriptPresentationContextPtr install(bool withGridControl = true) {
    // A new object is made on each call even when menu and token stay the same. The test of the
    // return after a save depends on this: installing again stands for another conversation
    // although nothing else differs.
    auto context = std::make_shared<ScriptPresentationContext>();
    context->localization = game.localization;
    context->token = [this] { return token; };
    // Compares with the token as it is now, so raising its generation makes a token the game kept
    // from earlier out of date.
    context->isCurrent = [this](const ScriptInteractionToken& asked) { return asked == token; };
    context->isActive = [this] { return active; };
    context->hasActor = [this] { return actorHere; };
    context->actor = [this]() -> const Actor* { return actorHere ? &npc : nullptr; };
    // The explicit reference return type matters: without it the lambda would return a copy of the
    // optional, and the game would not be looking at the fixture's own menu.
    context->menu = [this]() -> const std::optional<ScriptMenu>& { return menu; };
    context->optionDescription = [](const ScriptMenuOption& shown) {
      return ScriptMessage{shown.descriptionKey, shown.descriptionParameters, std::nullopt};
    };
    context->choose = [this](const ScriptInteractionToken& sent, const std::string& menuId,
                             const std::string& optionId) {
      // Checks inside the callback that the game answers with the token in force at that moment;
      // the recorded string leaves the token out, so a wrong one would not show there.
      EXPECT_EQ(sent, token);
      calls.push_back("choose " + menuId + " " + optionId);
      // Runs after the call is recorded and before control returns to the game, so texts presented
      // here arrive while the game is still handling the player's choice.
      if (onAnswer) onAnswer();
    };
    context->back = [this](const ScriptInteractionToken& sent) {
      EXPECT_EQ(sent, token);
      calls.push_back("back");
      if (onAnswer) onAnswer();
    };
    // Left out, the member stays empty, which stands for an interaction that takes no grid
    // controls. Back then falls to the plain back call, and a save is refused.
    if (withGridControl) {
      context->gridControl = [this](const ScriptInteractionToken& sent, ScriptGridControl control, std::int32_t cell) {
        EXPECT_EQ(sent, token);
        // The control is written as its enumerator's number followed by the cell: 0 for save, 1
        // for quick save and 2 for back in the expected strings. Reordering the enumerators would
        // therefore change what the tests expect.
        calls.push_back("grid " + std::to_string(static_cast<int>(control)) + " " + std::to_string(cell));
        if (onAnswer) onAnswer();
      };
    }
    context->acknowledge = [this](const ScriptInteractionToken&, const std::string&) { calls.push_back("ack"); };
    context->close = [this] { calls.push_back("close"); };
    // Failures are kept apart from the calls, so a test can require that an interaction failed
    // with a given reason and that no answer was sent.
    context->error = [this](const std::string& reason) { errors.push_back(reason); };
    scripts.setCurrentContext(context);
    return context;
  }

  // Installs the grid and opens it, with the cursor moved by the player's arrow keys.
  void showGrid(const ScriptMenu& grid, std::int32_t down = 0, std::int32_t right = 0, bool withGridControl = true) {
    // Clears the screen of an earlier case first. Opening a grid while one is shown keeps the old
    // cursor, and the moves below count from the cell a newly opened grid starts on.
    game.screen().tableView.reset();
    game.menus().close();
    menu = grid;
    install(withGridControl);
    scripts.openScriptGrid(*menu);
    for (std::int32_t i = 0; i < down; ++i) game.action(Action::Down);
    for (std::int32_t i = 0; i < right; ++i) game.action(Action::Right);
    // Opening the grid and moving the cursor both speak, so those texts are dropped before the
    // tested action.
    game.takeOutputs();
  }

  void showPlainMenu() {
    menu = scriptMenusTalk();
    install();
    // The screen's menu id is "script:" followed by the id of the script menu, and the rows stand
    // in the order of its options, so row 1 answers with option "b".
    game.menus().open("script:talk", {"Cell a", "Cell b", "Cell c"});
    game.takeOutputs();
  }

  // Taking the outputs empties them, so a second call returns what came in between. Outputs
  // without text, such as a bare sound, are left out; tests that care about cues or waiting take
  // the outputs themselves.
  std::vector<std::string> texts() {
    std::vector<std::string> spoken;
    for (const GameOutput& output : game.takeOutputs()) {
      if (!output.text.empty()) spoken.push_back(output.text);
    }
    return spoken;
  }

  // Zero-based row and column of the open table. It reads the table view without checking that
  // there is one, so a grid has to be on screen.
  std::pair<std::int32_t, std::int32_t> cursor() const {
    return {game.screen().tableView->view.cursorRow, game.screen().tableView->view.cursorColumn};
  }

  // A script grid runs under the menu name "details", which ordinary detail lists use too, so the
  // scriptGrid mark is needed to tell them apart.
  bool gridShown() const {
    return game.screen().tableView && game.screen().tableView->scriptGrid == 1 && game.menus().current() == "details";
  }

  // Members are initialised in the order they are declared: the game reference, the feature found
  // in it and the start room are taken from the fixture, so it has to stay first.
  FixtureGame fixture;
  PlayedGame& game = fixture.played;
  ScriptFeature& scripts = *game.findFeature<ScriptFeature>();
  // A copy and not a reference, since one test moves the game to another room and later puts it
  // back from here.
  const std::string startRoom = game.state.map;
  std::optional<ScriptMenu> menu;
  ScriptInteractionToken token{7, 3};
  bool active = true;
  bool actorHere = true;
  Actor npc;
  std::vector<std::string> calls;
  std::vector<std::string> errors;
  // What the module's answer presents, run by the answering callbacks.
  std::function<void()> onAnswer;
};

// An answer of two texts, each of which would wait for the player.
void presentTwoLines(PlayedGame& game) {
  game.outputQueue().present("One.", AudioEvent::MenuConfirm, true);
  game.outputQueue().present("Two.", AudioEvent::MenuMove, false);
}

TEST_F(ScriptMenus, GridShowsItsCellsAndChoosesTheCellUnderTheCursorOrTheSecondaryOption) {
  struct Case {
    Action action;
    std::string call;
  };
  // One step down and two right on three columns end on cell 1 * 3 + 2 = 5, which Confirm chooses.
  // Both status keys choose the secondary option wherever the cursor stands.
  const std::vector<Case> cases = {{Action::Confirm, "choose board 5"},
                                   {Action::Status, "choose board pass"},
                                   {Action::StatusAlt, "choose board pass"}};
  onAnswer = [this] { presentTwoLines(game); };
  for (const Case& c : cases) {
    calls.clear();
    // The previous case left its confirm sound here, which would let this case pass without making
    // one of its own.
    scripts.pendingSelectionSound().reset();
    showGrid(scriptMenusBoard(2, 3, ScriptGrid::Save::blocked), 1, 2);
    ASSERT_TRUE(gridShown());
    EXPECT_EQ(game.menus().rows(),
              (std::vector<std::string>{"Cell 0", "Cell 1", "Cell 2", "Cell 3", "Cell 4", "Cell 5"}));
    EXPECT_EQ(cursor(), std::make_pair(1, 2));
    game.action(c.action);
    EXPECT_EQ(calls, std::vector<std::string>{c.call}) << c.call;
    EXPECT_EQ(scripts.pendingSelectionSound(), AudioEvent::MenuConfirm) << c.call;
    // What the module answered is spoken whole: nothing in a grid waits for the player.
    const std::vector<GameOutput> answered = game.takeOutputs();
    // Stops the test here if the count is wrong, because the lines below index both outputs.
    ASSERT_EQ(answered.size(), 2u) << c.call;
    EXPECT_EQ(answered[0].text, "One.") << c.call;
    EXPECT_EQ(answered[1].text, "Two.") << c.call;
    EXPECT_FALSE(answered[0].waits || answered[1].waits) << c.call;
    EXPECT_FALSE(game.outputQueue().waiting()) << c.call;
    // A grid's cells are not remembered; the module shows the board again as it wants it.
    EXPECT_TRUE(scripts.rememberedChoices().empty()) << c.call;
  }
}

TEST_F(ScriptMenus, GridOpensOnItsInitialCellAndKeepsTheCursorWhenShownAgain) {
  ScriptMenu board = scriptMenusBoard(2, 3, ScriptGrid::Save::blocked);
  // Cell 4 on three columns is row 4 / 3 = 1 and column 4 % 3 = 1.
  board.grid->initialCell = 4;
  showGrid(board);
  EXPECT_EQ(cursor(), std::make_pair(1, 1));

  // The module shows the board again with other labels: only the content changes.
  game.action(Action::Right);
  board.options[5].parameters["n"] = ScriptParameter(std::string("five"));
  // The new initial cell would put the cursor at row 0, column 0. The grid is already on screen,
  // so it has no effect and the cursor stays on cell 5, where the step to the right took it.
  board.grid->initialCell = 0;
  menu = board;
  scripts.openScriptGrid(board);
  EXPECT_EQ(cursor(), std::make_pair(1, 2));
  EXPECT_EQ(game.menus().rows().back(), "Cell five");
  // The spoken position counts from one, so cursor row 1, column 2 is said as row 2, column 3. The
  // last text is taken because the step to the right spoke the old label before it.
  EXPECT_EQ(texts().back(), "Cell five. Row 2 of 2, column 3 of 3");
}

TEST_F(ScriptMenus, BackInAGridSendsTheGridControlOnlyForEventBackInACheckpointGrid) {
  struct Case {
    std::string name;
    ScriptMenu::Back back;
    ScriptGrid::Save save;
    bool withGridControl;
    std::string call;
  };
  // The cursor stands on cell 1 * 3 + 1 = 4, so the one case that sends a grid control expects
  // control 2 with cell 4. Changing any of the three conditions, as the other rows do one at a
  // time, gives the plain back call without a cell.
  const std::vector<Case> cases = {
      {"event, blocked", ScriptMenu::Back::event, ScriptGrid::Save::blocked, true, "back"},
      {"event, checkpoint", ScriptMenu::Back::event, ScriptGrid::Save::checkpoint, true, "grid 2 4"},
      {"cancel, checkpoint", ScriptMenu::Back::cancel, ScriptGrid::Save::checkpoint, true, "back"},
      {"event, checkpoint, no grid control", ScriptMenu::Back::event, ScriptGrid::Save::checkpoint, false, "back"},
  };
  for (const Case& c : cases) {
    calls.clear();
    showGrid(scriptMenusBoard(2, 3, c.save, c.back), 1, 1, c.withGridControl);
    game.action(Action::Back);
    EXPECT_EQ(calls, std::vector<std::string>{c.call}) << c.name;
    EXPECT_EQ(scripts.pendingSelectionSound(), AudioEvent::MenuCancel) << c.name;
    // The grid stays until the module answers.
    EXPECT_TRUE(gridShown()) << c.name;
  }
}

TEST_F(ScriptMenus, GridExplainsAndHelpsWithoutWaiting) {
  struct Case {
    std::string name;
    bool described;
    Action action;
    std::string text;
  };
  // The grid's own description wins over that of the cell under the cursor; without one, Explain
  // falls back to the cell, here number 4. An action the grid has no use for, such as Bag, is
  // answered with the help text and does not leave the grid.
  const std::vector<Case> cases = {
      {"explain, grid description", true, Action::Explain, "A board of cells."},
      {"explain, cell description", false, Action::Explain, "About 4"},
      {"help", true, Action::Help, "Pick a cell."},
      {"any other action", false, Action::Bag, "Pick a cell."},
  };
  for (const Case& c : cases) {
    ScriptMenu board = scriptMenusBoard(2, 3, ScriptGrid::Save::blocked);
    if (c.described) board.grid->description = ScriptMessage{"gridtest.board", {}, std::nullopt};
    showGrid(board, 1, 1);
    game.action(c.action);
    const std::vector<GameOutput> outputs = game.takeOutputs();
    ASSERT_EQ(outputs.size(), 1u) << c.name;
    EXPECT_EQ(outputs[0].text, c.text) << c.name;
    EXPECT_FALSE(outputs[0].waits) << c.name;
    EXPECT_TRUE(outputs[0].cues.empty()) << c.name;
    EXPECT_TRUE(calls.empty()) << c.name;
    EXPECT_TRUE(gridShown()) << c.name;
  }
}

TEST_F(ScriptMenus, SaveInABlockedGridIsRefusedAndSendsNothing) {
  showGrid(scriptMenusBoard(2, 2, ScriptGrid::Save::blocked), 1);
  EXPECT_FALSE(scripts.scriptInteractionAllowsSave());
  // The grid also counts as no safe point for the game as a whole, so the refusal does not rest on
  // the save keys alone.
  EXPECT_FALSE(game.isSafePoint());
  for (const Action save : {Action::Save, Action::QuickSave}) {
    game.action(save);
    EXPECT_EQ(texts(), std::vector<std::string>{kScriptMenusFinishFirst});
  }
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(scripts.saveContinuation());
  EXPECT_TRUE(gridShown());
}

TEST_F(ScriptMenus, SaveInACheckpointGridAsksTheModuleOnceWithTheCursorsCell) {
  struct Case {
    Action action;
    std::string call;
  };
  // On two columns the cursor at row 1, column 1 is cell 1 * 2 + 1 = 3. The control number tells
  // the module which of the two save keys was pressed.
  for (const Case& c : {Case{Action::Save, "grid 0 3"}, Case{Action::QuickSave, "grid 1 3"}}) {
    calls.clear();
    // The case before ends with a continuation at stage 1. Left in place, it would be mistaken for
    // the one this case has to create.
    scripts.saveContinuation().reset();
    showGrid(scriptMenusBoard(2, 2, ScriptGrid::Save::checkpoint), 1, 1);
    EXPECT_TRUE(scripts.scriptInteractionAllowsSave()) << c.call;
    game.action(c.action);
    EXPECT_EQ(calls, std::vector<std::string>{c.call});
    EXPECT_TRUE(texts().empty()) << c.call;
    ASSERT_TRUE(scripts.saveContinuation()) << c.call;
    // The continuation records where the save was asked for: context, token, state generation,
    // room and cell. These are compared after the save to decide whether the grid may come back.
    // Stage 0 means the module has been asked and has not answered yet.
    const ScriptSaveContinuation& made = *scripts.saveContinuation();
    EXPECT_EQ(made.context, scripts.currentContext()) << c.call;
    EXPECT_EQ(made.token, token) << c.call;
    EXPECT_EQ(made.stateGeneration, game.flow().stateGeneration) << c.call;
    EXPECT_EQ(made.room, game.state.map) << c.call;
    EXPECT_EQ(made.saveAction, c.action) << c.call;
    EXPECT_EQ(made.cell, 3) << c.call;
    EXPECT_EQ(made.stage, 0) << c.call;
    // Until the module answers, saving is refused and further save keys are swallowed.
    EXPECT_FALSE(scripts.scriptInteractionAllowsSave()) << c.call;
    // Both keys are tried while the question is open. They send no second request and speak no
    // refusal, so the call list still holds the first request alone.
    game.action(Action::Save);
    game.action(Action::QuickSave);
    EXPECT_EQ(calls.size(), 1u) << c.call;
    EXPECT_TRUE(texts().empty()) << c.call;
    // Once the module asked for the save, the save itself may run.
    scripts.saveContinuation()->stage = 1;
    EXPECT_TRUE(scripts.scriptInteractionAllowsSave()) << c.call;
  }
}

TEST_F(ScriptMenus, SaveInACheckpointGridIsRefusedWhenTheInteractionCannotTakeIt) {
  struct Case {
    std::string name;
    std::function<void()> spoil;
  };
  // Each change is made after the grid is already open, so the refusal has to come from a check at
  // the moment of the key press and not from one made on opening.
  const std::vector<Case> cases = {
      {"no grid control", [this] { install(false); }},
      {"character gone", [this] { actorHere = false; }},
      {"interaction over", [this] { active = false; }},
      {"message waiting", [this] { game.outputQueue().pend(GameOutput{}); }},
  };
  for (const Case& c : cases) {
    actorHere = true;
    active = true;
    game.outputQueue().clearPending();
    showGrid(scriptMenusBoard(2, 2, ScriptGrid::Save::checkpoint));
    c.spoil();
    // The feature is asked directly here; true means that it has dealt with the key, in this case
    // by speaking the refusal.
    EXPECT_TRUE(scripts.scriptActionBlocked(Action::Save)) << c.name;
    EXPECT_EQ(texts(), std::vector<std::string>{kScriptMenusFinishFirst}) << c.name;
    EXPECT_TRUE(calls.empty()) << c.name;
    EXPECT_FALSE(scripts.saveContinuation()) << c.name;
  }
  // Outside a script grid the save keys are not the grid's.
  game.outputQueue().clearPending();
  actorHere = true;
  active = true;
  showGrid(scriptMenusBoard(2, 2, ScriptGrid::Save::checkpoint));
  // With the mark at 0 the same table counts as an ordinary one, and the save key is left to the
  // rest of the game. The mark is then set back so that the Confirm check below is made on a real
  // script grid.
  game.screen().tableView->scriptGrid = 0;
  EXPECT_FALSE(scripts.scriptActionBlocked(Action::Save));
  game.screen().tableView->scriptGrid = 1;
  EXPECT_FALSE(scripts.scriptActionBlocked(Action::Confirm));
}

TEST_F(ScriptMenus, AfterTheSaveTheGridReopensOnTheCellOrTheInteractionEnds) {
  struct Case {
    std::string name;
    std::function<void()> meanwhile;
    bool reopens;
  };
  const std::vector<Case> cases = {
      {"nothing changed", [] {}, true},
      {"another room", [this] { game.state.map = "route1"; }, false},
      {"another game", [this] { ++game.flow().stateGeneration; }, false},
      {"the module moved on", [this] { token.generation += 1; }, false},
      {"another conversation", [this] { install(); }, false},
      {"no grid any more", [this] { menu = scriptMenusTalk(); }, false},
  };
  for (const Case& c : cases) {
    // Token and room are put back because earlier cases changed them. The state generation needs
    // no reset: the continuation records its current value when the save key is pressed below.
    token = {7, 3};
    game.state.map = startRoom;
    showGrid(scriptMenusBoard(2, 3, ScriptGrid::Save::checkpoint), 1, 1);
    game.action(Action::Save);
    ASSERT_TRUE(scripts.saveContinuation()) << c.name;
    // Still waiting for the module: nothing to resume.
    EXPECT_FALSE(scripts.continueScriptAfterSave()) << c.name;
    ASSERT_TRUE(scripts.saveContinuation()) << c.name;
    // The module asked for the save; the grid was closed for it.
    scripts.saveContinuation()->stage = 1;
    game.screen().tableView.reset();
    // Puts the game where a save in progress would leave it, with another menu open and the grid
    // gone. The reopened grid must not take that menu as the one to go back to.
    game.menus().markOpen("slots");
    c.meanwhile();
    game.takeOutputs();
    // The save request itself was recorded as "grid 0 4"; it is removed so that a close can be
    // checked as the only call.
    calls.clear();

    EXPECT_EQ(scripts.continueScriptAfterSave(), c.reopens) << c.name;
    EXPECT_FALSE(scripts.saveContinuation()) << c.name;
    EXPECT_EQ(gridShown(), c.reopens) << c.name;
    // A save that cannot return to its grid ends the conversation it belonged to.
    EXPECT_EQ(scripts.currentContext() == nullptr, !c.reopens) << c.name;
    // In the excluded case two contexts write to the same list, so a recorded close would not tell
    // which of them was closed. The check above still requires that no context remains.
    if (!c.reopens && c.name != "another conversation") {
      EXPECT_EQ(calls, std::vector<std::string>{"close"}) << c.name;
    }
    if (c.reopens) {
      EXPECT_EQ(cursor(), std::make_pair(1, 1)) << c.name;
      EXPECT_EQ(texts(), std::vector<std::string>{"Cell 4. Row 2 of 2, column 2 of 3"}) << c.name;
      // Back from the reopened grid leaves no menu behind it.
      EXPECT_TRUE(game.screen().tableView->below.id.empty()) << c.name;
    }
    // The continuation is used up by the first attempt, whether or not the grid came back, so a
    // second attempt finds nothing to do.
    EXPECT_FALSE(scripts.continueScriptAfterSave()) << c.name;
  }
}

TEST_F(ScriptMenus, ChoosingARowOfAPlainMenuRemembersItAndAnswersTheModule) {
  showPlainMenu();
  game.action(Action::Down);
  game.action(Action::Confirm);
  // One step down is row 1, the option "b". Unlike a grid's choice, this one is remembered under
  // the id of its menu.
  EXPECT_EQ(calls, std::vector<std::string>{"choose talk b"});
  EXPECT_EQ(scripts.rememberedChoices(), (std::map<std::string, std::string>{{"talk", "b"}}));
  EXPECT_EQ(scripts.pendingSelectionSound(), AudioEvent::MenuConfirm);
}

TEST_F(ScriptMenus, ChoicesOfMenusTheInteractionNoLongerShowsAreNotHandled) {
  struct Case {
    std::string name;
    std::function<void()> change;
  };
  // Each change leaves "script:talk" on screen while the interaction behind it shows something
  // else or is gone. The three calls then return false, meaning not handled, and raise no error.
  const std::vector<Case> cases = {
      {"another menu", [this] { menu->id = "farewell"; }},
      {"no menu", [this] { menu.reset(); }},
      {"interaction over", [this] { active = false; }},
      {"no context", [this] { scripts.setCurrentContext(nullptr); }},
  };
  for (const Case& c : cases) {
    active = true;
    showPlainMenu();
    c.change();
    EXPECT_FALSE(scripts.chooseScriptMenuOption("script:talk", 1)) << c.name;
    EXPECT_FALSE(scripts.scriptMenuBack()) << c.name;
    EXPECT_FALSE(scripts.describeScriptMenuOption()) << c.name;
    EXPECT_TRUE(calls.empty()) << c.name;
    EXPECT_TRUE(errors.empty()) << c.name;
    EXPECT_TRUE(scripts.rememberedChoices().empty()) << c.name;
  }
}

TEST_F(ScriptMenus, ScriptMenusBelongToTheScriptGroupAloneAndWithoutAConversationFollowTheSharedRules) {
  std::vector<Feature*> owners;
  for (Feature* feature : game.features()) {
    if (feature->owns("script:talk")) owners.push_back(feature);
  }
  // Exactly one feature may claim the menu; with two owners it would be unclear which of them
  // handles its actions.
  EXPECT_EQ(owners, std::vector<Feature*>{&scripts});

  // No context has been installed in this test, so choosing is silent, help speaks the row itself
  // and back simply closes the menu.
  game.menus().open("script:talk", {"First"});
  game.takeOutputs();
  game.choose();
  EXPECT_TRUE(texts().empty());
  EXPECT_TRUE(game.menuEntryHelp());
  EXPECT_EQ(texts(), std::vector<std::string>{"First."});
  game.featureContext().core.dispatch(Action::Back);
  EXPECT_EQ(texts(), std::vector<std::string>{"Back."});
  EXPECT_TRUE(game.menus().current().empty());
}

TEST_F(ScriptMenus, OptionHelpSpeaksTheFocusedOptionsDescription) {
  showPlainMenu();
  game.menus().select(2);
  EXPECT_TRUE(game.menuEntryHelp());
  const std::vector<GameOutput> outputs = game.takeOutputs();
  ASSERT_EQ(outputs.size(), 1u);
  EXPECT_EQ(outputs[0].text, "About c");
  EXPECT_TRUE(outputs[0].cues.empty());
  // A row the menu no longer has is answered with silence.
  game.menus().select(3);
  // Asking for help on such a row counts as handled and keeps the conversation going, whereas
  // choosing a row outside the options ends it with an error.
  EXPECT_TRUE(scripts.describeScriptMenuOption());
  EXPECT_TRUE(texts().empty());
}

TEST_F(ScriptMenus, BackLeavesAPlainMenuAndADetailListThroughTheModule) {
  showPlainMenu();
  game.action(Action::Back);
  EXPECT_EQ(calls, std::vector<std::string>{"back"});
  EXPECT_EQ(scripts.pendingSelectionSound(), AudioEvent::MenuCancel);

  // A detail list of the conversation: back closes the table and returns to the conversation's menu.
  calls.clear();
  // This presentation makes the open detail table part of the conversation, so leaving it has to
  // be reported to the module.
  menu->presentation = ScriptMenu::Presentation::details;
  game.featureContext().coreMenus.openDetailList([] { return std::vector<std::string>{"Cell a", "Cell b"}; }, nullptr);
  ASSERT_EQ(game.menus().current(), "details");
  game.takeOutputs();
  onAnswer = [this] { presentTwoLines(game); };
  game.action(Action::Back);
  onAnswer = nullptr;
  EXPECT_EQ(calls, std::vector<std::string>{"back"});
  EXPECT_FALSE(game.table().tableViewOpen());
  EXPECT_EQ(game.menus().current(), "script:talk");
  // The menu is open again by name but has no rows; it stays empty until the module fills it.
  EXPECT_TRUE(game.menus().rows().empty());
  // The answer is released in order: its first text waits for the player, the second after it.
  EXPECT_EQ(texts(), std::vector<std::string>{"One."});
  EXPECT_TRUE(game.outputQueue().waiting());
  ASSERT_EQ(game.outputQueue().pendingOutputs().size(), 1u);
  EXPECT_EQ(game.outputQueue().pendingOutputs().front().text, "Two.");
  // Clears the second text and the waiting state so that the next part starts with a free output
  // queue.
  game.outputQueue().discardPending();
  game.outputQueue().setWaiting(false);

  // A table the conversation does not show is left by the table's own rule.
  calls.clear();
  // The table is the same kind as before; what differs is that the interaction no longer presents
  // its menu as details, so back closes the table without a call to the module.
  menu->presentation = ScriptMenu::Presentation::menu;
  game.featureContext().coreMenus.openDetailList([] { return std::vector<std::string>{"Cell a"}; }, nullptr);
  game.action(Action::Back);
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(game.table().tableViewOpen());
}

TEST_F(ScriptMenus, TheInteractionFailsWhenItsCharacterOrGridIsGone) {
  struct Case {
    std::string name;
    std::function<void()> act;
    std::string reason;
  };
  // Here the calls return true: the action was dealt with by ending the conversation. With three
  // options the valid rows are 0 to 2, so 3 is the first one past the end and -1 lies before the
  // start.
  const std::vector<Case> cases = {
      {"choice without character",
       [this] {
         actorHere = false;
         EXPECT_TRUE(scripts.chooseScriptMenuOption("script:talk", 0));
       },
       "target"},
      {"back without character",
       [this] {
         actorHere = false;
         EXPECT_TRUE(scripts.scriptMenuBack());
       },
       "target"},
      {"option help without character",
       [this] {
         actorHere = false;
         EXPECT_TRUE(scripts.describeScriptMenuOption());
       },
       "target"},
      {"row outside the options", [this] { EXPECT_TRUE(scripts.chooseScriptMenuOption("script:talk", 3)); },
       "selection"},
      {"negative row", [this] { EXPECT_TRUE(scripts.chooseScriptMenuOption("script:talk", -1)); }, "selection"},
  };
  for (const Case& c : cases) {
    actorHere = true;
    errors.clear();
    showPlainMenu();
    c.act();
    // Each failure reports one reason, sends no answer, tells the player with one general sentence
    // and drops the context, so the next case has to install a new one.
    EXPECT_EQ(errors, std::vector<std::string>{c.reason}) << c.name;
    EXPECT_TRUE(calls.empty()) << c.name;
    EXPECT_EQ(texts(), std::vector<std::string>{kScriptMenusBroken}) << c.name;
    EXPECT_FALSE(scripts.currentContext()) << c.name;
  }

  // A grid on screen whose interaction no longer shows a grid, or lost its character.
  for (const std::function<void()>& spoil :
       std::vector<std::function<void()>>{[this] { menu = scriptMenusTalk(); }, [this] { actorHere = false; }}) {
    actorHere = true;
    errors.clear();
    showGrid(scriptMenusBoard(2, 2, ScriptGrid::Save::blocked));
    spoil();
    // A plain arrow key is enough to notice the loss; the grid does not wait for a choice before
    // it checks its interaction.
    game.action(Action::Down);
    EXPECT_EQ(errors, std::vector<std::string>{"grid-target"});
    EXPECT_FALSE(gridShown());
    EXPECT_TRUE(calls.empty());
  }
}

}  // namespace
}  // namespace yorl::test
