// The one road of every action through the window: the stops a player's key and a request of the game pass, in order.
#pragma once

namespace yorl {

// Where an action comes from: a player's key (the keyboard, the controller, the menu bar), or a request the game
// handed the window during its last action (a menu entry or a step asking for a screen's command).
enum class ActionOrigin { key, request };

// A stop on the road of an action (kActionWalk says what each does). A stop either takes the action (the walk ends
// there), changes it on its way on, or only acts beside it and lets it pass.
enum class ActionStop {
  firstScreens,
  tableView,
  screensAhead,
  cloudInstallGuard,
  voiceCut,
  guidanceToAtlas,
  saveForm,
  repeatedPress,
  inputLog,
  onlineScreens,
  repeat,
  windowCommands,
  screensBeforeGame,
  game,
};

struct WalkStop {
  ActionStop stop;
  bool keys;
  bool requests;

  bool passedBy(ActionOrigin origin) const { return origin == ActionOrigin::key ? keys : requests; }
};

// The walk, written once for both origins: the stops in their order, each with whether keys and requests pass it. A
// request is no player's key: it passes neither the table view, the cut of the voice, the double presses, the input
// log nor "repeat".
inline constexpr WalkStop kActionWalk[] = {
    // The screens that take theirs before all else: the rooms' chat keys, an open Trade Center.
    {ActionStop::firstScreens, true, true},
    // The table view's details take every key as it is.
    {ActionStop::tableView, true, false},
    // The screens ahead of the window's own steps: an open online saves menu and its commands.
    {ActionStop::screensAhead, true, true},
    // Refuses what reads or writes saves while a confirmed cloud save installs.
    {ActionStop::cloudInstallGuard, true, true},
    // Cuts the window's own voice short.
    {ActionStop::voiceCut, true, false},
    // Route guidance pressed twice opens the atlas.
    {ActionStop::guidanceToAtlas, true, false},
    // The save becomes the quick save when the player chose that.
    {ActionStop::saveForm, true, true},
    // A key that speaks a text, pressed twice at once, copies that text.
    {ActionStop::repeatedPress, true, false},
    // The input line of the session log.
    {ActionStop::inputLog, true, false},
    // The online account, the multiplayer rooms and the Trade Center: their commands, and every action while one is
    // open.
    {ActionStop::onlineScreens, true, true},
    // Outside the game's own screens "repeat" speaks the last screen again.
    {ActionStop::repeat, true, false},
    // The window's own commands: quit, the vibration test, the name and destination entries.
    {ActionStop::windowCommands, true, true},
    // The save screens (the cloud, the slots) and the update: their commands, just before the game.
    {ActionStop::screensBeforeGame, true, true},
    // The game itself, which takes what nothing before it took.
    {ActionStop::game, true, true},
};

}  // namespace yorl
