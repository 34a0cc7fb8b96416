// The shape every feature group of the game takes: the menus it owns, their choices, help and back, and its reset.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/localized_message.h"
#include "game/base/action.h"

namespace yorl {

struct Actor;

// What a menu is to the rules the core applies to every menu; one menu may have several roles.
enum class MenuRole : std::uint16_t {
  Plain = 0,
  // Opened from the room, the main or the more menu; back returns to where it was opened from.
  Root = 1 << 0,
  // A root menu that a settings menu opens too; back from there is left to that settings menu.
  SettingsSubmenu = 1 << 1,
  // A question asked from a system menu; back returns to that menu.
  Confirmation = 1 << 2,
  // The start, main and more menus.
  System = 1 << 3,
  // A list of a Zevuduz's moves; the sideways keys move the focused move.
  MoveList = 1 << 4,
  // A list of items of the Bag or a shop; describing reads the focused item.
  ItemList = 1 << 5,
  // A pick a battle needs before it goes on; only menu picks reach it.
  RequiredPick = 1 << 6,
  // A question to confirm or decline (a confirming row alone, or beside a row that declines): opening it says what
  // confirming does before the focused row, unless the focused row is the confirming one.
  Question = 1 << 7,
};

constexpr MenuRole operator|(MenuRole a, MenuRole b) {
  return static_cast<MenuRole>(static_cast<std::uint16_t>(a) | static_cast<std::uint16_t>(b));
}

// True when the roles hold the role.
constexpr bool hasRole(MenuRole roles, MenuRole role) {
  return (static_cast<std::uint16_t>(roles) & static_cast<std::uint16_t>(role)) != 0;
}

// One menu identifier a feature answers: the identifier itself, or every identifier that begins with a prefix (and,
// when fields is not 0, holds that many ':'-separated fields after it), and the roles of the menus it names.
struct MenuIdPattern {
  std::string_view text;
  bool prefix = false;
  MenuRole role = MenuRole::Plain;
  std::uint8_t fields = 0;

  constexpr bool matches(std::string_view id) const {
    if (!prefix) return id == text;
    if (!id.starts_with(text)) return false;
    if (fields == 0) return true;
    const std::string_view rest = id.substr(text.size());
    return static_cast<std::size_t>(std::count(rest.begin(), rest.end(), ':')) + 1 == fields;
  }
};

constexpr MenuIdPattern menuNamed(std::string_view id, MenuRole role = MenuRole::Plain) { return {id, false, role}; }
constexpr MenuIdPattern menuPrefix(std::string_view prefix, MenuRole role = MenuRole::Plain) {
  return {prefix, true, role};
}
// The identifiers that begin with the prefix and hold exactly that many fields after it: one step of a menu chain
// whose steps share a prefix ("replace:2" lists the moves, "replace:2:0" confirms forgetting the first).
constexpr MenuIdPattern menuFields(std::string_view prefix, std::uint8_t fields, MenuRole role) {
  return {prefix, true, role, fields};
}

// True when one of the patterns matches the menu identifier.
constexpr bool matchesAny(std::span<const MenuIdPattern> patterns, std::string_view id) {
  for (const MenuIdPattern& pattern : patterns) {
    if (pattern.matches(id)) return true;
  }
  return false;
}

// True when some identifier may match both patterns (the fields of a prefix are not compared).
constexpr bool patternsOverlap(const MenuIdPattern& a, const MenuIdPattern& b) {
  if (a.prefix && b.prefix) return a.text.starts_with(b.text) || b.text.starts_with(a.text);
  if (a.prefix) return b.text.starts_with(a.text);
  if (b.prefix) return a.text.starts_with(b.text);
  return a.text == b.text;
}

// What a feature's running activity (a challenge, a contest) leaves the player free to do. The default is no
// activity: nothing held, everything allowed.
struct Activity {
  // True while the activity holds the player; a conversation left over from before it is kept.
  bool holdsPlayer = false;
  // False refuses saving, with the refusal's catalog key and English text when the activity gives them.
  bool maySave = true;
  LocalizedMessage saveRefusal{};
  // False keeps the party order: no sorting row and no reordering.
  bool maySortTeam = true;
  // False refuses the region map; the guidance key then speaks the activity's own status instead of opening it.
  bool mayOpenMap = true;
};

// The turns of a conversation with a character of the room. The core asks every feature in list order for each
// turn in this order; in every turn but the noting one, the first feature that answers ends the conversation's
// search. The ordinary turn is `Feature::interact`, between the noting turn and the last one.
enum class ConversationTurn : std::uint8_t {
  // Before everything else: doors that no package or feature may take over.
  Doors,
  // The characters the installed content packages declare.
  Packages,
  // Every feature hears the character; none answers here.
  Noting,
  // After every feature: the answers a character's role gives when nobody owns the character.
  Roles,
};

// The moments at which the owner of the open menu may bring its rows up to date, without a word.
enum class MenuRefresh : std::uint8_t {
  // Every action, before anything else looks at it.
  Action,
  // An action the core dispatches to the menus and the room.
  Dispatch,
  // A letter typed to find a row.
  TypeAhead,
};

// A feature group plugged into the game. The game keeps its features in one ordered list and asks them in that
// order: the first owner of a menu that says it handled a choice or a back press ends the search.
class Feature {
 public:
  virtual ~Feature() = default;

  // The menu identifiers this feature owns.
  virtual std::span<const MenuIdPattern> menuIds() const = 0;
  bool owns(std::string_view id) const { return matchesAny(menuIds(), id); }

  // A conversation with a character of the room; true when this feature handled it.
  virtual bool interact(const Actor&) { return false; }
  // The same in one of the other turns of the conversation; true when this feature handled it.
  virtual bool converse(ConversationTurn, const Actor&) { return false; }
  // Brings the rows of an open menu of its own up to date at the moment; it speaks nothing.
  virtual void refreshRows(const std::string&, MenuRefresh) {}
  // An action while its running activity holds the player, before the core dispatches it: true when the feature took
  // the action itself (refused it, or ended the activity).
  virtual bool holdAction(Action) { return false; }
  // The refusal of a save at this moment, before any check of the state (a conversation that may not be cut, a name
  // being chosen, a journey under way), or nothing: its catalog key and English text, naming what is open.
  virtual std::optional<LocalizedMessage> refuseSave() const { return std::nullopt; }
  // The confirmed row of one of its menus; true when handled.
  virtual bool choose(const std::string& menuId, int row) = 0;
  // The help text of the focused row of one of its menus; true when it spoke.
  virtual bool help(const std::string&, int) { return false; }
  // The back action on one of its menus; false leaves it to the shared navigation rules.
  virtual bool back(const std::string&) { return false; }
  // Forgets what belongs to the running session; asked once by a new game and by every load.
  virtual void reset() {}
  // What its running activity allows; the core asks every feature before it saves, sorts the party, opens the map or
  // drops a stale conversation.
  virtual Activity activity() const { return {}; }
};

}  // namespace yorl
