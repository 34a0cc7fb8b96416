// The journey introduction asked of a package module and the start of a new journey with the name entry.
#include <stdexcept>

#include "content/database.h"
#include "core/localization.h"
#include "game/base/output_queue.h"
#include "game/base/terms.h"
#include "game/links/script_links.h"
#include "game/links/script_messages.h"
#include "game/naming/name_entry.h"
#include "script/packages/package_registry.h"
#include "script/script_runtime.h"

namespace yorl {

namespace {

bool isJourneyStage(const std::string& stage) { return stage == "prompt" || stage == "welcome" || stage == "ready"; }

}  // namespace

std::optional<LocalizedMessage> NameEntryFeature::journeyIntroduction(const std::string& stage) {
  if (!isJourneyStage(stage)) throw std::invalid_argument("Unknown journey introduction stage");
  // The introduction runs here, so it comes from the offline packages, whose modules carry their sources.
  PackageModules& modules = links_.get<PackageModules>();
  const scriptPackages::PackageRegistry& registry = modules.offlinePackageRegistry();
  const scriptPackages::PackageEntry* module = registry.journeyIntroductionPackage();
  if (module == nullptr) return std::nullopt;

  ScriptRuntime& runtime = modules.moduleRuntime();
  // The journey's words belong to the room it begins in: a failing module is told by that room's name.
  const LocalizedText place(
      [room = tools_.state.map](const Localization& localization) { return localizedRoomName(localization, room); });
  if (!runtime.hasModule(module->id)) {
    const ScriptResult<bool> registered = runtime.registerModule(module->id, module->source, module->apiVersion);
    if (!registered.ok()) throwPackageCodeStopped(place, tools_.localization, module->id, registered.error);
  }
  const ScriptContext context = {{"journeyStage", stage}, {"playerName", core_.playerName()}};
  const ScriptResult<ScriptMessage> answer = runtime.describe(module->id, context);
  if (!answer.ok()) throwPackageCodeStopped(place, tools_.localization, module->id, answer.error);

  const auto known = [&](const std::string& key) {
    return registry.hasTextKey(key) && tools_.localization.hasMessage(key);
  };
  if (!known(answer.value->key)) throw std::invalid_argument("Invalid journey introduction text");
  for (const auto& [name, parameter] : answer.value->parameters) {
    const auto* reference = std::get_if<ScriptTextRef>(&parameter);
    if (reference != nullptr && !known(reference->key)) {
      throw std::invalid_argument("Invalid journey introduction text");
    }
  }
  return localizedScriptMessage(*answer.value);
}

void NameEntryFeature::startJourney(const std::string& proposedName) {
  // A follow-up the window waits to run goes through only once the journey begins, not at the reset.
  core_.newGameKeepingFrameAction();
  tools_.outputs.clearOutputs();
  tools_.outputs.discardPending();

  kind = 1;
  index = -1;
  draft = isValidPlayerName(proposedName) ? proposedName : std::string(kDefaultPlayerName);
  returnMenu.clear();
  try {
    journeyPrompt = journeyIntroduction("prompt");
    if (const std::optional<LocalizedMessage> welcome = journeyIntroduction("welcome")) {
      tools_.present(tools_.localization.format(*welcome), AudioEvent::NPCInteract, true);
    }
  } catch (const std::exception&) {
    // The reset has already happened: leave the player at the start menu rather than in an empty game with no
    // menu, then let the caller report the failure.
    reset();
    coreMenus_.openStartMenu();
    throw;
  }
  openNameEntry();
}

}  // namespace yorl
