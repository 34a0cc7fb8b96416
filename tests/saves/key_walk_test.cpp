// Walks the game headlessly, as a player without sight would: from each fixture save of the real-input scenes
// (tests/app/saves), loaded through the save layer as the window loads a slot, it presses every key the controls card
// lists on every screen it reaches (the room, its list, conversations, menus, the Bag, the Box, grids, tables,
// messages that wait, battles), in English and in German, and fails on a key met with silence.
//
// Keys: the keyboard column of the card for ordinary play: the arrows, Home, End, Enter, Escape, E, R, N, C, O, M, T,
// I, K, V, J, G, H, F1, F2, F3, F5, Ctrl+F5, Alt+Up, Alt+Down and, in menus, a first letter (A). A letter goes to the
// menu's letter search first and then to the key map, as the window hands it on.
// Rules, each checked after every key:
// - Every key answers with words or a sound (the no-effect sound counts). A key that hands a request to the window
//   (save, load, rename, export …) counts as answered once the game has handed the request over; the window's own
//   screen is not walked. Left and Right are no keys of the card in a menu that uses no sideways keys, except Right
//   on a Dizirud's row, which plays its cry.
// - While a message waits, every key answers in words: a player cannot tell a lone sound from a hang.
// - A key that closes, leaves or cancels (Escape, Left, Enter on a waiting message, Enter on a question) says
//   where the focus is afterwards: the focused row with its position, or the place.
// - Escape on a waiting message never loses the menu the conversation goes on with: it lands where Enter lands, where
//   Escape on the menu after Enter lands, or (for both) out of the conversation in the room.
// - An empty list (the game's words for one: its catalog texts whose keys name them empty) is a list of its own:
//   Escape right after it says the row that asked for it.
// - Replaying a key path from the loaded save reaches the same screen again: a load keeps nothing of earlier play.
// The walk is an exploration: from each screen it replays the key path from the loaded save (on the same random seed
// and fixed clocks) and tries every key, runs of arrows to the edges of tables and menus, and Enter on each row;
// screens reached that were not seen are explored later, cheapest first (a step in a conversation costs less than a
// system menu, a walk to the next room more), within the bounds below.
// Replaying a failure: KEY_WALK_REPLAY="<fixture> <language> <keys…>" plays the keys (names as in the failure) and
// prints what each said.
// End state: no fault; each fault names the fixture, the language, the key path, the screen and the key.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/base/mersenne_random.h"
#include "game/heard.h"
#include "game/played_harness.h"
#include "game/shipped_world.h"
#include "saves/slot_load.h"
#include "support/temp_folder.h"

namespace yorl::key_walk {
namespace {

// The sanitizer build plays every key many times slower: it walks fewer screens of each save.
#ifdef __SANITIZE_ADDRESS__
constexpr int kScreensPerSave = 10;
#else
constexpr int kScreensPerSave = 130;
#endif
// The dearest screen explored: a room walked to costs 3, a step into a system menu 2, one in a conversation 1.
constexpr int kMaxCost = 18;
constexpr int kWalkCost = 3;
// How many screens of one kind (a menu's identifier, a table's title) are explored in one save.
constexpr int kPerKind = 2;
// Enter is tried on this many rows of a menu; an arrow run through a table ends after this many presses.
constexpr int kRowsTried = 10;
constexpr int kRunLength = 40;

struct CardKey {
  const char* name;
  Action action;
  // The typed letter of a letter key, 0 for the others.
  char letter;
};

constexpr CardKey kKeys[] = {
    {"Up", Action::KeyUp, 0},
    {"Down", Action::KeyDown, 0},
    {"Left", Action::KeyLeft, 0},
    {"Right", Action::KeyRight, 0},
    {"Home", Action::MenuFirst, 0},
    {"End", Action::MenuLast, 0},
    {"Return", Action::Confirm, 0},
    {"Escape", Action::Back, 0},
    {"e", Action::Explain, 'e'},
    {"r", Action::Repeat, 'r'},
    {"n", Action::DescribeLocation, 'n'},
    {"c", Action::Cry, 'c'},
    {"o", Action::Status, 'o'},
    {"m", Action::MainMenu, 'm'},
    {"t", Action::Party, 't'},
    {"i", Action::Bag, 'i'},
    {"k", Action::Atlas, 'k'},
    {"v", Action::Guidance, 'v'},
    {"j", Action::QuickAction, 'j'},
    {"g", Action::BattleStatus, 'g'},
    {"h", Action::Help, 'h'},
    {"F1", Action::Help, 0},
    {"F2", Action::RenameSlot, 0},
    {"F3", Action::RenamePlayer, 0},
    {"F5", Action::Save, 0},
    {"Ctrl+F5", Action::QuickSave, 0},
    {"Alt+Up", Action::MoveEarlier, 0},
    {"Alt+Down", Action::MoveLater, 0},
    {"a", Action::Help, 'a'},
};
constexpr std::size_t kKeyCount = std::size(kKeys);
constexpr std::size_t kUp = 0, kDown = 1, kLeft = 2, kRight = 3, kHome = 4, kEnd = 5, kReturn = 6, kEscape = 7,
                      kStatus = 12, kHelp = 20, kF1 = 21, kFirstLetter = 28;

// The letters the window's key map gives an action; any other letter only searches a menu.
bool keyMapLetter(char letter) { return std::string_view("eghijkmnortv").find(letter) != std::string_view::npos; }

using KeyPath = std::vector<std::size_t>;

std::string pathText(const KeyPath& path) {
  std::string text;
  for (const std::size_t key : path) text += std::string(text.empty() ? "" : " ") + kKeys[key].name;
  return text.empty() ? "(the loaded save)" : text;
}

KeyPath parsePath(std::istream& in) {
  KeyPath path;
  for (std::string name; in >> name;) {
    const auto key = std::find_if(std::begin(kKeys), std::end(kKeys), [&](const CardKey& k) { return name == k.name; });
    if (key == std::end(kKeys)) throw std::invalid_argument("no key " + name);
    path.push_back(static_cast<std::size_t>(key - std::begin(kKeys)));
  }
  return path;
}

// The play's random source, counting its draws: a probe that drew changed what the next one would meet.
class CountingRandom final : public Random {
 public:
  std::int32_t nextInRange(std::int32_t lo, std::int32_t hi) override {
    ++draws;
    return generator_.nextInRange(lo, hi);
  }
  void reseed() {
    generator_ = MersenneRandom(20261215);
    draws = 0;
  }
  std::uint64_t draws = 0;

 private:
  MersenneRandom generator_{20261215};
};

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
  for (const std::string& flag : state.flags) print += flag + ",";
  for (const auto& [item, count] : state.inventory) print += item + std::to_string(count) + ",";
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

// Where a screen was reached: walking the world, in the system menus or in a conversation with the room.
enum class Realm { World, System, Conversation };

struct Node {
  KeyPath path;
  Screen screen;
  Realm realm = Realm::World;
  int cost = 0;
};

struct Pressed {
  std::vector<GameOutput> outputs;
  std::string spoken;
  bool handed = false;
  bool threw = false;
};

// The walk of one fixture save in one language; screens seen in an earlier save of the same walk are not explored
// again.
class Walk {
 public:
  Walk(const std::string& fixture, const std::string& language, std::map<std::string, int>& seen,
       std::vector<std::string>& faults)
      : fixture_(fixture), language_(language), seen_(seen), faults_(faults) {
    // The save is read from a copy, as the window reads its slot; the source tree stays untouched.
    const test::TempFolder folder;
    const std::filesystem::path slot = folder.path("slot.yorl");
    std::filesystem::copy_file(std::filesystem::path(ORVANE_SOURCE_DIR) / "tests/app/saves" / fixture, slot);
    loaded_ = loadReadSlot(slot, test::shippedWorld(), readSlotForLoad(slot, test::shippedWorld()), "Europe/Berlin",
                           "orvane", 31, {})
                  .state;
    kept_ = std::make_unique<test::KeptGame>(
        test::shippedWorld(), random_, [] { return 12; },
        [] {
          return CalendarDay{2024, 5, 13, 0};
        },
        [] { return std::int64_t{1700000000}; }, test::fakeSave10Services("Europe/Berlin"));
    game_ = &kept_->played;
    game_->localization.setLanguagePreference(language_);
    game_->localization.catalogs()->forEachEntry(
        game_->localization.language(), [this](const std::string& key, const Localization::Entry& entry) {
          if (key.find("empty") == std::string::npos || entry.forms.size() != 1) return;
          if (entry.forms.front().find('{') == std::string::npos) emptyListWords_.insert(entry.forms.front());
        });
  }

  void run() {
    reach({});
    std::multimap<int, Node> queue;
    queue.emplace(0, Node{{}, screenOf(*game_), Realm::World, 0});
    seen_[queue.begin()->second.screen.key] = 0;
    for (int explored = 0; !queue.empty() && explored < kScreensPerSave; ++explored) {
      const Node node = std::move(queue.begin()->second);
      queue.erase(queue.begin());
      explore(node, queue);
    }
  }

  // Plays the path and prints what each key said.
  void replay(const KeyPath& path) {
    reach({});
    std::cout << "loaded: " << screenOf(*game_).where << "\n";
    for (const std::size_t key : path) {
      const Pressed pressed = press(key);
      std::cout << kKeys[key].name << " -> " << screenOf(*game_).where << ": " << pressed.spoken
                << (pressed.handed ? " [handed to the window]" : "") << "\n";
    }
  }

 private:
  // The game as the loaded save left it, with the keys of the path pressed.
  void reach(const KeyPath& path) {
    random_.reseed();
    game_->localization.setLanguagePreference(language_);
    game_->restoreState(loaded_);
    (void)game_->takeOutputs();
    while (game_->keptRequests().pending()) game_->keptRequests().withdraw();
    for (const std::size_t key : path) (void)press(key);
    handed_ = false;
  }

  // Presses the key as the window hands it on and takes what it said.
  Pressed press(std::size_t index) {
    const CardKey& key = kKeys[index];
    Pressed pressed;
    try {
      if (key.letter == 0) {
        game_->action(key.action);
      } else if (!game_->keys().menuLetterShortcut(std::string(1, key.letter), false, false)) {
        // C outside a Dizirud's row is the window's copy key; other letters the key map does not know do nothing.
        if (key.letter == 'c') game_->action(Action::Copy);
        if (keyMapLetter(key.letter)) game_->action(actionForKey(static_cast<unsigned>(std::toupper(key.letter))));
      }
    } catch (const std::exception& error) {
      pressed.threw = true;
      pressed.spoken = std::string("threw \"") + error.what() + "\"";
    }
    for (GameOutput& output : game_->takeOutputs()) {
      if (!output.text.empty() && !pressed.threw) pressed.spoken += (pressed.spoken.empty() ? "" : " / ") + output.text;
      pressed.outputs.push_back(std::move(output));
    }
    pressed.handed = game_->keptRequests().pending().has_value();
    while (game_->keptRequests().pending()) game_->keptRequests().withdraw();
    handed_ = handed_ || pressed.handed;
    return pressed;
  }

  void fault(const std::string& where, std::size_t key, const std::string& problem, const std::string& heard) {
    // One fault of a kind per screen and key is enough to find it.
    if (!reported_.insert(where + kKeys[key].name + problem.substr(0, 60)).second) return;
    KeyPath path = current_.path;
    path.insert(path.end(), probe_.begin(), probe_.end());
    faults_.push_back(fixture_ + " " + language_ + ", after " + pathText(path) + ", on " + where + ": " +
                      kKeys[key].name + " " + problem +
                      (heard.empty() ? "" : "; heard \"" + heard.substr(0, 160) + "\""));
  }

  bool listedHere(std::size_t index, const Screen& before) {
    if (index == kFirstLetter) return before.menu;
    if ((index != kLeft && index != kRight) || !before.menu || game_->keys().menuUsesHorizontalKeys()) return true;
    return index == kRight && game_->keys().focusedZevuduzEntry().has_value();
  }

  static bool leavesSomething(std::size_t index, const Screen& before, bool confirmation) {
    if (index == kEscape || index == kLeft) return true;
    return index == kReturn && (before.waiting || (before.menu && confirmation));
  }

  void checkWhereYouStand(const Screen& before, std::size_t index, const Screen& after, const Pressed& pressed) {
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

  // Presses the key and checks what it said; the screen after it.
  Screen pressAndCheck(std::size_t index) {
    const Screen before = screenOf(*game_);
    const MenuRole roles = before.menu ? rolesOf(*game_, game_->menus().current()) : MenuRole::Plain;
    const bool confirmation = hasRole(roles, MenuRole::Confirmation) || hasRole(roles, MenuRole::Question);
    const bool listed = listedHere(index, before);
    const Pressed pressed = press(index);
    lastSpoken_ = pressed.spoken;
    const Screen after = screenOf(*game_);
    if (!listed) return after;
    bool sound = false;
    for (const GameOutput& output : pressed.outputs) sound = sound || !output.cues.empty() || !output.sounds.empty();
    if (pressed.threw) {
      fault(before.where, index, pressed.spoken, "");
    } else if (pressed.spoken.empty() && !sound && !pressed.handed) {
      fault(before.where, index, "no speech and no sound", "");
    } else if (before.waiting && pressed.spoken.empty() && !pressed.handed) {
      fault(before.where, index, "only a sound while the message waits", "");
    } else if (!pressed.handed && after.place != before.place && !after.waiting && !after.battle &&
               leavesSomething(index, before, confirmation)) {
      checkWhereYouStand(before, index, after, pressed);
    }
    return after;
  }

  // The screens after each key of the probe, played afresh from the node; each key is checked as any other.
  std::vector<Screen> replayProbe(const Node& node, const KeyPath& probe, std::string* heard) {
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

  void checkEscapeOnMessage(const Node& node) {
    if (!node.screen.waiting || node.screen.battle) return;
    const std::vector<Screen> enter = replayProbe(node, {kReturn, kEscape}, nullptr);
    if (!enter[0].menu || enter[0].waiting) return;
    std::string heard;
    const Screen escape = replayProbe(node, {kEscape}, &heard).front();
    const auto outside = [&](const Screen& screen) {
      return screen.place == "menu|room" || screen.place == "world|" + game_->state.map;
    };
    if (escape.place == node.screen.place || escape.place == enter[0].place || escape.place == enter[1].place) return;
    if (outside(escape) && outside(enter[1])) return;
    probe_ = {kEscape};
    fault(node.screen.where, kEscape,
          "left for " + escape.where + ", where Enter goes on to " + enter[0].where + " and Escape there to " +
              enter[1].where,
          heard);
  }

  // After Enter told that the focused row's list is empty and changed nothing, Escape closes that list.
  void checkEmptyList(const Screen& after) {
    const std::string row = game_->menus().rows()[static_cast<std::size_t>(game_->menus().selection())];
    const std::string empty = lastSpoken_;
    const Screen escaped = pressAndCheck(kEscape);
    if (escaped.place != after.place && !handed_) {
      fault(after.where, kEscape,
            "after the empty list \"" + empty.substr(0, 60) + "\" of \"" + row + "\" left for " + escaped.where,
            lastSpoken_);
    }
    probe_.push_back(kEscape);
  }

  std::vector<KeyPath> probesOf(const Screen& screen) const {
    std::vector<KeyPath> probes;
    for (std::size_t key = 0; key < kKeyCount; ++key) probes.push_back({key});
    if (screen.menu) {
      // Past either end (a menu wraps round), then Enter on each row, reached from the nearer end.
      probes.push_back({kEnd, kDown});
      probes.push_back({kHome, kUp});
      for (int row = 0; row < std::min(screen.rows, kRowsTried); ++row) {
        if (row == screen.selection) continue;
        const bool fromTop = row <= screen.rows - 1 - row;
        KeyPath probe{fromTop ? kHome : kEnd};
        probe.insert(probe.end(), static_cast<std::size_t>(fromTop ? row : screen.rows - 1 - row),
                     fromTop ? kDown : kUp);
        probe.push_back(kReturn);
        probes.push_back(std::move(probe));
      }
    }
    if (screen.table) {
      for (const std::size_t arrow : {kUp, kDown, kLeft, kRight}) {
        const int cells = arrow == kUp || arrow == kDown ? screen.rows : screen.columns;
        probes.emplace_back(static_cast<std::size_t>(std::min(cells, kRunLength)), arrow);
      }
    }
    return probes;
  }

  // A menu's identifier without what follows its colon (a room's list with its rows), a table's title and size.
  // A screen not seen yet, or seen only at a dearer cost (in an earlier save, farther from where it began): what
  // lies beyond it may be within reach now.
  bool firstSeen(const std::string& key, int cost) {
    const auto [known, added] = seen_.emplace(key, cost);
    if (added) return true;
    if (known->second <= cost) return false;
    known->second = cost;
    return true;
  }

  static std::string kindOf(const Screen& screen) {
    if (screen.table) return "table|" + screen.where.substr(0, screen.where.find('(')) + std::to_string(screen.rows);
    if (!screen.menu) return screen.key;
    if (screen.place == "menu|room") return screen.key;
    return screen.place.substr(0, screen.place.find(':'));
  }

  // The realm and the cost of the screen reached from the node by the key.
  static std::pair<Realm, int> stepTo(const Node& node, std::size_t key, const Screen& after) {
    const bool inRoom = !after.menu && !after.table && !after.waiting;
    if (inRoom && after.place != node.screen.place) return {Realm::World, node.cost + kWalkCost};
    if (node.realm != Realm::World) return {node.realm, node.cost + (node.realm == Realm::System ? 2 : 1)};
    // From the room: an arrow walks (into whoever stops the player there), Enter and O open the room's list.
    if (key <= kRight) return {Realm::Conversation, node.cost + kWalkCost};
    if (key == kReturn || key == kStatus) return {Realm::Conversation, node.cost + 1};
    return {Realm::System, node.cost + 2};
  }

  // Takes a probe back where that is one key: an arrow by the opposite arrow, the controls card by Escape. Whether
  // that gave the node back as it was is the caller's to check.
  void undo(const KeyPath& probe) {
    const std::size_t last = probe.back();
    if (probe.size() == 1 && last <= kRight) {
      (void)press(last ^ 1);
    } else if (probe.size() == 1 && (last == kHelp || last == kF1) && game_->tableViewOpen()) {
      (void)press(kEscape);
    }
  }

  void explore(const Node& node, std::multimap<int, Node>& queue) {
    current_ = node;
    probe_.clear();
    reach(node.path);
    if (screenOf(*game_).key != node.screen.key) {
      faults_.push_back(fixture_ + " " + language_ + ": replaying " + pathText(node.path) + " reached " +
                        screenOf(*game_).where + " instead of " + node.screen.where);
      return;
    }
    checkEscapeOnMessage(node);
    reach(node.path);
    const std::string fresh = fingerprint(*game_, random_);
    for (const KeyPath& probe : probesOf(node.screen)) {
      // A probe that changed nothing leaves the node as it was; after any other the node is reached afresh.
      if (!handed_ && !probe_.empty() && fingerprint(*game_, random_) != fresh) undo(probe_);
      if (handed_ || fingerprint(*game_, random_) != fresh) reach(node.path);
      probe_.clear();
      for (const std::size_t key : probe) {
        const std::string before = fingerprint(*game_, random_);
        const Screen after = pressAndCheck(key);
        probe_.push_back(key);
        if (handed_) break;
        if (key == kReturn && after.menu && emptyListWords_.contains(lastSpoken_) &&
            fingerprint(*game_, random_) == before) {
          checkEmptyList(after);
          break;
        }
        if (after.key == node.screen.key) continue;
        const auto [realm, cost] = stepTo(node, key, after);
        if (cost <= kMaxCost && kinds_[kindOf(after)] < kPerKind && firstSeen(after.key, cost)) {
          ++kinds_[kindOf(after)];
          KeyPath path = node.path;
          path.insert(path.end(), probe_.begin(), probe_.end());
          queue.emplace(cost, Node{std::move(path), after, realm, cost});
        }
        break;
      }
    }
  }

  std::string fixture_;
  std::string language_;
  std::map<std::string, int>& seen_;
  std::vector<std::string>& faults_;
  std::set<std::string> reported_;
  std::map<std::string, int> kinds_;
  std::set<std::string> emptyListWords_;
  State loaded_;
  CountingRandom random_;
  std::unique_ptr<test::KeptGame> kept_;
  test::PlayedGame* game_ = nullptr;
  Node current_;
  KeyPath probe_;
  std::string lastSpoken_;
  bool handed_ = false;
};

// Every fixture save of the real-input scenes, in the order of their names: a save added there is walked too.
std::vector<std::string> fixtureSaves() {
  std::vector<std::string> names;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(ORVANE_SOURCE_DIR) / "tests/app/saves")) {
    if (entry.path().extension() == ".yorl") names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

void walkEverySave(const std::string& language) {
  if (const char* replay = std::getenv("KEY_WALK_REPLAY")) {
    std::istringstream in(replay);
    std::string fixture;
    std::string replayLanguage;
    in >> fixture >> replayLanguage;
    if (replayLanguage != language) GTEST_SKIP() << "replaying in " << replayLanguage;
    std::map<std::string, int> seen;
    std::vector<std::string> faults;
    Walk(fixture, language, seen, faults).replay(parsePath(in));
    return;
  }
  std::map<std::string, int> seen;
  std::vector<std::string> faults;
  const std::vector<std::string> fixtures = fixtureSaves();
  ASSERT_FALSE(fixtures.empty()) << "no fixture saves in tests/app/saves";
  for (const std::string& fixture : fixtures) Walk(fixture, language, seen, faults).run();
  std::string listed;
  for (std::size_t shown = 0; shown < std::min<std::size_t>(faults.size(), 40); ++shown) listed += faults[shown] + "\n";
  EXPECT_TRUE(faults.empty()) << faults.size() << " keys met with silence or without where the player stands:\n"
                              << listed;
}

// One suite per language, so that the two walks run side by side.
TEST(KeyWalkEnglish, EveryKeyAnswers) { walkEverySave("en"); }

TEST(KeyWalkGerman, EveryKeyAnswers) { walkEverySave("de"); }

}  // namespace
}  // namespace yorl::key_walk
