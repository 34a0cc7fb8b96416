// The toolbox: the menu stack and the output queue working without a game object through their hosts, the toolbox
// a game hands out, and a feature written against the toolbox alone.
// Covers: what each host is asked and when, the row a menu met again opens on, the deferred steps and waiting outputs
// of a stand-alone queue, the references and clock of Game::toolbox, and a toolbox feature reached from choose, back
// and help.
#include <gtest/gtest.h>

#include <cstdint>
#include <tuple>

#include "content/scripted_random.h"
#include "game/base/menu_stack.h"
#include "game/base/output_queue.h"
#include "game/base/toolbox.h"
#include "game/played_harness.h"

namespace yorl {
namespace {

// Records every question of both hosts with the open menu at that moment.
class RecordingHost final : public MenuStack::Host, public OutputQueue::Host {
 public:
  // The menu named after "over" is read at the moment of the call, so the recorded line shows
  // whether the switch has already happened.
  void menuOpening(const std::string& id) override { calls.push_back("opening " + id + " over " + openMenu()); }
  void menuSwitching(const std::string& id) override { calls.push_back("switching " + id + " over " + openMenu()); }
  void menuOpened() override { calls.push_back("opened " + openMenu()); }
  // The menus named as questions here.
  bool asksQuestion(const std::string& id) const override { return id.starts_with("ask"); }
  // Hands out the shared pointer itself, which lets a test compare it for identity with the one in
  // an output.
  std::shared_ptr<const BattlePresentationState> battleSnapshot() const override { return snapshot; }
  void transientOutputsPruned() override { calls.push_back("pruned"); }
  void deferredStepRan() override { calls.push_back("step ran"); }
  bool menuOpen() const override { return menus != nullptr && !menus->current().empty(); }

  // A dash stands both for no stack attached yet and for a stack with no open menu, so the
  // recorded lines never end in an empty name.
  std::string openMenu() const { return menus == nullptr || menus->current().empty() ? "-" : menus->current(); }

  // Null until the fixture's SetUp. The stack needs the host in order to be built, so the host can
  // learn of the stack only afterwards.
  const MenuStack* menus = nullptr;
  std::shared_ptr<const BattlePresentationState> snapshot;
  std::vector<std::string> calls;
};

// The order of the members matters: the queue is built from the host and the localization, and the
// stack from those and the queue, so each must be declared after what it takes.
class StandAlone : public ::testing::Test {
 protected:
  Localization localization = test::catalogLocalization(test::englishMessages());
  RecordingHost host;
  OutputQueue outputs{host, localization};
  MenuStack menus{host, outputs, localization};

  void SetUp() override { host.menus = &menus; }

  // Empties the queue, so a second call returns only what came in between.
  std::vector<std::string> texts() {
    std::vector<std::string> result;
    for (const GameOutput& output : outputs.take()) result.push_back(output.text);
    return result;
  }
};

TEST_F(StandAlone, OpeningAMenuAsksItsHostBeforeDuringAndAfterTheSwitch) {
  menus.open("first", {"One", "Two"});
  // Moves off the first row so that the history entry below has a row worth recording: first, row
  // 1.
  menus.moveSelection(1);
  host.calls.clear();
  menus.open("second", {"Three"});
  // The first two questions still see the old menu and the third sees the new one. Pruning comes
  // last, when the announcement is presented.
  EXPECT_EQ(host.calls, (std::vector<std::string>{"opening second over first", "switching second over first",
                                                  "opened second", "pruned"}));
  EXPECT_EQ(menus.history(), (std::vector<MenuHistoryEntry>{{"first", 1, ""}}));
  EXPECT_EQ(texts(), (std::vector<std::string>{"One. 1 of 2", "Two. 2 of 2", "Three. 1 of 1"}));

  // A menu without rows is not opened. The stack ends up with no current menu and says so instead.
  menus.open("empty", {});
  EXPECT_EQ(menus.current(), "");
  EXPECT_EQ(texts(), std::vector<std::string>{"No entries."});
}

// Each case leaves the list on row 1, opens another menu over it and then opens the list again.
// The row is kept if the menu on top was a question or if the player is going back; otherwise the
// list starts at row 0.
TEST_F(StandAlone, AMenuMetAgainOpensOnItsRowWhenGoingBackOrAnsweringAQuestionElseOnItsFirst) {
  struct Case {
    const char* name;
    const char* over;
    bool back;
    std::int32_t row;
    const char* heard;
  };
  for (const Case& c : {Case{"an answer to a question", "ask:delete", false, 1, "Two. 2 of 3"},
                        Case{"back from a plain menu", "detail", true, 1, "Two. 2 of 3"},
                        Case{"a plain menu's row that opens it again", "detail", false, 0, "One. 1 of 3"}}) {
    SCOPED_TRACE(c.name);
    // Removes the menu and history of the previous case, without which the list would already
    // count as met before.
    menus.clear();
    menus.open("list", {"One", "Two", "Three"});
    menus.moveSelection(1);
    menus.open(c.over, {"Keep", "Delete"});
    (void)texts();
    // Held in a named variable so that it lasts through the open below; a temporary would be gone
    // before the list was opened again.
    const auto navigating = menus.backNavigationWhile(c.back);
    menus.open("list", {"One", "Two", "Three"});
    EXPECT_EQ(menus.selection(), c.row);
    EXPECT_EQ(texts(), std::vector<std::string>{c.heard});
    // Meeting the list again unwinds the history to it in all three cases, even where the row is
    // not kept.
    EXPECT_TRUE(menus.history().empty());
  }
}

// Releasing runs queued steps in order until one presents an output that waits. Once the steps
// have run out the conversation ends, unless a menu is open.
TEST_F(StandAlone, TheQueueRunsItsStepsUntilAnOutputWaitsAndEndsTheConversationWithoutAMenu) {
  struct Case {
    const char* name;
    bool menuOpen;
    bool conversationAfter;
  };
  const Case cases[] = {{"no menu", false, false}, {"menu open", true, true}};
  for (const Case& c : cases) {
    menus.clear();
    if (c.menuOpen) menus.open("list", {"Row"});
    outputs.take();
    host.calls.clear();
    outputs.startConversation();
    // A persistent presentation does not make the queue wait, so the next step runs in the same
    // release.
    outputs.queueStep([this] { outputs.presentPersistent("First step.", AudioEvent::MenuMove, false); });
    outputs.queueStep([this] { outputs.present("Second step waits.", AudioEvent::MenuMove, false); });
    outputs.queueStep([this] { outputs.presentPersistent("Third step.", AudioEvent::MenuMove, false); });

    // Runs the first two steps and stops at the second, leaving one of the three in the queue.
    outputs.releasePending();
    EXPECT_TRUE(outputs.waiting()) << c.name;
    EXPECT_EQ(outputs.waitingText(), "Second step waits.") << c.name;
    EXPECT_EQ(outputs.deferredSteps().size(), 1u) << c.name;
    EXPECT_EQ(texts(), (std::vector<std::string>{"First step.", "Second step waits."})) << c.name;

    // Ends the wait by hand; the next release then goes on with the third step.
    outputs.setWaiting(false);
    outputs.releasePending();
    EXPECT_EQ(texts(), std::vector<std::string>{"Third step."}) << c.name;
    EXPECT_EQ(outputs.inConversation(), c.conversationAfter) << c.name;
    // Counts over both releases, two steps in the first and one in the second. The host is told
    // once for each step.
    const auto stepsRan = std::count(host.calls.begin(), host.calls.end(), "step ran");
    EXPECT_EQ(stepsRan, 3) << c.name;
    // Leaves nothing queued for the next case, which uses the same queue.
    outputs.discardPending();
  }
}

TEST_F(StandAlone, APresentationCarriesTheHostsBattleSnapshotAndDropsPassingNotices) {
  host.snapshot = std::make_shared<BattlePresentationState>();
  GameOutput notice;
  notice.text = "A passing notice.";
  // A transient notice still in the queue is dropped when a real presentation arrives, so only one
  // output is taken.
  notice.transient = true;
  outputs.push(notice);
  outputs.present("Real text.", AudioEvent::MenuMove, false);
  const std::vector<GameOutput> taken = outputs.take();
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_EQ(taken[0].text, "Real text.");
  // Compares pointers: the output shares the host's snapshot and does not hold an equal copy.
  EXPECT_EQ(taken[0].battleSnapshot, host.snapshot);
  EXPECT_EQ(outputs.lastText(), "Real text.");
}

// The lamp room: a feature that knows the toolbox and nothing of the game object.
class LampFeature final : public Feature {
 public:
  // The toolbox is kept by value but refers to the game's own parts, so the feature must not
  // outlive the game it was made for.
  explicit LampFeature(Toolbox tools) : tools_(tools) {}

  std::span<const MenuIdPattern> menuIds() const override {
    // Static because the returned span only points at the array, which must still exist after the
    // call.
    static constexpr MenuIdPattern kMenus[] = {menuNamed("lamps"), menuPrefix("lamp:")};
    return kMenus;
  }
  bool choose(const std::string& menuId, int row) override {
    // The feature claims the ids of the single lamps too, but choosing a row there is not handled
    // and is reported as such.
    if (menuId != "lamps") return false;
    const std::int32_t flicker = tools_.random.nextInRange(1, 3);
    tools_.state.flags.insert("lamp:" + std::to_string(row));
    tools_.menus.open("lamp:" + std::to_string(row), {"Flicker " + std::to_string(flicker)});
    return true;
  }
  // Answers for both kinds of menu and reads the hour when asked, so a clock mode changed later is
  // heard.
  bool help(const std::string& menuId, int row) override {
    tools_.outputs.present(menuId + " row " + std::to_string(row) + " at hour " + std::to_string(tools_.clock.hour()),
                           AudioEvent::MenuMove, false);
    return true;
  }
  bool back(const std::string& menuId) override {
    // Only a single lamp leads back to the list. For the list itself false leaves the step back to
    // others.
    if (!menuId.starts_with("lamp:")) return false;
    tools_.menus.open("lamps", {"Red", "Green"});
    return true;
  }

 private:
  Toolbox tools_;
};

TEST(Toolbox, ReachesTheGamesOwnPartsAndClock) {
  test::PlayedHarness harness(test::fakeSave10Services());
  test::PlayedGame& game = *harness.game;
  const Toolbox tools = game.toolbox();
  EXPECT_EQ(&tools.state, &game.state);
  EXPECT_EQ(&tools.battle, &game.battle);
  // The game holds the database by pointer, so it is compared without taking an address, unlike
  // its neighbours.
  EXPECT_EQ(&tools.database, game.database);
  EXPECT_EQ(&tools.localization, &game.localization);
  // The toolbox draws through the game's seat, so a generator seated after the features were made still serves them.
  EXPECT_EQ(&tools.random, &game.random);
  {
    // Expects one draw from 1 to 6 and answers 4, so the result shows which generator served the
    // toolbox.
    testing::ScriptedRandom scripted({{1, 6, 4}});
    // The old generator is put back before the block ends, because the scripted one is destroyed
    // there and the game would keep a dangling pointer.
    Random* before = game.random.get();
    game.random = &scripted;
    EXPECT_EQ(tools.random.nextInRange(1, 6), 4);
    game.random = before;
  }
  EXPECT_EQ(&tools.outputs, &game.outputQueue());
  EXPECT_EQ(&tools.menus, &game.menus());
  EXPECT_EQ(&tools.clock, &game.clock());
  for (const auto& [mode, hour, period] : {std::tuple{1, 7, 0}, std::tuple{2, 12, 1}, std::tuple{3, 22, 2}}) {
    // Set after the toolbox was taken, so the clock has to read the game's current mode: 1 gives
    // hour 7, 2 gives 12 and 3 gives 22.
    game.state.clockMode = mode;
    EXPECT_EQ(tools.clock.hour(), hour) << mode;
    EXPECT_EQ(tools.clock.dayPeriod(), period) << mode;
  }
  EXPECT_EQ(tools.clock.unixTime(), 1700000000);
  EXPECT_EQ(tools.clock.today().day, 17);
}

TEST(Toolbox, AFeatureOnTheToolboxAloneAnswersChooseHelpAndBack) {
  test::PlayedHarness harness;
  test::PlayedGame& game = *harness.game;
  // The toolbox is taken from the same game that then owns the feature, which keeps its references
  // valid for the feature's whole life.
  game.addFeature(std::make_unique<LampFeature>(game.toolbox()));
  game.state.clockMode = 3;
  // The single value the feature will draw, which makes the row text predictable as Flicker 2.
  harness.random.values = {2};
  game.menus().open("lamps", {"Red", "Green"});
  game.menus().select(1);
  game.takeOutputs();

  game.choose();
  EXPECT_EQ(game.menus().current(), "lamp:1");
  EXPECT_TRUE(game.state.flags.contains("lamp:1"));
  EXPECT_EQ(harness.takeTexts(), std::vector<std::string>{"Flicker 2. 1 of 1"});

  // Explain reaches the feature's help with the open menu and its row. Clock mode 3 supplies the
  // hour 22.
  game.action(Action::Explain);
  EXPECT_EQ(harness.takeTexts(), std::vector<std::string>{"lamp:1 row 0 at hour 22"});

  // The feature reopens the list without naming a row. The stack puts the selection back on row 1,
  // where the lamp was chosen.
  game.action(Action::Back);
  EXPECT_EQ(game.menus().current(), "lamps");
  EXPECT_EQ(game.menus().selection(), 1);
}

}  // namespace
}  // namespace yorl
