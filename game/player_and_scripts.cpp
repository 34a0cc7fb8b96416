// The player's name rule, the game's script environment (made on first use) and the journey's entry points, which
// the naming group answers.
#include <limits>

#include "game/game.h"
#include "game/naming/name_entry.h"
#include "script/environment/script_environment.h"

namespace yorl {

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
  return nameEntry().journeyIntroduction(stage);
}

void Game::startJourney(const std::string& proposedName) { nameEntry().startJourney(proposedName); }

}  // namespace yorl
