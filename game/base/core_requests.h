// What a feature group may ask of the game core, by role: the action flow and the activity answer, the menus and the
// table view the core keeps, and the settings it keeps; never the core's fields. What the multiplayer room answers
// a group asks through the session group's seat (RoomAnswers in game/links/multiplayer_links.h).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/localized_text.h"
#include "game/base/action.h"
#include "game/base/feature.h"
#include "game/base/player_travel.h"
#include "game/base/script_description_types.h"
#include "game/tables/table_model.h"

namespace yorl {

struct Actor;
class State;
struct BattlePresentationState;
class Zevuduz;

// The action flow, the activity answer and the player's room.
class CoreFlow {
 public:
  virtual ~CoreFlow() = default;

  // Hands the window an action its screens answer once the current one has finished (a confirmed question, a menu
  // entry's command). The feature is done with it: the window answers every request in the order handed over.
  virtual void requestAction(Action action) = 0;
  // Whether the current action or tick has handed the window a request, which the window answers once it is over; a
  // feature that would open a screen of its own leaves the moment to the window then.
  virtual bool requestHandedOver() const = 0;
  // Runs an action at once, as if the player had given it.
  virtual void dispatch(Action action) = 0;
  // The wall-clock second of the last direction action; the gaps between such actions pace the phone's calls.
  virtual std::int64_t lastActionTime() const = 0;
  virtual void setLastActionTime(std::int64_t seconds) = 0;
  // Runs the return the window asked for while the game could not take it; false when none waited.
  virtual bool consumePendingReturn() = 0;
  // Forgets the follow-up the window waits to run once the current step is done.
  virtual void cancelFrameAction() = 0;
  // Resets to a new game; the follow-up the window waits to run stays for the new journey.
  virtual void newGameKeepingFrameAction() = 0;

  // The activities of every feature together (see Game::activity).
  virtual Activity activity() const = 0;
  // True while a battle runs or an activity holds the player: what most characters and services refuse under.
  virtual bool playerHeld() const = 0;
  // True while the game shows its start menu and no game is loaded.
  virtual bool atStartScreen() const = 0;
  // True when the game may be saved now: nothing runs, waits or is pending.
  virtual bool isSafePoint() const = 0;
  // Grows by one with every new game and every loaded state: what a feature kept for one state is stale under another.
  virtual std::uint64_t stateGeneration() const = 0;
  // Whether the debug menus are open to the player.
  virtual bool debugMode() const = 0;
  // True while an online screen (a trade or a Link Battle's menus) is shown.
  virtual bool onlineScreenActive() const = 0;

  // The stored player name, else the multiplayer name, else the default one.
  virtual std::string playerName() const = 0;
  // Every change of the player's room goes through here (see Game::setCurrentRoom).
  virtual void setCurrentRoom(const std::string& room, const std::optional<PlayerTravel>& travel = std::nullopt) = 0;
  // A conversation with a character of the room, asked of the features in order.
  virtual void interact(const Actor& character) = 0;
  // A new instance identifier for a Zevuduz the player obtains, unused by every stored one; empty when the save format
  // keeps none.
  virtual std::string reserveZevuduzInstanceId() const = 0;
};

// The menus, the table view and the battle records the core keeps.
class CoreMenus {
 public:
  virtual ~CoreMenus() = default;

  // Opens the provider's table on its first data cell ("No entries." for a table without rows).
  virtual void openTableView(TableProvider provider) = 0;
  // A one-column table with the title as its header and one row per text.
  virtual void openDetailList(std::function<std::vector<std::string>()> rows, std::function<std::string()> title) = 0;
  // The table the core shows, or null while none is open; shown again after its provider or cursor changed; closed
  // without a word.
  virtual TableViewState* openTable() const = 0;
  virtual void renderTable() = 0;
  virtual void closeTable() = 0;
  // The shared back rules of the menus; false when none applies.
  virtual bool navigationBack(const std::string& menuId) = 0;
  // Closes the open menu and returns to where the player was.
  virtual void leaveMenu() = 0;
  // Opens the menu a recorded return target names (the start, main or more menu), else leaves the menu.
  virtual void goToReturnTarget(const std::string& menu, bool allowStart) = 0;
  // Confirms the focused row of the open menu, as the player's choice does.
  virtual void chooseFocusedRow() = 0;
  // A Zevuduz of a list described, or for an index past it the help of the row that closes the selection.
  virtual void presentZevuduzAt(const std::vector<Zevuduz>& list, std::int32_t index) = 0;
  // The help of the focused row, as help mode speaks it.
  virtual void menuEntryHelp() = 0;
  // The start menu, shown while no game is loaded (a return the window asked for goes first).
  virtual void openStartMenu() = 0;
  // The start menu built again as it stands, a waiting return left waiting.
  virtual void showStartMenu() = 0;
  // The debug clock menu "time", focused on the active mode's row; nothing outside debug mode.
  virtual void openTimeMenu() = 0;

  // The start, slot and backup menus, which the core keeps for the main window: the confirmed row of one of them (see
  // Game::sessionChoice), false for a menu that is not one of them.
  virtual bool sessionChoice(const std::string& menuId, int row) = 0;
  // The slot list again, on the slot chosen last.
  virtual void openSlotsAgain() = 0;
  // The backup list with these labels, or "No backups are available yet." without any.
  virtual void openBackupsMenu(std::vector<std::string> labels) = 0;

  // The battle as it stands now, for the narration that tells an attack against the state before it.
  virtual std::shared_ptr<const BattlePresentationState> battlePresentationSnapshot() const = 0;
  // Closes the battle record, as a battle without its flow ends (a challenge left, a not-built battle).
  virtual void clearBattleRecord() = 0;
  // The rows of a battle menu opened under "online", kept as texts so that the Link Battle screens can render them
  // again in another language.
  virtual void keepOnlineMenuLabels(std::vector<LocalizedText> rows) = 0;
  // The move list shown next is not one opened from a member's profile.
  virtual void forgetMovesFromProfile() = 0;
};

// The settings the core keeps, which the debug, clock and settings menus change.
class CoreSettings {
 public:
  virtual ~CoreSettings() = default;

  // The test weekday: 0 the local calendar, 1 Monday to 7 Sunday; std::invalid_argument outside 0..7.
  virtual void setWeekdayOverride(std::int32_t day) = 0;
  // Clock mode 0..3; std::invalid_argument "Invalid clock mode" otherwise.
  virtual void setClockMode(std::int32_t mode) = 0;
  // "Time of day: {period}, …" naming the online, fixed or local clock, in the game's language.
  virtual std::string clockModeText() const = 0;
  // Whether the OneDrive entries are shown; undecided until the player or the window chooses.
  virtual std::optional<bool> oneDriveVisible() const = 0;
  // Shows or hides the OneDrive entries and keeps the choice (see Game::setOneDriveVisible).
  virtual void setOneDriveVisible(bool visible) = 0;
  // "auto", "en" or "de" (see Game::setLanguage).
  virtual void setLanguage(const std::string& preference) = 0;
};

// The core as a feature group is handed it: every role above, each asked through its own interface.
class CoreRequests : public CoreFlow, public CoreMenus, public CoreSettings {};

}  // namespace yorl
