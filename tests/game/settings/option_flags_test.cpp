// The option flags: their readers and setters, what a new game and a load keep of them, and the transient outputs
// that every presentation and the observation switch withdraw.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "game/links/settings_links.h"
#include "game/played_harness.h"
#include "game/settings/option_flags.h"

namespace yorl {
namespace {

// Every option flag of the journey, and only those.
std::set<std::string> optionFlags(const State& state) {
  std::set<std::string> found;
  for (const std::string& flag : state.flags) {
    // Flags of other kinds, such as "unrelated" or "weekday_test:6", are left out, so a test can
    // compare the whole set. "ambient:disabled" carries neither prefix and has to be named by
    // itself, or a new game that kept it would pass unnoticed.
    if (flag.starts_with("setting:") || flag.starts_with("option:") || flag == "ambient:disabled") found.insert(flag);
  }
  return found;
}

GameOutput output(std::string text, bool transient) {
  GameOutput made;
  made.text = std::move(text);
  made.transient = transient;
  return made;
}

std::vector<std::string> queuedTexts(const test::PlayedGame& game) {
  std::vector<std::string> texts;
  // Reads the queue in order and leaves it as it is, so the same outputs can still be checked or
  // withdrawn afterwards.
  for (const GameOutput& queued : game.outputQueue().outputs()) texts.push_back(queued.text);
  return texts;
}

TEST(OptionFlags, AFreshGameHoldsOnlyTheHiddenOneDriveAndAutomaticMultiplayer) {
  test::PlayedHarness harness;
  const test::PlayedGame& game = *harness.game;
  // The whole set is compared, so one more option flag on a fresh game fails here.
  EXPECT_EQ(optionFlags(game.state), (std::set<std::string>{"setting:automatic-multiplayer", "setting:hide-onedrive"}));
  // The hide key is already among the flags while the screen's own visibility is still empty. That
  // undecided state is what lets the first load decide.
  EXPECT_FALSE(game.screen().oneDriveVisible.has_value());
  EXPECT_FALSE(game.feature<Preferences>().rememberMoves());
  // With no "option:no_caught_hint" flag present the hint counts as enabled: for the keys that
  // record a refusal, absence means on.
  EXPECT_TRUE(game.feature<Preferences>().caughtHintEnabled());
  EXPECT_TRUE(game.feature<Preferences>().ambientEnabled());
  EXPECT_FALSE(game.feature<Preferences>().shiftMenuShortcuts());
  EXPECT_TRUE(game.feature<Preferences>().automaticMultiplayer());
  EXPECT_FALSE(game.feature<Preferences>().quickSaveEnabled());
  EXPECT_TRUE(game.feature<Preferences>().wildPersonChimeEnabled());
  EXPECT_TRUE(game.feature<Preferences>().playerChimeEnabled());
}

TEST(OptionFlags, EachSetterWritesExactlyItsKeyAndItsReaderFollows) {
  struct Case {
    const char* flag;
    // The setter's argument that makes the flag present.
    bool presentFor;
    std::function<void(test::PlayedGame&, bool)> set;
    // Left empty where the case has no reader to check.
    std::function<bool(const test::PlayedGame&)> read;
  };
  // The preferences' setters and readers, reached through the settings group's interface.
  const auto set = [](void (Preferences::*setter)(bool)) {
    // The member pointer is captured by value, so the returned function stays valid after this
    // lambda ends. Preferences is looked up at each call from the game passed in, because every
    // case plays its own game.
    return [setter](test::PlayedGame& game, bool on) { (game.feature<Preferences>().*setter)(on); };
  };
  const auto read = [](bool (Preferences::*reader)() const) {
    return [reader](const test::PlayedGame& game) { return (game.feature<Preferences>().*reader)(); };
  };
  // Keys that name the wish have presentFor true, keys that name a refusal have it false:
  // setPlayerChime(true) removes "option:no_player_chime", setPlayerChime(false) writes it.
  const std::vector<Case> cases = {
      {"setting:automatic-multiplayer", true, set(&Preferences::setAutomaticMultiplayer),
       read(&Preferences::automaticMultiplayer)},
      {"setting:remember-moves", true, set(&Preferences::setRememberMoves), read(&Preferences::rememberMoves)},
      {"setting:quick-save", true, set(&Preferences::setQuickSave), read(&Preferences::quickSaveEnabled)},
      {"setting:shift-menu-shortcuts", true, set(&Preferences::setShiftMenuShortcuts),
       read(&Preferences::shiftMenuShortcuts)},
      {"setting:multiplayer-prompt-off", true,
       [](test::PlayedGame& game, bool on) { setOptionFlag(game.state, kMultiplayerPromptOffFlag, on); }, nullptr},
      {"option:no_wild_person_chime", false, set(&Preferences::setWildPersonChime),
       read(&Preferences::wildPersonChimeEnabled)},
      {"option:no_player_chime", false, set(&Preferences::setPlayerChime), read(&Preferences::playerChimeEnabled)},
      {"option:no_caught_hint", false, set(&Preferences::setCaughtHint), read(&Preferences::caughtHintEnabled)},
      {"ambient:disabled", false, set(&Preferences::setAmbientEnabled), read(&Preferences::ambientEnabled)},
  };

  for (const Case& c : cases) {
    test::PlayedHarness harness;
    test::PlayedGame& game = *harness.game;
    game.state.flags.insert("unrelated");
    // The snapshot is taken without the case's own key, since a fresh game may already hold it, as
    // it does "setting:automatic-multiplayer". "unrelated" stands for the flags that are no
    // options and must survive too.
    std::set<std::string> before = game.state.flags;
    before.erase(c.flag);
    // The sequence covers both changes and both repeats, so setting a value that already holds
    // must alter nothing.
    for (const bool value : {true, false, false, true, true}) {
      c.set(game, value);
      // For "ambient:disabled" presentFor is false: value false gives false == false, so the flag
      // must be there; value true gives true == false, so it must be gone.
      EXPECT_EQ(game.state.flags.contains(c.flag), value == c.presentFor) << c.flag << " " << value;
      // Calling an empty std::function throws std::bad_function_call, so the prompt flag's nullptr
      // reader is skipped.
      if (c.read) {
        EXPECT_EQ(c.read(game), value) << c.flag;
      }
      std::set<std::string> others = game.state.flags;
      others.erase(c.flag);
      EXPECT_EQ(others, before) << c.flag;
    }
  }
}

TEST(OptionFlags, ANewGameKeepsOnlyShiftShortcutsAndSwitchesAutomaticMultiplayerOn) {
  test::PlayedHarness harness;
  test::PlayedGame& game = *harness.game;
  for (const char* flag : {"setting:shift-menu-shortcuts", "setting:remember-moves", "setting:quick-save",
                           "setting:multiplayer-prompt-off", "option:no_wild_person_chime", "option:no_player_chime",
                           "option:no_caught_hint", "ambient:disabled"}) {
    game.state.flags.insert(flag);
  }
  // Switched off first, so that finding the flag after newGame() shows it was switched on again
  // and not merely left alone.
  game.feature<Preferences>().setAutomaticMultiplayer(false);
  game.newGame();
  EXPECT_EQ(optionFlags(game.state), (std::set<std::string>{"setting:automatic-multiplayer", "setting:hide-onedrive",
                                                            "setting:shift-menu-shortcuts"}));

  // The second round starts from the opposite choices. The shift key staying away shows that a new
  // game carries the player's choice over and does not set it by itself, and the OneDrive choice
  // is carried over as its show key.
  game.feature<Preferences>().setShiftMenuShortcuts(false);
  game.startScreen().setOneDriveVisible(true);
  game.newGame();
  EXPECT_EQ(optionFlags(game.state), (std::set<std::string>{"setting:automatic-multiplayer", "setting:show-onedrive"}));
}

TEST(OptionFlags, ALoadDecidesTheOneDriveVisibilityOnlyWhileItIsUndecided) {
  struct Case {
    const char* name;
    std::set<std::string> flags;
    bool shown;
  };
  // Hiding wins when both keys are present, and a state with neither key counts as shown.
  const std::vector<Case> cases = {
      {"both keys", {"setting:show-onedrive", "setting:hide-onedrive"}, false},
      {"neither key", {}, true},
      {"shown", {"setting:show-onedrive"}, true},
      {"hidden", {"setting:hide-onedrive"}, false},
  };
  for (const Case& c : cases) {
    // Each case needs a fresh game, because the first load settles the visibility for that game.
    test::PlayedHarness harness;
    test::PlayedGame& game = *harness.game;
    State loaded = game.state;
    // Replaces all flags, including the hide key a fresh game starts with; otherwise "neither key"
    // and "shown" would not be tested.
    loaded.flags = c.flags;
    game.applyState(loaded);
    ASSERT_TRUE(game.screen().oneDriveVisible.has_value()) << c.name;
    EXPECT_EQ(*game.screen().oneDriveVisible, c.shown) << c.name;
    // A second load leaves the visibility as the first decided it, whatever it holds.
    State second = game.state;
    // Picks flags that would decide the opposite on a first load: after a shown case the hide key
    // alone (false), after a hidden case no key at all (true).
    second.flags = c.shown ? std::set<std::string>{"setting:hide-onedrive"} : std::set<std::string>{};
    game.applyState(second);
    EXPECT_EQ(*game.screen().oneDriveVisible, c.shown) << c.name;
    // The loaded flags are kept as they came, even where they now disagree with the visibility on
    // the screen.
    EXPECT_EQ(game.state.flags, second.flags) << c.name;
  }
}

TEST(TransientOutputs, OnlyTransientOutputsAreWithdrawnAndTheQuietPeriodEnds) {
  struct Case {
    const char* name;
    std::vector<GameOutput> queue;
    std::vector<std::string> kept;
  };
  const std::vector<Case> cases = {
      {"mixed", {output("a", false), output("t1", true), output("b", false), output("t2", true)}, {"a", "b"}},
      {"empty", {}, {}},
      {"none transient", {output("old", false), output("new", false)}, {"old", "new"}},
  };
  for (const Case& c : cases) {
    test::PlayedHarness harness;
    test::PlayedGame& game = *harness.game;
    game.outputQueue().putBack(c.queue);
    // Set by hand so that the later false can only come from prune(). The "empty" case shows that
    // it is reset even when there is nothing to withdraw.
    game.ambient().ambientRoomNoted = true;
    game.outputQueue().prune();
    EXPECT_EQ(queuedTexts(game), c.kept) << c.name;
    EXPECT_FALSE(game.ambient().ambientRoomNoted) << c.name;
  }
}

TEST(TransientOutputs, APresentationAndTheObservationSwitchWithdrawThem) {
  test::PlayedHarness harness;
  test::PlayedGame& game = *harness.game;
  // Drops what is queued so far, so that "kept" is the first text in the queue.
  game.takeOutputs();
  // Observations are on in a fresh game, so switching off and then on makes both calls real
  // changes.
  const std::vector<std::function<void(test::PlayedGame&)>> withdrawers = {
      [](test::PlayedGame& g) { g.outputQueue().present("news", AudioEvent::MenuMove, false); },
      [](test::PlayedGame& g) { g.feature<Preferences>().setAmbientEnabled(false); },
      [](test::PlayedGame& g) { g.feature<Preferences>().setAmbientEnabled(true); },
  };
  // One game serves all rounds and its queue is not emptied in between. Hence the checks look at
  // the first text and at the absence of "passing", not at the full list.
  for (const auto& withdraw : withdrawers) {
    game.outputQueue().putBack({output("kept", false), output("passing", true)});
    game.ambient().ambientRoomNoted = true;
    withdraw(game);
    const std::vector<std::string> texts = queuedTexts(game);
    EXPECT_EQ(texts.front(), "kept");
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "passing"), 0);
    EXPECT_FALSE(game.ambient().ambientRoomNoted);
  }
}

}  // namespace
}  // namespace yorl
