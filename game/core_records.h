// The core's own records beside the saved state: the clocks the game was made with, where the action flow stands,
// what the core shows beside the menu stack and the occasional observations' schedule.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/calendar/calendar_day.h"
#include "core/localized_text.h"
#include "core/random.h"
#include "game/base/action.h"
#include "game/base/menu_stack.h"
#include "game/base/mersenne_random.h"
#include "game/tables/table_model.h"

namespace yorl {

// The clocks the game was made with; tests replace them to fix the hour, the day or the second.
struct ClockFeeds {
  std::function<int()> hourClock;
  std::function<CalendarDay()> dayClock;
  std::function<std::int64_t()> secondsClock;
};

// Where the action flow stands between the player's actions.
struct ActionFlow {
  // The request asked after the current step (kept over a new game for the start menu); the requests themselves go
  // to the game's request receiver at once.
  std::optional<Action> deferredFrameAction;
  // The current action handed a chosen row to the window's screen that answers it (so it did have an effect).
  bool rowHandedToWindow = false;
  std::uint64_t actionCount = 0;
  // The wall-clock second of the last direction action.
  std::int64_t lastActionTime = 0;
  // Grows by one with every new game and every loaded state; records made for one state are refused under another.
  std::uint64_t stateGeneration = 0;
  std::uint64_t dialogueGeneration = 0;
  // The messages waiting now came from an action in a battle: they go on with Enter alone, also those of the turn
  // that ended it.
  bool battleMessagesWaiting = false;
  // While an action runs, and whether it is a key of its own (no pick, Escape or reading): a screen it opens, or one
  // of the window's that the window opens outside the game's actions, is a screen over the one shown. Such a screen
  // ends a package character's conversation, which is then told.
  bool acting = false;
  bool commandKey = false;
};

// A menu a key opened another screen over, kept whole, with the room and the state it stood in and whether a
// conversation went on in it: the game menu over a conversation's screen, or a screen of its own (the window's slot
// list, the atlas) over any menu.
struct ScreenBelow {
  KeptMenu menu;
  std::string room;
  std::uint64_t stateGeneration = 0;
  bool conversation = false;
  // The first menu of the screen opened over it, whose way out gives it back.
  std::string over;
};

// What the core shows beside the menu stack: the start screen, the online screens, the table and the OneDrive entry.
struct ScreenState {
  bool atStartScreen = false;
  bool onlineScreenActive = false;
  // Present exactly while a table is shown.
  std::optional<TableViewState> tableView;
  // Whether the OneDrive entries are shown; undecided until the player or the window chooses.
  std::optional<bool> oneDriveVisible;
  // The rows of the battle menus opened under "online", kept as texts so that the Link Battle screens can render
  // them again in another language.
  std::vector<LocalizedText> onlineMenuLabels;
  bool presentBattleSnapshots = false;
  // Kept while only the game menu and its More menu are open over it (back.cpp).
  std::optional<ScreenBelow> belowGameMenu;
  // Each kept while the screen a key opened over it is open, the latest last: a screen of its own over another's
  // (the slot list over the atlas over a menu) goes back to each in turn (back.cpp).
  std::vector<ScreenBelow> belowScreens;
};

// The occasional observations' schedule. Never saved, never reset by a new game or a load.
struct AmbientSchedule {
  // True while the observations time a quiet period in a room.
  bool ambientRoomNoted = false;
  // Whether a due time was drawn, the start of the quiet period (or the last observation), the earliest time of the
  // next one (milliseconds of the window's tick count), how many were chosen, the room timed and the observation said
  // last.
  bool ambientScheduled = false;
  std::int64_t ambientLastTime = 0;
  std::int64_t ambientDueTime = 0;
  std::uint64_t ambientCounter = 0;
  std::string ambientRoom;
  std::string lastObservation;
  // The observations' own generator, unless the game was made with another.
  MersenneRandom ambientRandom{0};
  Random* ambientRandomOverride = nullptr;
};

}  // namespace yorl
