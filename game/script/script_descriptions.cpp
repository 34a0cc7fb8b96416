// Descriptions of package characters and items: the room's answer while it serves the scripts, else the package
// module's describe entry over the target's context, checked against the catalogs and formatted.
#include "game/script/script_descriptions.h"

#include <stdexcept>
#include <variant>

#include "core/localization.h"
#include "game/base/core_requests.h"
#include "game/base/feature_links.h"
#include "game/base/terms.h"
#include "game/base/toolbox.h"
#include "game/links/multiplayer_links.h"
#include "game/links/script_links.h"
#include "game/links/script_messages.h"
#include "game/script/script_context.h"
#include "script/environment/script_environment.h"
#include "script/packages/package_registry.h"

namespace yorl {

namespace {

// Runs the package module's describe over the context and formats what it says.
// `who` names the character or item described, for the refusal when the package's code stops.
ScriptDescriptionResult describeWithModule(const Toolbox& tools, const Links& links,
                                           const scriptPackages::PackageEntry& package, const ScriptContext& context,
                                           const LocalizedText& who) {
  // Modules are keyed by package id in this runtime. The first description of a package registers
  // its source; later ones find it through hasModule and go straight to describe.
  ScriptRuntime& runtime = links.get<PackageModules>().moduleRuntime();
  const std::string module(package.id);
  if (!runtime.hasModule(module)) {
    const ScriptResult<bool> registered = runtime.registerModule(module, package.source, package.apiVersion);
    if (!registered.ok()) throwPackageCodeStopped(who, tools.localization, module, registered.error);
  }
  const ScriptResult<ScriptMessage> described = runtime.describe(module, context);
  // The code below dereferences described.value without another test, so it relies on this call
  // leaving the function by exception.
  if (!described.ok()) throwPackageCodeStopped(who, tools.localization, module, described.error);

  const Localization& localization = tools.localization;
  // The key comes from package code, so it is checked before formatting; an unknown one ends in an
  // exception instead of a result in state ready.
  if (!localization.hasMessage(described.value->key)) {
    throw std::invalid_argument("Unknown script description reference");
  }
  // Only parameters holding a ScriptTextRef name a catalog key of their own. get_if yields null
  // for the other alternatives, which pass without a lookup.
  for (const auto& [name, parameter] : described.value->parameters) {
    const auto* reference = std::get_if<ScriptTextRef>(&parameter);
    if (reference != nullptr && !localization.hasMessage(reference->key)) {
      throw std::invalid_argument("Unknown script description reference");
    }
  }
  // Formatting happens here, so the caller gets finished text that does not follow a later change
  // of language.
  return {ScriptDescriptionState::ready, localization.format(localizedScriptMessage(*described.value))};
}

}  // namespace

ScriptDescriptionResult describeScriptTarget(const Toolbox& tools, const Links& links, const Actor& actor) {
  ScriptPackages& packages = links.get<ScriptPackages>();
  const scriptPackages::PackageRegistry& registry = packages.packageRegistry();
  const scriptPackages::ActorDeclaration* declared = registry.findActor(actor.id);
  // The default result is state none with empty text. Returning before the room is asked means an
  // undeclared character causes no remote request.
  if (declared == nullptr) return {};
  // Any answer from the room ends the call, a pending one included; the local module runs only
  // when the optional is empty.
  if (auto remote =
          RoomAnswers(links).remoteScriptDescription({scriptProtocol::DescriptionTarget::Kind::actor, actor.id})) {
    return *remote;
  }
  const scriptPackages::PackageEntry* package = registry.findPackage(declared->package);
  if (package == nullptr) throw std::invalid_argument("Missing script description package");
  // The context is built as an argument, so its errors surface before the module is registered or
  // run.
  return describeWithModule(tools, links, *package, packages.scriptActorContext(actor.id), actor.name);
}

ScriptDescriptionResult describeItemScript(const Toolbox& tools, const Links& links, const CoreFlow& core,
                                           const std::string& item) {
  if (auto remote = RoomAnswers(links).remoteScriptDescription({scriptProtocol::DescriptionTarget::Kind::item, item}))
    return *remote;
  const scriptPackages::PackageRegistry& registry = links.get<ScriptPackages>().packageRegistry();
  const scriptPackages::ItemInteractionDeclaration* interaction = registry.findItemInteraction(item);
  // A missing interaction also yields a null package, so the one test below covers both cases and
  // makes the later uses of interaction valid.
  const scriptPackages::PackageEntry* package =
      interaction == nullptr ? nullptr : registry.findPackage(interaction->package);
  if (package == nullptr) throw std::invalid_argument("Missing item script");
  ScriptContext context = personalScriptSnapshot(tools, links, core, std::string(interaction->package));
  // These assignments replace values of the same name in the snapshot. The context is a local
  // copy, so the entries last for this description only.
  context["itemId"] = item;
  context["entryId"] = std::string(interaction->entry);
  context["purchaseCommitted"] = false;
  // The lambda keeps its own copy of the item id and looks the name up only when given a
  // localization; the name serves the refusal sentence alone.
  const LocalizedText name([item](const Localization& localization) { return localizedItemName(localization, item); });
  return describeWithModule(tools, links, *package, context, name);
}

}  // namespace yorl
