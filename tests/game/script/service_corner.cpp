// The service corner's player over a whole game, compiled once.
#include "game/script/service_corner.h"

#include <cstdint>
#include <string_view>
#include <utility>

#include "content/zevuduz_creation.h"
#include "core/localization.h"
#include "game/game.h"

namespace yorl::test {

// The members initialise in declaration order: `day` and `random` exist before the game that reads
// them, and `played` comes last, bound to `game`. The lambdas hold `this`, so the player must stay
// at its address.
ServiceCornerPlayer::ServiceCornerPlayer(const std::string& language)
    : owned_(std::make_unique<Game>(
          database, random, [] { return 12; }, [this] { return day; }, [] { return std::int64_t{1700000000}; }, nullptr,
          [this] {
            // The calendar service ignores its argument and reads the same `day`, so changing that
            // one field moves both day sources together.
            Save10GameServices services = fakeSave10Services();
            services.calendarDay = [this](std::string_view) { return day; };
            return GameServices(std::move(services));
          }())),
      game(*owned_) {
  // The new game's state is copied, given its partner and room, then restored whole; dropping the
  // outputs keeps these opening texts out of the test's first `say` or `settle`.
  played.localization.setLanguagePreference(language);
  played.newGame();
  State placed = played.state;
  placed.party.push_back(createZevuduz(database, 16, 30, nullptr, kContentTrainerId));
  placed.party.back().instanceId = played.featureContext().core.reserveZevuduzInstanceId();
  placed.map = "lab";
  played.restoreState(placed);
  (void)played.takeOutputs();
}

// Defaulted here because destroying the `unique_ptr` needs the complete `Game`, which the header
// only declares.
ServiceCornerPlayer::~ServiceCornerPlayer() = default;

}  // namespace yorl::test
