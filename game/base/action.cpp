// The key table that turns the letter, Enter, Space, Escape and function keys into actions.
#include "game/base/action.h"

namespace yorl {

// Maps a key code to an action by a stateless switch, so equal codes give equal actions.
Action actionForKey(unsigned key) {
  switch (key) {
    case 13:
    case 32:
      return Action::Confirm;
    case 27:
      return Action::Back;
    // Codes 37 to 40 give the menu arrows directly, not KeyLeft and its kin, so arrowOfKey leaves
    // them unchanged.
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
    // No code is refused: an unlisted one, such as 0 or 101, yields Help, so callers can't detect
    // unmapped keys.
    default:
      return Action::Help;
  }
}

}  // namespace yorl
