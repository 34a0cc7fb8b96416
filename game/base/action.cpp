// The key tables that turn the letter, Enter, Space, Escape and function keys into actions, and those of the keys that
// move the focus as the window hands them on.
#include "game/base/action.h"

#include "game/base/key_codes.h"

namespace yorl {

Action actionForKey(unsigned key) {
  switch (key) {
    case 13:
    case 32:
      return Action::Confirm;
    case 27:
      return Action::Back;
    case 37:
      return Action::Left;
    case 38:
      return Action::Up;
    case 39:
      return Action::Right;
    case 40:
      return Action::Down;
    case 69:
      return Action::Explain;
    case 71:
      return Action::BattleStatus;
    case 73:
      return Action::Bag;
    case 74:
      return Action::QuickAction;
    case 75:
      return Action::Atlas;
    case 77:
      return Action::MainMenu;
    case 78:
      return Action::DescribeLocation;
    case 79:
      return Action::Status;
    case 82:
      return Action::Repeat;
    case 84:
      return Action::Party;
    case 86:
      return Action::Guidance;
    case 116:
      return Action::Save;
    case 120:
      return Action::Load;
    default:
      return Action::Help;
  }
}

std::optional<Action> movementKeyAction(int code, int modifiers) {
  // Ctrl+Home and Ctrl+End: the first and the last row, as Home and End.
  if (modifiers == kModifierCtrl && (code == key::kHome || code == key::kEnd))
    return code == key::kHome ? Action::MenuFirst : Action::MenuLast;
  if (modifiers != 0) return std::nullopt;
  switch (code) {
    case key::kUp:
      return Action::KeyUp;
    case key::kDown:
      return Action::KeyDown;
    case key::kLeft:
      return Action::KeyLeft;
    case key::kRight:
      return Action::KeyRight;
    // A menu spoken row by row has no screenful to turn: Page Up and Page Down go to its ends, where a long list's
    // page keys end up too.
    case key::kHome:
    case key::kPageUp:
      return Action::MenuFirst;
    case key::kEnd:
    case key::kPageDown:
      return Action::MenuLast;
    default:
      return std::nullopt;
  }
}

}  // namespace yorl
