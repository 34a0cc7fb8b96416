// The rows of the window's key table and the look-up of a key in it.
#include "game/base/key_table.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace yorl {

namespace {

constexpr int kShiftOrMeta = kModifierShift | kModifierMeta;

// The letters with an action of their own, the first one the Ctrl forms start with.
struct GameLetter {
  char letter;
  Action action;
};
constexpr GameLetter kGameLetters[] = {
    {'M', Action::MainMenu}, {'E', Action::Explain},     {'G', Action::BattleStatus}, {'H', Action::Help},
    {'I', Action::Bag},      {'J', Action::QuickAction}, {'K', Action::Atlas},        {'N', Action::DescribeLocation},
    {'O', Action::Status},   {'R', Action::Repeat},      {'T', Action::Party},        {'V', Action::Guidance},
};
// Held, these letters say or do once: a repeated guidance, repeat or travel item would pile up.
constexpr std::string_view kLettersOnce = "JNRV";

constexpr NumpadKey kNumpadKeys[] = {
    {key::kNumpadEnter, key::kReturn}, {key::kNumpadHome, key::kHome},     {key::kNumpadEnd, key::kEnd},
    {key::kNumpadLeft, key::kLeft},    {key::kNumpadUp, key::kUp},         {key::kNumpadRight, key::kRight},
    {key::kNumpadDown, key::kDown},    {key::kNumpadPageUp, key::kPageUp}, {key::kNumpadPageDown, key::kPageDown},
};

struct Rows {
  std::vector<KeyBinding> rows;

  KeyBinding& add(int code, int modifiers, KeyHanding handing, std::optional<Action> action, KeyRepeat repeat) {
    KeyBinding row;
    row.name = chordName(code, modifiers);
    row.code = code;
    row.modifiers = modifiers;
    row.handing = handing;
    row.action = action;
    row.repeat = repeat;
    rows.push_back(std::move(row));
    return rows.back();
  }
  // A plain key, Shift allowed.
  KeyBinding& plain(int code, KeyHanding handing, std::optional<Action> action, KeyRepeat repeat) {
    KeyBinding& row = add(code, 0, handing, action, repeat);
    row.optional = kModifierShift;
    return row;
  }
  KeyBinding& like(KeyBinding row, int code) {
    row.name = chordName(code, row.modifiers);
    row.code = code;
    row.likeBefore = true;
    rows.push_back(std::move(row));
    return rows.back();
  }
  // The keypad's key of the row's main key, right after it: a player reaching for the keypad meets the same answer.
  void withNumpad(const KeyBinding& row) {
    for (const NumpadKey& pair : kNumpadKeys) {
      if (pair.main == row.code) {
        like(row, pair.numpad);
        return;
      }
    }
  }
};

std::vector<KeyBinding> buildRows() {
  Rows table;
  // The window's own keys, which reach it with the room's prompt open too; in the chat window F8 hides it and F6 hands
  // the focus back to the game.
  table.add(key::f(4), 0, KeyHanding::Action, Action::F4Command, KeyRepeat::Once).optional = kShiftOrMeta;
  table.add(key::f(8), 0, KeyHanding::ChatWindow, std::nullopt, KeyRepeat::Once).optional = kShiftOrMeta;
  table.add(key::f(6), 0, KeyHanding::ChatSwitch, std::nullopt, KeyRepeat::Once).optional = kShiftOrMeta;
  for (KeyBinding& row : table.rows) {
    row.passesPrompt = true;
    row.chat = row.handing == KeyHanding::ChatWindow   ? ChatKey::Hide
               : row.handing == KeyHanding::ChatSwitch ? ChatKey::BackToGame
                                                       : ChatKey::Action;
  }
  // The chat's keys, which act on the prompt as everywhere: writing to the room or to everyone, the channel, the
  // history. In the chat window Ctrl with Enter sends, as Enter does.
  for (const int modifiers : {kModifierCtrl, kModifierCtrl | kModifierShift}) {
    const Action copy = modifiers == kModifierCtrl ? Action::Copy : Action::ShiftCopy;
    KeyBinding& row = table.add(key::kReturn, modifiers, KeyHanding::Action, copy, KeyRepeat::Once);
    row.passesPrompt = true;
    row.chat = ChatKey::Enter;
    table.withNumpad(row);
  }
  for (const int arrow : {key::kLeft, key::kRight}) {
    KeyBinding& row = table.add(arrow, kModifierAlt, KeyHanding::Action, Action::AltArrow, KeyRepeat::Once);
    row.passesPrompt = true;
    row.chat = ChatKey::Action;
    table.withNumpad(row);
  }
  for (int digit = 1; digit <= 9; ++digit) {
    const auto recall = static_cast<Action>(actionValue(Action::AltDigit1) + digit - 1);
    KeyBinding& row = table.add('0' + digit, kModifierAlt, KeyHanding::Action, recall, KeyRepeat::Once);
    row.passesPrompt = true;
    row.chat = ChatKey::Action;
    row.likeBefore = digit > 1;
  }
  // The other chords with modifiers.
  table.add(key::f(1), kModifierShift, KeyHanding::Feedback, std::nullopt, KeyRepeat::Once);
  // Moving an entry of a reorderable list: a held key goes on moving it.
  for (const auto& [arrow, move] :
       {std::pair{key::kUp, Action::MoveEarlier}, std::pair{key::kDown, Action::MoveLater}}) {
    KeyBinding& row = table.add(arrow, kModifierAlt, KeyHanding::Action, move, KeyRepeat::Again);
    row.optional = kShiftOrMeta;
    table.withNumpad(row);
  }
  table.add(key::f(5), kModifierCtrl, KeyHanding::Action, Action::QuickSave, KeyRepeat::Once);
  // Ctrl reaches the game letters' actions from menus, where the plain letters search the rows.
  for (const GameLetter& letter : kGameLetters) {
    table.add(letter.letter, kModifierCtrl, KeyHanding::Action, letter.action, KeyRepeat::Once).likeBefore =
        letter.letter != kGameLetters[0].letter;
  }
  // Ctrl+Home and Ctrl+End go where Home and End go, as in a text or a table of other programs; in the prompt to the
  // ends of the line.
  for (const auto& [end, jump, edit] : {std::tuple{key::kHome, Action::MenuFirst, PromptEdit::LineStart},
                                        std::tuple{key::kEnd, Action::MenuLast, PromptEdit::LineEnd}}) {
    KeyBinding& row = table.add(end, kModifierCtrl, KeyHanding::Action, jump, KeyRepeat::Once);
    row.promptEdit = edit;
    table.withNumpad(row);
  }
  // Tab and Shift+Tab have no use in the main window (the card lists them for forms and the chat window): they answer
  // as every key without use does, instead of going on to the toolkit, where they met with silence. So do Backspace
  // and Delete, which edit the room's prompt.
  table.add(key::kTab, 0, KeyHanding::NoEffect, std::nullopt, KeyRepeat::Once);
  table.add(key::kTab, kModifierShift, KeyHanding::NoEffect, std::nullopt, KeyRepeat::Once);
  table.plain(key::kBack, KeyHanding::NoEffect, std::nullopt, KeyRepeat::Once).promptEdit = PromptEdit::DeleteBefore;
  table.plain(key::kDelete, KeyHanding::NoEffect, std::nullopt, KeyRepeat::Once).promptEdit = PromptEdit::DeleteAfter;

  // The plain keys, Shift allowed.
  KeyBinding& confirm = table.plain(key::kReturn, KeyHanding::Action, Action::Confirm, KeyRepeat::Once);
  confirm.promptEdit = PromptEdit::Send;
  confirm.chat = ChatKey::Enter;
  table.withNumpad(confirm);
  table.plain(key::kSpace, KeyHanding::Action, Action::Confirm, KeyRepeat::Once);
  KeyBinding& back = table.plain(key::kEscape, KeyHanding::Action, Action::Back, KeyRepeat::Once);
  back.promptEdit = PromptEdit::Close;
  back.chat = ChatKey::Hide;
  // In the prompt Left and Right move the caret, Up and Down say the line again, Home and the page keys go to its ends.
  struct Moving {
    int code;
    Action action;
    KeyRepeat repeat;
    PromptEdit edit;
  };
  // A menu spoken row by row has no screenful to turn: Page Up and Page Down go to its ends, where a long list's page
  // keys end up too.
  for (const Moving& moving : {
           Moving{key::kUp, Action::KeyUp, KeyRepeat::Again, PromptEdit::SayAgain},
           Moving{key::kDown, Action::KeyDown, KeyRepeat::Again, PromptEdit::SayAgain},
           Moving{key::kLeft, Action::KeyLeft, KeyRepeat::Sideways, PromptEdit::CaretLeft},
           Moving{key::kRight, Action::KeyRight, KeyRepeat::Sideways, PromptEdit::CaretRight},
           Moving{key::kHome, Action::MenuFirst, KeyRepeat::Once, PromptEdit::LineStart},
           Moving{key::kEnd, Action::MenuLast, KeyRepeat::Once, PromptEdit::LineEnd},
           Moving{key::kPageUp, Action::MenuFirst, KeyRepeat::Once, PromptEdit::LineStart},
           Moving{key::kPageDown, Action::MenuLast, KeyRepeat::Once, PromptEdit::LineEnd},
       }) {
    KeyBinding& row = table.plain(moving.code, KeyHanding::Action, moving.action, moving.repeat);
    row.promptEdit = moving.edit;
    table.withNumpad(row);
  }
  table.plain(key::f(1), KeyHanding::Action, Action::Help, KeyRepeat::Again);
  table.plain(key::f(2), KeyHanding::Action, Action::RenameSlot, KeyRepeat::Once);
  table.plain(key::f(3), KeyHanding::Action, Action::RenamePlayer, KeyRepeat::Once);
  table.plain(key::f(5), KeyHanding::Action, Action::Save, KeyRepeat::Again);
  table.plain(key::f(9), KeyHanding::Load, Action::Load, KeyRepeat::Again);
  // C writes in the room's chat, Shift+C to everyone: the letter search comes first, as for every letter.
  table.add('C', 0, KeyHanding::Letter, Action::Copy, KeyRepeat::Once);
  table.add('C', kModifierShift, KeyHanding::Letter, Action::ShiftCopy, KeyRepeat::Once);
  for (const GameLetter& letter : kGameLetters) {
    const KeyRepeat repeat =
        kLettersOnce.find(letter.letter) == std::string_view::npos ? KeyRepeat::Again : KeyRepeat::Once;
    table.plain(letter.letter, KeyHanding::Letter, letter.action, repeat);
  }
  // The letters without an action of their own only search the menu's rows; A stands for them.
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const bool game = std::any_of(std::begin(kGameLetters), std::end(kGameLetters),
                                  [&](const GameLetter& known) { return known.letter == letter; });
    if (letter == 'C' || game) continue;
    table.plain(letter, KeyHanding::Letter, std::nullopt, KeyRepeat::Once).likeBefore = letter != 'A';
  }
  return table.rows;
}

}  // namespace

std::span<const KeyBinding> keyBindings() {
  static const std::vector<KeyBinding> rows = buildRows();
  return rows;
}

const KeyBinding* keyBinding(int code, int modifiers) {
  const KeyBinding* covered = nullptr;
  for (const KeyBinding& row : keyBindings()) {
    if (row.code != code) continue;
    if (row.modifiers == modifiers) return &row;
    if (covered == nullptr && (modifiers & ~row.optional) == row.modifiers) covered = &row;
  }
  return covered;
}

Action actionOfKey(int code, int modifiers) {
  const KeyBinding* row = keyBinding(code, modifiers);
  if (row == nullptr || !row->action)
    throw std::invalid_argument("no action for the key " + chordName(code, modifiers));
  return *row->action;
}

std::span<const NumpadKey> numpadKeys() { return kNumpadKeys; }

const KeyBinding* keyBindingNamed(std::string_view name) {
  for (const KeyBinding& row : keyBindings()) {
    if (row.name == name) return &row;
  }
  return nullptr;
}

std::string chordName(int code, int modifiers) {
  std::string name;
  if ((modifiers & kModifierCtrl) != 0) name += "Ctrl+";
  if ((modifiers & kModifierShift) != 0) name += "Shift+";
  if ((modifiers & kModifierAlt) != 0) name += "Alt+";
  if ((modifiers & kModifierMeta) != 0) name += "Meta+";
  switch (code) {
    case key::kBack:
      return name + "Back";
    case key::kTab:
      return name + "Tab";
    case key::kReturn:
      return name + "Return";
    case key::kEscape:
      return name + "Escape";
    case key::kSpace:
      return name + "Space";
    case key::kDelete:
      return name + "Delete";
    case key::kNumpadEnter:
      return name + "NumpadEnter";
    case key::kHome:
      return name + "Home";
    case key::kEnd:
      return name + "End";
    case key::kLeft:
      return name + "Left";
    case key::kUp:
      return name + "Up";
    case key::kRight:
      return name + "Right";
    case key::kDown:
      return name + "Down";
    case key::kPageUp:
      return name + "PageUp";
    case key::kPageDown:
      return name + "PageDown";
    case key::kNumpadHome:
      return name + "NumpadHome";
    case key::kNumpadEnd:
      return name + "NumpadEnd";
    case key::kNumpadLeft:
      return name + "NumpadLeft";
    case key::kNumpadUp:
      return name + "NumpadUp";
    case key::kNumpadRight:
      return name + "NumpadRight";
    case key::kNumpadDown:
      return name + "NumpadDown";
    case key::kNumpadPageUp:
      return name + "NumpadPageUp";
    case key::kNumpadPageDown:
      return name + "NumpadPageDown";
    default:
      break;
  }
  if (code >= key::f(1) && code <= key::f(12)) return name + "F" + std::to_string(code - key::kF1 + 1);
  if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9')) return name + static_cast<char>(code);
  return name + "#" + std::to_string(code);
}

}  // namespace yorl
