// The catching contest and the fishing cup: their entry rows and checks, the encounter and the score of a catch.
#include <algorithm>

#include "content/database.h"
#include "content/wild_zevuduz.h"
#include "content/zevuduz_rules.h"
#include "game/base/menu_stack.h"
#include "game/base/terms.h"
#include "game/events/events_feature.h"
#include "game/links/battle_links.h"
#include "game/links/party_links.h"
#include "game/links/world_links.h"

namespace yorl {

namespace {

// Stored as the whole park_ball count when a contest entry starts. The spoken text of that entry
// says "Twenty" in words, so the two have to change together.
constexpr std::int32_t kLentParkBalls = 20;

// One entry of the population the opponent is drawn from.
struct ContestSlot {
  std::int32_t species = 0;
  std::int32_t minLevel = 0;
  std::int32_t maxLevel = 0;
  // Share of the draw: an entry comes up with the chance weight / sum of all weights.
  std::int32_t weight = 0;
};

}  // namespace

// True when no usable ball is in the Bag. Entries with a count of zero or less are passed over,
// lent Park Balls do not count as own, and an id the item table does not know is ignored.
bool EventsFeature::lacksOwnBalls() const {
  const auto& items = tools_.database.items;
  return std::none_of(tools_.state.inventory.begin(), tools_.state.inventory.end(), [&items](const auto& entry) {
    if (entry.second <= 0 || entry.first == "park_ball") return false;
    const auto item = items.find(entry.first);
    return item != items.end() && item->second.category == "ball";
  });
}

// Row 1 reads the rules and leaves the menu as it is, row 0 tries to enter; other rows do nothing.
void EventsFeature::contestEntryChoice(const std::string& eventId, const LocalEvent& event, int row) {
  if (row == 1) {
    say(tools_.localize(
        "events.catch.rules",
        "Schedule: {days}. One scored entry per calendar day. One encounter per entry. Catch the opponent with as "
        "much HP remaining as possible. Species, levels up to 30 and natural stats also contribute. Running away, "
        "losing or defeating the opponent ends the entry without a prize. You keep your catch. First place requires "
        "100 points, second place 75. Top prize: {item}.",
        {{"days", eventDaysText(event)}, {"item", localizedItemName(tools_.localization, event.item)}}));
    return;
  }
  if (row == 0) enterContest(eventId, event);
}

// Runs every check and the draw before the entry is marked as used, so each refusal returns with
// the day's entry still available.
void EventsFeature::enterContest(const std::string& eventId, const LocalEvent& event) {
  if (!tools_.clock.scheduledToday(event.weekdays)) {
    say(tools_.localize("events.next", "The next opportunity is on {day}.", {{"day", nextEventDayText(event)}}));
    return;
  }
  if (festivalUsedToday(eventId)) {
    say(tools_.localize("events.used_today",
                        "Your entry for today is already recorded. Come back on another event day."));
    return;
  }
  const auto& party = tools_.state.party;
  if (std::none_of(party.begin(), party.end(), ableToBattle)) {
    say(tools_.localize("events.need_partner", "You need a partner that can battle."));
    return;
  }
  const bool fishing = event.kind == "fish";
  // Only the fishing cup needs this check, because the other contest lends its balls.
  if (fishing && lacksOwnBalls()) {
    say(tools_.localize("events.fish.need_balls",
                        "Bring your own Zire Balls to the fishing cup first. Your entry remains available."));
    return;
  }
  std::vector<ContestSlot> population;
  if (fishing) {
    for (const WaterEncounterSlot& slot :
         links_.get<EncounterPopulations>().waterPopulation(event.room, "super_rod", tools_.clock.dayPeriod())) {
      population.push_back({slot.species, slot.minLevel, slot.maxLevel, slot.weight});
    }
  } else {
    for (const ContestEntry& entry : tools_.database.contestMons) {
      population.push_back({entry.species, entry.minLevel, entry.maxLevel, entry.weight});
    }
  }
  // Summed in 64 bits so that large weights cannot overflow before the range check; the draw below
  // casts the total to 32 bits and needs it to be at least 1.
  std::int64_t total = 0;
  for (const ContestSlot& slot : population) total += slot.weight;
  if (population.empty() || total < 1 || total > INT32_MAX) {
    say(tools_.localize("events.fish.unavailable",
                        "The fishing spot is unavailable today. Your entry remains available."));
    return;
  }
  Random& random = tools_.random;
  // Weighted draw by subtraction. With weights 20, 10 and 5 the draw is 1 to 35: 20 leaves 0 and
  // takes the first entry, 25 leaves 5, then -5, and takes the second.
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
  Zevuduz opponent = createWildZevuduzDefault(tools_.database, chosen->species, level, random,
                                              static_cast<std::int32_t>(tools_.state.trainerId));
  // From here the entry counts as used, whatever the battle brings.
  markFestivalToday(eventId);
  tools_.menus.close();
  tools_.menus.clearRows();
  // Assigns instead of adding, so leftover Park Balls never raise the count above the lent number.
  if (!fishing) tools_.state.inventory["park_ball"] = kLentParkBalls;
  // The opponent is moved into the battle below, so the record of where it was seen needs its own
  // copy.
  const Zevuduz seen = opponent;
  links_.get<WorldOperations>().startBattle(
      {std::move(opponent)}, true, "",
      fishing ? tools_.localize("events.fish.encounter", "The borrowed rod pulls a Dizirud out of the water. ")
              : std::string(),
      fishing ? gen4::EncounterOrigin::Fishing : gen4::EncounterOrigin::OnFoot);
  // contestCatchScore reads this id to find the event a catch belongs to.
  tools_.battle.contestEntry = eventId;
  tools_.battle.parkBallContest = !fishing;
  tools_.battle.fishing = fishing;
  if (tools_.battle.running)
    links_.get<ZevuduzTexts>().recordDexPlace(seen, event.actorRoom, "contest", tools_.clock.dayPeriod());
  say(fishing ? tools_.localize("events.fish.balls",
                                "The borrowed fishing spot is ready. Use your own Zire Balls to catch the Dizirud.")
              : tools_.localize("events.bug.balls",
                                "Twenty Park Balls are ready for this encounter. Return any unused Park Balls "
                                "afterwards."));
}

// An empty contest id means the catch belongs to no contest, and nothing is scored.
void EventsFeature::contestCatchScore(const Zevuduz& caught) {
  const std::string eventId = tools_.battle.contestEntry;
  if (eventId.empty()) return;
  const Species& species = tools_.database.species.at(caught.species);
  // At least 1, as the score divides by it.
  const std::int32_t maxHp = std::max(zevuduzStat(species, caught, 0), 1);
  // Each division drops its remainder, levels above 30 count as 30, and iv[4] is left out. Contest
  // value 200, level 25, four values adding up to 48 and 30 of 40 HP give 50 + 25 + 12 + 37 = 124.
  // The HP share multiplies by 50 first; dividing first would give 0 for any catch below full HP.
  const std::int32_t score = species.contestValue / 4 + std::min(caught.level, 30) +
                             (caught.iv[1] + caught.iv[2] + caught.iv[3] + caught.iv[5]) / 4 + 50 * caught.hp / maxHp;
  announceContestResult(eventId, score);
}

}  // namespace yorl
