// The numbered input actions and the world-object lookups by identifier; the keys that fire them are the window's key
// table (key_table.h).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string_view>

namespace yorl {

// Passed by value as a 32-bit integer; values above 69 have no effect anywhere.
enum class Action : std::int32_t {
  Up = 0,
  Down = 1,
  Left = 2,
  Right = 3,
  Confirm = 4,
  Back = 5,
  StatusAlt = 6,
  MainMenu = 7,
  Party = 8,
  Bag = 9,
  DescribeLocation = 10,
  Repeat = 11,
  Save = 12,
  Load = 13,
  Help = 14,
  KeyUp = 15,
  KeyDown = 16,
  KeyLeft = 17,
  KeyRight = 18,
  Explain = 19,
  Status = 20,
  Quit = 21,
  NewGame = 22,
  MoveEarlier = 23,
  MoveLater = 24,
  BattleStatus = 25,
  SettingsCommand = 26,
  VibrationStrength = 27,
  Atlas = 28,
  Guidance = 29,
  TimeMenu = 30,
  DebugMenu = 31,
  Backups = 32,
  RestoreBackup = 33,
  RenameSlot = 34,
  ChooseSlot = 35,
  ConfirmSlot = 36,
  QuickAction = 37,
  NameEntry = 38,
  ImportSlot = 39,
  ExportSlot = 40,
  QuickSave = 41,
  PersonalDestination = 42,
  OneDriveMenu = 43,
  OneDriveChoice = 44,
  AccountMenu = 45,
  AccountChoice = 46,
  OnlineSavesMenu = 47,
  OnlineSavesChoice = 48,
  InteractionCommand = 49,
  Multiplayer = 50,
  AltArrow = 51,
  AltDigit1 = 52,
  AltDigit2 = 53,
  AltDigit3 = 54,
  AltDigit4 = 55,
  AltDigit5 = 56,
  AltDigit6 = 57,
  AltDigit7 = 58,
  AltDigit8 = 59,
  AltDigit9 = 60,
  Copy = 61,
  ShiftCopy = 62,
  RenamePlayer = 63,
  F4Command = 64,
  ToggleChatHistory = 65,
  TogglePlayerList = 66,
  Cry = 67,
  // Home and End: the first and the last row of the open menu.
  MenuFirst = 68,
  MenuLast = 69,
};

inline constexpr std::int32_t kLastAction = 69;

constexpr std::int32_t actionValue(Action action) { return static_cast<std::int32_t>(action); }

// Whether the action lies between the two named ones, both included.
constexpr bool inRange(Action action, Action first, Action last) {
  return actionValue(action) >= actionValue(first) && actionValue(action) <= actionValue(last);
}

// True when the value lies in the inclusive range of action values.
constexpr bool actionIn(Action action, std::int32_t first, std::int32_t last) {
  const std::int32_t value = actionValue(action);
  return value >= first && value <= last;
}

// True when the action is one of the listed ones.
constexpr bool actionOneOf(Action action, std::initializer_list<Action> actions) {
  for (Action candidate : actions) {
    if (candidate == action) return true;
  }
  return false;
}

// The four arrows that move through a menu or the room.
constexpr bool isMenuArrow(Action action) {
  return actionOneOf(action, {Action::Up, Action::Down, Action::Left, Action::Right});
}

// The arrow keys' own actions, which act as the arrows once the global guards have passed.
constexpr bool isArrowKey(Action action) {
  return actionOneOf(action, {Action::KeyUp, Action::KeyDown, Action::KeyLeft, Action::KeyRight});
}

// The arrow an arrow key stands for; any other action unchanged.
constexpr Action arrowOfKey(Action action) {
  switch (action) {
    case Action::KeyUp:
      return Action::Up;
    case Action::KeyDown:
      return Action::Down;
    case Action::KeyLeft:
      return Action::Left;
    case Action::KeyRight:
      return Action::Right;
    default:
      return action;
  }
}

// The keys that move to the first or the last row of a menu.
constexpr bool isMenuJump(Action action) { return action == Action::MenuFirst || action == Action::MenuLast; }

// The arrows, the jumps to either end and Confirm: what a menu needs to pick a row.
constexpr bool isMenuPick(Action action) {
  return isMenuArrow(action) || isMenuJump(action) || action == Action::Confirm;
}

// The actions that read or explain the current screen without changing it: help, the arrow keys and explain.
constexpr bool isReadingAction(Action action) {
  return action == Action::Help || isArrowKey(action) || action == Action::Explain;
}

// The actions that pick a row or read the screen without changing it, which a running activity still lets through.
constexpr bool readsScreen(Action action) {
  return isMenuPick(action) || action == Action::Repeat || isReadingAction(action);
}

// The first object of the range whose identifier equals the given one, or the end of the range.
template <class Range>
auto findWorldObject(Range& objects, std::string_view identifier) {
  auto it = std::begin(objects);
  const auto end = std::end(objects);
  for (; it != end; ++it) {
    if (it->identifier == identifier) break;
  }
  return it;
}

// The same with the identifier taken from a menu id after its seven-character prefix "object:";
// a menu id without that prefix names no object.
template <class Range>
auto findWorldObjectOfMenu(Range& objects, std::string_view menuId) {
  constexpr std::string_view kPrefix = "object:";
  if (menuId.substr(0, kPrefix.size()) != kPrefix) return std::end(objects);
  return findWorldObject(objects, menuId.substr(kPrefix.size()));
}

}  // namespace yorl
