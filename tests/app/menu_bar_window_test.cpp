// The menu bar under a real toolkit: labels in both languages, marks, commands fired as menu events, the speech
// dialogs, help pages, diagnostics, the About copy and the chat opener.
#include <gtest/gtest.h>

#include <wx/dialog.h>
#include <wx/menu.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <regex>

#include "app/build_info.h"
#include "app/menu_bar/frame_menu_bar.h"
#include "core/localization.h"
#include "game/base/menu_stack.h"
#include "game/base/output_queue.h"
#include "game/base/speech_settings.h"
#include "game/base/state.h"
#include "game/game_parts.h"
#include "game/links/settings_links.h"
#include "window_test_support.h"

namespace yorl {
namespace {

const std::string kEllipsis = "\xE2\x80\xA6";

class MenuBar : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::haveDisplay()) GTEST_SKIP() << "no display";
    ASSERT_TRUE(test::toolkitReady());
  }

  // Sends a menu command as the toolkit does; `checked` is the new state of a check item.
  static void command(WindowFace& frame, int id, bool checked = true) {
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetInt(checked ? 1 : 0);
    event.SetEventObject(&frame.window());
    frame.window().ProcessWindowEvent(event);
  }
  static std::string label(WindowFace& frame, int id) {
    wxMenuItem* item = frame.window().GetMenuBar()->FindItem(id);
    return item == nullptr ? std::string("<missing>") : item->GetItemLabel().ToStdString(wxConvUTF8);
  }
  static bool checked(WindowFace& frame, int id) { return frame.window().GetMenuBar()->FindItem(id)->IsChecked(); }

  test::WindowFixture fixture_;
};

TEST_F(MenuBar, EveryLabelFollowsTheLanguageOnTheNextRefresh) {
  fixture_.shippedData = true;
  WindowFace& frame = fixture_.open();
  wxMenuBar* bar = frame.window().GetMenuBar();
  ASSERT_NE(bar, nullptr);
  struct Case {
    int id;
    std::string english;
    std::string german;
  };
  const Case cases[] = {
      {1008, "&Quit", "&Beenden"},
      {1076, "Chat...\tF8", "Chat...\tF8"},
      {1033, "Import save slot" + kEllipsis, "Speicherplatz importieren" + kEllipsis},
      {1102, "Speech", "Sprachausgabe"},
      {1050, "Hint: already caught", "Hinweis: bereits gefangen"},
      {1066, "Feedback to developers" + kEllipsis + "\tShift+F1",
       "R\xC3\xBC"
       "ckmeldung an die Entwickler" +
           kEllipsis + "\tShift+F1"},
      {1075, "About Orvane" + kEllipsis,
       "\xC3\x9C"
       "ber Orvane" +
           kEllipsis},
  };
  for (const Case& c : cases) EXPECT_EQ(label(frame, c.id), c.english) << c.id;
  EXPECT_EQ(bar->GetMenuLabel(0).ToStdString(wxConvUTF8), "&Game");
  // Only the chat item keeps three full stops; every other English label uses the ellipsis character.
  for (const auto& [id, entry] : frame.menuBar().menuLabels()) {
    if (id != 1076) {
      EXPECT_EQ(entry.english.find("..."), std::string::npos) << id;
    }
  }

  command(frame, 1072);
  for (const Case& c : cases) EXPECT_EQ(label(frame, c.id), c.german) << c.id;
  EXPECT_EQ(bar->GetMenuLabel(0).ToStdString(wxConvUTF8), "&Spiel");
  EXPECT_EQ(bar->GetMenuLabel(2).ToStdString(wxConvUTF8), "&Hilfe");
  EXPECT_TRUE(checked(frame, 1072));

  command(frame, 1071);
  for (const Case& c : cases) EXPECT_EQ(label(frame, c.id), c.english) << c.id;
  EXPECT_EQ(bar->GetMenuLabel(1).ToStdString(wxConvUTF8), "&Settings");
}

// The feedback item and Shift+F1 reach the same command: without a signed-in account it says why no form opens; a
// held key, a modal dialog or a window without the focus leave it silent.
TEST_F(MenuBar, FeedbackFromTheMenuAndShiftF1RefusesWithoutAnAccount) {
  WindowFace& frame = fixture_.open();
  const std::vector<std::string> refusal{
      "Sign in to your online account and finish the current interaction before sending feedback."};
  fixture_.takeSpoken();
  command(frame, 1066);
  EXPECT_EQ(fixture_.takeSpoken(), refusal);
  fixture_.press(key::f(1), kModifierShift);
  EXPECT_EQ(fixture_.takeSpoken(), refusal);
  fixture_.press(key::f(1), kModifierShift, true);
  EXPECT_TRUE(fixture_.takeSpoken().empty());

  // The transcript keeps what was said while the window was away too.
  const std::string before = frame.transcript();
  frame.setBusy(true);
  command(frame, 1066);
  frame.setBusy(false);
  frame.activeCheck_ = [] { return false; };
  command(frame, 1066);
  frame.activeCheck_ = [] { return true; };
  EXPECT_EQ(frame.transcript(), before);
  EXPECT_TRUE(fixture_.takeSpoken().empty());
}

TEST_F(MenuBar, TestingExistsOnlyInDebugModeAndAboutComesLast) {
  for (const bool debug : {false, true}) {
    WindowFace& frame = fixture_.open(debug);
    wxMenuBar* bar = frame.window().GetMenuBar();
    wxMenu* settings = bar->GetMenu(1);
    const wxMenuItem* last = settings->FindItemByPosition(settings->GetMenuItemCount() - 1);
    EXPECT_EQ(last->GetId(), debug ? 1107 : 1108);
    EXPECT_EQ(bar->FindItem(1105) != nullptr, debug);
    EXPECT_EQ(bar->FindItem(1047) != nullptr, debug);
    wxMenu* help = bar->GetMenu(2);
    const std::size_t count = help->GetMenuItemCount();
    EXPECT_EQ(help->FindItemByPosition(count - 1)->GetId(), 1075);
    EXPECT_TRUE(help->FindItemByPosition(count - 2)->IsSeparator());
  }
}

TEST_F(MenuBar, MarksFollowTheGameAfterARefresh) {
  WindowFace& frame = fixture_.open(true);
  GameParts& game = frame.parts();
  game.state.flags.insert("option:no_caught_hint");
  game.state.music = false;
  game.localization.setLanguagePreference("de");
  frame.refresh();
  EXPECT_FALSE(checked(frame, 1050));
  EXPECT_FALSE(checked(frame, 1007));
  EXPECT_TRUE(checked(frame, 1004));
  EXPECT_TRUE(checked(frame, 1072));
  // "auto" checks the automatic item even while German is the active language.
  game.localization.setLanguagePreference("auto");
  frame.refresh();
  EXPECT_TRUE(checked(frame, 1070));

  command(frame, 1022);
  EXPECT_EQ(game.state.clockMode, 2);
  EXPECT_TRUE(checked(frame, 1022));
  command(frame, 1047);
  EXPECT_EQ(game.clock().weekdayOverride(), 7);
  EXPECT_TRUE(checked(frame, 1047));
}

// Each switch changes its one setting and says the change in the game's own words, with the row the game shows
// (what the window says again on the player's return is the row alone); the caught hint likewise, also when chosen
// twice.
TEST_F(MenuBar, SwitchesSayTheirChangeAndWhereTheFocusIs) {
  WindowFace& frame = fixture_.open();
  fixture_.takeSpoken();
  State& state = frame.parts().state;
  struct Case {
    int id;
    bool checked;
    bool State::*setting;
    std::string said;
  };
  const Case cases[] = {
      {1006, false, &State::stereo, "Mono."},
      {1006, true, &State::stereo, "Stereo."},
      {1004, false, &State::audio, "Sound effects off."},
      {1004, true, &State::audio, "Sound effects on."},
      {1005, false, &State::vibration, "Vibration off."},
      {1005, true, &State::vibration, "Vibration on."},
      {1007, false, &State::music, "Music off."},
      {1007, true, &State::music, "Music on."},
  };
  for (const Case& c : cases) {
    command(frame, c.id, c.checked);
    EXPECT_EQ(state.*c.setting, c.checked) << c.id;
    EXPECT_EQ(fixture_.takeSpoken(), std::vector<std::string>{c.said + " Load game. 1 of 11"}) << c.id;
    EXPECT_EQ(frame.lastSpokenText(), "Load game. 1 of 11") << c.id;
  }
  state.stereo = false;
  command(frame, 1004, false);
  EXPECT_FALSE(state.stereo) << "one switch changes one setting";
  EXPECT_FALSE(state.audio);
  EXPECT_TRUE(state.music);
  fixture_.takeSpoken();

  for (int twice = 0; twice < 2; ++twice) command(frame, 1050, false);
  EXPECT_EQ(state.flags.count("option:no_caught_hint"), 1u);
  EXPECT_EQ(fixture_.takeSpoken(), (std::vector<std::string>{"Already caught hint: off. Load game. 1 of 11",
                                                             "Already caught hint: off. Load game. 1 of 11"}));
  command(frame, 1050, true);
  EXPECT_EQ(state.flags.count("option:no_caught_hint"), 0u);
  EXPECT_EQ(fixture_.takeSpoken(), std::vector<std::string>{"Already caught hint: on. Load game. 1 of 11"});
}

// A language chosen in the bar is said in that language with the row the game shows in it, once.
TEST_F(MenuBar, ALanguageChosenSaysItselfWithTheRowInThatLanguage) {
  fixture_.shippedData = true;
  WindowFace& frame = fixture_.open();
  fixture_.takeSpoken();
  command(frame, 1072);
  EXPECT_EQ(fixture_.takeSpoken(), std::vector<std::string>{"Sprache: Deutsch. Spiel laden. 1 von 11"});
  command(frame, 1071);
  EXPECT_EQ(fixture_.takeSpoken(), std::vector<std::string>{"Language: English. Load game. 1 of 11"});
}

TEST_F(MenuBar, MainMenuCommandsWaitForAnOpenText) {
  WindowFace& frame = fixture_.open();
  GameParts& game = frame.parts();
  game.screen().atStartScreen = false;
  game.outputQueue().setWaiting(true);
  fixture_.takeSpoken();
  fixture_.press(key::f(9));
  EXPECT_EQ(fixture_.takeSpoken(), std::vector<std::string>{"The current dialogue is still open."});
  command(frame, 1008);
  EXPECT_EQ(fixture_.takeSpoken(), std::vector<std::string>{"The current dialogue is still open."});
  EXPECT_TRUE(frame.window().IsShown() || !frame.window().IsBeingDeleted());
}

// A number chosen is stored, said with the row the game shows and shown in the item's label; a cancelled dialog says
// the value it kept.
TEST_F(MenuBar, TheRateAndVolumeDialogsStoreAnnounceAndLabel) {
  WindowFace& frame = fixture_.open();
  long answer = -1;
  std::vector<std::pair<long, long>> ranges;
  frame.numberDialog_ = [&](const std::string&, const std::string&, const std::string& title, long, long minimum,
                            long maximum) {
    EXPECT_EQ(title, "eSpeak NG");
    ranges.emplace_back(minimum, maximum);
    return answer;
  };
  fixture_.takeSpoken();
  command(frame, 1062);
  EXPECT_EQ(fixture_.takeSpoken(),
            std::vector<std::string>{"Speech rate unchanged: 350 words per minute. Load game. 1 of 11"});
  EXPECT_EQ(frame.speech().preferences().rate, 350);
  EXPECT_EQ(frame.parts().feature<Preferences>().speechSettings().rate, 350);
  EXPECT_TRUE(checked(frame, 1060));

  answer = 450;
  command(frame, 1062);
  EXPECT_EQ(frame.speech().preferences().rate, 450);
  EXPECT_EQ(frame.parts().feature<Preferences>().speechSettings().rate, 450);
  EXPECT_EQ(fixture_.takeSpoken(), std::vector<std::string>{"Speech rate: 450 words per minute. Load game. 1 of 11"});
  EXPECT_EQ(label(frame, 1062), "Set eSpeak NG speech rate" + kEllipsis + ". Current: 450 words per minute");
  EXPECT_NE(test::readFile(frame.userFolder() / "native-speech.cfg").find("450"), std::string::npos);

  answer = 0;
  command(frame, 1063);
  EXPECT_EQ(frame.speech().preferences().volume, 1);
  EXPECT_EQ(fixture_.takeSpoken(), std::vector<std::string>{"Speech volume: 0 percent. Load game. 1 of 11"});
  answer = -1;
  command(frame, 1063);
  EXPECT_EQ(fixture_.takeSpoken(), std::vector<std::string>{"Speech volume unchanged: 1 percent. Load game. 1 of 11"});
  EXPECT_EQ(ranges, (std::vector<std::pair<long, long>>{{80, 450}, {80, 450}, {1, 100}, {1, 100}}));

  // Without the voice package eSpeak NG is refused and the screen reader stays checked.
  command(frame, 1061);
  EXPECT_FALSE(frame.speech().preferences().espeak);
  EXPECT_TRUE(checked(frame, 1060));
  fixture_.takeSpoken();
  command(frame, 1060);
  EXPECT_EQ(fixture_.takeSpoken(), std::vector<std::string>{"Screen reader output enabled. Load game. 1 of 11"});
}

// The open bar as the toolkit tells it, one key at a time, each key's events settled before the next: a menu opened
// without a highlighted item says its name once, alone; one opened on an item says both once; Left out of a submenu
// says the submenu's item; a key that moves nothing says the focus again; a submenu that closes leaves the window busy
// while the bar is open; the bar closed without a command says so with the row the game shows, one closed by a
// command says the command's words instead.
TEST_F(MenuBar, TheOpenBarAnswersEveryKeyAndSaysWhereTheFocusGoes) {
  WindowFace& frame = fixture_.open();
  wxMenuBar* bar = frame.window().GetMenuBar();
  wxMenu* game = bar->GetMenu(0);
  wxMenu* settings = bar->GetMenu(1);
  wxMenu* audio = bar->FindItem(1101)->GetSubMenu();
  wxMenu* hints = bar->FindItem(1104)->GetSubMenu();
  const auto send = [&](wxEventType type, int id, wxMenu* menu) {
    wxMenuEvent event(type, id, menu);
    event.SetEventObject(&frame.window());
    frame.window().ProcessWindowEvent(event);
  };
  const auto open = [&](wxMenu* menu) { send(wxEVT_MENU_OPEN, 0, menu); };
  const auto close = [&](wxMenu* menu) { send(wxEVT_MENU_CLOSE, 0, menu); };
  const auto highlight = [&](int id) { send(wxEVT_MENU_HIGHLIGHT, id, nullptr); };
  const auto key = [&] { frame.menuBar().keyPressed(); };
  struct Step {
    const char* key;
    std::function<void()> events;
    std::vector<std::string> said;
    bool busy;
  };
  const Step steps[] = {
      {"F10", [&] { open(game); }, {"Game menu."}, true},
      {"Down",
       [&] {
         key();
         highlight(1033);
       },
       {"Import save slot. 1 of 5"},
       true},
      {"Right",
       [&] {
         key();
         highlight(wxID_NONE);
         close(game);
         open(settings);
         highlight(1101);
       },
       {"Settings menu. Audio, submenu. 1 of 5"},
       true},
      {"Right into Audio",
       [&] {
         key();
         open(audio);
         highlight(1007);
       },
       {"Audio menu. Background music, checked. 1 of 3"},
       true},
      {"Left out of Audio",
       [&] {
         key();
         highlight(wxID_NONE);
       },
       {"Audio, submenu. 1 of 5"},
       true},
      {"Right into Audio again",
       [&] {
         key();
         highlight(1007);
       },
       {"Audio menu. Background music, checked. 1 of 3"},
       true},
      {"Down to Game hints",
       [&] {
         key();
         highlight(wxID_NONE);
         close(audio);
         highlight(1104);
         open(hints);
       },
       {"Game hints, submenu. 4 of 5"},
       true},
      {"Right into Game hints",
       [&] {
         key();
         highlight(1050);
       },
       {"Game hints menu. Hint: already caught, checked. 1 of 1"},
       true},
      {"Down in its one item", [&] { key(); }, {"Hint: already caught, checked. 1 of 1"}, true},
      {"Up in its one item", [&] { key(); }, {"Hint: already caught, checked. 1 of 1"}, true},
      {"Escape",
       [&] {
         key();
         highlight(wxID_NONE);
         close(hints);
         close(settings);
       },
       {"Menu bar closed. Load game. 1 of 11"},
       false},
      {"F10 and Right",
       [&] {
         open(game);
         close(game);
         open(settings);
       },
       {"Settings menu."},
       true},
      {"Down",
       [&] {
         key();
         highlight(1101);
       },
       {"Audio, submenu. 1 of 5"},
       true},
      {"Enter on Stereo",
       [&] {
         key();
         highlight(wxID_NONE);
         close(settings);
         command(frame, 1006, false);
       },
       {"Mono. Load game. 1 of 11"},
       false},
  };
  fixture_.takeSpoken();
  for (const Step& step : steps) {
    step.events();
    test::processPending();
    EXPECT_EQ(fixture_.takeSpoken(), step.said) << step.key;
    EXPECT_EQ(frame.busy(), step.busy) << step.key;
  }
}

// About says its date in words of the game's language with the time, and as it closes that it closed, with the row
// the game shows.
TEST_F(MenuBar, AboutSaysItsDateInWordsAndWhereItsClosingLeads) {
  fixture_.shippedData = true;
  WindowFace& frame = fixture_.open();
  struct Case {
    int language;
    const char* date;
    std::string closed;
  };
  const Case cases[] = {
      {1071,
       "\\. Date: [0-9]{1,2} (January|February|March|April|May|June|July|August|September|October|November|December) "
       "[0-9]{4}, [0-9]{2}:[0-9]{2}\\. Source revision: ",
       "About Orvane closed. Load game. 1 of 11"},
      {1072,
       "\\. Datum: [0-9]{1,2}\\. (Januar|Februar|M\xC3\xA4rz|April|Mai|Juni|Juli|August|September|Oktober|November|"
       "Dezember) [0-9]{4}, [0-9]{2}:[0-9]{2} Uhr\\. Quellrevision: ",
       "\xC3\x9C"
       "ber Orvane geschlossen. Spiel laden. 1 von 11"},
  };
  for (const Case& c : cases) {
    command(frame, c.language);
    fixture_.takeSpoken();
    std::vector<std::string> opened;
    frame.spokenDialogRunner_ = [&](wxDialog&) {
      opened = fixture_.takeSpoken();
      return wxID_OK;
    };
    command(frame, 1075);
    ASSERT_EQ(opened.size(), 1u) << c.language;
    EXPECT_TRUE(std::regex_search(opened[0], std::regex(c.date, std::regex::extended))) << opened[0];
    EXPECT_EQ(fixture_.takeSpoken(), std::vector<std::string>{c.closed});
  }
}

// The toolkit may tell that the menu closed only while the command's dialog is open: the window is free again after
// the dialog all the same, and nothing the command says waits for a menu that is long gone.
TEST_F(MenuBar, AMenuThatClosesDuringTheCommandsDialogLeavesTheWindowFree) {
  WindowFace& frame = fixture_.open();
  frame.numberDialog_ = [&](const std::string&, const std::string&, const std::string&, long, long, long) {
    frame.setBusy(false);
    return 351L;
  };
  fixture_.takeSpoken();
  frame.setBusy(true);
  command(frame, 1062);
  EXPECT_FALSE(frame.busy());
  EXPECT_EQ(fixture_.takeSpoken(), std::vector<std::string>{"Speech rate: 351 words per minute. Load game. 1 of 11"});
}

// The rate dialog gives the focus back as the toolkit likes: the window's return may be told after the line went by
// in the background while a menu whose close comes late still holds the window, or before the line, and the focus
// may settle with a leave and a return more just after the line. Whatever the order, the line is said once with the
// row once the window is free, and nothing said after it cuts it off.
TEST_F(MenuBar, TheRateChosenIsSaidWhateverTheOrderOfTheWindowsReturn) {
  WindowFace& frame = fixture_.open();
  bool active = true;
  frame.activeCheck_ = [&active] { return active; };
  const auto focus = [&frame, &active](bool on) {
    active = on;
    wxActivateEvent event(wxEVT_ACTIVATE, on);
    frame.window().GetEventHandler()->ProcessEvent(event);
    test::processPending();
  };
  const std::u16string said = u"Speech rate: 351 words per minute. Load game. 1 of 11";
  enum class Order { lineThenReturnWhileBusy, returnThenLine, returnThenLineThenSettling };
  for (const Order order : {Order::lineThenReturnWhileBusy, Order::returnThenLine, Order::returnThenLineThenSettling}) {
    frame.numberDialog_ = [&](const std::string&, const std::string&, const std::string&, long, long, long) {
      focus(false);
      if (order != Order::lineThenReturnWhileBusy) focus(true);
      return 351L;
    };
    fixture_.takeSpoken();
    command(frame, 1062);
    if (order == Order::lineThenReturnWhileBusy) {
      EXPECT_TRUE(fixture_.takeSpoken().empty());
      frame.setBusy(true);
      focus(true);
      EXPECT_TRUE(fixture_.reader->spoken.empty()) << "said while the menu still holds the window";
      frame.setBusy(false);
    }
    if (order == Order::returnThenLineThenSettling) {
      focus(false);
      focus(true);
    }
    frame.tick();
    frame.tick();
    const auto& spoken = fixture_.reader->spoken;
    const auto line = std::find_if(spoken.begin(), spoken.end(), [&](const auto& item) { return item.text == said; });
    ASSERT_NE(line, spoken.end()) << static_cast<int>(order);
    EXPECT_EQ(std::count_if(spoken.begin(), spoken.end(), [&](const auto& item) { return item.text == said; }), 1)
        << static_cast<int>(order);
    EXPECT_TRUE(std::none_of(line + 1, spoken.end(), [](const auto& item) { return item.interrupt; }))
        << static_cast<int>(order);
  }
}

// A page that opens is said with the row the game keeps; the box of one that does not says as it closes that it closed.
TEST_F(MenuBar, HelpPagesOpenByLanguageAndAMissingPageIsNamed) {
  WindowFace& frame = fixture_.open();
  std::vector<std::string> opened;
  std::vector<std::string> errors;
  frame.helpBrowserLauncher_ = [&](const wxString& address) {
    opened.push_back(address.ToStdString(wxConvUTF8));
    return true;
  };
  frame.helpErrorReporter_ = [&](const wxString& message) { errors.push_back(message.ToStdString(wxConvUTF8)); };
  const std::filesystem::path data = fixture_.programFolder / "data";
  for (const char* page : {"bedienung.html", "bedienung.en.html", "typen.html"})
    fixture_.temp.write("program/data/" + std::string(page), "<html></html>");
  fixture_.takeSpoken();

  command(frame, 1017);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_TRUE(opened[0].starts_with("file://")) << opened[0];
  EXPECT_TRUE(opened[0].ends_with("/data/bedienung.en.html")) << opened[0];
  EXPECT_EQ(fixture_.takeSpoken(), std::vector<std::string>{"The page opens in your browser. Load game. 1 of 11"});

  command(frame, 1018);
  EXPECT_EQ(opened.size(), 1u) << "the German page is not tried instead";
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "The help page is missing. Please extract the game again with its data folder.\n\n" +
                           (data / "typen.en.html").string());
  EXPECT_EQ(fixture_.takeSpoken(), std::vector<std::string>{"HTML help closed. Load game. 1 of 11"});

  frame.parts().localization.setLanguagePreference("de");
  command(frame, 1017);
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_TRUE(opened[1].ends_with("/data/bedienung.html")) << opened[1];

  // A browser that does not start leaves the path to open by hand.
  frame.helpBrowserLauncher_ = [](const wxString&) { return false; };
  command(frame, 1018);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[1].find((data / "typen.html").string()), std::string::npos) << errors[1];
}

TEST_F(MenuBar, OnlyTheGamesOwnAddressesReachTheBrowser) {
  WindowFace& frame = fixture_.open();
  std::vector<std::string> opened;
  frame.helpBrowserLauncher_ = [&](const wxString& address) {
    opened.push_back(address.ToStdString(wxConvUTF8));
    return true;
  };
  fixture_.takeSpoken();
  command(frame, 1067);
  command(frame, 1074);
  EXPECT_EQ(opened, (std::vector<std::string>{"https://www.orvane.invalid/account",
                                              "https://www.orvane.invalid/changelog.html"}));
  const std::string openedLine = "The page opens in your browser. Load game. 1 of 11";
  EXPECT_EQ(fixture_.takeSpoken(), (std::vector<std::string>{openedLine, openedLine}));
  EXPECT_FALSE(frame.openBrowser("https://example.org/phish"));
  EXPECT_EQ(opened.size(), 2u);
  EXPECT_EQ(fixture_.takeSpoken(), std::vector<std::string>{"The browser could not be opened. Please open "
                                                            "https://example.org/phish yourself."});
  // Where no browser starts, a placeholder address of the game's service is not said: the service is not there yet.
  frame.helpBrowserLauncher_ = [](const wxString&) { return false; };
  command(frame, 1067);
  frame.openBrowser("https://play.orvane.invalid/account");
  const std::string unavailable = "The online service is not available in this version.";
  EXPECT_EQ(fixture_.takeSpoken(), (std::vector<std::string>{unavailable, unavailable}));
}

TEST_F(MenuBar, DiagnosticsReportPortsMotorsAndSpeechInOrder) {
  WindowFace& frame = fixture_.open();
  std::vector<std::string> boxes;
  frame.messageBox_ = [&](const std::string& message, const std::string& title) {
    boxes.push_back(title + "|" + message);
  };
  const std::string speech =
      "Selected output: screen reader. NVDA: unreachable, error 127. JAWS: not active. Last successful output: "
      "NVDA. Braille message passed to API: NVDA. NVDA has priority for screen reader output.";
  const std::string ports =
      "Port 1: XInput error 1167. Port 2: XInput error 1167. Port 3: XInput error 1167. "
      "Port 4: XInput error 1167.";
  const std::string start = frame.menuBar().controllerDiagnostics();
  EXPECT_NE(start.find(ports + " Vibration enabled. Strength: "), std::string::npos) << start;
  EXPECT_NE(start.find(" percent. No motor command sent yet. " + speech), std::string::npos) << start;
  EXPECT_EQ(start.find("DualSense"), std::string::npos);

  fixture_.pad->connected = true;
  frame.controller().input().poll();
  frame.controller().sendMotors(0x00010001);
  const std::string connected = frame.menuBar().controllerDiagnostics();
  EXPECT_NE(connected.find("Port 1: connected. Port 2: XInput error 1167."), std::string::npos) << connected;
  EXPECT_NE(connected.find("Last motor command: result 0 (0 means accepted). " + speech), std::string::npos)
      << connected;

  fixture_.pad->connected = false;
  frame.controller().sendMotors(0x00010001);
  fixture_.pad->connected = true;
  frame.controller().input().poll();
  frame.controller().sendMotors(0x00010001);
  const std::string failedOnce = frame.menuBar().controllerDiagnostics();
  EXPECT_NE(failedOnce.find("Last motor command: result 0 (0 means accepted). Last motor error: 1167. " + speech),
            std::string::npos)
      << failedOnce;

  fixture_.takeSpoken();
  command(frame, 1016);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "Screen reader diagnostics|" + speech);
  EXPECT_EQ(fixture_.takeSpoken(), std::vector<std::string>{"Screen reader diagnostics closed. Load game. 1 of 11"});
  command(frame, 1013);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_TRUE(boxes[1].starts_with("Controller diagnostics|Controller diagnostics. Timer polls: ")) << boxes[1];
}

TEST_F(MenuBar, TheBuildInformationCopyCarriesSummaryAndMetadata) {
  WindowFace& frame = fixture_.open();
  std::u16string copied;
  frame.clipboardWriter_ = [&](const std::u16string& text) {
    copied = text;
    return true;
  };
  fixture_.takeSpoken();
  ASSERT_TRUE(frame.menuBar().copyBuildInformation());
  const std::string text = test::utf8(copied);
  const std::size_t split = text.find("\n\n");
  ASSERT_NE(split, std::string::npos) << text;
  const std::string summary = text.substr(0, split);
  const nlohmann::json record = nlohmann::json::parse(buildInfoText());
  EXPECT_TRUE(summary.starts_with("Build: " + record["coreId"].get<std::string>().substr(0, 12) + "\nDate: "))
      << summary;
  EXPECT_TRUE(summary.find(" UTC\nSource revision: ") != std::string::npos) << summary;
  const nlohmann::json metadata = nlohmann::json::parse(text.substr(split + 2));
  EXPECT_EQ(metadata["packageStatus"], "missing");
  EXPECT_EQ(metadata["coreId"], record["coreId"]);
  EXPECT_EQ(metadata["compatibility"].dump(),
            R"({"mechanics":9,"network":22,"roster":6,"save":10,"scriptApi":8,"world":31})");
  EXPECT_EQ(fixture_.takeSpoken(), std::vector<std::string>{"Copied to clipboard."});
  EXPECT_EQ(frame.menuBar().buildSummary("then").substr(0, 19),
            "Build: " + record["coreId"].get<std::string>().substr(0, 12));
}

TEST_F(MenuBar, TheOneDriveChoiceIsOneFlagAndRebuildsTheStartMenuOnce) {
  WindowFace& frame = fixture_.open();
  GameParts& game = frame.parts();
  ASSERT_EQ(game.menus().current(), "start");
  const auto rowsWithOneDrive = [&] { return game.menus().menuEntryIds(); };
  const std::vector<std::string> hidden = rowsWithOneDrive();
  game.startScreen().setOneDriveVisible(false);
  EXPECT_EQ(game.state.flags.count("setting:hide-onedrive"), 1u);
  EXPECT_EQ(rowsWithOneDrive(), hidden);
  game.startScreen().setOneDriveVisible(true);
  game.startScreen().setOneDriveVisible(true);
  EXPECT_EQ(game.state.flags.count("setting:show-onedrive"), 1u);
  EXPECT_EQ(game.state.flags.count("setting:hide-onedrive"), 0u);
  const std::vector<std::string> shown = rowsWithOneDrive();
  EXPECT_NE(std::find(shown.begin(), shown.end(), "onedrive"), shown.end());
  EXPECT_EQ(std::find(hidden.begin(), hidden.end(), "onedrive"), hidden.end());
}

// A chat window that counts how often it was shown and keeps its callbacks.
struct ChatLog {
  int created = 0;
  int presented = 0;
  shell::ChatCallbacks callbacks;
};

class FakeChatWindow final : public shell::ChatWindow {
 public:
  explicit FakeChatWindow(std::shared_ptr<ChatLog> log) : log_(std::move(log)) {}
  void present() override { ++log_->presented; }

 private:
  std::shared_ptr<ChatLog> log_;
};

TEST_F(MenuBar, TheChatWindowIsMadeOnceAndReachesTheGameThroughItsCallbacks) {
  {
    WindowFace& frame = fixture_.open();
    fixture_.takeSpoken();
    command(frame, 1076);
    EXPECT_EQ(fixture_.takeSpoken(),
              std::vector<std::string>{"Action unavailable: Multiplayer is not available in this version."});
  }
  auto log = std::make_shared<ChatLog>();
  fixture_.fakeServices = true;
  fixture_.services->chatMessages = {"newest", "older", "third"};
  fixture_.adjustEnvironment = [log](WindowEnvironment& environment) {
    environment.chatWindow = [log](wxWindow*, shell::MultiplayerRooms&, shell::ChatCallbacks callbacks) {
      ++log->created;
      log->callbacks = std::move(callbacks);
      return std::make_unique<FakeChatWindow>(log);
    };
  };
  WindowFace& frame = fixture_.open();
  command(frame, 1076);
  fixture_.press(key::f(8));
  EXPECT_EQ(log->created, 1);
  EXPECT_EQ(log->presented, 2);

  fixture_.takeSpoken();
  log->callbacks.action(static_cast<Action>(54));
  EXPECT_EQ(fixture_.takeSpoken(), std::vector<std::string>{"third"});
  std::u16string copied;
  frame.clipboardWriter_ = [&](const std::u16string& text) {
    copied = text;
    return true;
  };
  log->callbacks.action(static_cast<Action>(54));
  EXPECT_EQ(test::utf8(copied), "third");
  log->callbacks.action(static_cast<Action>(60));
  log->callbacks.action(static_cast<Action>(51));
  EXPECT_EQ(fixture_.takeSpoken().back(), "General");
  EXPECT_EQ(log->callbacks.text("multiplayer.channel.room", "Current room"), "Current room");
}

}  // namespace
}  // namespace yorl
