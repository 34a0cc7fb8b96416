// Walks the game headlessly, as a player without sight would, and fails on a key met with silence: from the start
// menu with no game loaded, from a new journey's name entry and from each fixture save (those of the real-input
// scenes in tests/app/saves, the walk's own in tests/saves/key_walk_saves and, walked only around the menus they
// open, those of tests/saves/key_walk_menus), loaded through the save layer as the window loads a slot, and from
// those of tests/saves/key_walk_developer with the developer switch on (the window's --debug), in English and in
// German. On every screen it reaches (the room, its list, conversations, menus, the Bag, the Box, grids, tables,
// messages that wait, battles) it presses every key the controls card's own table lists and the page keys, as the
// window hands them on (tests/saves/key_walk_keys.cpp), and Enter on every row: on the rows nearer a menu's end with
// the numeric keypad's End, Up and Enter, as the keypad's Home and Page Down with its arrows run past the ends.
// Rules, each checked after every key:
// - Every key answers with words or a sound (the no-effect sound counts). A key that hands a request to the window
//   (save, load, rename, export …) counts as answered once the game has handed the request over; the window's own
//   screens and keys (its chat window, its feedback form) are walked by the window walk.
// - While a message waits, every key answers in words: a player cannot tell a lone sound from a hang.
// - A key that closes, leaves or cancels (Escape, Left, Enter on a waiting message, Enter on a question, Enter on a
//   row that ends in the room) says where the focus is afterwards: the focused row with its position, or the place.
// - Escape on a waiting message never loses the menu the conversation goes on with: it lands where Enter lands, where
//   Escape on the menu after Enter lands, or (for both) out of the conversation in the room.
// - An empty list (the game's words for one: its catalog texts whose keys name them empty) is a list of its own:
//   Escape right after it says the row that asked for it.
// - Every screen is left by Escape, by its back rows, by the rows that end it and after its actions (a purchase, a use,
//   a gift) until the room. Back in the room after any key, nothing the game names as still open (a script
//   character's conversation or shop, words or steps still queued, a message, a trade) is left, and the game saves
//   unless a challenge holds the player: after a way out of a screen the quick save (F5 with quick save on, as the
//   window answers it) writes the walk's own user folder and says saved, and once for each kind of screen left the
//   slot loads back at the place the player stands.
// - A way back to a menu left by Enter lands on the row Enter was pressed on: Escape always, Enter on a declining row
//   of a question (a menu a feature declares as one to confirm or decline: "No", "Keep", "Cancel", "Not yet") and
//   Enter after any other row when the menu is back as it was (a shop's goods after a purchase).
// - A screen a key of the card opened over another goes back to it by Escape (the game menu's key goes to the top of
//   the menus instead), the slot list the window opens for F5, F9 and F2 over a menu too; the window's name dialog
//   that F3 asks for, cancelled, leaves the player where F3 was pressed.
// - Replaying a key path from the start reaches the same screen again: a load keeps nothing of earlier play.
// - Every menu the features declare is entered by some English walk, but those only the window or a live server
//   opens (listed below with their reasons). A menu counts for the closest pattern that declares it, so one declared
//   under a shared prefix (debug…, script:…) does not stand for the prefix's own menu; a listed menu the walk does
//   enter fails, and so does one listed without its reason or that no feature declares.
// Replaying a failure: KEY_WALK_REPLAY="<start> <language> <keys…>" plays the keys (names as in the failure) and
// prints what each said.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/base/feature.h"
#include "game/shipped_world.h"
#include "tests/saves/key_walk.h"

namespace yorl::key_walk {
namespace {

// The sanitizer build plays every key many times slower: it walks fewer screens of each start, and each start in one
// language only.
// The German walk presses the same keys on the first screens of each start only: the words differ by language, the
// keys' handling does not, and a second whole walk would double the walk's time. Every declared menu is entered by the
// English walk.
#ifdef __SANITIZE_ADDRESS__
constexpr WalkBounds kBounds{.screens = 5, .maxCost = 12, .perKind = 1};
constexpr int kGermanScreens = 2;
#else
constexpr WalkBounds kBounds{.screens = 150, .maxCost = 30, .perKind = 3};
constexpr int kGermanScreens = 40;
#endif
// A save of tests/saves/key_walk_menus stands where one menu or a few open (a battle with picks, a move service's
// confirmation): the walk needs only the screens around them, and the whole walk stays short.
constexpr int kMenuSaveScreens = 60;
// Nor are they held to a few screens of a kind: every step of a move service's conversation, from its first question
// to its confirmation, is of one kind, and two services share a room.
constexpr int kMenuSavePerKind = 12;
// A developer start walks the few menus the developer switch offers, which open a row or a few from where it begins.
constexpr int kDeveloperScreens = 20;
// A save of that folder named battle_… stands before a battle: its picks (the pivot, the sacrifice, the forced
// replacement) come only after the challenge, the battle's opening words, the turn's menus that earlier walks entered
// and the move's words, behind the cheaper screens of the game menu.
constexpr int kBattleSaveScreens = 100;

// Declared menus no headless walk can enter, each with its reason; the window walk enters those the window opens.
struct Unreachable {
  const char* menu;
  const char* reason;
};
constexpr Unreachable kUnreachable[] = {
    {"slots", "the window walk opens it from the start menu's Load and New game rows (window_walk_menus_test.cpp)"},
    {"slotconfirm", "the window walk answers New game on the slot in use (window_walk_menus_test.cpp)"},
    {"cloud", "the window walk opens it with its folders over the cloud stand-ins (window_walk_menus_test.cpp)"},
    {"backups", "the window walk opens a slot's backups from the start menu (window_walk_menus_test.cpp)"},
    {"restoreconfirm", "the window walk opens it on a slot's backup and restores (window_walk_menus_test.cpp)"},
    {"database", "the window walk opens it over the game server's stand-in (window_walk_menus_test.cpp)"},
    {"online", "the window walk opens it over the game server's stand-in (window_walk_menus_test.cpp)"},
    {"storygive:…", "only a story step that asks for one of several items opens it, and no step of the world does"},
    {"explore:…", "only a landmark with several options opens it, and every landmark of the world has one"},
    {"scriptitemtarget",
     "it asks which of the room's characters of one package gets the item used; no shipped package has two in a room"},
    {"traveltools", "its group has not landed: nothing opens it yet"},
    {"switchforced", "its group has not landed: nothing opens it yet"},
    {"itemmove", "its group has not landed: nothing opens it yet"},
    {"field:…", "nothing opens it: a member's field moves open fieldmove, only this menu's help is left"},
    {"shortcuts", "its group has not landed: nothing opens it yet"},
};

// Declared menus no fixture save leads to yet: each needs a save with the place, the party or the state it opens in
// (a phone with numbers, a Box with members, a battle with picks, a move service's confirmation, the dex's regions
// …). A save added for one takes it off this list; a menu a feature declares anew is not on it, so the walk must
// reach it.
const std::vector<const char*> kNoSaveYet = {};

// A fault of the walk matched narrowly: the screen it was met on (the start of its description), the key and the
// problem (the start of its words).
struct KnownFault {
  const char* screen;
  const char* key;
  const char* problem;
};

// Faults this walk found and not mended yet, matched narrowly so that nothing else passes; the list is to shrink.
const std::vector<KnownFault> kFoundOpen = {};

bool matches(const KnownFault& known, const std::string& fault) {
  const std::size_t on = fault.find(", on ");
  if (on == std::string::npos) return false;
  const std::string rest = fault.substr(on + 5);
  const std::size_t keyAt = rest.find(std::string(": ") + known.key + " ");
  return rest.starts_with(known.screen) && keyAt != std::string::npos &&
         rest.compare(keyAt + 3 + std::string_view(known.key).size(), std::string_view(known.problem).size(),
                      known.problem) == 0;
}

bool known(const std::string& fault) {
  const auto matching = [&](const KnownFault& k) { return matches(k, fault); };
  return std::any_of(std::begin(kFoundOpen), std::end(kFoundOpen), matching);
}

std::vector<Start> starts() {
  std::vector<Start> all{{"", "start-menu", Start::StartMenu}, {"", "new-journey", Start::NewJourney}};
  std::vector<Start> saves;
  for (const char* folder : {"tests/app/saves", "tests/saves/key_walk_saves", "tests/saves/key_walk_menus"}) {
    const std::filesystem::path path = std::filesystem::path(ORVANE_SOURCE_DIR) / folder;
    if (!std::filesystem::exists(path)) continue;
    for (const auto& entry : std::filesystem::directory_iterator(path)) {
      if (entry.path().extension() == ".yorl")
        saves.push_back({entry.path().string(), entry.path().filename().string(), Start::Save});
    }
  }
  std::sort(saves.begin(), saves.end(), [](const Start& a, const Start& b) { return a.name < b.name; });
  all.insert(all.end(), saves.begin(), saves.end());
  // Last, so that the menus every other start entered come after what the developer switch offers anew.
  const std::filesystem::path developer = std::filesystem::path(ORVANE_SOURCE_DIR) / "tests/saves/key_walk_developer";
  std::vector<Start> developerSaves;
  for (const auto& entry : std::filesystem::directory_iterator(developer)) {
    if (entry.path().extension() != ".yorl") continue;
    const std::string name = entry.path().filename().string();
    developerSaves.push_back({entry.path().string(), "developer-settings:" + name, Start::DeveloperSettings});
    developerSaves.push_back({entry.path().string(), "developer-menu:" + name, Start::DeveloperMenu});
  }
  std::sort(developerSaves.begin(), developerSaves.end(),
            [](const Start& a, const Start& b) { return a.name < b.name; });
  all.insert(all.end(), developerSaves.begin(), developerSaves.end());
  return all;
}

// The declared menus no walk entered, by the pattern the feature declares ("moves:…" for a prefix); those listed as
// unreachable or as without a save that a walk entered all the same (the lists are to shrink); and the faults of the
// lists themselves (a menu listed without its reason, or one no feature declares).
struct Coverage {
  std::vector<std::string> missing;
  std::vector<std::string> listedButEntered;
  std::vector<std::string> listFaults;
};

// How closely a pattern names a menu: a menu entered counts for the closest pattern that matches it, so that one
// declared under a shared prefix ("debug_friendship" under "debug…", a package's "script:…") does not count as the
// prefix's own menu.
int closeness(const MenuIdPattern& pattern) {
  return static_cast<int>(pattern.text.size()) * 4 + (pattern.prefix ? 0 : 2) + (pattern.fields > 0 ? 1 : 0);
}

// The menus a walk may leave out, each with its reason, and those without a save yet.
struct LeftOut {
  std::span<const Unreachable> unreachable;
  std::span<const char* const> noSave;
};

Coverage coverageOf(const std::set<std::string>& entered, std::span<const MenuIdPattern> declaredPatterns,
                    const LeftOut& leftOut) {
  std::vector<std::pair<std::string, MenuIdPattern>> declared;
  for (const MenuIdPattern& pattern : declaredPatterns) {
    declared.emplace_back(std::string(pattern.text) + (pattern.prefix ? "…" : ""), pattern);
  }
  std::set<std::string> reached;
  for (const std::string& id : entered) {
    const std::pair<std::string, MenuIdPattern>* closest = nullptr;
    for (const auto& candidate : declared) {
      if (candidate.second.matches(id) &&
          (closest == nullptr || closeness(candidate.second) > closeness(closest->second)))
        closest = &candidate;
    }
    if (closest != nullptr) reached.insert(closest->first);
  }
  Coverage coverage;
  std::set<std::string> names;
  for (const auto& entry : declared) {
    const std::string& name = entry.first;
    if (!names.insert(name).second) continue;
    const bool unreachable = std::any_of(leftOut.unreachable.begin(), leftOut.unreachable.end(),
                                         [&](const Unreachable& u) { return name == u.menu; });
    const bool noSave =
        std::any_of(leftOut.noSave.begin(), leftOut.noSave.end(), [&](const char* menu) { return name == menu; });
    if (!reached.contains(name) && !unreachable && !noSave) coverage.missing.push_back(name);
    if (reached.contains(name) && (unreachable || noSave)) coverage.listedButEntered.push_back(name);
  }
  for (const Unreachable& listed : leftOut.unreachable) {
    if (listed.reason == nullptr || std::string_view(listed.reason).empty())
      coverage.listFaults.push_back(std::string(listed.menu) + " is listed without its reason");
    if (!names.contains(listed.menu))
      coverage.listFaults.push_back(std::string(listed.menu) + " is listed, but no feature declares it");
  }
  for (const char* listed : leftOut.noSave) {
    if (!names.contains(listed))
      coverage.listFaults.push_back(std::string(listed) + " is listed, but no feature declares it");
  }
  return coverage;
}

// The coverage of the menus the shipped game's features declare.
[[maybe_unused]] Coverage coverageOf(const std::set<std::string>& entered) {
  CountingRandom random;
  test::KeptGame kept(test::shippedWorld(), random);
  std::vector<MenuIdPattern> declared;
  for (Feature* feature : kept.played.features()) {
    for (const MenuIdPattern& pattern : feature->menuIds()) declared.push_back(pattern);
  }
  return coverageOf(entered, declared, {kUnreachable, kNoSaveYet});
}

// The lists cannot hide a screen: a listed menu the walk enters, one listed without its reason or that nothing
// declares, and a menu entered under a shared prefix (which stands for itself, not for the prefix's own menu) are
// each named.
TEST(KeyWalkCoverage, TheListsOfMenusLeftOutCannotHideAScreen) {
  constexpr MenuIdPattern declared[] = {menuPrefix("debug"),   menuNamed("debug_friendship"),
                                        menuPrefix("script:"), menuNamed("script:ticket"),
                                        menuNamed("slots"),    menuNamed("cloud"),
                                        menuNamed("phone")};
  constexpr Unreachable unreachable[] = {{"slots", "the window opens it"}, {"cloud", ""}, {"gone", "it was removed"}};
  const char* const noSave[] = {"phone"};
  const Coverage coverage =
      coverageOf({"debug_friendship", "script:ticket", "slots", "phone"}, declared, {unreachable, noSave});
  EXPECT_EQ(coverage.missing, (std::vector<std::string>{"debug…", "script:…"}));
  EXPECT_EQ(coverage.listedButEntered, (std::vector<std::string>{"slots", "phone"}));
  EXPECT_EQ(coverage.listFaults, (std::vector<std::string>{"cloud is listed without its reason",
                                                           "gone is listed, but no feature declares it"}));
  // Entered as themselves, the prefixes' own menus count.
  EXPECT_TRUE(coverageOf({"debug", "script:ticket", "script:quiz:2", "debug_friendship"}, declared,
                         {std::span<const Unreachable>(unreachable, 1), {}})
                  .missing == (std::vector<std::string>{"cloud", "phone"}));
}

void walkEverything(const std::string& language) {
  const std::vector<Start> all = starts();
  if (const char* replay = std::getenv("KEY_WALK_REPLAY")) {
    std::istringstream in(replay);
    std::string name;
    std::string replayLanguage;
    in >> name >> replayLanguage;
    if (replayLanguage != language) GTEST_SKIP() << "replaying in " << replayLanguage;
    const auto start = std::find_if(all.begin(), all.end(), [&](const Start& s) { return s.name == name; });
    ASSERT_NE(start, all.end()) << "no start " << name;
    std::vector<std::string> keys;
    for (std::string key; in >> key;) keys.push_back(key);
    WalkLedger ledger;
    Walk(*start, language, ledger).replay(keys);
    return;
  }
  WalkLedger ledger;
  for (std::size_t index = 0; index < all.size(); ++index) {
    const Start& start = all[index];
#ifdef __SANITIZE_ADDRESS__
    // Each start is walked once under the sanitizer: the English walk takes every other one, the German the rest.
    if (index % 2 != (language == "en" ? 0U : 1U)) continue;
#endif
    WalkBounds bounds = kBounds;
    if (start.save.find("key_walk_menus") != std::string::npos) {
      const bool battle = start.name.starts_with("battle_");
      bounds.screens = std::min(bounds.screens, battle ? kBattleSaveScreens : kMenuSaveScreens);
      // A battle's turns are many screens of few kinds: the usual share of each kind leads to its picks soonest.
      if (!battle) bounds.perKind = std::max(bounds.perKind, kMenuSavePerKind);
    }
    if (start.developer()) bounds.screens = std::min(bounds.screens, kDeveloperScreens);
    if (language == "de") bounds.screens = std::min(bounds.screens, kGermanScreens);
    Walk(start, language, ledger).run(bounds);
  }
  std::vector<std::string> faults;
  std::copy_if(ledger.faults.begin(), ledger.faults.end(), std::back_inserter(faults),
               [](const std::string& fault) { return !known(fault); });
  std::string listed;
  // KEY_WALK_ALL=1 lists every fault, not only the first ones.
  const std::size_t shownFaults = std::getenv("KEY_WALK_ALL") != nullptr ? faults.size() : 60;
  for (std::size_t shown = 0; shown < std::min(faults.size(), shownFaults); ++shown) listed += faults[shown] + "\n";
  EXPECT_TRUE(faults.empty()) << faults.size() << " keys met with silence or without where the player stands:\n"
                              << listed;
#ifndef __SANITIZE_ADDRESS__
  if (language != "en") return;
  const Coverage coverage = coverageOf(ledger.menus);
  std::string missing;
  for (const std::string& menu : coverage.missing) missing += " " + menu;
  EXPECT_TRUE(missing.empty()) << "declared menus the walk did not enter:" << missing;
  std::string entered;
  for (const std::string& menu : coverage.listedButEntered) entered += " " + menu;
  EXPECT_TRUE(entered.empty()) << "menus listed as unreachable or without a save that the walk entered:" << entered;
  std::string listFaults;
  for (const std::string& fault : coverage.listFaults) listFaults += "\n" + fault;
  EXPECT_TRUE(listFaults.empty()) << "the lists of menus the walk leaves out:" << listFaults;
#endif
}

// One suite per language, so that the two walks run side by side.
TEST(KeyWalkEnglish, EveryKeyAnswers) { walkEverything("en"); }

TEST(KeyWalkGerman, EveryKeyAnswers) { walkEverything("de"); }

}  // namespace
}  // namespace yorl::key_walk
