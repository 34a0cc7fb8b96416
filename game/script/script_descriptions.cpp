// Descriptions of package characters and items: the room's answer while it serves the scripts, else the package
// module's describe entry over the target's context, checked against the catalogs and formatted.
#include "game/script/script_descriptions.h"

#include <stdexcept>
#include <variant>

#include "game/game.h"
#include "game/script/script_messages.h"
#include "script/environment/script_environment.h"
#include "script/packages/package_registry.h"

namespace yorl {

namespace {

// The room's answer when it serves the game's scripts now, else nothing.
std::optional<ScriptDescriptionResult> remoteDescription(const Game& game,
                                                         const scriptProtocol::DescriptionTarget& target) {
  if (!game.remoteScriptCheck || !game.remoteScriptCheck()) return std::nullopt;
  if (!game.remoteDescriptionService) throw std::runtime_error("Remote description service unavailable");
  return game.remoteDescriptionService(target);
}

// Runs the package module's describe over the context and formats what it says.
ScriptDescriptionResult describeWithModule(Game& game, const scriptPackages::PackageEntry& package,
                                           const ScriptContext& context) {
  ScriptRuntime& runtime = game.scriptEnvironment().runtime();
  const std::string module(package.id);
  if (!runtime.hasModule(module)) {
    const ScriptResult<bool> registered = runtime.registerModule(module, package.source, package.apiVersion);
    if (!registered.ok()) throw std::runtime_error(registered.error);
  }
  const ScriptResult<ScriptMessage> described = runtime.describe(module, context);
  if (!described.ok()) throw std::runtime_error(described.error);

  const Localization& localization = game.localization;
  if (!localization.hasMessage(described.value->key)) {
    throw std::invalid_argument("Unknown script description reference");
  }
  for (const auto& [name, parameter] : described.value->parameters) {
    const auto* reference = std::get_if<ScriptTextRef>(&parameter);
    if (reference != nullptr && !localization.hasMessage(reference->key)) {
      throw std::invalid_argument("Unknown script description reference");
    }
  }
  return {ScriptDescriptionState::ready, localization.format(localizedScriptMessage(*described.value))};
}

}  // namespace

ScriptDescriptionResult describeScriptTarget(Game& game, const Actor& actor) {
  const scriptPackages::PackageRegistry& registry = game.packageRegistry();
  const scriptPackages::ActorDeclaration* declared = registry.findActor(actor.id);
  if (declared == nullptr) return {};
  if (auto remote = remoteDescription(game, {scriptProtocol::DescriptionTarget::Kind::actor, actor.id})) return *remote;
  const scriptPackages::PackageEntry* package = registry.findPackage(declared->package);
  if (package == nullptr) throw std::invalid_argument("Missing script description package");
  return describeWithModule(game, *package, game.scriptActorContext(actor.id));
}

ScriptDescriptionResult describeItemScript(Game& game, const std::string& item) {
  if (auto remote = remoteDescription(game, {scriptProtocol::DescriptionTarget::Kind::item, item})) return *remote;
  const scriptPackages::PackageRegistry& registry = game.packageRegistry();
  const scriptPackages::ItemInteractionDeclaration* interaction = registry.findItemInteraction(item);
  const scriptPackages::PackageEntry* package =
      interaction == nullptr ? nullptr : registry.findPackage(interaction->package);
  if (package == nullptr) throw std::invalid_argument("Missing item script");
  ScriptContext context = game.personalScriptSnapshot(std::string(interaction->package));
  context["itemId"] = item;
  context["entryId"] = std::string(interaction->entry);
  context["purchaseCommitted"] = false;
  return describeWithModule(game, *package, context);
}

}  // namespace yorl
