// The game side of script packages: the item target menu, the interaction operations the core calls, the state of a
// Bag item being used on a package character and the player's personal views.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/feature.h"
#include "game/feature_groups.h"
#include "game/script/personal_view.h"

namespace yorl {

class Game;

// Owns "scriptitemtarget" and looks first at the item action menus ("itemaction:"), which the Bag's own handling
// takes when no package handles the item.
class ScriptFeature final : public Feature, public ScriptOperations {
 public:
  explicit ScriptFeature(Game& game) : game_(game) {}

  std::span<const MenuIdPattern> menuIds() const override;
  bool choose(const std::string& menuId, int row) override;
  // Forgets the item being used, the target list and the personal views (new game and load).
  void reset() override;

  // Tries a Bag item on the package characters of the room: none speaks "Nobody here can interact with this item.",
  // one starts the interaction, several open "scriptitemtarget". Nothing during a battle or a challenge, for an item
  // no package handles or one the Bag does not hold.
  void useItemOnScriptTarget(const std::string& item);
  // True when the choice belongs to the script item target ("scriptitemtarget", or an "itemaction:" menu of an item
  // a package handles).
  bool chooseScriptItemTarget(const std::string& menuId, int row);

  // The item being used and the characters offered for it, in menu order.
  const std::string& itemInUse() const { return itemInUse_; }
  const std::vector<std::string>& itemTargets() const { return itemTargets_; }

  // ScriptOperations: conversations with package characters have not landed; nothing runs that could refuse.
  bool continueScriptAfterSave() override;
  void endScriptInteraction() override;
  bool scriptInteractionAllowsSave() const override;
  // Only a multiplayer room runs conversations so far: active while its hook says one runs.
  bool scriptInteractionActive() const override;
  bool menuAllowedDuringScriptSave(const std::string& id) const override;
  void notifyCurrentRoom() override;
  void checkTradeCheckpoint(const State& loaded) const override;
  // A conversation with a package character, with the item used on it or none: false for a character no package
  // declares. The item is remembered; a multiplayer room's hook runs the conversation when it takes it, and the game's
  // own conversations have not landed, so the player hears that this one cannot continue.
  bool scriptActorInteraction(const Actor& actor, const std::string& item) override;

  // ---- personal views (personal_view.cpp) ----
  // Brings every locally computed view up to date: a module's script runs only when its entry is missing, of another
  // state generation, remote, or computed from other values; a module that fails loses its entry. Nothing happens
  // while a room server is the authority.
  void refreshPersonalView() override;
  bool personalActorVisible(const std::string& actor) const;
  std::optional<PersonalJournalEntry> personalJournalEntry(const std::string& journal) const;
  bool isPersonalJournalEntryStale(const std::string& journal) const;
  // The values a package's view is computed from: the provider's when one is set.
  ScriptContext personalViewValues(const std::string& package) const;
  // The cache as it stands (entries of an older state generation are dropped by the next refresh or store).
  const PersonalViewCache& personalViews() const { return personalViews_; }
  // A room session's store of its server's answer (remote set), replacing the module's entry.
  void storePersonalView(const std::string& module, PersonalViewEntry entry);
  void removePersonalView(const std::string& module);
  // The entries of the given modules, or every entry; package projections that restart packages drop theirs.
  void discardPersonalViews(const std::set<std::string>& modules);
  void discardPersonalViews();
  // How many views were computed (module run and checked) since the game was built.
  std::uint64_t personalViewComputations() const { return personalViewComputations_; }

  PersonalViewValues personalViewValuesProvider;
  RemoteEnvironmentTest remoteEnvironmentTest;
  RemoteModuleTest remoteModuleTest;

 private:
  PersonalViewSituation personalViewSituation() const;
  // Empties the cache when the game's state generation has moved on.
  void followStateGeneration();
  // The module's checked view, or none for any failure.
  std::optional<PersonalView> computePersonalView(const std::string& module, const ScriptContext& values);

  Game& game_;
  std::string itemInUse_;
  std::vector<std::string> itemTargets_;
  PersonalViewCache personalViews_;
  std::uint64_t personalViewGeneration_ = 0;
  std::uint64_t personalViewComputations_ = 0;
};

}  // namespace yorl
