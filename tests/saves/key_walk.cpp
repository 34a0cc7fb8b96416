// The headless key walk's explorer: from its starting point it replays key paths (on the same random seed and fixed
// clocks), presses every key of the controls card on each screen reached, runs of arrows to the edges of tables and
// menus and Enter on each row, and checks every answer and where each way out leads, on to the room, where it asks the
// game what is still open and saves; screens not seen yet are explored later, cheapest first. The sanitizer build
// (__SANITIZE_ADDRESS__) walks it with smaller bounds.
#include "tests/saves/key_walk.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iostream>
#include <stdexcept>

#include "game/base/feature_groups.h"
#include "game/core_screens.h"
#include "game/fresh_journey.h"
#include "game/links/naming_links.h"
#include "game/links/session_links.h"
#include "game/links/settings_links.h"
#include "game/shipped_world.h"
#include "platform/file_operations.h"
#include "saves/slot_files.h"
#include "saves/slot_listing.h"
#include "saves/slot_transaction.h"
#include "support/temp_folder.h"

namespace yorl::key_walk {

// A room walked to costs 3, a step into a system menu 2, one in a conversation 1.
constexpr int kWalkCost = 3;
// Enter is tried on every row of a menu up to this far from its nearer end; an arrow run through a table ends after
// this many presses.
constexpr int kRowsFromEnd = 40;
constexpr int kRunLength = 40;
// How much later a menu that an earlier walk entered is explored.
constexpr int kKnownMenuDelay = 6;
// Leaving a screen for the room takes at most this many keys; a screen deeper than that is left at its own turn.
constexpr int kLeaveKeys = 8;

// Where a screen was reached: walking the world, in the system menus or in a conversation with the room.
enum class Realm { World, System, Conversation };

// Where the focus is: a table, a waiting message, a menu or the room.
struct Screen {
  // Tells screens apart for the walk (a menu with its rows).
  std::string key;
  // The focus without the rows' texts: a menu whose rows change under the focus stays the same place.
  std::string place;
  // For the failures.
  std::string where;
  bool waiting = false;
  bool table = false;
  bool menu = false;
  bool battle = false;
  int rows = 0;
  int columns = 0;
  int selection = 0;
};

// A menu left by Enter: its place, the row Enter was pressed on and the menu as it was (its rows).
struct Left {
  std::string place;
  std::string row;
  std::string key;
};

struct Node {
  KeyPath path;
  Screen screen;
  Realm realm = Realm::World;
  int cost = 0;
  // The menus left by Enter on the way here, each with the row Enter was pressed on: a way back to one of them lands
  // on that row.
  std::vector<Left> trail{};
  // On a question (a menu a feature declares as one to confirm or decline), its row that declines: the row it opened
  // on when it said its question before it, else, when it opened on its confirming row, the other of its two rows;
  // -1 when the walk cannot tell (a question of more rows that opened on its confirming one) and on other screens.
  int decliningRow = -1;
};

struct Pressed {
  std::vector<GameOutput> outputs;
  std::string spoken;
  bool handed = false;
  bool threw = false;
};

namespace {

std::string joined(const std::vector<std::string>& parts) {
  std::string all;
  for (const std::string& part : parts) all += part + "\x1f";
  return all;
}

Screen screenOf(test::PlayedGame& game) {
  Screen screen;
  screen.battle = game.battleRunning();
  const std::string battle = screen.battle ? "battle|" : "";
  if (game.tableViewOpen()) {
    const TableView& view = game.screen().tableView->view;
    screen.table = true;
    screen.rows = view.gridRows();
    screen.columns = view.gridColumns();
    screen.place = "table|" + view.table.title + "|" + joined(view.table.columnHeaders);
    screen.key = battle + screen.place + "|" + joined(view.table.rowHeaders) + std::to_string(view.table.rows.size());
    screen.where = "the table \"" + view.table.title + "\" (" + view.cellText().substr(0, 40) + " …)";
  } else if (game.outputQueue().waiting()) {
    screen.waiting = true;
    screen.place = "wait|" + game.outputQueue().waitingText();
    screen.key = battle + screen.place + "|" + game.menus().current();
    screen.where = "the waiting message \"" + game.outputQueue().waitingText().substr(0, 80) + "\"";
  } else if (!game.menus().current().empty() && !game.menus().rows().empty()) {
    screen.menu = true;
    screen.rows = static_cast<int>(game.menus().rows().size());
    screen.selection = game.menus().selection();
    screen.place = "menu|" + game.menus().current();
    screen.key = battle + screen.place + "|" + joined(game.menus().rows());
    screen.where = "the menu " + game.menus().current() + " (\"" + game.menus().rows().front().substr(0, 40) + "\" …)";
  } else {
    screen.place = "world|" + game.state.map;
    screen.key = battle + screen.place + "|" + game.menus().current();
    screen.where = "the room " + game.state.map;
  }
  return screen;
}

// What a probe may have changed without leaving the screen: the focus, what the state holds and the draws made.
std::string fingerprint(test::PlayedGame& game, const CountingRandom& random) {
  std::string print = screenOf(game).key + "|" + std::to_string(game.menus().selection());
  if (game.tableViewOpen()) {
    const TableView& view = game.screen().tableView->view;
    print += "|" + std::to_string(view.cursorRow) + "," + std::to_string(view.cursorColumn) + "," +
             std::to_string(view.marked);
  }
  const State& state = game.state;
  for (const std::int64_t number :
       {std::int64_t{state.money}, std::int64_t{state.x}, std::int64_t{state.y}, std::int64_t{state.steps},
        std::int64_t{state.repel}, std::int64_t{state.breedingSteps}, std::int64_t{state.hatchSteps},
        static_cast<std::int64_t>(state.storage.size()), static_cast<std::int64_t>(state.daycare.size()),
        static_cast<std::int64_t>(state.nursery.size()), static_cast<std::int64_t>(state.defeated.size()),
        static_cast<std::int64_t>(state.caught.size()), static_cast<std::int64_t>(random.draws)}) {
    print += "|" + std::to_string(number);
  }
  // Appended piece by piece: the flags are many, and a joined copy of each was a share of the walk's time.
  for (const std::string& flag : state.flags) {
    print += flag;
    print += ',';
  }
  for (const auto& [item, count] : state.inventory) {
    print += item;
    print += std::to_string(count);
    print += ',';
  }
  for (const Zevuduz& member : state.party) print += std::to_string(member.hp) + "/" + std::to_string(member.level);
  return print;
}

MenuRole rolesOf(const test::PlayedGame& game, const std::string& id) {
  MenuRole roles = MenuRole::Plain;
  for (Feature* feature : game.features()) {
    for (const MenuIdPattern& pattern : feature->menuIds()) {
      if (pattern.matches(id)) roles = roles | pattern.role;
    }
  }
  return roles;
}

// A menu's identifier without what follows its colon (a room's list with its rows), a table's title and size.
std::string kindOf(const Screen& screen) {
  if (screen.table) return "table|" + screen.where.substr(0, screen.where.find('(')) + std::to_string(screen.rows);
  if (!screen.menu) return screen.key;
  if (screen.place == "menu|room") return screen.key;
  return screen.place.substr(0, screen.place.find(':'));
}

std::string focusedRow(test::PlayedGame& game) {
  const auto row = static_cast<std::size_t>(game.menus().selection());
  return row < game.menus().rows().size() ? game.menus().rows()[row] : std::string();
}

bool inRoom(const Screen& screen) { return !screen.menu && !screen.table && !screen.waiting && !screen.battle; }

}  // namespace

Walk::Walk(const Start& start, const std::string& language, WalkLedger& ledger)
    : start_(start), language_(language), ledger_(ledger) {
  freshGame();
  loaded_ = game_->state;
  if (start_.kind == Start::Save || start_.developer()) {
    // The save is read from a copy, as the window reads its slot; the source tree stays untouched.
    const test::TempFolder folder;
    const std::filesystem::path slot = folder.path("slot.yorl");
    std::filesystem::copy_file(start_.save, slot);
    loaded_ = loadReadSlot(slot, test::shippedWorld(), readSlotForLoad(slot, test::shippedWorld()), "Europe/Berlin",
                           "orvane", 31, {})
                  .state;
  }
  keys_ = cardKeys(*game_);
  up_ = keyNamed("Up"), down_ = keyNamed("Down"), left_ = keyNamed("Left"), right_ = keyNamed("Right");
  home_ = keyNamed("Home"), end_ = keyNamed("End"), return_ = keyNamed("Return"), escape_ = keyNamed("Escape");
  numpadHome_ = keyNamed("NumpadHome"), numpadEnd_ = keyNamed("NumpadEnd"), numpadUp_ = keyNamed("NumpadUp");
  numpadDown_ = keyNamed("NumpadDown"), numpadPageDown_ = keyNamed("NumpadPageDown");
  numpadEnter_ = keyNamed("NumpadEnter");
  status_ = keyNamed("O"), help_ = keyNamed("H"), f1_ = keyNamed("F1"), letterA_ = keyNamed("A");
  game_->localization.setLanguagePreference(language_);
  game_->localization.catalogs()->forEachEntry(game_->localization.language(),
                                               [this](const std::string& key, const Localization::Entry& entry) {
                                                 if (key.find("empty") == std::string::npos || entry.forms.size() != 1)
                                                   return;
                                                 if (entry.forms.front().find('{') == std::string::npos)
                                                   emptyListWords_.insert(entry.forms.front());
                                               });
}

// A game as the window starts it: the player's own settings (which a load keeps) start afresh with it.
void Walk::freshGame() {
  random_.reseed();
  kept_.reset();
  kept_ = std::make_unique<test::KeptGame>(
      test::shippedWorld(), random_, [] { return 12; },
      [] {
        return CalendarDay{2024, 5, 13, 0};
      },
      [] { return std::int64_t{1700000000}; }, test::fakeSave10Services("Europe/Berlin"));
  game_ = &kept_->played;
  game_->debugMode = start_.developer();
  // As the window that hosts the shared rooms: the start and game menus offer multiplayer, the card lists its keys.
  game_->feature<SessionMenuRecord>().menus().multiplayerEntry = true;
  game_->feature<SessionMenuRecord>().menus().multiplayerRooms = true;
}

Walk::~Walk() = default;

std::size_t Walk::keyNamed(const std::string& name) const {
  const auto key = std::find_if(keys_.begin(), keys_.end(), [&](const CardKey& k) { return k.name == name; });
  if (key == keys_.end()) throw std::invalid_argument("the controls card lists no key " + name);
  return static_cast<std::size_t>(key - keys_.begin());
}

std::string Walk::pathText(const KeyPath& path) const {
  std::string text;
  for (const std::size_t key : path) text += std::string(text.empty() ? "" : " ") + keys_[key].name;
  return text.empty() ? "(the start)" : text;
}

void Walk::run(const WalkBounds& bounds) {
  bounds_ = bounds;
  enteredBefore_ = ledger_.menus;
  reach({});
  std::multimap<int, Node> queue;
  // A start in a menu (the start menu, a new journey's name, the developer's menus) is in the system menus.
  Node first{{}, screenOf(*game_), screenOf(*game_).menu ? Realm::System : Realm::World, 0};
  // A new journey's name comes after the start menu's New game row, where leaving it goes back.
  if (start_.kind == Start::NewJourney) first.trail.push_back({"menu|start", newGameRow_, newGameMenu_});
  queue.emplace(0, std::move(first));
  seen_[queue.begin()->second.screen.key] = 0;
  for (int explored = 0; !queue.empty() && explored < bounds_.screens; ++explored) {
    const Node node = std::move(queue.begin()->second);
    queue.erase(queue.begin());
    explore(node, queue);
  }
}

void Walk::replay(const std::vector<std::string>& keys) {
  reach({});
  std::cout << "start: " << screenOf(*game_).where << "\n";
  for (const std::string& name : keys) {
    const std::size_t key = keyNamed(name);
    const Pressed pressed = press(key);
    std::cout << name << " -> " << screenOf(*game_).where << ": " << pressed.spoken
              << (pressed.handed ? " [handed to the window]" : "") << "\n";
  }
}

// The game at the start, with the keys of the path pressed.
void Walk::reach(const KeyPath& path) {
  freshGame();
  game_->localization.setLanguagePreference(language_);
  game_->restoreState(loaded_);
  if (start_.kind == Start::StartMenu) game_->startScreen().startMenu();
  if (start_.kind == Start::NewJourney) {
    // As the window starts one: from the start menu's New game row.
    game_->startScreen().startMenu();
    const std::vector<std::string>& entries = game_->menus().menuEntryIds();
    const auto entry = std::find(entries.begin(), entries.end(), "new");
    if (entry != entries.end()) {
      newGameRow_ = game_->menus().rows().at(static_cast<std::size_t>(entry - entries.begin()));
      newGameMenu_ = screenOf(*game_).key;
    }
    startJourneyKeepingSettings(*game_, "Yorl");
  }
  if (start_.kind == Start::DeveloperSettings) game_->feature<SystemMenuOperations>().openSettingsMenu();
  if (start_.kind == Start::DeveloperMenu) game_->action(Action::DebugMenu);
  (void)game_->takeOutputs();
  while (game_->keptRequests().pending()) game_->keptRequests().withdraw();
  for (const std::size_t key : path) (void)press(key);
  handed_ = false;
}

// Presses the key as the window hands it on and takes what it said.
Pressed Walk::press(std::size_t index) {
  const CardKey& key = keys_[index];
  Pressed pressed;
  try {
    const KeyBinding& binding = *key.binding;
    switch (binding.handing) {
      case KeyHanding::Letter:
        // The menu's letter search first, then the letter's own action where it has one.
        if (game_->keys().menuLetterShortcut(std::string(1, key.shift ? std::toupper(key.letter) : key.letter),
                                             key.shift, false))
          break;
        if (binding.action) game_->action(*binding.action);
        break;
      case KeyHanding::Action:
        game_->action(*binding.action);
        break;
      case KeyHanding::Load:
        // While a message waits the window refuses in words, else it opens the slots to load from.
        if (!game_->outputQueue().waiting()) game_->action(Action::Load);
        pressed.handed = game_->outputQueue().waiting();
        break;
      default:
        // The window's own keys never reach the game; cardKeys leaves them out.
        break;
    }
  } catch (const std::exception& error) {
    pressed.threw = true;
    pressed.spoken = std::string("threw \"") + error.what() + "\"";
  }
  // A key that asks the window for the name dialog (F3) is answered as the player who changes their mind does: the
  // dialog is cancelled, as the window answers Escape in it, and the game says where the player is. Enter on the
  // entry's keyboard row stays the window's to walk.
  dialogCancelled_ = !pressed.threw && key.binding->action != Action::Confirm &&
                     game_->keptRequests().all().size() == 1 && game_->keptRequests().pending() == Action::NameEntry;
  if (dialogCancelled_) {
    game_->keptRequests().withdraw();
    game_->feature<NameEntries>().finishRename(std::nullopt);
  }
  lastAnnouncement_.clear();
  for (GameOutput& output : game_->takeOutputs()) {
    if (output.positionAnnouncement) lastAnnouncement_ = output.text;
    if (!output.text.empty() && !pressed.threw) pressed.spoken += (pressed.spoken.empty() ? "" : " / ") + output.text;
    pressed.outputs.push_back(std::move(output));
  }
  pressed.handed = pressed.handed || game_->keptRequests().pending().has_value();
  while (game_->keptRequests().pending()) game_->keptRequests().withdraw();
  handed_ = handed_ || pressed.handed;
  if (!game_->menus().current().empty()) ledger_.menus.insert(game_->menus().current());
  return pressed;
}

void Walk::fault(const std::string& where, std::size_t key, const std::string& problem, const std::string& heard) {
  // One fault of a kind per screen and key is enough to find it.
  if (!reported_.insert(where + keys_[key].name + problem.substr(0, 60)).second) return;
  KeyPath path = current_->path;
  path.insert(path.end(), probe_.begin(), probe_.end());
  ledger_.faults.push_back(start_.name + " " + language_ + ", after " + pathText(path) + ", on " + where + ": " +
                           keys_[key].name + " " + problem +
                           (heard.empty() ? "" : "; heard \"" + heard.substr(0, 160) + "\""));
}

// Every key of the table answers on every screen; a first letter searches menus only.
bool Walk::listedHere(std::size_t index, const Screen& before) { return index != letterA_ || before.menu; }

bool Walk::leavesSomething(std::size_t index, const Screen& before, bool confirmation) const {
  if (index == escape_ || index == left_) return true;
  return isEnter(index) && (before.waiting || (before.menu && confirmation));
}

void Walk::checkWhereYouStand(const Screen& before, std::size_t index, const Screen& after, const Pressed& pressed) {
  if (after.menu || after.table) {
    const std::string row =
        after.menu ? game_->menus().rows()[static_cast<std::size_t>(game_->menus().selection())] : std::string();
    for (const GameOutput& output : pressed.outputs) {
      if (output.positionAnnouncement && output.text.find(row) != std::string::npos) return;
    }
    fault(before.where, index, "left for " + after.where + " without its focused row and position", pressed.spoken);
  } else if (pressed.spoken.find(game_->currentRoomName()) == std::string::npos) {
    fault(before.where, index, "left for the room without naming " + game_->currentRoomName(), pressed.spoken);
  }
}

// In the room, every way out has closed what it left (the conversation, the shop, the machine, the script's screen,
// the words still to come) and the game stands at a point where it saves: what the game says is still open is named
// by the game itself. A way out of a screen then presses the save key as a player with quick save on does, and the
// answer must say saved: a refusal by any path the game's own questions do not ask fails here.
void Walk::checkLeftWhole(const Screen& before, std::size_t index) {
  std::vector<std::string> open = game_->leftOpen();
  // A challenge or a contest holds the player on purpose, and refuses saving until it ends.
  const bool maySave = game_->activity().maySave;
  if (open.empty() && !game_->isSafePoint() && maySave)
    open.push_back("saving refused (\"" + game_->safePointRefusal() + "\")");
  if (!open.empty()) {
    std::string named;
    for (const std::string& part : open) named += (named.empty() ? "" : ", ") + part;
    fault(before.where, index, "left for the room with still open: " + named, lastSpoken_);
    return;
  }
  if (!maySave || inRoom(before)) return;
  // A way out (the screen left and the key) saves once in a walk: met again on another path, it saves as before.
  if (!savedWayOuts_.insert(std::hash<std::string>{}(before.key + "\x1e" + keys_[index].name)).second) return;
  if (const std::string refusal = quickSave(); !refusal.empty()) {
    fault(before.where, index, "left for the room, where the quick save was refused: " + refusal, lastSpoken_);
    return;
  }
  if (ledger_.loadedBack.insert(kindOf(before)).second) checkLoadedBack(before, index);
}

// As the window's quick save: refused where the game does not save, else the running game replaces the slot. The
// slot is written afresh each time (no backup of the one before) and not synced, so that a save costs one file
// written.
std::string Walk::quickSave() {
  if (!game_->isSafePoint()) return game_->safePointRefusal();
  if (!userFolder_) userFolder_ = std::make_unique<test::TempFolder>();
  const std::filesystem::path slot = userFolder_->path("slot1.yorl");
  try {
    // The slot's bytes need not reach the device: its syncs are left out, every other call of a save is made.
    platform::FaultInjectingFileOperations withoutSync(false);
    const platform::FileOperationsOverride calls(withoutSync);
    std::filesystem::remove(slot);
    game_->saveToSlot(slot, SaveFileVersion{});
  } catch (const std::exception& error) {
    return error.what();
  }
  return {};
}

// The slot just saved loads back, as the window loads it, at the place the player stands.
void Walk::checkLoadedBack(const Screen& before, std::size_t index) {
  const std::filesystem::path slot = userFolder_->path("slot1.yorl");
  try {
    const State loaded = loadReadSlot(slot, test::shippedWorld(), readSlotForLoad(slot, test::shippedWorld()),
                                      "Europe/Berlin", "orvane", 31, {})
                             .state;
    const State& now = game_->state;
    if (loaded.map != now.map || loaded.x != now.x || loaded.y != now.y) {
      fault(before.where, index,
            "left for the room " + now.map + " (" + std::to_string(now.x) + "," + std::to_string(now.y) +
                "), whose quick save loads back at " + loaded.map + " (" + std::to_string(loaded.x) + "," +
                std::to_string(loaded.y) + ")",
            lastSpoken_);
    }
  } catch (const std::exception& error) {
    fault(before.where, index, std::string("left for the room, whose quick save does not load back: ") + error.what(),
          lastSpoken_);
  }
}

// Presses the key and checks what it said; the screen after it.
Screen Walk::pressAndCheck(std::size_t index, Screen* screenBefore) {
  const Screen before = screenOf(*game_);
  if (screenBefore != nullptr) *screenBefore = before;
  const MenuRole roles = before.menu ? rolesOf(*game_, game_->menus().current()) : MenuRole::Plain;
  const bool confirmation = hasRole(roles, MenuRole::Confirmation) || hasRole(roles, MenuRole::Question);
  const bool listed = listedHere(index, before);
  const bool vertical = before.menu && !game_->keys().menuUsesHorizontalKeys();
  const Pressed pressed = press(index);
  lastSpoken_ = pressed.spoken;
  const Screen after = screenOf(*game_);
  if (!listed) return after;
  bool sound = false;
  for (const GameOutput& output : pressed.outputs) sound = sound || !output.cues.empty() || !output.sounds.empty();
  // A menu row chosen that ends in the room ends what the menu was for (an item used, a call ended).
  const bool endsInRoom = isEnter(index) && before.menu && !after.menu && !after.table && !after.waiting;
  if (pressed.threw) {
    fault(before.where, index, pressed.spoken, "");
  } else if (pressed.spoken.empty() && !sound && !pressed.handed) {
    const bool sideways = index == left_ || index == right_;
    fault(before.where, index,
          sideways && vertical ? "in a vertical menu: no speech and no sound" : "no speech and no sound", "");
  } else if (before.waiting && pressed.spoken.empty() && !pressed.handed) {
    fault(before.where, index, "only a sound while the message waits", "");
  } else if (!pressed.handed && after.place != before.place && !after.waiting && !after.battle &&
             (leavesSomething(index, before, confirmation) || endsInRoom)) {
    checkWhereYouStand(before, index, after, pressed);
  }
  if (!pressed.handed && !pressed.threw && inRoom(after) && !game_->screen().atStartScreen)
    checkLeftWhole(before, index);
  return after;
}

// Stops at a battle, the start menu, a hand-over to the window and a screen that Escape does not leave.
void Walk::leaveToRoom(const Screen& from) {
  Screen screen = from;
  for (int pressed = 0; pressed < kLeaveKeys && !handed_ && !screen.battle && !inRoom(screen); ++pressed) {
    if (game_->screen().atStartScreen) return;
    const std::size_t key = screen.waiting ? return_ : escape_;
    const Screen after = pressAndCheck(key);
    probe_.push_back(key);
    if (after.key == screen.key && !after.waiting) return;
    screen = after;
  }
}

// A command of the card (the team, the Bag, the map, a rename, the controls card) that opened a screen over another:
// Escape goes back to the one below, and from there the node is as it was or is reached afresh.
void Walk::checkReturnFromOver(const Screen& below, const Screen& opened) {
  const Screen after = pressAndCheck(escape_);
  probe_.push_back(escape_);
  if (handed_ || after.waiting || after.battle || after.place == opened.place) return;
  if (after.place == below.place) {
    // The menu below comes back whole: on its rows, on the row the player left.
    if (below.menu && after.key == below.key && after.selection != below.selection)
      fault(opened.where, escape_,
            "on a screen opened over " + below.where + " went back to it on row " +
                std::to_string(after.selection + 1) + ", not on the row it left (" +
                std::to_string(below.selection + 1) + ")",
            lastSpoken_);
    return;
  }
  fault(opened.where, escape_, "on a screen opened over " + below.where + " left for " + after.where, lastSpoken_);
  leaveToRoom(after);
}

// The save, load and slot rename keys reach the window first, which opens its slot list in the game's menus as the
// slot screen does when no slot is chosen yet: over a menu, Escape on the list goes back to the menu below. Whether
// the key opened the list.
bool Walk::openSlotListOver(const Screen& below, std::size_t key) {
  const std::optional<Action> asked = keys_[key].binding->action;
  if (!below.menu || below.battle || below.waiting || !asked) return false;
  if (*asked != Action::Save && *asked != Action::Load && *asked != Action::RenameSlot) return false;
  // Where the window refuses the command in words, or saves at once, no list opens.
  if (game_->screen().atStartScreen ? *asked == Action::Save : !game_->isSafePoint()) return false;
  if (*asked == Action::Save && game_->feature<Preferences>().quickSaveEnabled()) return false;
  // A package character's conversation cannot be resumed: the list ends it (and says so), and Escape leaves for the
  // room, where nothing of it may be left open.
  const ScriptOperations& scripts = game_->feature<ScriptOperations>();
  const bool package = scripts.scriptInteractionActive() || scripts.scriptShopPending();
  const test::TempFolder folder;
  std::vector<std::string> captions =
      saveSlotCaptions(SaveSlots{folder.path("slots")}, game_->localization, -1, nullptr);
  const std::string title = *asked == Action::Save   ? game_->localization.text("windows.save.title", "Save")
                            : *asked == Action::Load ? game_->localization.text("windows.load.title", "Load")
                                                     : game_->localization.text("windows.rename.title", "Rename save");
  (void)game_->startScreen().openSlotsMenu(std::move(captions), 0, title);
  (void)game_->takeOutputs();
  const Screen opened = screenOf(*game_);
  if (!opened.menu || opened.place == below.place) return false;
  if (package) {
    leaveToRoom(opened);
  } else {
    checkReturnFromOver(below, opened);
  }
  return true;
}

// A key of the card that opens a screen over the one shown (the team, the Bag, the map, a rename, the controls card,
// the game menu).
bool Walk::isCommand(std::size_t key) const {
  return key != return_ && key != escape_ && key != left_ && key != right_ && key != up_ && key != down_ &&
         key != home_ && key != end_;
}

bool Walk::isGameMenuKey(std::size_t key) const { return keys_[key].binding->action == Action::MainMenu; }

// Over the system menus the game menu's key is no screen over another: it goes to the top of the menus, which Escape
// leaves. Over a conversation (a screen the room's list or its characters led to) it is one, but over a package
// character's conversation, which any screen opened over it ends: Escape then lands in the room, where nothing of
// it may be left open.
bool Walk::opensOver(std::size_t key, const Node& node) const {
  if (!isCommand(key)) return false;
  if (!isGameMenuKey(key)) return true;
  const ScriptOperations& scripts = game_->feature<ScriptOperations>();
  return node.realm == Realm::Conversation && !scripts.scriptInteractionActive() && !scripts.scriptShopPending();
}

// A question says what confirming does before its focused row, unless that row is the confirming one: the row it
// was said before declines, and beside a confirming row opened on, the other one of two.
int Walk::decliningRow(const Screen& screen) const {
  if (!screen.menu || screen.waiting || screen.rows < 2 || lastAnnouncement_.empty()) return -1;
  const MenuRole roles = rolesOf(*game_, game_->menus().current());
  if (!hasRole(roles, MenuRole::Question) && !hasRole(roles, MenuRole::Confirmation)) return -1;
  if (!lastAnnouncement_.starts_with(focusedRow(*game_))) return screen.selection;
  return screen.rows == 2 ? 1 - screen.selection : -1;
}

const Left* Walk::trailEntry(const Node& node, const Screen& after) const {
  if (!after.menu || after.waiting || after.battle || after.place == node.screen.place) return nullptr;
  const auto entry =
      std::find_if(node.trail.rbegin(), node.trail.rend(), [&](const Left& left) { return left.place == after.place; });
  return entry == node.trail.rend() ? nullptr : &*entry;
}

// Escape lands there always, and so does Enter on the row of a question that declines it ("No", "Keep", "Cancel",
// "Not yet"). Enter on any other row does when the menu is back as it was left (a shop's goods after a purchase, a
// filter chosen as it stood), not where the row changed the menu's rows (a name with its new letter).
void Walk::checkBackOnRow(const Node& node, std::size_t key, const Screen& after, bool declined) {
  const Left* left = trailEntry(node, after);
  if (handed_ || left == nullptr) return;
  if (isEnter(key) && !declined && after.key != left->key) return;
  // The Zariviv's category lists are its first rows, and each goes back to the first of them.
  if (after.place == "menu|zareruz") return;
  const std::string focused = focusedRow(*game_);
  const std::vector<std::string>& rows = game_->menus().rows();
  // A row that is gone (the item sold out, the list shorter) leaves the focus to the menu.
  if (focused == left->row || std::find(rows.begin(), rows.end(), left->row) == rows.end()) return;
  fault(node.screen.where, key,
        "went back to " + after.where + " on \"" + focused + "\", not on the row that led away (\"" + left->row + "\")",
        lastSpoken_);
}

// The screens after each key of the probe, played afresh from the node; each key is checked as any other.
std::vector<Screen> Walk::replayProbe(const Node& node, const KeyPath& probe, std::string* heard) {
  reach(node.path);
  probe_.clear();
  std::vector<Screen> screens;
  for (const std::size_t key : probe) {
    screens.push_back(pressAndCheck(key));
    probe_.push_back(key);
    if (heard != nullptr) *heard = lastSpoken_;
  }
  return screens;
}

bool Walk::checkEscapeOnMessage(const Node& node) {
  if (!node.screen.waiting || node.screen.battle) return false;
  const std::vector<Screen> enter = replayProbe(node, {return_, escape_}, nullptr);
  if (!enter[0].menu || enter[0].waiting) return true;
  std::string heard;
  const Screen escape = replayProbe(node, {escape_}, &heard).front();
  const auto outside = [&](const Screen& screen) {
    return screen.place == "menu|room" || screen.place == "world|" + game_->state.map;
  };
  if (escape.place == node.screen.place || escape.place == enter[0].place || escape.place == enter[1].place)
    return true;
  if (outside(escape) && outside(enter[1])) return true;
  probe_ = {escape_};
  fault(node.screen.where, escape_,
        "left for " + escape.where + ", where Enter goes on to " + enter[0].where + " and Escape there to " +
            enter[1].where,
        heard);
  return true;
}

// After Enter told that the focused row's list is empty and changed nothing, Escape closes that list.
void Walk::checkEmptyList(const Screen& after) {
  const std::string row = game_->menus().rows()[static_cast<std::size_t>(game_->menus().selection())];
  const std::string empty = lastSpoken_;
  const Screen escaped = pressAndCheck(escape_);
  if (escaped.place != after.place && !handed_) {
    fault(after.where, escape_,
          "after the empty list \"" + empty.substr(0, 60) + "\" of \"" + row + "\" left for " + escaped.where,
          lastSpoken_);
  }
  probe_.push_back(escape_);
}

std::vector<KeyPath> Walk::probesOf(const Screen& screen) const {
  std::vector<KeyPath> probes;
  // The keypad's keys are pressed only in the runs below: alone they answer as the main keys pressed alone.
  for (std::size_t key = 0; key < keys_.size(); ++key) {
    if (!keys_[key].numpad) probes.push_back({key});
  }
  if (screen.menu) {
    // Past either end (a menu wraps round), then Enter on each row, reached from the nearer end: from the bottom with
    // the keypad, as a player reaching for it goes there and back.
    probes.push_back({end_, down_});
    probes.push_back({numpadHome_, numpadUp_});
    probes.push_back({numpadPageDown_, numpadDown_});
    for (int row = 0; row < screen.rows; ++row) {
      const int fromEnd = std::min(row, screen.rows - 1 - row);
      if (row == screen.selection || fromEnd >= kRowsFromEnd) continue;
      const bool fromTop = row <= screen.rows - 1 - row;
      KeyPath probe{fromTop ? home_ : numpadEnd_};
      probe.insert(probe.end(), static_cast<std::size_t>(fromEnd), fromTop ? down_ : numpadUp_);
      probe.push_back(fromTop ? return_ : numpadEnter_);
      probes.push_back(std::move(probe));
    }
  }
  if (screen.table) {
    for (const std::size_t arrow : {up_, down_, left_, right_}) {
      const int cells = arrow == up_ || arrow == down_ ? screen.rows : screen.columns;
      probes.emplace_back(static_cast<std::size_t>(std::min(cells, kRunLength)), arrow);
    }
  }
  return probes;
}

// A screen not seen yet, or seen only at a dearer cost (farther from where the walk began): what lies
// beyond it may be within reach now.
bool Walk::firstSeen(const std::string& key, int cost) {
  const auto [known, added] = seen_.emplace(key, cost);
  if (added) return true;
  if (known->second <= cost) return false;
  known->second = cost;
  return true;
}

// The realm and the cost of the screen reached from the node by the key.
std::pair<int, int> Walk::stepTo(const Node& node, std::size_t key, const Screen& after) const {
  const bool inRoom = !after.menu && !after.table && !after.waiting;
  const auto step = [](Realm realm, int cost) { return std::pair<int, int>{static_cast<int>(realm), cost}; };
  if (inRoom && after.place != node.screen.place) return step(Realm::World, node.cost + kWalkCost);
  if (node.realm != Realm::World) return step(node.realm, node.cost + (node.realm == Realm::System ? 2 : 1));
  // From the room: an arrow walks (into whoever stops the player there), Enter and O open the room's list.
  if (key == up_ || key == down_ || key == left_ || key == right_)
    return step(Realm::Conversation, node.cost + kWalkCost);
  if (isEnter(key) || key == status_) return step(Realm::Conversation, node.cost + 1);
  return step(Realm::System, node.cost + 2);
}

// Takes a probe back where that is one key: an arrow by the opposite arrow, the controls card by Escape. Whether that
// gave the node back as it was is the caller's to check.
void Walk::undo(const KeyPath& probe) {
  const std::size_t last = probe.back();
  if (probe.size() != 1) return;
  if (last == up_) (void)press(down_);
  if (last == down_) (void)press(up_);
  if (last == left_) (void)press(right_);
  if (last == right_) (void)press(left_);
  if ((last == help_ || last == f1_) && game_->tableViewOpen()) (void)press(escape_);
}

void Walk::explore(const Node& node, std::multimap<int, Node>& queue) {
  current_ = std::make_unique<Node>(node);
  probe_.clear();
  reach(node.path);
  if (screenOf(*game_).key != node.screen.key) {
    ledger_.faults.push_back(start_.name + " " + language_ + ": replaying " + pathText(node.path) + " reached " +
                             screenOf(*game_).where + " instead of " + node.screen.where);
    return;
  }
  if (checkEscapeOnMessage(node)) reach(node.path);
  const std::string fresh = fingerprint(*game_, random_);
  // The save, load and slot rename keys open the same slot list: its way back is walked once on each screen.
  bool slotListWalked = false;
  for (const KeyPath& probe : probesOf(node.screen)) {
    // A probe that changed nothing leaves the node as it was; after any other the node is reached afresh.
    if (!handed_ && !probe_.empty() && fingerprint(*game_, random_) != fresh) undo(probe_);
    if (handed_ || fingerprint(*game_, random_) != fresh) reach(node.path);
    probe_.clear();
    for (const std::size_t key : probe) {
      const std::string before = fingerprint(*game_, random_);
      const std::string row = isEnter(key) && node.screen.menu ? focusedRow(*game_) : std::string();
      const bool declining = isEnter(key) && node.decliningRow >= 0 && game_->menus().selection() == node.decliningRow;
      const bool opensOverScreen = probe.size() == 1 && opensOver(key, node);
      Screen screenBefore;
      const Screen after = pressAndCheck(key, &screenBefore);
      probe_.push_back(key);
      // The window takes the save, load and slot rename keys before the game and opens its slot list over the menu.
      if (opensOverScreen && !slotListWalked && !handed_ && after.key == screenBefore.key &&
          openSlotListOver(screenBefore, key)) {
        slotListWalked = true;
        break;
      }
      if (handed_) break;
      if (isEnter(key) && after.menu && emptyListWords_.contains(lastSpoken_) &&
          fingerprint(*game_, random_) == before) {
        checkEmptyList(after);
        break;
      }
      if (after.key == node.screen.key) continue;
      if (key == escape_ || isEnter(key)) checkBackOnRow(node, key, after, declining);
      const bool below = (screenBefore.menu || screenBefore.table) && !screenBefore.battle;
      if (dialogCancelled_) {
        // What the dialog leads to is the window walk's: here only where its cancel lands.
        if (below && after.place != screenBefore.place)
          fault(screenBefore.where, key, "with its dialog cancelled left for " + after.where, lastSpoken_);
        break;
      }
      const bool over =
          opensOverScreen && below && (after.menu || after.table) && !after.battle && after.place != screenBefore.place;
      const auto [realm, cost] = stepTo(node, key, after);
      if (cost <= bounds_.maxCost && kinds_[kindOf(after)] < bounds_.perKind && firstSeen(after.key, cost)) {
        ++kinds_[kindOf(after)];
        KeyPath path = node.path;
        path.insert(path.end(), probe_.begin(), probe_.end());
        // A menu an earlier walk entered comes later: what this start offers anew (its phone, its Box) comes first.
        const bool known = after.menu && enteredBefore_.contains(game_->menus().current());
        Node next{std::move(path), after, static_cast<Realm>(realm), cost, node.trail};
        next.decliningRow = decliningRow(after);
        if (const Left* left = trailEntry(node, after)) {
          next.trail.erase(next.trail.begin() + (left - node.trail.data()), next.trail.end());
        } else if (!row.empty() && (after.menu || after.table) && screenBefore.place == node.screen.place &&
                   after.place != node.screen.place) {
          next.trail.push_back({node.screen.place, row, screenBefore.key});
        } else if (inRoom(after)) {
          next.trail.clear();
        }
        queue.emplace(cost + (known ? kKnownMenuDelay : 0), std::move(next));
        if (over) checkReturnFromOver(screenBefore, after);
      } else if (over) {
        checkReturnFromOver(screenBefore, after);
      } else if (!inRoom(after)) {
        // A way out of the screen (Escape, a back row, a row that ends it, an action that returns to a screen seen
        // before) is followed until the room, where what the player left must be closed.
        leaveToRoom(after);
      }
      break;
    }
  }
}

}  // namespace yorl::key_walk
