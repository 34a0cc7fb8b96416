// The game side of script packages: the item target menu, the interaction operations the core calls and the state
// of a Bag item being used on a package character.
#pragma once

#include <string>
#include <vector>

#include "game/feature.h"
#include "game/feature_groups.h"

namespace yorl {

class Game;

// Owns "scriptitemtarget" and looks first at the item action menus ("itemaction:"), which the Bag's own handling
// takes when no package handles the item.
class ScriptFeature final : public Feature, public ScriptOperations {
 public:
  explicit ScriptFeature(Game& game) : game_(game) {}

  std::span<const MenuIdPattern> menuIds() const override;
  bool choose(const std::string& menuId, int row) override;
  // Forgets the item being used and the target list.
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
  bool menuAllowedDuringScriptSave(const std::string& id) const override;
  void notifyCurrentRoom() override;
  void refreshPersonalView() override;
  void checkTradeCheckpoint(const State& loaded) const override;
  // A conversation with a package character, with the item used on it or none: false for a character no package
  // declares. The item is remembered; a multiplayer room's hook runs the conversation when it takes it, and the game's
  // own conversations have not landed, so the player hears that this one cannot continue.
  bool scriptActorInteraction(const Actor& actor, const std::string& item) override;

 private:
  Game& game_;
  std::string itemInUse_;
  std::vector<std::string> itemTargets_;
};

}  // namespace yorl
