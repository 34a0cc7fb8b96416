// The nursery after every step: the Day Care Zevuduz grow, the two of them now and then leave an Egg, and the Eggs
// carried in the party count down their cycles and hatch.
#include <algorithm>

#include "content/database.h"
#include "content/experience.h"
#include "content/zevuduz_rules.h"
#include "game/base/neighbour_rules.h"
#include "game/base/output.h"
#include "game/base/output_queue.h"
#include "game/base/state.h"
#include "game/base/terms.h"
#include "game/links/moves_links.h"
#include "game/links/party_links.h"
#include "game/links/tower_links.h"
#include "game/links/world_links.h"
#include "game/town/daycare_feature.h"
#include "game/town/nursery_breeding.h"

namespace yorl {

namespace {

// Advances the nursery by one step: the kept Zevuduz grow, a pair may leave an Egg, and the Eggs
// in the party come closer to hatching. Two counters in the state drive it: breedingSteps runs
// down to the next Egg check, and hatchSteps runs up to the end of an egg cycle. The Egg check is
// prepared before growth and carried out after it. nurseryStep returns true only when an Egg
// hatched, which hatch then announces.
constexpr std::int32_t kLevelCap = 100;
constexpr std::int32_t kMagmaArmor = 40;
constexpr std::int32_t kFlameBody = 49;
constexpr std::int32_t kHatchVibration = 4;

// One step of experience at the Day Care, with the levels and level-up moves it brings; nothing is announced.
void growAtDaycare(const Database& database, Zevuduz& zevuduz) {
  const Species& species = database.species.at(zevuduz.species);
  if (zevuduz.level >= kLevelCap) return;
  // Experience stops at the threshold of the level cap, however long the Zevuduz stays.
  zevuduz.experience = std::min(zevuduz.experience + 1, experienceForLevel(species, kLevelCap));
  // The cap is tested first, so no threshold is asked for beyond it.
  while (zevuduz.level < kLevelCap && zevuduz.experience >= experienceForLevel(species, zevuduz.level + 1)) {
    ++zevuduz.level;
    for (const LevelUpMove& move : species.levelUpMoves) {
      if (move.level != zevuduz.level) continue;
      const bool known = std::any_of(zevuduz.moves.begin(), zevuduz.moves.end(),
                                     [&move](const ZevuduzMove& slot) { return slot.id == move.move; });
      if (known) continue;
      // The oldest move goes without a question to the player, so a long stay can replace the
      // whole set.
      if (zevuduz.moves.size() >= kKnownMoveLimit) zevuduz.moves.erase(zevuduz.moves.begin());
      learnMove(zevuduz, move.move, database);
    }
    // Runs for each level gained and sets HP to the full stat, so a companion left fainted
    // recovers with its next level.
    zevuduz.appliedEV = zevuduz.ev;
    zevuduz.hp = zevuduzStat(species, zevuduz, 0);
  }
}

}  // namespace

bool DaycareFeature::nurseryStep() {
  // Without a tower feature find gives null and the nursery runs normally. During a challenge
  // nothing grows and neither counter moves.
  if (const TowerChallenge* tower = links_.find<TowerChallenge>(); tower != nullptr && tower->towerChallengeRunning()) {
    return false;
  }
  State& state = tools_.state;
  const Database& database = tools_.database;
  const bool pair = state.daycare.size() == 2;

  std::int32_t compatibility = 0;
  std::string reservedId;
  // The same limit as the check below, evaluated before any state changes, so a failing lookup
  // leaves this step undone. With an Egg still waiting compatibility stays 0, which prevents a
  // second one. The identifier is reserved even if the draw then fails.
  if (pair && state.breedingSteps <= 1 && state.nursery.empty()) {
    compatibility = breedingCompatibility(database, state.daycare[0], state.daycare[1]);
    if (compatibility > 0) reservedId = core_.reserveZevuduzInstanceId();
  }

  for (Zevuduz& zevuduz : state.daycare) growAtDaycare(database, zevuduz);

  if (pair) {
    // Starting from 256, the check falls on the 256th step, when the count before the decrement is
    // 1. The count restarts whether or not an Egg results.
    const std::int32_t before = state.breedingSteps;
    --state.breedingSteps;
    if (before <= 1) {
      state.breedingSteps = kEggCheckInterval;
      if (compatibility > 0) {
        const std::int32_t draw = tools_.random.nextInRange(0, 65535);
        // Integer division scales the draw to 0..100. At a compatibility of 50, a draw of 32767
        // gives 49 and brings an Egg, while 32768 gives 50 and does not.
        if (draw * 100 / 65535 < compatibility) {
          Zevuduz egg = createEgg(database, state.daycare[0], state.daycare[1], tools_.random,
                                  static_cast<std::int32_t>(state.trainerId));
          egg.instanceId = reservedId;
          state.nursery.push_back(std::move(egg));
        }
      }
    }
  }

  // The date is read on every step, so the cycle length can change in the middle of a count. At
  // 240 steps the start of a hatching day lowers the limit to 230, and the next step ends the
  // cycle because the test is not for equality.
  const CalendarDay day = tools_.clock.today();
  const std::int32_t cycleLength = gen4::eggCycleLength(day.month, day.day);
  if (++state.hatchSteps < cycleLength) return false;
  // One counter serves all Eggs, and it starts again even when the party is empty.
  state.hatchSteps = 0;
  if (state.party.empty()) return false;
  const bool hatchingAbility = std::any_of(state.party.begin(), state.party.end(), [](const Zevuduz& member) {
    // An Egg's own ability does not speed up hatching. HP is not looked at, so a fainted member
    // still helps.
    if (member.eggSteps > 0) return false;
    const std::int32_t ability = gen4::abilityOf(member.species, member);
    return ability == kMagmaArmor || ability == kFlameBody;
  });
  for (Zevuduz& member : state.party) {
    if (member.eggSteps <= 0) continue;
    member.eggSteps = gen4::advanceEggCycle(member.eggSteps, hatchingAbility);
    if (member.eggSteps == 0) {
      hatch(member);
      // At most one Egg hatches per cycle, and Eggs further back in the party miss this countdown.
      // Of two Eggs at 1, the second hatches a full cycle later.
      return true;
    }
  }
  return false;
}

void DaycareFeature::hatch(Zevuduz& member) {
  State& state = tools_.state;
  const Species& species = tools_.database.species.at(member.species);
  // Replaces the 0 HP the Egg carried; the caller has already brought its cycles to 0.
  member.hp = zevuduzStat(species, member, 0);
  links_.get<ZevuduzTexts>().stampHatchedZevuduz(member);
  state.caught.insert(member.species);
  tools_.present(text("daycare.hatch.begin", "Oh! A crack is appearing in your Egg’s shell."), AudioEvent::MenuConfirm,
                 true);
  const bool shiny = isShiny(member);
  std::string hatched = text("daycare.hatched", "{zevuduz} hatched! It looks around curiously.",
                             {{"zevuduz", localizedSpeciesName(tools_.localization, member.species)}});
  if (shiny) hatched += " " + shinyAppearanceText(tools_.localization, member.species);
  tools_.present(hatched, AudioEvent::ZevuduzCaught, true);
  // This is the message presented just above, so the cry and the vibration come with the hatching
  // text and not with the crack in the shell.
  GameOutput& output = tools_.outputs.last();
  output.sounds = {cryCueKeyFor(member.species, shiny)};
  output.vibrations = {kHatchVibration};
  links_.get<EncounterGraces>().graceEncounters(2);
  tools_.queueStep([] {});
}

}  // namespace yorl
