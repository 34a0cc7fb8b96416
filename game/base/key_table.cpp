// The rows of the main window's key table and the look-up of a key in it.
#include "game/base/key_table.h"

#include <string_view>
#include <vector>

namespace yorl {

namespace {

constexpr int kShiftOrMeta = kModifierShift | kModifierMeta;

// The letters with an action of their own (actionForKey gives it), the first one the Ctrl forms start with.
constexpr std::string_view kGameLetters = "MEGHIJKNORTV";
// Held, these letters say or do once: a repeated guidance, repeat or travel item would pile up.
constexpr std::string_view kLettersOnce = "JNRV";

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
};

std::vector<KeyBinding> buildRows() {
  Rows table;
  // The window's own keys, which reach it with the room's prompt open too.
  table.add(key::f(4), 0, KeyHanding::Action, Action::F4Command, KeyRepeat::Once).optional = kShiftOrMeta;
  table.add(key::f(8), 0, KeyHanding::ChatWindow, std::nullopt, KeyRepeat::Once).optional = kShiftOrMeta;
  table.add(key::f(6), 0, KeyHanding::ChatSwitch, std::nullopt, KeyRepeat::Once).optional = kShiftOrMeta;
  for (KeyBinding& row : table.rows) row.passesPrompt = true;
  // The chat's keys, which act on the prompt as everywhere: writing to the room or to everyone, the channel, the
  // history.
  for (const int modifiers : {kModifierCtrl, kModifierCtrl | kModifierShift}) {
    const Action copy = modifiers == kModifierCtrl ? Action::Copy : Action::ShiftCopy;
    KeyBinding& row = table.add(key::kReturn, modifiers, KeyHanding::Action, copy, KeyRepeat::Once);
    row.passesPrompt = true;
    table.like(row, key::kNumpadEnter);
  }
  for (const int arrow : {key::kLeft, key::kRight}) {
    table.add(arrow, kModifierAlt, KeyHanding::Action, Action::AltArrow, KeyRepeat::Once).passesPrompt = true;
  }
  for (int digit = 1; digit <= 9; ++digit) {
    const auto recall = static_cast<Action>(actionValue(Action::AltDigit1) + digit - 1);
    KeyBinding& row = table.add('0' + digit, kModifierAlt, KeyHanding::Action, recall, KeyRepeat::Once);
    row.passesPrompt = true;
    row.likeBefore = digit > 1;
  }
  // The other chords with modifiers.
  table.add(key::f(1), kModifierShift, KeyHanding::Feedback, std::nullopt, KeyRepeat::Once);
  // Moving an entry of a reorderable list: a held key goes on moving it.
  table.add(key::kUp, kModifierAlt, KeyHanding::Action, Action::MoveEarlier, KeyRepeat::Again).optional = kShiftOrMeta;
  table.add(key::kDown, kModifierAlt, KeyHanding::Action, Action::MoveLater, KeyRepeat::Again).optional = kShiftOrMeta;
  table.add(key::f(5), kModifierCtrl, KeyHanding::Action, Action::QuickSave, KeyRepeat::Once);
  // Ctrl reaches the game letters' actions from menus, where the plain letters search the rows.
  for (const char letter : kGameLetters) {
    table
        .add(letter, kModifierCtrl, KeyHanding::Action, actionForKey(static_cast<unsigned char>(letter)),
             KeyRepeat::Once)
        .likeBefore = letter != kGameLetters.front();
  }
  // Ctrl+Home and Ctrl+End go where Home and End go, as in a text or a table of other programs.
  table.add(key::kHome, kModifierCtrl, KeyHanding::Action, Action::MenuFirst, KeyRepeat::Once);
  table.add(key::kEnd, kModifierCtrl, KeyHanding::Action, Action::MenuLast, KeyRepeat::Once);
  // Tab and Shift+Tab have no use in the main window (the card lists them for forms and the chat window): they answer
  // as every key without use does, instead of going on to the toolkit, where they met with silence.
  table.add(key::kTab, 0, KeyHanding::NoEffect, std::nullopt, KeyRepeat::Once);
  table.add(key::kTab, kModifierShift, KeyHanding::NoEffect, std::nullopt, KeyRepeat::Once);

  // The plain keys, Shift allowed.
  const KeyBinding& confirm = table.plain(key::kReturn, KeyHanding::Action, Action::Confirm, KeyRepeat::Once);
  table.like(confirm, key::kNumpadEnter);
  table.plain(key::kSpace, KeyHanding::Action, Action::Confirm, KeyRepeat::Once);
  table.plain(key::kEscape, KeyHanding::Action, Action::Back, KeyRepeat::Once);
  table.plain(key::kUp, KeyHanding::Action, Action::KeyUp, KeyRepeat::Again);
  table.plain(key::kDown, KeyHanding::Action, Action::KeyDown, KeyRepeat::Again);
  table.plain(key::kLeft, KeyHanding::Action, Action::KeyLeft, KeyRepeat::Sideways);
  table.plain(key::kRight, KeyHanding::Action, Action::KeyRight, KeyRepeat::Sideways);
  // A menu spoken row by row has no screenful to turn: Page Up and Page Down go to its ends, where a long list's page
  // keys end up too.
  table.plain(key::kHome, KeyHanding::Action, Action::MenuFirst, KeyRepeat::Once);
  table.plain(key::kEnd, KeyHanding::Action, Action::MenuLast, KeyRepeat::Once);
  table.plain(key::kPageUp, KeyHanding::Action, Action::MenuFirst, KeyRepeat::Once);
  table.plain(key::kPageDown, KeyHanding::Action, Action::MenuLast, KeyRepeat::Once);
  table.plain(key::f(1), KeyHanding::Action, Action::Help, KeyRepeat::Again);
  table.plain(key::f(2), KeyHanding::Action, Action::RenameSlot, KeyRepeat::Once);
  table.plain(key::f(3), KeyHanding::Action, Action::RenamePlayer, KeyRepeat::Once);
  table.plain(key::f(5), KeyHanding::Action, Action::Save, KeyRepeat::Again);
  table.plain(key::f(9), KeyHanding::Load, Action::Load, KeyRepeat::Again);
  // C writes in the room's chat, Shift+C to everyone: the letter search comes first, as for every letter.
  table.add('C', 0, KeyHanding::Letter, Action::Copy, KeyRepeat::Once);
  table.add('C', kModifierShift, KeyHanding::Letter, Action::ShiftCopy, KeyRepeat::Once);
  for (const char letter : kGameLetters) {
    const KeyRepeat repeat = kLettersOnce.find(letter) == std::string_view::npos ? KeyRepeat::Again : KeyRepeat::Once;
    table.plain(letter, KeyHanding::Letter, actionForKey(static_cast<unsigned char>(letter)), repeat);
  }
  // The letters without an action of their own only search the menu's rows; A stands for them.
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    if (letter == 'C' || kGameLetters.find(letter) != std::string_view::npos) continue;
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
    default:
      break;
  }
  if (code >= key::f(1) && code <= key::f(12)) return name + "F" + std::to_string(code - key::kF1 + 1);
  if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9')) return name + static_cast<char>(code);
  return name + "#" + std::to_string(code);
}

}  // namespace yorl
