// The speech and language menus: their rows and current values on the desktop and with browser speech, the browser
// voice list and its menu, the language menu's focus, and the quiet refresh after a change.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "game/base/feature_groups.h"
#include "game/links/settings_links.h"
#include "game/settings/settings_feature.h"
#include "game/support/bench_game.h"

namespace yorl {
namespace {

// Returns one catalog set that is read from disk at the first call and kept until the test program
// ends, because a function-local static is initialised once. Callers get a const reference, so a
// test that wants to change the language works on a copy, as useShippedCatalogs does by assigning
// it to the game.
const Localization& shippedCatalogs() {
  // The lambda is called on the spot: loadCatalogs needs an object it can change, while the kept
  // result is const. ORVANE_DATA_DIR has to be a string supplied by the build.
  static const Localization localization = [] {
    Localization loaded;
    loaded.loadCatalogs(std::string(ORVANE_DATA_DIR) + "/locales");
    return loaded;
  }();
  return localization;
}

// The order of the members is part of the set-up. The harness is built first, then game is bound
// to the game inside it, and then settings is looked up in that game. googletest constructs a new
// fixture for each test, so a setting changed in one test does not reach the next.
class SpeechMenus : public ::testing::Test {
 protected:
  test::BenchHarness harness;
  test::BenchGame& game = harness.game;
  // The lookup result is dereferenced during construction, so the harness must already hold this
  // feature when it has been built.
  SettingsFeature& settings = *game.findFeature<SettingsFeature>();

  // Empties the queue after set-up, so that tests comparing the exact list of spoken texts see
  // what they caused themselves.
  void SetUp() override { game.takeOutputs(); }

  // Opens a menu of this group the way the settings choices do: its rows, then the current values.
  void openValueMenu(const std::string& id) { settings.openSystemMenu(id, settings.settingsRows(id)); }

  // Builds distinct, valid voices: voices(2) gives v0 with "Voice 0" and v1 with "Voice 1". The
  // same count gives an equal list, so a test can call it again to get the expected value.
  std::vector<BrowserVoice> voices(std::size_t count) {
    std::vector<BrowserVoice> list;
    for (std::size_t i = 0; i < count; ++i) list.push_back({"v" + std::to_string(i), "Voice " + std::to_string(i)});
    return list;
  }

  // Turns the outcome into text that can be compared: the message of the std::invalid_argument, or
  // an empty string when the list was accepted. An exception of another type is not caught here
  // and fails the test. The list is taken by value, so the caller's own list survives the move.
  std::string voiceRefusal(std::vector<BrowserVoice> list) {
    try {
      game.feature<SpeechServices>().setBrowserVoices(std::move(list));
    } catch (const std::invalid_argument& error) {
      return error.what();
    }
    return {};
  }
};

// Without browser speech there are three rows, and opening the menu speaks one text: the focused
// first row with its position, "1 of 3".
TEST_F(SpeechMenus, OnTheDesktopTheSpeechMenuHasThreeRowsAndTwoOutputs) {
  settings.openSpeechMenu();
  EXPECT_EQ(game.menus().current(), "settings_speech");
  EXPECT_EQ(game.menus().rows(), (std::vector<std::string>{"Output method. Current: Screen reader",
                                                           "eSpeak rate. Current: 350 words per minute",
                                                           "eSpeak volume. Current: 80 percent"}));
  EXPECT_EQ(harness.takeTexts(), std::vector<std::string>{"Output method. Current: Screen reader. 1 of 3"});

  // These are plain labels. The suffix ", selected" is not part of them even for a chosen output;
  // it appears on the menu's rows after openSystemMenu has put them up, as the check below shows
  // for eSpeak.
  EXPECT_EQ(settings.speechOutputRows(), (std::vector<std::string>{"Screen reader", "eSpeak"}));
  SpeechSettings espeak;
  // The number of an output is also its row: 1 is eSpeak, the second label, so that row gets the
  // mark and speechOutputPosition gives 1.
  espeak.output = 1;
  game.feature<SpeechServices>().setSpeechSettings(espeak);
  settings.openSystemMenu("settings_speech_output", settings.speechOutputRows());
  EXPECT_EQ(game.menus().rows(), (std::vector<std::string>{"Screen reader", "eSpeak, selected"}));
  EXPECT_EQ(settings.speechOutputPosition(), 1u);
  EXPECT_EQ(settings.speechOutputLabel(7), "Screen reader") << "any other output names the screen reader";
}

// Browser speech adds two rows for its rate and voice, making five, and the volume row is now
// called "Speech volume" instead of "eSpeak volume".
TEST_F(SpeechMenus, WithBrowserSpeechTheMenuOffersTheBrowserRowsAndVoice) {
  // Browser speech is switched on before output 2 is chosen. The end of this test shows the
  // dependency from the other side: when it is switched off, the stored output goes back to 0.
  game.feature<SpeechServices>().setBrowserSpeechAvailable(true);
  game.feature<SpeechServices>().setBrowserVoices({{"de-1", "Anna"}, {"en-2", "Brian"}});
  // The untouched fields keep the record's defaults, which is why the rows below read 350 words
  // per minute and 80 percent.
  SpeechSettings chosen;
  chosen.output = 2;
  chosen.browserRate = 170;
  chosen.voice = "en-2";
  game.feature<SpeechServices>().setSpeechSettings(chosen);

  settings.openSpeechMenu();
  EXPECT_EQ(
      game.menus().rows(),
      (std::vector<std::string>{"Output method. Current: Browser voice", "eSpeak rate. Current: 350 words per minute",
                                "Speech volume. Current: 80 percent", "Browser speech rate. Current: 170 percent",
                                "Choose browser voice. Current: Brian"}));
  EXPECT_EQ(settings.speechOutputRows(), (std::vector<std::string>{"Screen reader", "eSpeak", "Browser voice"}));
  EXPECT_EQ(settings.speechOutputPosition(), 2u);

  struct Case {
    const char* voice;
    const char* label;
  };
  // The three outcomes for a saved voice: no id stands for the automatic choice, an id in the list
  // gives that voice's label, and an id the browser does not offer is reported as unavailable
  // instead of being treated as automatic.
  const Case cases[] = {{"", "Automatic: current language, local voice preferred"},
                        {"de-1", "Anna"},
                        {"gone", "Saved voice, currently unavailable"}};
  for (const Case& c : cases) {
    chosen.voice = c.voice;
    game.feature<SpeechServices>().setSpeechSettings(chosen);
    EXPECT_EQ(settings.currentVoiceLabel(), c.label) << c.voice;
  }

  // Losing browser speech while an output menu is open: the speech menu opens again with the desktop rows.
  settings.openSystemMenu("settings_speech_output", settings.speechOutputRows());
  game.takeOutputs();
  game.feature<SpeechServices>().setBrowserSpeechAvailable(false);
  // The stored choice changes too, not just the menu: output 2 no longer exists, so it falls back
  // from the browser voice to the screen reader.
  EXPECT_EQ(game.feature<Preferences>().speechSettings().output, 0);
  EXPECT_EQ(game.menus().current(), "settings_speech");
  EXPECT_EQ(game.menus().rows().size(), 3u);
}

TEST_F(SpeechMenus, ValueMenusShowTheirRowsWithTheHeldValue) {
  // The held values differ from the defaults on purpose of the check: in the third row both
  // numbers appear, as in "Default rate: 350 words per minute. Current: 200 words per minute", and
  // mixing them up would show.
  SpeechSettings held;
  held.rate = 200;
  held.volume = 35;
  held.browserRate = 90;
  game.feature<SpeechServices>().setSpeechSettings(held);
  struct Case {
    const char* id;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {"settings_speech_rate",
       {"Decrease rate by 10 words per minute. Current: 200 words per minute",
        "Increase rate by 10 words per minute. Current: 200 words per minute",
        "Default rate: 350 words per minute. Current: 200 words per minute"}},
      {"settings_speech_volume",
       {"Decrease volume by 10 percent. Current: 35 percent", "Increase volume by 10 percent. Current: 35 percent",
        "Default volume: 80 percent. Current: 35 percent"}},
      {"settings_speech_system_rate",
       {"Decrease rate by 10 percentage points. Current: 90 percent",
        "Increase rate by 10 percentage points. Current: 90 percent",
        "Default rate: 150 percent. Current: 90 percent"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    openValueMenu(c.id);
    EXPECT_EQ(game.menus().current(), c.id);
    EXPECT_EQ(game.menus().rows(), c.rows);
  }
  // An id without value rows gives an empty list rather than an exception. That holds for the
  // speech menu itself, which is no value menu, and for an id that is unknown.
  EXPECT_TRUE(settings.speechValueRows("settings_speech").empty());
  EXPECT_TRUE(settings.settingsRows("settings_speech_other").empty());
}

TEST_F(SpeechMenus, AChangeWhileAValueMenuIsOpenQueuesNothingNewAndRenamesTheQueuedAnnouncement) {
  openValueMenu("settings_speech_rate");
  // Nothing is taken from the queue after opening the menu, so the announcement of the opening and
  // that of this move are both still waiting.
  game.menus().moveSelection(1);
  const std::size_t queued = game.outputQueue().outputs().size();
  // An assertion rather than an expectation: with an empty queue the loop further down would check
  // nothing and pass.
  ASSERT_EQ(queued, 2u);

  SpeechSettings faster = game.feature<Preferences>().speechSettings();
  faster.rate = 360;
  game.feature<SpeechServices>().setSpeechSettings(faster);

  EXPECT_EQ(game.menus().rows()[1], "Increase rate by 10 words per minute. Current: 360 words per minute");
  EXPECT_EQ(game.menus().selection(), 1);
  const std::vector<GameOutput>& outputs = game.outputQueue().outputs();
  ASSERT_EQ(outputs.size(), queued) << "nothing new is spoken";
  for (const GameOutput& output : outputs) {
    // Both waiting outputs end up with the text of the row now in focus, the new rate 360 and the
    // position 2 of 3. Without this renaming the player would hear the old value after the change.
    EXPECT_EQ(output.text, "Increase rate by 10 words per minute. Current: 360 words per minute. 2 of 3");
    EXPECT_EQ(output.language, "en");
  }

  // The same record again is no change: nothing is rebuilt.
  std::vector<std::string> touched = game.menus().rows();
  // A marker no real row would have. If the rows were built again, the marker would be overwritten
  // by the text with the rate.
  touched[1] = "untouched";
  game.menus().replaceRows(std::move(touched));
  game.feature<SpeechServices>().setSpeechSettings(faster);
  EXPECT_EQ(game.menus().rows()[1], "untouched");
}

// While the queue is marked as waiting, a change is stored but the open menu is not refreshed: the
// preference reads 40 while the first row still says 80.
TEST_F(SpeechMenus, AChangeWhileANarrationWaitsLeavesTheMenuAsItIs) {
  openValueMenu("settings_speech_volume");
  // This has to be set before the change, since the change itself is what would otherwise refresh
  // the rows.
  game.outputQueue().setWaiting(true);
  SpeechSettings quieter = game.feature<Preferences>().speechSettings();
  quieter.volume = 40;
  game.feature<SpeechServices>().setSpeechSettings(quieter);
  EXPECT_EQ(game.feature<Preferences>().speechSettings().volume, 40);
  EXPECT_EQ(game.menus().rows()[0], "Decrease volume by 10 percent. Current: 80 percent");
  game.outputQueue().setWaiting(false);
}

TEST_F(SpeechMenus, TheOutputMenuIsRebuiltInPlaceWithTheNewMark) {
  settings.openSystemMenu("settings_speech_output", settings.speechOutputRows());
  // Moves the cursor off the first row before the change. A rebuild that reset the cursor would
  // then be noticed, because the last check expects row 1.
  game.menus().moveSelection(1);
  SpeechSettings espeak = game.feature<Preferences>().speechSettings();
  espeak.output = 1;
  game.feature<SpeechServices>().setSpeechSettings(espeak);
  EXPECT_EQ(game.menus().current(), "settings_speech_output");
  EXPECT_EQ(game.menus().rows(), (std::vector<std::string>{"Screen reader", "eSpeak, selected"}));
  EXPECT_EQ(game.menus().selection(), 1);
}

// A list is checked as a whole before it replaces the held one, so a refusal leaves the earlier
// voices in place.
TEST_F(SpeechMenus, AVoiceListIsTakenWholeOrNotAtAll) {
  // Gives the game a known list first. The refusals below are then measured against it instead of
  // against an empty one.
  ASSERT_EQ(voiceRefusal(voices(2)), "");
  const std::vector<BrowserVoice> kept = voices(2);

  std::vector<BrowserVoice> duplicate = voices(3);
  // The list becomes v0, v1, v0. The repeated id stands last, so a method that stored voices while
  // still checking them would already have kept the first two.
  duplicate[2].id = "v0";
  std::vector<BrowserVoice> emptyId = voices(1);
  emptyId[0].id.clear();
  std::vector<BrowserVoice> emptyLabel = voices(1);
  emptyLabel[0].label.clear();
  std::vector<BrowserVoice> longId = voices(1);
  // One byte beyond the longest accepted id. The accepted length of 4096 is tried at the end of
  // the test.
  longId[0].id.assign(4097, 'i');
  std::vector<BrowserVoice> longLabel = voices(1);
  longLabel[0].label.assign(4097, 'l');
  struct Case {
    const char* name;
    std::vector<BrowserVoice> list;
    const char* refusal;
  };
  const Case cases[] = {
      {"1001 voices", voices(1001), "Too many voices."},
      {"two equal ids", duplicate, "Invalid voice list."},
      {"an empty id", emptyId, "Invalid voice list."},
      {"an empty label", emptyLabel, "Invalid voice list."},
      {"an id of 4097 bytes", longId, "Invalid voice list."},
      {"a label of 4097 bytes", longLabel, "Invalid voice list."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(voiceRefusal(c.list), c.refusal);
    // Compared after each refusal, so a list that was stored in part, or that cleared the old one,
    // is caught at the case that did it.
    EXPECT_EQ(settings.browserVoices(), kept);
  }

  // The largest values that still pass, together in one list: 1000 voices, the first of them with
  // an id and a label of 4096 bytes.
  std::vector<BrowserVoice> limits = voices(1000);
  limits[0].id.assign(4096, 'i');
  limits[0].label.assign(4096, 'l');
  EXPECT_EQ(voiceRefusal(limits), "");
  EXPECT_EQ(settings.browserVoices().size(), 1000u);
  EXPECT_EQ(voiceRefusal({}), "") << "an empty list is a list";
  EXPECT_TRUE(settings.browserVoices().empty());
}

TEST_F(SpeechMenus, TheVoiceMenuListsAutomaticTheVoicesAndAMissingSavedVoice) {
  game.feature<SpeechServices>().setBrowserSpeechAvailable(true);
  // With no voices provided the menu does not open; an explanation is spoken instead, and the
  // current menu is left as it was.
  settings.openVoiceMenu();
  EXPECT_NE(game.menus().current(), "settings_speech_voice");
  EXPECT_EQ(harness.takeTexts(),
            std::vector<std::string>{"The browser has not provided any voices yet. Try again after enabling audio. "
                                     "Your saved choice is kept."});

  game.feature<SpeechServices>().setBrowserVoices({{"de-1", "Anna"}, {"en-2", "Brian"}});
  SpeechSettings saved = game.feature<Preferences>().speechSettings();
  // No offered voice has this id, so the menu gets a fourth entry behind Automatic, Anna and
  // Brian. It carries the mark and the focus, which is row 3 counted from zero.
  saved.voice = "old";
  game.feature<SpeechServices>().setSpeechSettings(saved);
  settings.openVoiceMenu();
  EXPECT_EQ(game.menus().current(), "settings_speech_voice");
  EXPECT_EQ(game.menus().rows(), (std::vector<std::string>{"Automatic: current language, local voice preferred", "Anna",
                                                           "Brian", "Saved voice, currently unavailable, selected"}));
  EXPECT_EQ(game.menus().selection(), 3);
  EXPECT_EQ(harness.takeTexts(), std::vector<std::string>{"Saved voice, currently unavailable, selected. 4 of 4"})
      << "only the focused row is announced";

  // The browser offers the saved voice again: the open menu keeps its entries and names it.
  game.feature<SpeechServices>().setBrowserVoices({{"de-1", "Anna"}, {"old", "Olga"}});
  // The number and order of the entries stay as they were when the menu opened; what changes is
  // the names. Brian's id is no longer offered, so his row now reads as unavailable, while the
  // entry "old" has found its voice and is called Olga.
  EXPECT_EQ(game.menus().rows(), (std::vector<std::string>{"Automatic: current language, local voice preferred", "Anna",
                                                           "Saved voice, currently unavailable", "Olga, selected"}));
  EXPECT_EQ(settings.voiceMenuEntries().back(), (BrowserVoice{"old", "Olga"}));
  // Since no entry moved, the cursor still points at the saved voice.
  EXPECT_EQ(game.menus().selection(), 3);
  EXPECT_TRUE(harness.takeTexts().empty()) << "the refresh is quiet";
}

TEST_F(SpeechMenus, AVoiceMenuWithoutEntriesIsNotRebuilt) {
  // Opens the menu by its id alone, past openVoiceMenu, so the feature holds no voice entries that
  // a rebuild could use.
  game.menus().open("settings_speech_voice", {"stale"});
  // The result has three states. False means the menu belongs to the speech group but could not be
  // rebuilt; no value, as for settings_audio, means it belongs to another group.
  EXPECT_EQ(settings.rebuildSpeechMenu("settings_speech_voice"), std::optional<bool>(false));
  EXPECT_EQ(settings.rebuildSpeechMenu("settings_audio"), std::nullopt);
  // The refusal is passed on to the general reopen call, and the old row stays on the screen.
  EXPECT_FALSE(game.feature<SystemMenuOperations>().reopenSystemMenu());
  EXPECT_EQ(game.menus().rows(), std::vector<std::string>{"stale"});
}

// ---- the language menu, with the shipped catalogs ----

class LanguageMenu : public SpeechMenus {
 protected:
  // The order matters: assigning the catalogs replaces the game's whole localization object, so
  // the system languages and the preference have to be set after it. With the default system
  // language en-GB the preference "auto" comes out as English.
  void useShippedCatalogs(const std::string& preference, std::vector<std::string> system = {"en-GB"}) {
    game.localization = shippedCatalogs();
    game.localization.setPreferredLanguages(std::move(system));
    game.localization.setLanguagePreference(preference);
  }
};

TEST_F(LanguageMenu, OpensOnThePreferenceAndAnnouncesOnlyThatRow) {
  struct Case {
    const char* preference;
    std::int32_t row;
    std::vector<std::string> rows;
  };
  // Languages are listed under their own names, whatever the current language is. What gets
  // translated is the automatic row and the mark on the chosen one.
  const Case cases[] = {
      {"auto", 0, {"Automatic (system language). Current: English, selected", "English", "Deutsch"}},
      {"en", 1, {"Automatic (system language). Current: English", "English, selected", "Deutsch"}},
      {"de", 2, {"Automatisch (Systemsprache). Aktuell: Deutsch", "English", "Deutsch, ausgewählt"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.preference);
    useShippedCatalogs(c.preference);
    game.takeOutputs();
    settings.openLanguageMenu();
    EXPECT_EQ(game.menus().current(), "settings_language");
    EXPECT_EQ(game.menus().rows(), c.rows);
    EXPECT_EQ(game.menus().selection(), c.row);
    const std::vector<GameOutput> outputs = game.takeOutputs();
    ASSERT_EQ(outputs.size(), 1u);
    EXPECT_TRUE(outputs[0].positionAnnouncement);
    EXPECT_EQ(outputs[0].cues, std::vector<AudioEvent>{AudioEvent::MenuMove});
    // The expected text is built through the localization, because the sentence pattern is
    // translated as well. The position is counted from one, so row 2 is spoken as number 3.
    EXPECT_EQ(outputs[0].text, game.localization.text("menu.position", "{entry}. {position} of {total}",
                                                      {{"entry", c.rows[static_cast<std::size_t>(c.row)]},
                                                       {"position", std::to_string(c.row + 1)},
                                                       {"total", "3"}}));
  }
}

TEST_F(LanguageMenu, ARebuildAfterTheLanguageChangedSpeaksTheNewLanguageOnce) {
  useShippedCatalogs("de");
  settings.openLanguageMenu();
  game.takeOutputs();
  // The language choice switches the preference and opens the menu again; the menu then speaks one announcement, in
  // the new language, in front of which the choice puts its confirmation.
  game.localization.setLanguagePreference("en");
  // Removes position announcements still waiting from the old menu state, so that opening the menu
  // leaves exactly one.
  game.outputQueue().dropPositionAnnouncements();
  settings.openLanguageMenu();
  const std::vector<GameOutput> outputs = game.takeOutputs();
  ASSERT_EQ(outputs.size(), 1u);
  EXPECT_EQ(outputs[0].text, "English, selected. 2 of 3");
  EXPECT_EQ(outputs[0].language, "en");

  // Rebuilt in place it keeps the focus and stays quiet but for the one announcement.
  game.menus().moveSelection(1);
  // Takes the announcement of the move away, so the next list holds just what the rebuild says.
  game.takeOutputs();
  ASSERT_TRUE(game.feature<SystemMenuOperations>().reopenSystemMenu());
  EXPECT_EQ(game.menus().selection(), 2);
  // There is no "selected" here: the focus moved to Deutsch, but the preference is still English,
  // and moving the cursor chooses nothing.
  EXPECT_EQ(harness.takeTexts(), std::vector<std::string>{"Deutsch. 3 of 3"});
}

TEST_F(LanguageMenu, TheRootMenuShowsTheLanguageInUse) {
  struct Case {
    const char* preference;
    std::vector<std::string> system;
    const char* row;
  };
  // With "auto" the row names both the automatic choice and the language it led to. French has no
  // row in the language menu, so a French system ends up with English.
  const Case cases[] = {
      {"auto", {"de-DE"}, "Sprache. Aktuell: Automatisch (Systemsprache): Deutsch"},
      {"auto", {"fr-FR"}, "Language. Current: Automatic (system language): English"},
      {"en", {"de-DE"}, "Language. Current: English"},
      {"de", {"en-GB"}, "Sprache. Aktuell: Deutsch"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    useShippedCatalogs(c.preference, c.system);
    game.feature<SystemMenuOperations>().openSettingsMenu();
    // Entry ids and rows share their index. Looking the id up keeps the test independent of where
    // the language row stands.
    const auto& ids = settings.settingsEntryIds();
    const auto language = std::find(ids.begin(), ids.end(), "language");
    // Stops here when the entry is not there, because the index computed below would otherwise lie
    // beyond the last id.
    ASSERT_NE(language, ids.end());
    EXPECT_EQ(game.menus().rows().at(static_cast<std::size_t>(language - ids.begin())), c.row);
  }
}

}  // namespace
}  // namespace yorl
