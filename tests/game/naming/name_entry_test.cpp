// The name entry: the player's rename, nicknames, the journey's name, the character menu and the name rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/base/feature_groups.h"
#include "game/links/battle_links.h"
#include "game/naming/name_entry.h"
#include "game/played_harness.h"
#include "game/support/feature_bench.h"

namespace yorl {
namespace {

using test::PlayedGame;
using test::PlayedHarness;

// Builds a member of species 1, whose species name the texts speak as "Seedling" when the nickname
// is empty.
Zevuduz seedling(std::string nickname) {
  Zevuduz member;
  member.species = 1;
  member.nickname = std::move(nickname);
  return member;
}

// Runs the naming feature inside a whole played game, so menus, keys and spoken texts work
// together. NameEntryOnBench below holds the feature alone and stands in for its surroundings.
class NameEntry : public ::testing::Test {
 protected:
  PlayedHarness harness;
  PlayedGame& game = *harness.game;
  // The references depend on the declaration order: the harness is built first, then its game is
  // reached, then the feature inside that game.
  NameEntryFeature& naming = game.feature<NameEntryFeature>();

  void SetUp() override {
    game.newGame();
    game.state.playerName = "Ada";
    // Drops what starting the game has put out, so that a test hears just the texts of its own
    // steps.
    game.takeOutputs();
  }

  // Chooses through the menu like a player: the focus moves to the row, then the choice goes to
  // whichever menu is open. After a row that opens another menu, the next pick therefore counts
  // rows there.
  void pick(int row) {
    game.menus().select(row);
    game.choose();
  }
};

// The system menus as the settings group offers them: the game settings the rename returns to open nothing here.
class SettingsMenus final : public test::LinkFake, public SystemMenuOperations {
 public:
  void openMainMenu() override {}
  void openMoreMenu() override {}
  void openSettingsMenu() override {}
  // False reports that no menu was opened.
  bool openGameSettingsMenu() override { return false; }
  bool reopenSystemMenu() override { return false; }
  void debugMenu() override {}
  void debugMenuChoice(const std::string&, int) override {}
  bool debugMenuHelp(const std::string&, int) override { return false; }
};

// The naming feature alone on the bench over the same small database, with the settings menus it returns to.
class NameEntryOnBench : public ::testing::Test {
 protected:
  // This body runs after the members below are initialised, so the settings link is added when the
  // feature already exists but before a test starts a rename.
  NameEntryOnBench() { bench.link<SettingsMenus>(); }

  // Filled in its initialiser because the bench and the feature below are built from it in
  // declaration order; moving it under them would hand over a database that does not exist yet.
  Database database = [] {
    Database filled;
    test::fillDatabase(filled);
    return filled;
  }();
  test::FeatureBench bench{database};
  NameEntryFeature& naming = bench.build<NameEntryFeature>();

  const MenuStack& menus() const { return bench.tools().menus; }

  // A nickname entry for the first party member, as the nickname menus start it.
  void startNicknameOf(Zevuduz member) {
    // The member goes in before the draft is read from party[0]. The fields are set by hand
    // instead of through startNickname, so none of its refusals can get in the way of the entry
    // under test.
    bench.setParty({std::move(member)});
    // Kind 0 is a nickname, 1 a new journey's name and 2 the player's rename. Since 0 is also the
    // value at rest, an index of -1 is what tells "no entry" from a nickname entry.
    naming.kind = 0;
    naming.inBox = false;
    naming.index = 0;
    naming.draft = bench.state().party[0].nickname;
    naming.openNameEntry();
    bench.texts();
  }
};

TEST_F(NameEntry, PlayerRenameOpensTheEntryAndAsksTheWindowForItsDialog) {
  naming.startPlayerRename();
  ASSERT_EQ(game.menus().current(), "nickname");
  // The order matters to the other tests, which pick by number: 0 saves, 1 opens the keyboard
  // dialog, 2 the character menu, 3 deletes, 4 clears and 5 cancels.
  EXPECT_EQ(game.menus().rows(),
            (std::vector<std::string>{"Save name: Ada", "Enter with the keyboard", "Add a character",
                                      "Delete the last character", "Clear name", "Cancel"}));
  EXPECT_EQ(game.menus().selection(), 0);
  EXPECT_EQ(naming.kind, 2);
  // The feature does not open the dialog itself; it leaves a kept request, which stays pending
  // until it is taken or withdrawn.
  EXPECT_EQ(game.keptRequests().pending(), Action::NameEntry);
  EXPECT_EQ(naming.nameEntryTitle(), "Your name");
  EXPECT_EQ(naming.nameEntryPrompt(), "Your new name (1 to 24 characters):");
  EXPECT_FALSE(game.isSafePoint());
}

TEST_F(NameEntry, PlayerRenameIsRefusedAwayFromASafePoint) {
  // Three separate reasons to refuse: the start screen, a running battle and a journey name still
  // being entered (kind 1).
  const std::vector<std::function<void(PlayedGame&)>> blockers = {
      [](PlayedGame& g) { g.screen().atStartScreen = true; },
      [](PlayedGame& g) { g.battle.running = true; },
      [](PlayedGame& g) { g.feature<NameEntryFeature>().kind = 1; },
  };
  for (const auto& block : blockers) {
    // A new game for each blocker, so that one blocker's state cannot cause the refusal expected
    // from the next.
    PlayedHarness fresh;
    fresh.game->newGame();
    fresh.game->takeOutputs();
    block(*fresh.game);
    fresh.game->feature<NameEntryFeature>().startPlayerRename();
    EXPECT_EQ(fresh.takeTexts(), std::vector<std::string>{"Finish the current activity before changing your name."});
    EXPECT_NE(fresh.game->menus().current(), "nickname");
    // A refusal must not leave a dialog request behind either, or the window would be asked for a
    // name that no entry is waiting for.
    EXPECT_FALSE(fresh.game->keptRequests().pending().has_value());
  }
}

TEST_F(NameEntryOnBench, RenameAppliesTrimmedNamesRefusesInvalidOnesAndCancels) {
  struct RenameCase {
    // No value means the dialog was cancelled, which ends the rename; an empty string is an
    // entered name and is refused.
    std::optional<std::string> value;
    std::string spoken;
    std::string playerName;
    bool stillOpen;
  };
  // Spaces around a name are cut off, but a tab is refused and not trimmed: "  Mira " is saved as
  // "Mira", while "\tMira" leaves "Ada". The 25 letters are one more than the limit of 24.
  const std::vector<RenameCase> cases = {
      {"  Mira ", "Name saved: Mira.", "Mira", false},
      {"\tMira", "Please enter a name with 1 to 24 visible characters.", "Ada", true},
      {"   ", "Please enter a name with 1 to 24 visible characters.", "Ada", true},
      {"", "Please enter a name with 1 to 24 visible characters.", "Ada", true},
      {std::string(25, 'x'), "Please enter a name with 1 to 24 visible characters.", "Ada", true},
      {std::nullopt, "Renaming cancelled.", "Ada", false},
  };
  for (const RenameCase& c : cases) {
    // The first case saves "Mira", so the old name is put back before each case, in the state as
    // well as in the core.
    bench.setPlayerName("Ada");
    // The core answers with the stored name, as the game does.
    bench.core().name = "Ada";
    naming.startPlayerRename();
    bench.texts();
    naming.finishRename(c.value);
    const std::vector<std::string> texts = bench.texts();
    ASSERT_FALSE(texts.empty()) << c.spoken;
    // A refused name stays in the entry; a rename that ends goes back to the room it started in and names it.
    EXPECT_EQ(texts.back(), c.stillOpen ? c.spoken : std::string("Home.")) << c.spoken;
    // Searched for anywhere in the list, because a rename that ends says its result first and the
    // room name after it.
    EXPECT_NE(std::find(texts.begin(), texts.end(), c.spoken), texts.end()) << c.spoken;
    EXPECT_EQ(bench.state().playerName, c.playerName) << c.spoken;
    EXPECT_EQ(bench.tools().menus.current() == "nickname", c.stillOpen) << c.spoken;
    EXPECT_EQ(naming.kind, c.stillOpen ? 2 : 0) << c.spoken;
    if (c.stillOpen) {
      // The draft keeps the old name; the refused text does not replace it.
      EXPECT_EQ(naming.draft, "Ada");
    }
    // Closes the entry that a refused name left open. After a case that has already ended, this
    // falls outside the entry and changes nothing. Texts from here are cleared when the next case
    // starts.
    naming.finishRename(std::nullopt);
  }
}

// Started from the game settings the rename goes back to them; from the room, back to the room (never to the settings,
// where the player was not), saying where the player stands; over another screen (its key pressed there), back to that
// screen, on the row it left.
TEST_F(NameEntry, RenameReturnsToTheSettingsOrToTheScreenItWasStartedOver) {
  struct Start {
    std::function<void(PlayedGame&)> open;
    std::string returnsTo;
  };
  // An empty returnsTo stands for the room, where no menu is open. The "team" menu is set up by
  // hand with its second row focused, so that a return to the top row would be noticed.
  const std::vector<Start> starts = {
      {[](PlayedGame& g) {
         g.menus().close();
         g.menus().clearRows();
       },
       ""},
      {[](PlayedGame& g) { g.feature<SystemMenuOperations>().openGameSettingsMenu(); }, "settings_game"},
      {[](PlayedGame& g) {
         g.menus().markOpen("team");
         g.menus().replaceRows({"first", "second"});
         g.menus().select(1);
       },
       "team"},
  };
  for (std::size_t start = 0; start < starts.size(); ++start) {
    // Each start is tried with a saved name and with a cancelled one, since both endings must lead
    // back to the same place.
    for (const std::optional<std::string>& name : {std::optional<std::string>("Mira"), std::optional<std::string>()}) {
      const std::string trace = std::to_string(start) + (name ? " saved" : " cancelled");
      starts[start].open(game);
      game.takeOutputs();
      naming.startPlayerRename();
      ASSERT_EQ(game.menus().current(), "nickname") << trace;
      game.takeOutputs();
      naming.finishRename(name);
      EXPECT_EQ(game.menus().current(), starts[start].returnsTo) << trace;
      // Both return marks must be cleared by the end, as the same feature object serves the next
      // start in this loop and a leftover mark could send it to the wrong screen.
      EXPECT_EQ(naming.returnMenu, "") << trace;
      EXPECT_FALSE(naming.screenBelow) << trace;
      if (starts[start].returnsTo.empty()) {
        const std::vector<std::string> heard = harness.takeTexts();
        ASSERT_FALSE(heard.empty()) << trace;
        // The room name comes last, after the text about the saved or cancelled name.
        EXPECT_EQ(heard.back(), localizedRoomName(game.localization, game.state.map) + ".") << trace;
      }
      if (starts[start].returnsTo == "team") {
        EXPECT_EQ(game.menus().rows(), (std::vector<std::string>{"first", "second"})) << trace;
        EXPECT_EQ(game.menus().selection(), 1) << trace;
        const std::vector<std::string> heard = harness.takeTexts();
        ASSERT_FALSE(heard.empty()) << trace;
        // Over another screen the restored row is spoken first: row index 1 of two rows is heard
        // as "2 of 2".
        EXPECT_EQ(heard.front(), "second. 2 of 2") << trace;
      }
    }
  }
}

// Two conditions are checked apart. First a rename is under way (kind 2) but another menu is open;
// then the entry's menu is open but kind 0 with index -1 says that nothing is being named. Either
// way the name is dropped without a word.
TEST_F(NameEntryOnBench, FinishRenameOutsideTheEntryChangesNothing) {
  bench.setPlayerName("Ada");
  naming.kind = 2;
  bench.tools().menus.markOpen("team");
  naming.finishRename("Mira");
  EXPECT_EQ(bench.state().playerName, "Ada");
  EXPECT_TRUE(bench.texts().empty());
  naming.kind = 0;
  naming.index = -1;
  bench.tools().menus.markOpen("nickname");
  naming.finishRename("Mira");
  EXPECT_TRUE(bench.texts().empty());
}

TEST_F(NameEntry, CharacterMenuAddsCountsCodePointsAndDeletesWholeCharacters) {
  naming.startPlayerRename();
  pick(2);
  ASSERT_EQ(game.menus().current(), "nickname_letters");
  // The 26 capitals and 26 small letters fill rows 0 to 51, so the first umlaut stands at row 52.
  // Tests here and for the name rater pick by these positions, so a character inserted in the
  // table shifts them.
  ASSERT_EQ(game.menus().rows().size(), 72u);
  EXPECT_EQ(game.menus().rows()[0], "A");
  EXPECT_EQ(game.menus().rows()[52], "\xC3\x84");
  EXPECT_EQ(game.menus().rows()[58], "\xC3\x9F");
  EXPECT_EQ(game.menus().rows()[69], "Space");
  EXPECT_EQ(game.menus().rows()[71], "'");
  pick(52);  // Ä
  EXPECT_EQ(game.menus().current(), "nickname");
  EXPECT_EQ(naming.draft, "Ada\xC3\x84");
  EXPECT_EQ(game.menus().rows()[0], "Save name: Ada\xC3\x84");
  // The last character takes two bytes in UTF-8. Deleting must remove both, otherwise half a
  // character would stay behind and the draft would not be "Ada".
  pick(3);
  EXPECT_EQ(naming.draft, "Ada");

  // 23 code points with a two-byte one: one more fits, the next is refused and the menu stays.
  naming.draft = std::string(22, 'a') + "\xC3\x84";
  pick(2);
  pick(0);
  EXPECT_EQ(naming.draft, std::string(22, 'a') +
                              "\xC3\x84"
                              "A");
  pick(2);
  game.takeOutputs();
  pick(1);
  EXPECT_EQ(harness.takeTexts(), std::vector<std::string>{"The name can have no more than 24 characters."});
  EXPECT_EQ(game.menus().current(), "nickname_letters");
  // 24 characters in 25 bytes: the refused "B" was not added.
  EXPECT_EQ(naming.draft.size(), 25u);

  // Rows outside the table and Back return to the entry with the draft unchanged.
  for (int row : {-1, 72}) {
    // Goes straight to the feature that owns the menu, because -1 and 72 are not rows of the menu.
    // The call must still report the choice as handled.
    ASSERT_TRUE(game.featureOwning("nickname_letters")->choose("nickname_letters", row));
    EXPECT_EQ(game.menus().current(), "nickname");
    // Opens the character menu again, for the next pass and, after the last one, for the Back
    // below.
    pick(2);
  }
  game.action(Action::Back);
  EXPECT_EQ(game.menus().current(), "nickname");
  EXPECT_EQ(naming.draft.size(), 25u);

  pick(4);  // clear
  EXPECT_TRUE(naming.draft.empty());
  EXPECT_EQ(game.menus().rows()[0], "Save name: enter a name first") << "an empty name is never offered";
  pick(3);  // delete on an empty draft
  EXPECT_TRUE(naming.draft.empty());
  EXPECT_EQ(game.menus().current(), "nickname");
}

TEST_F(NameEntry, EachLetterOfTheCharacterMenuSaysItsCase) {
  naming.startPlayerRename();
  harness.takeTexts();
  pick(2);
  // Opening the menu already speaks its first row, so row 0 is checked here and not in the table
  // below.
  EXPECT_EQ(harness.takeTexts(), std::vector<std::string>{"A. Upper case. 1 of 72"});
  struct Row {
    int row;
    const char* heard;
  };
  const std::vector<Row> rows = {
      {25, "Z. Upper case. 26 of 72"},
      {26, "a. Lower case. 27 of 72"},
      {52, "\xC3\x84. Upper case. 53 of 72"},
      {55, "\xC3\xA4. Lower case. 56 of 72"},
      {58, "\xC3\x9F. Lower case. 59 of 72"},
      {59, "0. 60 of 72"},
      {69, "Space. 70 of 72"},
  };
  for (const Row& row : rows) {
    // Focuses the row above and moves down, so that the text comes from a real cursor step. This
    // needs rows from 1 upwards. The spoken position is one more than the index: row 25 is "26 of
    // 72".
    game.menus().select(row.row - 1);
    game.action(Action::Down);
    EXPECT_EQ(harness.takeTexts(), std::vector<std::string>{row.heard}) << row.row;
  }
}

// A letter key picks the letter in the case it was typed; in other menus type-ahead still ignores the case.
TEST_F(NameEntry, ALetterKeyPicksTheLetterInTheCaseTyped) {
  naming.startPlayerRename();
  pick(2);
  harness.takeTexts();
  struct Press {
    const char* typed;
    const char* heard;
  };
  // The presses run in sequence, each from the row the last one left. "i" lands on row 34 (26
  // capitals plus 8), "I" goes back up to row 8, and the second "i" down again, so the search has
  // to work in both directions.
  const std::vector<Press> presses = {
      {"i", "i. Lower case. 35 of 72"},
      {"I", "I. Upper case. 9 of 72"},
      {"i", "i. Lower case. 35 of 72"},
      {"\xC3\xA4", "\xC3\xA4. Lower case. 56 of 72"},
      {"\xC3\x84", "\xC3\x84. Upper case. 53 of 72"},
      {"z", "z. Lower case. 52 of 72"},
  };
  for (const Press& press : presses) {
    EXPECT_TRUE(game.keys().menuLetterShortcut(press.typed, false, false)) << press.typed;
    EXPECT_EQ(harness.takeTexts(), std::vector<std::string>{press.heard}) << press.typed;
  }
  EXPECT_EQ(game.menus().current(), "nickname_letters");
  game.action(Action::Back);
  harness.takeTexts();
  ASSERT_EQ(game.menus().current(), "nickname");
  ASSERT_FALSE(game.menus().matchesCase()) << "the next menu matches letters of either case again";
}

// The card's keys that the entry has no use for answer there, as the window hands them on: a letter first to the
// menu's letters and then to the key map, the others as actions. None of them ends in silence or leaves the entry.
TEST_F(NameEntry, TheCardsKeysWithoutUseInTheEntryAnswerWithTheNoEffectSound) {
  struct Key {
    const char* name;
    // Zero for keys that type no letter; these go straight to their action.
    char letter;
    Action action;
  };
  std::vector<Key> keys = {
      {"n", 'n', Action::DescribeLocation},
      {"v", 'v', Action::Guidance},
      {"F3", 0, Action::RenamePlayer},
      {"Alt+Up", 0, Action::MoveEarlier},
      {"Alt+Down", 0, Action::MoveLater},
      {"Alt+Left", 0, Action::AltArrow},
      {"i", 'i', Action::Bag},
      {"m", 'm', Action::MainMenu},
      {"F2", 0, Action::RenameSlot},
      {"F4", 0, Action::F4Command},
      {"F5", 0, Action::Save},
      {"F9", 0, Action::Load},
      {"Ctrl+F5", 0, Action::QuickSave},
      {"Ctrl+M", 0, Action::MainMenu},
      {"Ctrl+Return", 0, Action::Copy},
      {"Ctrl+Shift+Return", 0, Action::ShiftCopy},
  };
  // Alt+2 to Alt+9 read the chat history.
  for (int digit = 2; digit <= 9; ++digit) {
    // The chat history actions are numbered from AltArrow: Alt+2 is the value of AltArrow plus 2,
    // and so on up to plus 9.
    keys.push_back({"Alt+digit", 0, static_cast<Action>(actionValue(Action::AltArrow) + digit)});
  }
  for (const std::string menu : {"nickname", "nickname_letters"}) {
    naming.startPlayerRename();
    if (menu == "nickname_letters") pick(2);
    ASSERT_EQ(game.menus().current(), menu);
    for (const Key& key : keys) {
      SCOPED_TRACE(menu + " " + key.name + " " + std::to_string(actionValue(key.action)));
      const int selection = game.menus().selection();
      game.takeOutputs();
      // The letter is offered to the open menu first, and its mapped action runs if the menu does
      // not take it. "i" is therefore a letter in the character menu and not the Bag.
      if (key.letter == 0 || !game.keys().menuLetterShortcut(std::string(1, key.letter), false, false)) {
        game.action(key.action);
      }
      const std::vector<GameOutput> outputs = game.takeOutputs();
      ASSERT_FALSE(outputs.empty()) << "silence";
      // Either a spoken text or the EmptyRoom cue as the sole cue of an output counts as an
      // answer. Letters found in the menu speak their row; keys without use give the sound.
      const bool answered = std::any_of(outputs.begin(), outputs.end(), [](const GameOutput& output) {
        return !output.text.empty() || output.cues == std::vector<AudioEvent>{AudioEvent::EmptyRoom};
      });
      EXPECT_TRUE(answered);
      EXPECT_EQ(naming.kind, 2);
      EXPECT_EQ(game.menus().current(), menu);
      // A letter may move the focus to a matching row, so the focus is held to its old place just
      // for the other keys.
      if (key.letter == 0) {
        EXPECT_EQ(game.menus().selection(), selection);
      }
    }
    // Back in the character menu leads to the entry and a second Back cancels the rename, which
    // lets the next menu start from a closed entry.
    game.action(Action::Back);
    if (menu == "nickname_letters") game.action(Action::Back);
    game.takeOutputs();
  }
}

// F1 opens the controls card over the entry of a new journey's name and of a rename, as on every screen; Escape
// closes the card back to the entry's focused row, its draft kept.
TEST_F(NameEntry, HelpOpensTheControlsCardOverTheEntryAndBackReturnsToIt) {
  const std::vector<std::pair<std::string, std::function<void()>>> entries = {
      {"a new journey's name", [this] { naming.startJourney("Kai"); }},
      {"a rename", [this] { naming.startPlayerRename(); }},
  };
  for (const auto& [name, open] : entries) {
    SCOPED_TRACE(name);
    game.newGame();
    open();
    // Opening the entry asks the window for its dialog. Withdrawn here, the request is not left
    // pending while the card is opened and closed.
    game.keptRequests().withdraw();
    ASSERT_EQ(game.menus().current(), "nickname");
    game.menus().select(2);
    const std::string draft = naming.draft;
    const std::string focused = game.menus().rows()[2];
    game.takeOutputs();
    game.action(Action::Help);
    ASSERT_TRUE(game.tableViewOpen()) << "F1 opened no controls card";
    EXPECT_EQ(game.screen().tableView->view.table.title, "Controls and help");
    // A key pressed while the card is open belongs to the card: it must neither close it nor move
    // the entry's focus, which is checked to be on row 2 afterwards.
    game.action(Action::KeyDown);
    EXPECT_TRUE(game.tableViewOpen());
    game.takeOutputs();
    game.action(Action::Back);
    EXPECT_FALSE(game.tableViewOpen());
    EXPECT_EQ(game.menus().current(), "nickname");
    EXPECT_EQ(game.menus().selection(), 2);
    EXPECT_EQ(naming.draft, draft);
    const std::vector<std::string> heard = harness.takeTexts();
    ASSERT_FALSE(heard.empty());
    // Looks for the row's text inside what is heard, since other words such as its position may be
    // spoken with it.
    EXPECT_NE(heard.back().find(focused), std::string::npos) << heard.back();
    game.action(Action::Back);
    game.takeOutputs();
  }
}

TEST_F(NameEntry, BackInTheEntryCancelsAndTheKeyboardRowAsksForTheDialog) {
  naming.startPlayerRename();
  // Removes the request made by opening the entry, so that the one found after the pick must come
  // from the keyboard row.
  game.keptRequests().withdraw();
  pick(1);
  EXPECT_EQ(game.keptRequests().pending(), Action::NameEntry);
  // A rename hands the current draft to the dialog, unlike a new journey's name, where the same
  // row empties it.
  EXPECT_EQ(naming.draft, "Ada");
  game.takeOutputs();
  game.action(Action::Back);
  // Started in the room, the rename goes back to the room and names it.
  EXPECT_EQ(harness.takeTexts(), (std::vector<std::string>{"Renaming cancelled.", "Home."}));
  EXPECT_EQ(naming.kind, 0);
  EXPECT_NE(game.menus().current(), "nickname");
  EXPECT_EQ(game.state.playerName, "Ada");
}

TEST_F(NameEntryOnBench, NicknamesAreSavedClearedRefusedAndBlocked) {
  startNicknameOf(seedling(""));
  // Without a nickname the first row offers the species name, since a blank nickname is allowed.
  // The player's rename has to ask for a name in the same place.
  EXPECT_EQ(menus().rows()[0], "Save name: species name");
  EXPECT_EQ(menus().rows()[4], "Use the species name");
  EXPECT_EQ(naming.nameEntryTitle(), "Dizirud nickname");
  EXPECT_EQ(naming.nameEntryPrompt(), "Nickname (blank for the species name, up to 24 characters):");

  // "Use the species name" only empties the draft; the first row applies it.
  startNicknameOf(seedling("Leafy"));
  bench.choose(4);
  // The draft is empty now, but the member keeps "Leafy" until the first row is chosen.
  EXPECT_EQ(bench.state().party[0].nickname, "Leafy");
  EXPECT_EQ(menus().rows()[0], "Save name: species name");
  bench.texts();
  bench.choose(0);
  EXPECT_EQ(bench.state().party[0].nickname, "");
  EXPECT_EQ(bench.texts().back(), "Name saved: Seedling.");

  struct NicknameCase {
    std::string value;
    bool egg;
    bool battle;
    std::string spoken;
    std::string nickname;
  };
  // Blank text is a valid nickname and removes the old one, so "   " ends with an empty nickname
  // and speaks the species name. The last two cases hold a good name and are refused because of
  // the member or the battle.
  const std::vector<NicknameCase> cases = {
      {"  Sprout  ", false, false, "Name saved: Sprout.", "Sprout"},
      {"   ", false, false, "Name saved: Seedling.", ""},
      {"Spr\tout", false, false, "Please use no more than 24 characters, without control characters.", "Leafy"},
      {std::string(25, 'x'), false, false, "Please use no more than 24 characters, without control characters.",
       "Leafy"},
      {"Sprout", true, false, "This Dizirud cannot be renamed right now.", "Leafy"},
      {"Sprout", false, true, "This Dizirud cannot be renamed right now.", "Leafy"},
  };
  for (const NicknameCase& c : cases) {
    startNicknameOf(seedling("Leafy"));
    Zevuduz named = seedling("Leafy");
    named.eggSteps = c.egg ? 100 : 0;
    // The Egg and the battle are brought in after the entry was opened for an ordinary member, so
    // the refusal must come from the check made when the name is applied.
    bench.setParty({named});
    // A running battle is what the core answers as the player being held.
    bench.core().held = c.battle;
    naming.finishRename(c.value);
    bench.core().held = false;
    EXPECT_EQ(bench.texts().back(), c.spoken) << c.value;
    EXPECT_EQ(bench.state().party[0].nickname, c.nickname) << c.value;
  }

  // A member that is gone by the time the name is applied.
  startNicknameOf(seedling("Leafy"));
  bench.setParty({});
  naming.finishRename("Sprout");
  EXPECT_EQ(bench.texts().back(), "This Dizirud cannot be renamed right now.");
  // The refusal also ends the entry, so the index does not go on pointing at a place with no
  // member.
  EXPECT_EQ(naming.index, -1);
}

TEST_F(NameEntryOnBench, StartNicknameRefusesBattlesMissingMembersAndEggs) {
  struct StartCase {
    bool battle;
    bool challenge;
    int index;
    bool egg;
    std::string spoken;
  };
  // The Box holds one Zevuduz, so index 1 is just past its end and -1 before its start; both count
  // as gone. Battle and challenge share one text because the core gives a single answer for both.
  const std::vector<StartCase> cases = {
      {true, false, 0, false, "Nicknames can be changed outside battles and Vodara Zozuv challenges."},
      {false, true, 0, false, "Nicknames can be changed outside battles and Vodara Zozuv challenges."},
      {false, false, 1, false, "This Dizirud is no longer available."},
      {false, false, -1, false, "This Dizirud is no longer available."},
      {false, false, 0, true, "An Egg can receive a nickname only after it hatches."},
  };
  for (const StartCase& c : cases) {
    Zevuduz stored = seedling("Leafy");
    stored.eggSteps = c.egg ? 50 : 0;
    bench.setStorage({stored});
    // A running battle or challenge is what the core answers as the player being held.
    bench.core().held = c.battle || c.challenge;
    naming.startNickname(true, c.index, "storage_actions");
    EXPECT_EQ(bench.texts(), std::vector<std::string>{c.spoken});
    EXPECT_NE(bench.tools().menus.current(), "nickname");
  }
  // The same call succeeds once the hold is lifted and the stored Zevuduz is no Egg, which shows
  // that the refusals above came from those conditions.
  bench.core().held = false;
  bench.setStorage({seedling("Leafy")});
  naming.startNickname(true, 0, "storage_actions");
  EXPECT_EQ(bench.tools().menus.current(), "nickname");
  EXPECT_EQ(naming.draft, "Leafy");
  EXPECT_TRUE(naming.inBox);
  naming.finishRename("Sprout");
  EXPECT_EQ(bench.state().storage[0].nickname, "Sprout");
  // The return menu given to startNickname is used up when the name is saved.
  EXPECT_EQ(naming.returnMenu, "");
}

TEST_F(NameEntry, ANicknameFromTheProfileReturnsToTheProfile) {
  game.state.party = {seedling("")};
  game.feature<PartyOperations>().openPartyProfile(0);
  ASSERT_EQ(game.menus().current(), "profile:0");
  // Row 8 of the profile starts the nickname. The profile is built anew on return, and its focus
  // has to come back to this row and not to the top.
  pick(8);
  ASSERT_EQ(game.menus().current(), "nickname");
  // Sets the draft directly instead of typing it, then saves it with the entry's first row.
  naming.draft = "Sprout";
  pick(0);
  EXPECT_EQ(game.menus().current(), "profile:0");
  EXPECT_EQ(game.menus().selection(), 8);
  EXPECT_EQ(game.state.party[0].nickname, "Sprout");
  EXPECT_EQ(harness.takeTexts().back(), "Name saved: Sprout.");
}

TEST_F(NameEntry, JourneyNamingBeginsTheJourneyOrReturnsToTheStartMenu) {
  // Puts the feature into journey naming by hand, with index -1 because no member is being named.
  // The test calls it twice, as both finishing and cancelling end the entry.
  const auto startJourneyEntry = [this] {
    naming.kind = 1;
    naming.index = -1;
    naming.draft = "Kai";
    naming.openNameEntry();
    game.takeOutputs();
  };
  startJourneyEntry();
  EXPECT_EQ(game.menus().rows()[0], "Begin journey as Kai");
  EXPECT_EQ(game.menus().rows()[5], "Return to the start menu");
  pick(1);  // the keyboard starts from an empty text
  EXPECT_TRUE(naming.draft.empty());
  EXPECT_EQ(game.keptRequests().pending(), Action::NameEntry);
  game.keptRequests().withdraw();

  // Emptied first, so that the "Kai" found below must have been set by beginning the journey. The
  // trimmed name goes into both the player's name and the save name.
  game.state.saveName.reset();
  naming.finishRename(" Kai ");
  EXPECT_EQ(game.state.playerName, "Kai");
  EXPECT_EQ(game.state.saveName, "Kai");
  EXPECT_EQ(naming.kind, 0);
  EXPECT_TRUE(game.menus().current().empty());

  startJourneyEntry();
  // A load left waiting for a later frame has to be dropped by the cancel, or it could still run
  // after the player is back at the start screen.
  game.flow().deferredFrameAction = Action::Load;
  naming.finishRename(std::nullopt);
  EXPECT_TRUE(game.screen().atStartScreen);
  EXPECT_FALSE(game.flow().deferredFrameAction.has_value());
  EXPECT_EQ(naming.kind, 0);
  // Still the name from the journey begun above; cancelling this second entry does not touch it.
  EXPECT_EQ(game.state.playerName, "Kai");
}

TEST(NameEntryRules, NicknameRuleCountsCodePointsAndRefusesInvisibleCharacters) {
  struct RuleCase {
    std::string name;
    bool nickname;
    bool player;
  };
  // In this table the two rules differ for blank names alone: a nickname may be blank, a player's
  // name may not. Control characters, direction marks, noncharacters and broken UTF-8 fail both,
  // even after a good first letter.
  const std::vector<RuleCase> cases = {
      {"", true, false},
      {"   ", true, false},
      {"Mira", true, true},
      {std::string(24, 'a'), true, true},
      {std::string(25, 'a'), false, false},
      {std::string(24 * 2 / 2, 'a').substr(0, 23) + "\xC3\x84", true, true},
      {"a\nb", false, false},
      {"a\x7F", false, false},
      {"a\xC2\x85", false, false},      // U+0085
      {"a\xE2\x80\xAE", false, false},  // U+202E
      {"a\xEF\xBB\xBF", false, false},  // U+FEFF
      {"a\xEF\xBF\xBE", false, false},  // U+FFFE
      {"a\xC0\x80", false, false},      // overlong
      {"a\xED\xA0\x80", false, false},  // surrogate
      {"a\xC3", false, false},          // cut off
  };
  for (const RuleCase& c : cases) {
    EXPECT_EQ(isValidNickname(c.name), c.nickname) << c.name;
    EXPECT_EQ(isValidPlayerName(c.name), c.player) << c.name;
  }
}

}  // namespace
}  // namespace yorl
