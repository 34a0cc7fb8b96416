// The player's name rule, the journey introduction asked of a package module, the start of a new journey and the
// game's script environment that runs the module.
#include <limits>
#include <stdexcept>

#include "content/database.h"
#include "game/game.h"
#include "game/naming/name_entry.h"
#include "script/environment/script_environment.h"
#include "script/packages/package_registry.h"

namespace yorl {

namespace {

constexpr const char* kDefaultPlayerName = "Yorl";

bool isJourneyStage(const std::string& stage) { return stage == "prompt" || stage == "welcome" || stage == "ready"; }

// A script's message as a catalog message: plain parameters become arguments, text references nested messages
// without English text of their own.
LocalizedMessage journeyMessage(const ScriptMessage& message) {
  LocalizedMessage converted;
  converted.key = message.key;
  converted.count = message.count;
  for (const auto& [name, parameter] : message.parameters) {
    if (const auto* plain = std::get_if<std::string>(&parameter)) {
      converted.arguments[name] = *plain;
    } else {
      auto nested = std::make_shared<LocalizedMessage>();
      nested->key = std::get<ScriptTextRef>(parameter).key;
      converted.nestedArguments[name] = std::move(nested);
    }
  }
  return converted;
}

}  // namespace

std::string Game::playerName() const {
  if (!state.playerName.empty()) return state.playerName;
  if (!state.multiplayerName.empty()) return state.multiplayerName;
  return kDefaultPlayerName;
}

ScriptEnvironment& Game::scriptEnvironment() {
  if (!scriptEnvironment_) {
    EnvironmentServices services;
    services.now = [this] {
      const std::int64_t seconds = currentUnixTime();
      constexpr std::int64_t kLatest = std::numeric_limits<std::int64_t>::max() - 3600000;
      return seconds > kLatest / 1000 ? kLatest : seconds * 1000;
    };
    services.randomInt = [this](std::int32_t minimum, std::int32_t maximum) {
      return random->nextInRange(minimum, maximum);
    };
    // The game places no package characters in the environment, so nothing may walk or speak through it.
    services.route = [](std::string_view, std::string_view, std::string_view, std::uint64_t) {
      return std::optional<std::vector<std::string>>();
    };
    services.canMove = [](std::string_view, std::string_view, std::string_view) { return false; };
    services.acceptMessage = [](std::string_view, const ScriptMessage&) { return false; };
    scriptEnvironment_ = std::make_unique<ScriptEnvironment>(std::move(services), EnvironmentLimits{},
                                                             ScriptBudgets{16777216, 100000, 10000});
  }
  return *scriptEnvironment_;
}

std::optional<LocalizedMessage> Game::journeyIntroduction(const std::string& stage) {
  if (!isJourneyStage(stage)) throw std::invalid_argument("Unknown journey introduction stage");
  const auto& registry = database->packageRegistry;
  const scriptPackages::PackageEntry* module = registry ? registry->journeyIntroductionPackage() : nullptr;
  if (module == nullptr) return std::nullopt;

  ScriptRuntime& runtime = scriptEnvironment().runtime();
  if (!runtime.hasModule(module->id)) {
    const ScriptResult<bool> registered = runtime.registerModule(module->id, module->source, module->apiVersion);
    if (!registered.ok()) throw std::runtime_error(registered.error);
  }
  const ScriptContext context = {{"journeyStage", stage}, {"playerName", playerName()}};
  const ScriptResult<ScriptMessage> answer = runtime.describe(module->id, context);
  if (!answer.ok()) throw std::runtime_error(answer.error);

  const auto known = [&](const std::string& key) { return registry->hasTextKey(key) && localization.hasMessage(key); };
  if (!known(answer.value->key)) throw std::invalid_argument("Invalid journey introduction text");
  for (const auto& [name, parameter] : answer.value->parameters) {
    const auto* reference = std::get_if<ScriptTextRef>(&parameter);
    if (reference != nullptr && !known(reference->key)) {
      throw std::invalid_argument("Invalid journey introduction text");
    }
  }
  return journeyMessage(*answer.value);
}

void Game::startJourney(const std::string& proposedName) {
  // A follow-up the window waits to run goes through only once the journey begins, not at the reset.
  const std::optional<Action> setAside = std::exchange(deferredFrameAction, std::nullopt);
  newGame();
  deferredFrameAction = setAside;
  outputQueue_.outputs.clear();
  outputQueue_.discardPending();

  NameEntryFeature& naming = nameEntry();
  naming.kind = 1;
  naming.index = -1;
  naming.draft = isValidPlayerName(proposedName) ? proposedName : std::string(kDefaultPlayerName);
  naming.returnMenu.clear();
  try {
    naming.journeyPrompt = journeyIntroduction("prompt");
    if (const std::optional<LocalizedMessage> welcome = journeyIntroduction("welcome")) {
      present(localization.format(*welcome), AudioEvent::NPCInteract, true);
    }
  } catch (const std::exception&) {
    // The reset has already happened: leave the player at the start menu rather than in an empty game with no
    // menu, then let the caller report the failure.
    naming.reset();
    startMenu();
    throw;
  }
  naming.openNameEntry();
}

}  // namespace yorl
