// The headless key walk's explorer: the keys of the window's key table as the window hands them to the game, and the
// walk of one starting point (a fixture save, the start menu or a new journey) in one language that presses them on
// every screen it reaches and records each fault and each menu it entered.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/base/action.h"
#include "game/base/key_table.h"
#include "game/base/mersenne_random.h"
#include "game/heard.h"
#include "game/played_harness.h"
#include "saves/slot_load.h"
#include "support/temp_folder.h"

namespace yorl::key_walk {

// A key of the window's key table (game/base/key_table.h) as the walk presses it.
struct CardKey {
  // The chord as the table names it ("Alt+1").
  std::string name;
  const KeyBinding* binding = nullptr;
  // The typed letter of a letter key (lower case), 0 for the others.
  char letter = 0;
  bool shift = false;
  // A key of the numeric keypad, which the table answers as the main key of its name.
  bool numpad = false;
};

// The keys of the window's key table that reach the game, those the controls card the game shows names first, in its
// order; rows the window hands on alike (Return and Space, Alt+Left and Alt+Right, Home and Page Up) are pressed once,
// and the window's own keys (its chat window, its feedback form, Tab's no-effect sound) are left to the window walk.
// After them the keypad's keys that act as main keys. Throws for a chord of the card the table has no row for.
std::vector<CardKey> cardKeys(test::PlayedGame& game);

using KeyPath = std::vector<std::size_t>;

// Where a walk begins.
struct Start {
  // The fixture save's path, empty for the two starts without a save.
  std::string save;
  // The name faults are reported under.
  std::string name;
  // The developer starts load their save with the developer switch on (the window's --debug) and begin where what
  // the switch offers opens: the settings (with their test clock and weekday) or the developer menu (as the window's
  // developer menu opens it).
  enum Kind { Save, StartMenu, NewJourney, DeveloperSettings, DeveloperMenu } kind = Save;
  bool developer() const { return kind == DeveloperSettings || kind == DeveloperMenu; }
};

// What every walk of one language shares: the menus entered and the faults found. Each walk explores its own start
// afresh: the same menu may lead elsewhere with another save (the phone with numbers, the Box with members).
struct WalkLedger {
  std::set<std::string> menus;
  std::vector<std::string> faults;
  // The kinds of screen whose way out to the room loaded the quick save back: once each is enough.
  std::set<std::string> loadedBack;
};

// How far a walk goes.
struct WalkBounds {
  int screens = 0;
  int maxCost = 0;
  int perKind = 0;
};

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

struct Screen;
struct Left;
struct Node;
struct Pressed;

class Walk {
 public:
  Walk(const Start& start, const std::string& language, WalkLedger& ledger);
  ~Walk();
  void run(const WalkBounds& bounds);
  // Plays the keys (names as in a fault) and prints what each said.
  void replay(const std::vector<std::string>& keys);

 private:
  void freshGame();
  void reach(const KeyPath& path);
  Pressed press(std::size_t index);
  void fault(const std::string& where, std::size_t key, const std::string& problem, const std::string& heard);
  bool listedHere(std::size_t index, const Screen& before);
  bool leavesSomething(std::size_t index, const Screen& before, bool confirmation) const;
  void checkWhereYouStand(const Screen& before, std::size_t index, const Screen& after, const Pressed& pressed);
  // The screen before the key is given back too when asked for.
  Screen pressAndCheck(std::size_t index, Screen* before = nullptr);
  // In the room after a key: nothing of what the player left is still open, and the game may save; after a way out
  // of a screen the quick save writes the walk's own slot, which is loaded back once for each kind of screen left.
  void checkLeftWhole(const Screen& before, std::size_t index);
  // F5 with quick save on, answered as the window answers it: the refusal the player would hear, empty once saved.
  std::string quickSave();
  void checkLoadedBack(const Screen& before, std::size_t index);
  // Leaves by Escape (Enter on a waiting message) until back in the room, checking every key as any other.
  void leaveToRoom(const Screen& from);
  // A way back to a menu the node's trail left by Enter lands on the row Enter was pressed on.
  void checkBackOnRow(const Node& node, std::size_t key, const Screen& after, bool declined);
  int decliningRow(const Screen& screen) const;
  const Left* trailEntry(const Node& node, const Screen& after) const;
  // Escape on a screen a command opened over another goes back to the one below.
  void checkReturnFromOver(const Screen& below, const Screen& opened);
  bool openSlotListOver(const Screen& below, std::size_t key);
  bool isCommand(std::size_t key) const;
  bool isGameMenuKey(std::size_t key) const;
  // Whether the key, pressed on the node's screen, opens a screen over it that Escape goes back from.
  bool opensOver(std::size_t key, const Node& node) const;
  std::vector<Screen> replayProbe(const Node& node, const KeyPath& probe, std::string* heard);
  // Whether it pressed keys (the node is then to be reached afresh).
  bool checkEscapeOnMessage(const Node& node);
  void checkEmptyList(const Screen& after);
  std::vector<KeyPath> probesOf(const Screen& screen) const;
  bool firstSeen(const std::string& key, int cost);
  std::pair<int, int> stepTo(const Node& node, std::size_t key, const Screen& after) const;
  void undo(const KeyPath& probe);
  void explore(const Node& node, std::multimap<int, Node>& queue);
  std::size_t keyNamed(const std::string& name) const;
  std::string pathText(const KeyPath& path) const;

  Start start_;
  std::string language_;
  WalkLedger& ledger_;
  WalkBounds bounds_;
  std::vector<CardKey> keys_;
  std::size_t up_ = 0, down_ = 0, left_ = 0, right_ = 0, home_ = 0, end_ = 0, return_ = 0, escape_ = 0, status_ = 0,
              help_ = 0, f1_ = 0, letterA_ = 0;
  std::size_t numpadHome_ = 0, numpadEnd_ = 0, numpadUp_ = 0, numpadDown_ = 0, numpadPageDown_ = 0, numpadEnter_ = 0;
  // Enter, from the main keys or the keypad.
  bool isEnter(std::size_t key) const { return key == return_ || key == numpadEnter_; }
  std::set<std::string> reported_;
  std::map<std::string, int> kinds_;
  // The screens this walk has seen, with the cheapest cost each was reached at.
  std::map<std::string, int> seen_;
  // The menus the walks before this one entered.
  std::set<std::string> enteredBefore_;
  std::set<std::string> emptyListWords_;
  State loaded_;
  CountingRandom random_;
  std::unique_ptr<test::KeptGame> kept_;
  test::PlayedGame* game_ = nullptr;
  std::unique_ptr<Node> current_;
  KeyPath probe_;
  std::string lastSpoken_;
  // The focused row as the last key announced it, with what was said before it.
  std::string lastAnnouncement_;
  bool handed_ = false;
  // The last key asked for the window's name dialog, which the walk cancelled.
  bool dialogCancelled_ = false;
  // The start menu's New game row and the menu as it stands, which a new journey's name entry goes back to.
  std::string newGameRow_;
  std::string newGameMenu_;
  // The walk's own user folder with its quick save slot, and the ways out that saved (by a hash of the screen left
  // and the key).
  std::unique_ptr<test::TempFolder> userFolder_;
  std::set<std::size_t> savedWayOuts_;
};

}  // namespace yorl::key_walk
