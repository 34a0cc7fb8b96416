// Using a Bag item on a package character of the room.
#include "content/database.h"
#include "game/base/state.h"
#include "game/links/tower_links.h"
#include "game/links/world_links.h"
#include "game/script/script_feature.h"
#include "script/packages/package_registry.h"

namespace yorl {

namespace {

// Applies a Bag item to a package character in the room: directly when one character fits, through
// a chooser menu when several do. The item's interaction declaration names a package, and a
// character fits when that same package declares it. Between opening the menu and its answer, the
// item and the offered identifiers wait in members, and the row chosen indexes that list. The
// answer looks the character and both declarations up again before the interaction starts.
constexpr std::string_view kItemActionPrefix = "itemaction:";

// Spoken without a sound, like every plain reply of the script group.
void sayWithoutCue(const Toolbox& tools, const std::string& key, const std::string& english) {
  tools.present(tools.localize(key, english), AudioEvent::MenuMove, false);
}

void sayNoTarget(const Toolbox& tools) {
  sayWithoutCue(tools, "script.item_no_target", "Nobody here can interact with this item.");
}

// An entry whose count has dropped to zero counts as not held.
bool holdsItem(const State& state, const std::string& item) {
  const auto owned = state.inventory.find(item);
  return owned != state.inventory.end() && owned->second > 0;
}

}  // namespace

void ScriptFeature::useItemOnScriptTarget(const std::string& item) {
  const scriptPackages::PackageRegistry& registry = links_.get<ScriptPackages>().packageRegistry();
  const scriptPackages::ItemInteractionDeclaration* interaction = registry.findItemInteraction(item);
  if (interaction == nullptr || tools_.battleRunning() || links_.get<TowerChallenge>().towerChallengeRunning()) {
    return;
  }
  if (!holdsItem(tools_.state, item)) return;
  // Stored before the targets are counted, because the menu's answer arrives in a later call that
  // no longer carries the item.
  itemInUse_ = item;
  std::vector<const Actor*> candidates;
  if (const WorldActors* world = links_.find<WorldActors>()) {
    for (const Actor* actor : world->actorsHere()) {
      const scriptPackages::ActorDeclaration* declared = registry.findActor(actor->id);
      if (declared != nullptr && declared->package == interaction->package) candidates.push_back(actor);
    }
  }
  if (candidates.empty()) {
    sayNoTarget(tools_);
    return;
  }
  if (candidates.size() == 1) {
    scriptActorInteraction(*candidates.front(), item);
    return;
  }
  itemTargets_.clear();
  std::vector<LocalizedText> rows;
  // Both lists grow together, so row 1 of the menu is itemTargets_[1].
  for (const Actor* actor : candidates) {
    itemTargets_.push_back(actor->id);
    rows.push_back(actor->name);
  }
  tools_.openLocalizedMenu("scriptitemtarget", std::move(rows));
}

// True means the menu was dealt with here, even when nothing came of it; false leaves it to other
// handlers.
bool ScriptFeature::chooseScriptItemTarget(const std::string& menuId, int row) {
  if (menuId.starts_with(kItemActionPrefix)) {
    const std::string item = menuId.substr(kItemActionPrefix.size());
    // An item no package handles is the Bag's.
    if (links_.get<ScriptPackages>().packageRegistry().findItemInteraction(item) == nullptr) return false;
    useItemOnScriptTarget(item);
    return true;
  }
  if (menuId != "scriptitemtarget") return false;
  // With two targets, rows 0 and 1 go on, while -1 and 2 are swallowed without a word.
  if (row < 0 || static_cast<std::size_t>(row) >= itemTargets_.size()) return true;
  // The room, the packages and the Bag may have changed since the menu opened.
  const std::string& target = itemTargets_[static_cast<std::size_t>(row)];
  const scriptPackages::PackageRegistry& registry = links_.get<ScriptPackages>().packageRegistry();
  const WorldActors* world = links_.find<WorldActors>();
  const Actor* actor = world == nullptr ? nullptr : world->actorHere(target, false);
  const scriptPackages::ItemInteractionDeclaration* interaction = registry.findItemInteraction(itemInUse_);
  const scriptPackages::ActorDeclaration* declared = registry.findActor(target);
  if (actor == nullptr || interaction == nullptr || declared == nullptr || declared->package != interaction->package) {
    sayNoTarget(tools_);
    return true;
  }
  scriptActorInteraction(*actor, itemInUse_);
  return true;
}

}  // namespace yorl
