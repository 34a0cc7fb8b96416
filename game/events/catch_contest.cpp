// The catching contest and the fishing cup: their entry rows and checks, the encounter and the score of a catch.
#include <algorithm>

#include "content/database.h"
#include "content/wild_zevuduz.h"
#include "content/zevuduz_rules.h"
#include "game/battle/battle_state.h"
#include "game/events/events_feature.h"
#include "game/game.h"
#include "game/terms.h"
#include "game/world/world_feature.h"

namespace yorl {

namespace {

constexpr std::int32_t kLentParkBalls = 20;

bool ableToBattle(const Zevuduz& member) { return member.eggSteps == 0 && member.hp > 0; }

// One entry of the population the opponent is drawn from.
struct ContestSlot {
  std::int32_t species = 0;
  std::int32_t minLevel = 0;
  std::int32_t maxLevel = 0;
  std::int32_t weight = 0;
};

}  // namespace

bool EventsFeature::lacksOwnBalls() const {
  const auto& items = game_.database->items;
  return std::none_of(game_.state.inventory.begin(), game_.state.inventory.end(), [&items](const auto& entry) {
    if (entry.second <= 0 || entry.first == "park_ball") return false;
    const auto item = items.find(entry.first);
    return item != items.end() && item->second.category == "ball";
  });
}

void EventsFeature::contestEntryChoice(const std::string& eventId, const LocalEvent& event, int row) {
  if (row == 1) {
    say(game_.localize(
        "events.catch.rules",
        "Schedule: {days}. One scored entry per calendar day. One encounter per entry. Catch the opponent with as "
        "much HP remaining as possible. Species, levels up to 30 and natural stats also contribute. Running away, "
        "losing or defeating the opponent ends the entry without a prize. You keep your catch. First place requires "
        "100 points, second place 75. Top prize: {item}.",
        {{"days", eventDaysText(event)}, {"item", localizedItemName(game_.localization, event.item)}}));
    return;
  }
  if (row == 0) enterContest(eventId, event);
}

void EventsFeature::enterContest(const std::string& eventId, const LocalEvent& event) {
  if (!game_.scheduledToday(event.weekdays)) {
    say(game_.localize("events.next", "The next opportunity is on {days}.", {{"days", eventDaysText(event)}}));
    return;
  }
  if (game_.festivalUsedToday(eventId)) {
    say(game_.localize("events.used_today",
                       "Your entry for today is already recorded. Come back on another event day."));
    return;
  }
  const auto& party = game_.state.party;
  if (std::none_of(party.begin(), party.end(), ableToBattle)) {
    say(game_.localize("events.need_partner", "You need a partner that can battle."));
    return;
  }
  const bool fishing = event.kind == "fish";
  if (fishing && lacksOwnBalls()) {
    say(game_.localize("events.fish.need_balls",
                       "Bring your own Zire Balls to the fishing cup first. Your entry remains available."));
    return;
  }
  std::vector<ContestSlot> population;
  if (fishing) {
    for (const WaterEncounterSlot& slot :
         game_.findFeature<WorldFeature>()->waterPopulation(event.room, "super_rod", game_.dayPeriod())) {
      population.push_back({slot.species, slot.minLevel, slot.maxLevel, slot.weight});
    }
  } else {
    for (const ContestEntry& entry : game_.database->contestMons) {
      population.push_back({entry.species, entry.minLevel, entry.maxLevel, entry.weight});
    }
  }
  std::int64_t total = 0;
  for (const ContestSlot& slot : population) total += slot.weight;
  if (population.empty() || total < 1 || total > INT32_MAX) {
    say(game_.localize("events.fish.unavailable",
                       "The fishing spot is unavailable today. Your entry remains available."));
    return;
  }
  Random& random = *game_.random;
  std::int32_t draw = random.nextInRange(1, static_cast<std::int32_t>(total));
  const ContestSlot* chosen = &population.back();
  for (const ContestSlot& slot : population) {
    draw -= slot.weight;
    if (draw <= 0) {
      chosen = &slot;
      break;
    }
  }
  const std::int32_t level = random.nextInRange(chosen->minLevel, chosen->maxLevel);
  Zevuduz opponent = createWildZevuduzDefault(*game_.database, chosen->species, level, random,
                                              static_cast<std::int32_t>(game_.state.trainerId));
  game_.markFestivalToday(eventId);
  game_.menus().menuId.clear();
  game_.menus().rows.clear();
  if (!fishing) game_.state.inventory["park_ball"] = kLentParkBalls;
  const Zevuduz seen = opponent;
  game_.world().startBattle(
      {std::move(opponent)}, true, "",
      fishing ? game_.localize("events.fish.encounter", "The borrowed rod pulls a Dizirud out of the water. ")
              : std::string(),
      fishing ? gen4::EncounterOrigin::Fishing : gen4::EncounterOrigin::OnFoot);
  game_.battle.contestEntry = eventId;
  game_.battle.parkBallContest = !fishing;
  game_.battle.fishing = fishing;
  if (game_.battle.running) game_.recordDexPlace(seen, event.actorRoom, "contest", game_.dayPeriod());
  say(fishing ? game_.localize("events.fish.balls",
                               "The borrowed fishing spot is ready. Use your own Zire Balls to catch the Dizirud.")
              : game_.localize("events.bug.balls",
                               "Twenty Park Balls are ready for this encounter. Return any unused Park Balls "
                               "afterwards."));
}

void EventsFeature::contestCatchScore(const Zevuduz& caught) {
  const std::string eventId = game_.battle.contestEntry;
  if (eventId.empty()) return;
  const Species& species = game_.database->species.at(caught.species);
  const std::int32_t maxHp = std::max(zevuduzStat(species, caught, 0), 1);
  const std::int32_t score = species.contestValue / 4 + std::min(caught.level, 30) +
                             (caught.iv[1] + caught.iv[2] + caught.iv[3] + caught.iv[5]) / 4 + 50 * caught.hp / maxHp;
  announceContestResult(eventId, score);
}

}  // namespace yorl
