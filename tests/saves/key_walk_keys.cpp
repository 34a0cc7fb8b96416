// The keys of the controls card as the window hands them to the game (app/frame_input.cpp): each chord the card's own
// table names, and the page keys beside them, becomes the action, the typed letter or the window's command it is in
// play. Built in every build, the sanitizer's (__SANITIZE_ADDRESS__) too.
#include <algorithm>
#include <map>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "game/base/key_codes.h"
#include "game/links/session_links.h"
#include "game/tables/controls_table.h"
#include "tests/saves/key_walk.h"

namespace yorl::key_walk {

namespace {

// The letters the window's key map gives an action, with Ctrl held too.
bool keyMapLetter(char letter) { return std::string_view("EGHIJKMNORTV").find(letter) != std::string_view::npos; }

CardKey handed(const std::string& chord) {
  // The keys that move the focus, handed on by the window's own table of them (game/base/key_codes.h).
  static const std::map<std::string, std::pair<int, int>> kMovement = {
      {"Up", {key::kUp, 0}},
      {"Down", {key::kDown, 0}},
      {"Left", {key::kLeft, 0}},
      {"Right", {key::kRight, 0}},
      {"Home", {key::kHome, 0}},
      {"End", {key::kEnd, 0}},
      {"PageUp", {key::kPageUp, 0}},
      {"PageDown", {key::kPageDown, 0}},
      {"Ctrl+Home", {key::kHome, kModifierCtrl}},
      {"Ctrl+End", {key::kEnd, kModifierCtrl}},
  };
  static const std::map<std::string, Action> kActions = {
      {"Return", Action::Confirm},
      {"Space", Action::Confirm},
      {"Escape", Action::Back},
      {"F1", Action::Help},
      {"F2", Action::RenameSlot},
      {"F3", Action::RenamePlayer},
      {"F4", Action::F4Command},
      {"F5", Action::Save},
      {"Ctrl+F5", Action::QuickSave},
      {"Alt+Up", Action::MoveEarlier},
      {"Alt+Down", Action::MoveLater},
      {"Alt+Left", Action::AltArrow},
      {"Alt+Right", Action::AltArrow},
      {"Ctrl+Return", Action::Copy},
      {"Ctrl+Shift+Return", Action::ShiftCopy},
  };
  CardKey key;
  key.name = chord;
  if (const auto moving = kMovement.find(chord); moving != kMovement.end()) {
    const std::optional<Action> action = movementKeyAction(moving->second.first, moving->second.second);
    if (action) key.action = *action;
    key.handing = action ? Handing::Action : Handing::Ignored;
    return key;
  }
  if (const auto found = kActions.find(chord); found != kActions.end()) {
    key.action = found->second;
    return key;
  }
  if (chord == "F9") {
    key.handing = Handing::Load;
    key.action = Action::Load;
    return key;
  }
  // The window's chat window, its switch and its feedback form.
  if (chord == "F6" || chord == "F8" || chord == "Shift+F1") {
    key.handing = Handing::Window;
    return key;
  }
  if (chord.size() == 5 && chord.starts_with("Alt+") && chord[4] >= '1' && chord[4] <= '9') {
    key.action = static_cast<Action>(actionValue(Action::AltArrow) + (chord[4] - '0'));
    return key;
  }
  if (chord.size() == 6 && chord.starts_with("Ctrl+") && keyMapLetter(chord[5])) {
    key.action = actionForKey(static_cast<unsigned char>(chord[5]));
    return key;
  }
  const bool shift = chord.starts_with("Shift+");
  const std::string letter = shift ? chord.substr(6) : chord;
  if (letter.size() == 1 && letter[0] >= 'A' && letter[0] <= 'Z') {
    key.handing = Handing::Letter;
    key.letter = static_cast<char>(letter[0] - 'A' + 'a');
    key.shift = shift;
    return key;
  }
  throw std::invalid_argument("the controls card names the key " + chord + ", which the walk cannot press");
}

bool sameHanding(const CardKey& a, const CardKey& b) {
  if (a.handing != b.handing) return false;
  if (a.handing == Handing::Letter) return a.letter == b.letter && a.shift == b.shift;
  if (a.handing == Handing::Window || a.handing == Handing::Ignored) return a.name == b.name;
  return a.action == b.action;
}

}  // namespace

std::vector<CardKey> cardKeys(test::PlayedGame& game) {
  const bool rooms = game.feature<SessionMenuRecord>().menus().multiplayerRooms;
  std::vector<CardKey> keys;
  std::vector<std::string> chords = controlsCardKeys(ControlsTableContext::Game, {.multiplayer = rooms});
  // Keys the card does not name that a player still presses in a long list, as in the file chooser: they answer on
  // every screen too. Handed on as the window hands on Home and End, they are pressed with those (a chord handed on
  // alike is pressed once); one handed on otherwise, or let pass, is pressed on every screen on its own.
  chords.insert(chords.end(), {"PageUp", "PageDown", "Ctrl+Home", "Ctrl+End"});
  for (const std::string& chord : chords) {
    CardKey key = handed(chord);
    if (std::none_of(keys.begin(), keys.end(), [&](const CardKey& known) { return sameHanding(known, key); }))
      keys.push_back(std::move(key));
  }
  return keys;
}

}  // namespace yorl::key_walk
