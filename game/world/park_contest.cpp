// The park's catching contest: the entry with twenty Park Balls against one wild Zevuduz of the contest population,
// and the prize of a catch.
#include <cstdint>
#include <limits>
#include <numeric>
#include <stdexcept>

#include "content/database.h"
#include "content/wild_zevuduz.h"
#include "core/random.h"
#include "game/base/menu_stack.h"
#include "game/base/state.h"
#include "game/base/toolbox.h"
#include "game/links/battle_links.h"
#include "game/links/party_links.h"
#include "game/world/world_feature.h"

namespace yorl {

namespace {

// The number of Park Balls every entry starts with, whatever the Bag held before.
constexpr std::int32_t kContestParkBalls = 20;

}  // namespace

bool WorldFeature::parkContestBattle() const { return tools_.battle.running && tools_.battle.parkBallContest; }

void WorldFeature::chooseContestEntry(int row) {
  tools_.menus.close();
  if (row == 1) {
    tools_.present(text("final_visible.contest.decline", "Rivu: See you next time, then."), AudioEvent::MenuMove,
                   false);
    return;
  }
  State& state = tools_.state;
  if (state.party.empty()) {
    tools_.present(text("final_visible.contest.partner", "You need a Dizirud."), AudioEvent::MenuMove, false);
    return;
  }
  const Database& database = tools_.database;
  const std::vector<ContestEntry>& entries = database.contestMons;
  // The content refuses a population whose weights do not total 100, so an empty one never loads.
  if (entries.empty()) throw std::logic_error("Empty contest population");
  const std::int32_t period = tools_.clock.dayPeriod();
  state.inventory["park_ball"] = kContestParkBalls;
  Random& random = tools_.random;
  const std::int32_t total =
      std::accumulate(entries.begin(), entries.end(), 0,
                      [](std::int32_t sum, const ContestEntry& entry) { return sum + entry.weight; });
  std::int32_t number = random.nextInRange(1, total);
  const ContestEntry* taken = &entries.back();
  for (const ContestEntry& entry : entries) {
    if (number <= entry.weight) {
      taken = &entry;
      break;
    }
    number -= entry.weight;
  }
  const std::int32_t level = random.nextInRange(taken->minLevel, taken->maxLevel);
  // The trainer id keeps its 32 bits through the signed parameter.
  Zevuduz wild =
      createWildZevuduzDefault(database, taken->species, level, random, static_cast<std::int32_t>(state.trainerId));
  const Zevuduz seen = wild;
  const std::string room = state.map;
  startBattle({std::move(wild)}, true, "", "", gen4::EncounterOrigin::OnFoot);
  // The flag lives in the battle record, so it ends with the battle; without a battle nothing is marked.
  if (tools_.battleRunning()) {
    tools_.battle.parkBallContest = true;
    links_.get<ZevuduzTexts>().recordDexPlace(seen, room, "contest", period);
  }
  tools_.present(text("final_visible.contest.start",
                      "Rivu: Catch a Bug Dizirud! Its species, level and remaining HP determine your prize. You have "
                      "twenty Park Balls."),
                 AudioEvent::MenuMove, false);
}

void WorldFeature::payParkContestCatch(const Zevuduz& caught) {
  State& state = tools_.state;
  // The judges weigh level, the species' base HP and the HP the catch kept; told after the catch itself.
  const std::int64_t score =
      static_cast<std::int64_t>(caught.level) + tools_.database.species.at(caught.species).baseStats[0] + caught.hp;
  const std::int64_t prize = 10 * score;
  state.money = static_cast<std::int32_t>(
      std::min<std::int64_t>(static_cast<std::int64_t>(state.money) + std::max<std::int64_t>(prize, 0),
                             std::numeric_limits<std::int32_t>::max()));
  tools_.present(text("capture.contest", "Catching contest: {score} points. Prize: {money} Riredorided.",
                      {{"score", std::to_string(score)}, {"money", std::to_string(prize)}}),
                 AudioEvent::MenuConfirm, true);
  state.inventory.erase("park_ball");
}

}  // namespace yorl
