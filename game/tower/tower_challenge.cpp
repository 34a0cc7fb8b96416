// The Vodara Zozuv run: entering with a level-50 team, the results of each battle, and the way back to the lobby.
#include <algorithm>
#include <charconv>
#include <optional>
#include <set>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "content/database.h"
#include "content/experience.h"
#include "content/zevuduz_rules.h"
#include "game/base/feature_groups.h"
#include "game/base/menu_stack.h"
#include "game/base/output_queue.h"
#include "game/base/state.h"
#include "game/base/terms.h"
#include "game/links/battle_links.h"
#include "game/tower/tower_feature.h"

namespace yorl {

namespace {

constexpr std::string_view kTowerBestPrefix = "tower_best:";
constexpr std::int32_t kTowerLevel = 50;
constexpr std::int32_t kTowerBattles = 7;
constexpr std::int32_t kTowerCompletionBonus = 3;
constexpr std::int32_t kTowerVictoryVibration = 6;

// Full HP at the member's level, no status, no battle-only state and every move's PP at its maximum.
void towerRestoreMember(const Database& database, Zevuduz& member) {
  member.hp = zevuduzStat(speciesAt(database, member.species), member, 0);
  member.status = 0;
  member.statusTurns = 0;
  member.clearBattleState();
  for (ZevuduzMove& move : member.moves) move.pp = database.maxPp(move);
}

// The number of a "tower_best:" flag; empty counts as 0, anything but a whole decimal number is unreadable.
std::optional<std::int32_t> towerBestNumber(std::string_view flag) {
  const std::string_view digits = flag.substr(kTowerBestPrefix.size());
  if (digits.empty()) return 0;
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

}  // namespace

void TowerFeature::moveTo(const std::string& room) {
  State& state = tools_.state;
  core_.setCurrentRoom(room);
  state.x = 3;
  state.y = 2;
}

std::string TowerFeature::arrivalText() {
  const std::string& room = tools_.state.map;
  return localizedRoomName(tools_.localization, room) + ". " +
         links_.get<WorldOperations>().roomDescription(room, false) + links_.get<WorldOperations>().presenceText();
}

void TowerFeature::startChallenge(std::vector<Zevuduz> team) {
  const Database& database = tools_.database;
  // The team is prepared before anything changes, so an unknown species leaves no half-started run behind.
  for (Zevuduz& member : team) {
    const Species& species = speciesAt(database, member.species);
    member.level = kTowerLevel;
    member.experience = experienceForLevel(species, kTowerLevel);
    member.pendingMove.clear();
    member.pendingMoves.clear();
    member.pendingEvolution = false;
    towerRestoreMember(database, member);
  }
  TowerRun& run = run_;
  run.originalParty = tools_.state.party;
  run.active = true;
  run.wins = 0;
  tools_.state.party = team;
  run.enteredTeam = std::move(team);
  moveTo("tower_floor1");
  tools_.menus.close();
  tools_.menus.clearRows();
  const std::string& room = tools_.state.map;
  tools_.present(tools_.localize("tower.start",
                                 "Rivu: Your challenge begins! Seven battles, three Dizirud, level 50. Your original "
                                 "party is safe at reception. {location}. {description}{presence} Your opponent is "
                                 "waiting.",
                                 {{"location", localizedRoomName(tools_.localization, room)},
                                  {"description", links_.get<WorldOperations>().roomDescription(room, false)},
                                  {"presence", links_.get<WorldOperations>().presenceText()}}),
                 AudioEvent::BattleStart, true);
}

void TowerFeature::leaveChallenge(const std::function<void()>& farewell) {
  tools_.state.party = std::move(run_.originalParty);
  run_ = TowerRun();
  picks_.clear();
  coreMenus_.clearBattleRecord();
  links_.get<BattleSessions>().battleSession().committedOpponentAction = false;
  moveTo("tower_lobby");
  tools_.menus.close();
  tools_.menus.clearRows();
  if (farewell) farewell();
  tools_.present(arrivalText(), AudioEvent::MenuMove, false);
}

void TowerFeature::recordBest(std::int32_t wins) {
  std::set<std::string>& flags = tools_.state.flags;
  // Every record is read before one is touched, so a damaged flag cannot leave the records half removed.
  std::vector<std::string> records;
  std::int32_t best = wins;
  for (auto flag = flags.lower_bound(std::string(kTowerBestPrefix));
       flag != flags.end() && flag->starts_with(kTowerBestPrefix); ++flag) {
    records.push_back(*flag);
    const std::optional<std::int32_t> number = towerBestNumber(*flag);
    if (!number && diagnosticLog) diagnosticLog("TOWER: unreadable record \"" + *flag + "\" counted as 0");
    best = std::max(best, number.value_or(0));
  }
  for (const std::string& record : records) flags.erase(record);
  flags.insert(std::string(kTowerBestPrefix) + std::to_string(best));
}

void TowerFeature::battleEnded(bool won) {
  if (run_.active) finishTowerBattle(won);
}

void TowerFeature::finishTowerBattle(bool won) {
  TowerRun& run = run_;
  State& state = tools_.state;
  if (!won) {
    // The loss and Rivu's words come with the key that follows the battle, before the lobby names the place.
    const std::int32_t wins = run.wins;
    leaveChallenge([this, wins] {
      tools_.present(tools_.localize("tower.loss",
                                     "You lost the battle. Rivu: Your challenge ends here. Battles won: {wins}. Your "
                                     "original party and its held items are back with you. You keep your money. Come "
                                     "and try again!",
                                     {{"wins", std::to_string(wins)}}),
                     AudioEvent::Healing, true);
    });
    return;
  }
  const bool completed = run.wins + 1 >= kTowerBattles;
  // The held items come back slot by slot, so a team that changed its size is refused before the win counts.
  if (!completed && run.enteredTeam.size() != state.party.size()) {
    throw std::logic_error("Changed Tower party slots");
  }
  ++run.wins;
  ++state.inventory["towerpoint"];
  recordBest(run.wins);
  if (completed) {
    state.inventory["towerpoint"] += kTowerCompletionBonus;
    state.flags.insert("tower_completed");
    leaveChallenge([this] {
      tools_.outputs.presentTagged(
          tools_.localize("tower.completed",
                          "Rivu: Seven wins! You receive three bonus Battle Points, making ten for this "
                          "challenge. Your original party is back with you. The prize hut is on the left "
                          "in Battle Park."),
          AudioEvent::GymVictory, kTowerVictoryVibration);
    });
    return;
  }
  const Database& database = tools_.database;
  for (std::size_t index = 0; index < state.party.size(); ++index) {
    Zevuduz& member = state.party[index];
    if (member.eggSteps > 0) continue;
    towerRestoreMember(database, member);
    member.heldItem = run.enteredTeam[index].heldItem;
  }
  tools_.present(tools_.localize("tower.round_won",
                                 "Battle {wins} cleared! You earned one Battle Point. Your team is fully restored for "
                                 "the next round, including its held Berries. Head upstairs to the next floor.",
                                 {{"wins", std::to_string(run.wins)}}),
                 AudioEvent::Healing, true);
}

}  // namespace yorl
