// What the party offers the other feature groups; found through the feature list. The Bag's lists and the field-move
// spots are the items group's (game/items/items_links.h), reached through this header too.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/localized_text.h"
#include "game/links/battle_readiness.h"
#include "game/links/condition_texts.h"
#include "game/links/held_labels.h"
#include "game/links/items_links.h"
#include "game/links/storage_box.h"
#include "game/tables/table_model.h"

namespace yorl {

// Bag counts never pass this.
inline constexpr std::int32_t kBagItemLimit = 9999;

class Localization;
class Zevuduz;
struct WorldObject;

// One wording of a Zevuduz for every screen, its profile tables, what the game writes on a Zevuduz the player obtains,
// the sightings the book keeps, and the party's own menus.
class ZevuduzTexts {
 public:
  virtual ~ZevuduzTexts() = default;
  // ---- texts ----
  // Hit points exact ("{current} out of {maximum}") or in percent.
  virtual std::string hpText(const Zevuduz& zevuduz, bool exact) const = 0;
  // The lead, the change sentence from previousHp and "HP: {hp}.", exact outside battle and for the player's side.
  virtual std::string hpChangeText(const Zevuduz& zevuduz, std::int32_t previousHp, std::string lead) const = 0;
  // "{zevuduz}, level {level}, HP {hp}, {status}."
  virtual std::string battleStatusLine(const Zevuduz& zevuduz, bool exact) const = 0;
  // The opponent's active Zevuduz in percent, else "No battle is in progress.".
  virtual std::string activeBattleStatusText() const = 0;
  // The one-line description: an Egg's hatch hint, else species, appearance, shiny look and details line.
  virtual std::string describeZevuduz(const Zevuduz& zevuduz) const = 0;
  // The full details line: stats, experience, origin, nature, ability, held item and moves.
  virtual std::string zevuduzDetailsLine(const Zevuduz& zevuduz) const = 0;
  // The spoken text of one profile section 0..8, of a Zevuduz or of a party member.
  virtual std::string profileSectionText(const Zevuduz& zevuduz, int section) const = 0;
  virtual std::string partyProfileSectionText(int partyIndex, int section) const = 0;
  // The four nature rows (label, value) and the egg origin rows in the given localization's language.
  virtual std::vector<std::pair<std::string, std::string>> natureText(const Localization& language,
                                                                      const Zevuduz& zevuduz) const = 0;
  virtual std::vector<std::pair<std::string, std::string>> eggOriginText(const Localization& language,
                                                                         const Zevuduz& zevuduz) const = 0;
  // The table of one profile section 0..8 of a Zevuduz.
  virtual TableData zevuduzProfileTable(const Zevuduz& zevuduz, int section) const = 0;
  // One page of a species in the book as a table, and the spoken detail of a species section.
  virtual TableData speciesProfileTable(std::int32_t species, std::int32_t page) const = 0;
  virtual std::string speciesDetailText(std::int32_t species, std::uint32_t section) const = 0;
  // The opponent's profile spoken on request in battle.
  virtual std::string foeProfile(const Zevuduz& foe, bool wild) const = 0;
  // ---- stamps: what the game writes on a Zevuduz the player obtains ----
  virtual void stampObtainedZevuduz(Zevuduz& zevuduz, const std::string& ball) const = 0;
  virtual void stampDaycareEgg(Zevuduz& egg) const = 0;
  virtual void stampHatchedZevuduz(Zevuduz& zevuduz) const = 0;
  // ---- sightings ----
  virtual void recordSeen(const Zevuduz& zevuduz) = 0;
  // The seen marks and the place of a wild sighting; nothing for an Egg or an unknown species, room or method word.
  virtual void recordDexPlace(const Zevuduz& zevuduz, const std::string& room, const std::string& method,
                              std::int32_t period) = 0;
  // The species the book knows, ascending (caught only, or also every seen one).
  virtual std::set<std::int32_t> knownSpecies(bool caughtOnly) const = 0;
  // A shiny seen mark of the species, else a shiny Zevuduz of it that the player owns.
  virtual bool hasSeenShiny(std::int32_t species) const = 0;
  // ---- the party's menus ----
  // Binds deferred rows to one of the menus drawn like the party screen and returns them rendered.
  virtual std::vector<std::string> teamMenuRows(const std::string& id, std::vector<LocalizedText> menuRows) = 0;
  // One row per party member, unless membersOnly followed by the party screen's own rows.
  virtual std::vector<LocalizedText> teamUiLabels(bool membersOnly) const = 0;
  // The party screen "team", a member's menu "teamchoice:" and the index, and a Zevuduz's profile section list.
  virtual void openPartyMenu() = 0;
  virtual void openTeamChoiceMenu(int partyIndex) = 0;
  virtual void openZevuduzProfile(const std::string& menuId, bool allowRename) = 0;
};

// The help of the battle's move menu, explained as every move list of the party is.
class BattleMoveHelp {
 public:
  virtual ~BattleMoveHelp() = default;
  // The focused move in full with the reason it cannot be chosen now, or the Struggle row; nothing outside a battle.
  virtual void battleMoveHelp() const = 0;
};

// The rows of the storage lists as the party built them last, which the storage menus' opener binds to Zevuduz.
class StorageRows {
 public:
  virtual ~StorageRows() = default;
  virtual const StorageView& storageRows() const = 0;
};

// Where the move list on screen was opened from: a member's profile, to which back returns, or elsewhere. A screen
// that rebuilds the list in place keeps its origin.
class MoveListOrigin {
 public:
  virtual ~MoveListOrigin() = default;
  virtual bool moveListFromProfile() const = 0;
  virtual void setMoveListFromProfile(bool fromProfile) = 0;
};

// The menu in which the player picks a known move to forget for a new one.
class MoveReplacementMenus {
 public:
  virtual ~MoveReplacementMenus() = default;
  // Opens the menu "id" with one row per known move (and a row to skip the new move when offered).
  virtual void openMoveReplacementMenu(const std::string& id, const Zevuduz& learner, const std::string& newMove,
                                       bool offerSkip) = 0;
  // Opens it again on the row the player chose before, when the confirmation that row led to is declined, and says
  // only that row: the player has heard what the list is about.
  virtual void reopenMoveReplacementMenu(const std::string& id, const Zevuduz& learner, const std::string& newMove,
                                         bool offerSkip, int row) = 0;
  // What a row of that menu means: the known move it replaces, the new move's preview or keeping every move.
  virtual std::string moveReplacementDetails(const Zevuduz& member, const std::string& newMove, int row) const = 0;
};

// What the Bag, the machines and the travel tools ask of the party: its held items, the way out of a cave and the
// move lists a machine teaches into.
class PartyItemSteps {
 public:
  virtual ~PartyItemSteps() = default;
  // Bag entries a member can be given to hold: counted, in the item table and holdable, in Bag key order.
  virtual std::vector<std::string> heldStock() const = 0;
  // Opens one of the held-item menus ("heldoverview", "heldall", "heldone:", "heldselect:", "giveheld:", "hold:");
  // the partner lists get the Zevuduz rows of the party. std::invalid_argument for another identifier or no rows.
  virtual void openHeldMenu(const std::string& menuId, std::vector<LocalizedText> rows) = 0;
  // Gives a Bag item to a party member to hold; a previously held item goes back to the Bag. Speaks the result.
  virtual void giveHeldItem(const std::string& item, int partyIndex) = 0;
  // Dig and the Escape Rope: out of a cave to the last rest point (home without one) at x 3, y 2, its healers
  // noted; the caption of the route the way out leads onto, or empty.
  virtual std::string leaveCaveToRestPoint() = 0;
  // The two-row confirmation before a move is forgotten (both moves by identifier): row 0 keeps, row 1 replaces.
  virtual void openMoveReplacementConfirm(const std::string& id, const Zevuduz& member, const std::string& oldMove,
                                          const std::string& newMove) = 0;
  // The move of the member's row in full, as its move list explains it.
  virtual std::string moveFullDetail(const Zevuduz& member, int row) const = 0;
};

}  // namespace yorl
