// The window's key table: a row for every key the controls card names, the look-up of a chord with its optional
// modifiers, the rows' names, the actions keys fire, the keypad's keys, and what keys do in the room's prompt and in
// the chat window.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>

#include "game/base/key_table.h"
#include "game/tables/controls_table.h"

namespace yorl {
namespace {

// Every key any card names (each context, with and without what the build offers) has a row; the rows a walk presses
// come once each, the card's first.
TEST(KeyTable, EveryKeyOfTheCardHasARow) {
  for (const ControlsTableContext context :
       {ControlsTableContext::Game, ControlsTableContext::Online, ControlsTableContext::Trade}) {
    for (const ControlsTableOptions options : {ControlsTableOptions{false, false}, ControlsTableOptions{true, true}}) {
      SCOPED_TRACE(static_cast<int>(context));
      const std::vector<const KeyBinding*> rows = controlsKeyBindings(context, options);
      const std::vector<std::string> card = controlsCardKeys(context, options);
      std::set<const KeyBinding*> once(rows.begin(), rows.end());
      EXPECT_EQ(once.size(), rows.size());
      std::size_t at = 0;
      for (const std::string& chord : card) {
        const KeyBinding* row = keyBindingNamed(chord);
        ASSERT_NE(row, nullptr) << chord;
        if (row->likeBefore) continue;
        ASSERT_LT(at, rows.size());
        EXPECT_EQ(rows[at++], row) << chord << " out of the card's order";
      }
      for (const KeyBinding& row : keyBindings()) {
        EXPECT_EQ(once.contains(&row), !row.likeBefore) << row.name;
      }
    }
  }
}

TEST(KeyTable, AChordFindsItsOwnRowBeforeOneThatAllowsItsModifiers) {
  struct Case {
    int code;
    int modifiers;
    const char* row;
  };
  const Case cases[] = {
      {key::f(1), kModifierShift, "Shift+F1"},
      {key::f(1), 0, "F1"},
      {key::f(5), kModifierShift, "F5"},
      {key::f(5), kModifierCtrl, "Ctrl+F5"},
      {'C', kModifierShift, "Shift+C"},
      {'E', kModifierShift, "E"},
      {key::kUp, kModifierShift, "Up"},
      {key::kUp, kModifierAlt | kModifierShift, "Alt+Up"},
      {key::kUp, kModifierAlt | kModifierMeta, "Alt+Up"},
      {key::f(4), kModifierMeta, "F4"},
      {key::kTab, kModifierShift, "Shift+Tab"},
      {key::kNumpadEnter, kModifierCtrl, "Ctrl+NumpadEnter"},
      {key::kPageDown, 0, "PageDown"},
  };
  for (const Case& c : cases) {
    const KeyBinding* row = keyBinding(c.code, c.modifiers);
    ASSERT_NE(row, nullptr) << c.row;
    EXPECT_EQ(row->name, c.row);
  }
  // Chords no row names go on to the toolkit.
  for (const auto& [code, modifiers] : {std::pair{key::f(4), kModifierAlt}, std::pair{int('C'), kModifierCtrl},
                                        std::pair{int('M'), kModifierCtrl | kModifierShift}, std::pair{int('5'), 0},
                                        std::pair{key::kUp, kModifierMeta}, std::pair{key::kLeft, kModifierCtrl}}) {
    EXPECT_EQ(keyBinding(code, modifiers), nullptr) << chordName(code, modifiers);
  }
}

// Each row is named as its chord is; each row but the first of a run keeps the rule of the run.
TEST(KeyTable, RowsAreNamedByTheirChordAndARunKeepsItsRule) {
  std::set<std::string> names;
  const KeyBinding* before = nullptr;
  for (const KeyBinding& row : keyBindings()) {
    SCOPED_TRACE(row.name);
    EXPECT_TRUE(names.insert(row.name).second) << "named twice";
    EXPECT_EQ(row.name, chordName(row.code, row.modifiers));
    EXPECT_EQ(keyBinding(row.code, row.modifiers), &row);
    if (row.likeBefore) {
      ASSERT_NE(before, nullptr);
      EXPECT_EQ(row.handing, before->handing);
      EXPECT_EQ(row.modifiers, before->modifiers);
      EXPECT_EQ(row.action.has_value(), before->action.has_value());
    } else {
      before = &row;
    }
  }
}

// The action a key fires as the main window hands it on; a key whose row fires none is no key to press for one.
TEST(KeyTable, KeysFireTheActionsOfTheirRows) {
  struct Case {
    int code;
    int modifiers;
    Action action;
  };
  const Case cases[] = {
      {key::kReturn, 0, Action::Confirm},
      {key::kSpace, 0, Action::Confirm},
      {key::kEscape, 0, Action::Back},
      {key::kUp, 0, Action::KeyUp},
      {key::kDown, 0, Action::KeyDown},
      {key::kLeft, 0, Action::KeyLeft},
      {key::kRight, kModifierShift, Action::KeyRight},
      {key::f(5), 0, Action::Save},
      {key::f(9), 0, Action::Load},
      {key::f(1), 0, Action::Help},
      {'E', 0, Action::Explain},
      {'G', 0, Action::BattleStatus},
      {'H', 0, Action::Help},
      {'I', 0, Action::Bag},
      {'J', 0, Action::QuickAction},
      {'K', 0, Action::Atlas},
      {'M', 0, Action::MainMenu},
      {'N', 0, Action::DescribeLocation},
      {'O', 0, Action::Status},
      {'R', 0, Action::Repeat},
      {'T', 0, Action::Party},
      {'V', kModifierShift, Action::Guidance},
      {'V', kModifierCtrl, Action::Guidance},
      {'C', kModifierShift, Action::ShiftCopy},
      {'3', kModifierAlt, Action::AltDigit3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(actionOfKey(c.code, c.modifiers), c.action) << chordName(c.code, c.modifiers);
  }
  for (const auto& [code, modifiers] : {std::pair{int('A'), 0}, std::pair{int('Z'), 0}, std::pair{key::kTab, 0},
                                        std::pair{key::f(8), 0}, std::pair{key::f(4), kModifierAlt}}) {
    EXPECT_THROW(actionOfKey(code, modifiers), std::invalid_argument) << chordName(code, modifiers);
  }
}

// Every key of the numeric keypad (NumLock off) answers as the main key of its name, with every chord the main key
// has a row for: in the main window, in the room's prompt and in the chat window.
TEST(KeyTable, TheKeypadsKeysActAsTheMainKeys) {
  ASSERT_EQ(numpadKeys().size(), 9u);
  for (const NumpadKey& pair : numpadKeys()) {
    for (const int modifiers : {0, kModifierShift, kModifierCtrl, kModifierAlt, kModifierCtrl | kModifierShift,
                                kModifierAlt | kModifierShift}) {
      SCOPED_TRACE(chordName(pair.numpad, modifiers));
      const KeyBinding* main = keyBinding(pair.main, modifiers);
      const KeyBinding* numpad = keyBinding(pair.numpad, modifiers);
      ASSERT_EQ(numpad == nullptr, main == nullptr);
      if (main == nullptr) continue;
      EXPECT_EQ(numpad->handing, main->handing);
      EXPECT_EQ(numpad->action, main->action);
      EXPECT_EQ(numpad->repeat, main->repeat);
      EXPECT_EQ(numpad->optional, main->optional);
      EXPECT_EQ(numpad->passesPrompt, main->passesPrompt);
      EXPECT_EQ(numpad->promptEdit, main->promptEdit);
      EXPECT_EQ(numpad->chat, main->chat);
      EXPECT_TRUE(numpad->likeBefore);
    }
  }
  EXPECT_EQ(keyBindingNamed("NumpadUp"), keyBinding(key::kNumpadUp, 0));
  EXPECT_EQ(actionOfKey(key::kNumpadPageDown), Action::MenuLast);
  EXPECT_EQ(actionOfKey(key::kNumpadHome, kModifierCtrl), Action::MenuFirst);
  EXPECT_EQ(actionOfKey(key::kNumpadLeft, kModifierAlt), Action::AltArrow);
}

// What a key does in the room's text prompt: the caret and line keys edit, Enter sends and Escape closes; the chat's
// own chords reach their actions; every other key has no edit (it types, or says the prompt again).
TEST(KeyTable, ThePromptsEditsAreTheTables) {
  struct Case {
    int code;
    int modifiers;
    std::optional<PromptEdit> edit;
  };
  const Case cases[] = {
      {key::kLeft, 0, PromptEdit::CaretLeft},
      {key::kRight, kModifierShift, PromptEdit::CaretRight},
      {key::kHome, 0, PromptEdit::LineStart},
      {key::kPageUp, 0, PromptEdit::LineStart},
      {key::kHome, kModifierCtrl, PromptEdit::LineStart},
      {key::kEnd, 0, PromptEdit::LineEnd},
      {key::kPageDown, 0, PromptEdit::LineEnd},
      {key::kEnd, kModifierCtrl, PromptEdit::LineEnd},
      {key::kBack, 0, PromptEdit::DeleteBefore},
      {key::kDelete, 0, PromptEdit::DeleteAfter},
      {key::kReturn, 0, PromptEdit::Send},
      {key::kNumpadEnter, kModifierShift, PromptEdit::Send},
      {key::kEscape, 0, PromptEdit::Close},
      {key::kUp, 0, PromptEdit::SayAgain},
      {key::kNumpadDown, 0, PromptEdit::SayAgain},
      {key::kNumpadLeft, 0, PromptEdit::CaretLeft},
      {key::kSpace, 0, std::nullopt},
      {'E', 0, std::nullopt},
      {key::kUp, kModifierAlt, std::nullopt},
      {key::kTab, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    const KeyBinding* row = keyBinding(c.code, c.modifiers);
    ASSERT_NE(row, nullptr) << chordName(c.code, c.modifiers);
    EXPECT_EQ(row->promptEdit, c.edit) << row->name;
    EXPECT_FALSE(row->passesPrompt) << row->name;
  }
  // The session's own numbers of the edits.
  EXPECT_EQ(promptEditCode(PromptEdit::CaretLeft), 0);
  EXPECT_EQ(promptEditCode(PromptEdit::DeleteAfter), 5);
  EXPECT_EQ(promptEditCode(PromptEdit::SayAgain), 8);
  for (const char* passing : {"F4", "F6", "F8", "Ctrl+Return", "Ctrl+Shift+NumpadEnter", "Alt+Left", "Alt+5"}) {
    const KeyBinding* row = keyBindingNamed(passing);
    ASSERT_NE(row, nullptr) << passing;
    EXPECT_TRUE(row->passesPrompt) << passing;
    EXPECT_FALSE(row->promptEdit) << passing;
  }
}

// The chat window's own keys: F8 and Escape hide it, F6 goes back to the game, F4, Alt with an arrow and Alt with a
// digit reach the main window's actions, Enter (with Ctrl too) sends; every other key belongs to its controls.
TEST(KeyTable, TheChatWindowsKeysAreTheTables) {
  struct Case {
    const char* row;
    ChatKey chat;
  };
  const Case cases[] = {
      {"F8", ChatKey::Hide},           {"Escape", ChatKey::Hide},       {"F6", ChatKey::BackToGame},
      {"F4", ChatKey::Action},         {"Alt+Right", ChatKey::Action},  {"Alt+NumpadLeft", ChatKey::Action},
      {"Alt+1", ChatKey::Action},      {"Alt+9", ChatKey::Action},      {"Return", ChatKey::Enter},
      {"NumpadEnter", ChatKey::Enter}, {"Ctrl+Return", ChatKey::Enter}, {"Ctrl+Shift+Return", ChatKey::Enter},
      {"Left", ChatKey::None},         {"Space", ChatKey::None},        {"Tab", ChatKey::None},
      {"Back", ChatKey::None},         {"F5", ChatKey::None},           {"C", ChatKey::None},
  };
  for (const Case& c : cases) {
    const KeyBinding* row = keyBindingNamed(c.row);
    ASSERT_NE(row, nullptr) << c.row;
    EXPECT_EQ(row->chat, c.chat) << c.row;
    if (c.chat == ChatKey::Action) {
      EXPECT_TRUE(row->action.has_value()) << c.row;
    }
  }
  EXPECT_EQ(keyBindingNamed("Alt+4")->action, Action::AltDigit4);
  EXPECT_EQ(keyBindingNamed("F4")->action, Action::F4Command);
}

}  // namespace
}  // namespace yorl
