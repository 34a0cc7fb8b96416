// Occasional observations of the characters in the player's room, timed by the window's tick count.
#include "game/room_observations.h"

#include <set>
#include <string>
#include <vector>

#include "content/database.h"
#include "game/game.h"
#include "game/links/script_links.h"
#include "game/links/settings_links.h"
#include "game/links/world_links.h"
#include "script/packages/package_registry.h"

namespace yorl {

namespace {

// Speech state of the window when nothing is being spoken.
constexpr std::int32_t kSpeechSilent = 2;

Random& schedulerRandom(Game& game) {
  return game.ambient().ambientRandomOverride != nullptr ? *game.ambient().ambientRandomOverride
                                                         : game.ambient().ambientRandom;
}

void drawDueTime(Game& game, std::int64_t now) {
  game.ambient().ambientDueTime = now + schedulerRandom(game).nextInRange(kAmbientMinimumWait, kAmbientMaximumWait);
}

// The observations of the room's characters in room order, each record once, without the one said last. The
// package's wandering characters speak through their own scripts and are left out.
std::vector<const NpcObservation*> observationCandidates(const Game& game, const WorldActors& world) {
  std::vector<const NpcObservation*> candidates;
  std::set<std::string> visited;
  const ScriptPackages& packages = game.featureContext().links.get<ScriptPackages>();
  const scriptPackages::PackageRegistry& registry = packages.packageRegistry();
  for (const Actor* actor : world.actorsHere()) {
    if (registry.findEnvironmentActor(actor->id) != nullptr) continue;
    const NpcPresence* record = packages.npcPresence(actor->id);
    if (record == nullptr || record->observations.empty() || !visited.insert(record->identity).second) continue;
    for (const NpcObservation& observation : record->observations) {
      if (observation.key != game.ambient().lastObservation) candidates.push_back(&observation);
    }
  }
  return candidates;
}

}  // namespace

bool ambientObservationBlocked(const Game& game) {
  const OutputQueue& queue = game.outputQueue();
  return !game.preferences().ambientEnabled() || game.screen().atStartScreen || game.battleRunning() ||
         queue.waiting() || !game.menus().current().empty() || game.screen().onlineScreenActive ||
         game.state.trade.has_value() || !queue.outputs().empty() || !queue.deferredSteps().empty() ||
         !queue.pendingOutputs().empty();
}

bool scheduleAmbientObservation(Game& game, std::int64_t now, std::int32_t speechState) {
  if (!game.ambient().ambientScheduled || now < game.ambient().ambientLastTime) {
    game.ambient().ambientScheduled = true;
    drawDueTime(game, now);
  }
  if (speechState != kSpeechSilent || ambientObservationBlocked(game)) {
    game.ambient().ambientRoomNoted = false;
    return false;
  }
  // Anything said or done ends the quiet period; it starts again in the room the player now stands in.
  if (!game.ambient().ambientRoomNoted || game.ambient().ambientRoom != game.state.map ||
      now < game.ambient().ambientLastTime) {
    game.ambient().ambientRoomNoted = true;
    game.ambient().ambientLastTime = now;
    game.ambient().ambientRoom = game.state.map;
    return false;
  }
  if (now - game.ambient().ambientLastTime < kAmbientQuietPeriod || now < game.ambient().ambientDueTime) return false;

  // Found or not, the next attempt needs another quiet period.
  game.ambient().ambientLastTime = now;
  const WorldActors* world = game.findFeature<WorldActors>();
  if (world == nullptr) return false;
  const std::vector<const NpcObservation*> candidates = observationCandidates(game, *world);
  if (candidates.empty()) return false;
  const NpcObservation& chosen = *candidates[game.ambient().ambientCounter % candidates.size()];
  ++game.ambient().ambientCounter;
  game.ambient().lastObservation = chosen.key;
  drawDueTime(game, now);

  // Queued directly: presenting it would withdraw other passing notices and replace the text that Repeat reads.
  GameOutput output;
  output.text = chosen.text.render(game.localization);
  output.language = game.localization.language();
  output.waits = false;
  output.transient = true;
  game.outputQueue().push(std::move(output));
  return true;
}

}  // namespace yorl
