// Rematches with phone contacts: whether one can start, the contact's team grown by its wins, the battle, the wins
// and the rest the contact's team takes afterwards.
#include <algorithm>
#include <stdexcept>

#include "content/database.h"
#include "content/experience.h"
#include "content/table_files.h"
#include "content/zevuduz_rules.h"
#include "game/battle/battle_links.h"
#include "game/battle/battle_state.h"
#include "game/events/partner_contest.h"
#include "game/feature_groups.h"
#include "game/game.h"
#include "game/phone/phone_feature.h"
#include "game/tower/tower_run.h"
#include "game/world/world_feature.h"

namespace yorl {

namespace {

constexpr std::int64_t kRestSteps = 100;
constexpr std::int64_t kWeek = 604800;

// The level a grown member reaches from the first evolution by level its species allows, up to three times.
void evolveByLevel(const Database& database, Zevuduz& member) {
  for (int round = 0; round < 3; ++round) {
    const auto evolutions = database.evolutions.find(member.species);
    if (evolutions == database.evolutions.end()) return;
    const auto next = std::find_if(evolutions->second.begin(), evolutions->second.end(), [&](const Evolution& e) {
      return e.method == "level" && e.minimumLevel <= member.level;
    });
    if (next == evolutions->second.end()) return;
    member.species = next->targetSpecies;
  }
}

// The reserve species of a contact by position (0 or 1); 0 when the contact names none there.
std::int32_t reserveSpecies(const PhoneContact& contact, std::size_t position) {
  const std::vector<std::string> reserves = split(contact.reserves, ',');
  return position < reserves.size() ? toIntOr(reserves[position], 0) : 0;
}

}  // namespace

bool PhoneFeature::partyCanBattle() const {
  return std::any_of(game_.state.party.begin(), game_.state.party.end(),
                     [](const Zevuduz& member) { return member.eggSteps == 0 && member.hp > 0; });
}

bool PhoneFeature::activityRunning(bool withPractice) const {
  return game_.battleRunning() || game_.towerRun().active || game_.partnerContest().running() ||
         (withPractice && game_.battleSession().practiceSavedState.has_value());
}

ContactOutcome PhoneFeature::contactRematchState(const std::string& id) const {
  const auto contact = game_.packageContacts().find(id);
  if (contact == game_.packageContacts().end() || contact->second.room != game_.state.map) {
    return ContactOutcome::Unavailable;
  }
  const Actor* actor = world().findActor(id);
  if (actor == nullptr || !world().actorAvailable(*actor, false) || activityRunning(true)) {
    return ContactOutcome::Unavailable;
  }
  // A running invitation lifts the rest.
  if (game_.state.defeated.contains(id) && phoneValue(game_.state, "walk:" + id) > 0 && !invitationRunning(id)) {
    return ContactOutcome::Resting;
  }
  return partyCanBattle() ? ContactOutcome::Ready : ContactOutcome::NoZevuduz;
}

std::vector<Zevuduz> PhoneFeature::contactTeam(const std::string& id) const {
  std::vector<Zevuduz> team = contactActor(id).team;
  const PhoneContact& contact = game_.packageContacts().at(id);
  const Database& database = *game_.database;
  std::int32_t base = 0;
  for (const Zevuduz& member : team) base = std::max(base, member.level);
  const std::int64_t wins = phoneValue(game_.state, "wins:" + id);
  std::int32_t target = base;
  if (wins >= 1) {
    std::vector<std::int32_t> levels;
    for (const Zevuduz& member : game_.state.party) {
      if (member.eggSteps == 0) levels.push_back(member.level);
    }
    std::sort(levels.begin(), levels.end(), std::greater<>());
    if (levels.size() > 3) levels.resize(3);
    std::int32_t strength = base;
    if (!levels.empty()) {
      std::int32_t sum = 0;
      for (std::int32_t level : levels) sum += level;
      strength = sum / static_cast<std::int32_t>(levels.size()) + 2;
    }
    const std::int32_t byWins = base + 2 * static_cast<std::int32_t>(std::min<std::int64_t>(wins, 4));
    target = std::min(std::max(byWins, strength), 100);
    // The reserves take the sixth or the third place; a shorter team keeps its own members.
    const std::int64_t turn = wins % 3;
    const std::size_t place = turn == 1 ? 5 : 2;
    const std::int32_t reserve = turn == 0 ? 0 : reserveSpecies(contact, turn == 1 ? 0 : 1);
    if (reserve > 0 && place < team.size()) team[place].species = reserve;
  }
  for (Zevuduz& member : team) {
    member.level = std::min(member.level + (target - base), 100);
    if (member.level < 2) member.level = 1;
    if (wins >= 1) evolveByLevel(database, member);
    const Species& species = database.species.at(member.species);
    member.experience = experienceForLevel(species, member.level);
    member.moves = initialMoves(database, member.species, member.level);
    member.hp = zevuduzStat(species, member, 0);
    member.heldItem = member.level >= 30 ? "goldberry" : "berry";
  }
  return team;
}

void PhoneFeature::startContactBattle(const std::string& id) {
  if (contactRematchState(id) != ContactOutcome::Ready) throw std::invalid_argument("Contact battle unavailable");
  std::vector<Zevuduz> team = contactTeam(id);
  game_.scripts().endScriptInteraction();
  game_.menus().menuId.clear();
  game_.menus().rows.clear();
  game_.world().startBattle(std::move(team), false, id, "", gen4::EncounterOrigin::OnFoot);
}

void PhoneFeature::recordContactWin(const std::string& contact) {
  State& state = game_.state;
  setPhoneValue(state, "wins:" + contact, phoneValue(state, "wins:" + contact) + 1);
  setPhoneValue(state, "walk:" + contact, kRestSteps);
  const std::int64_t due = phoneValue(state, "due:" + contact);
  if (state.flags.contains("phone_pending:" + contact) || due == 0) {
    setPhoneValue(state, "due:" + contact, std::max(due, game_.currentUnixTime() + kWeek));
  }
  state.flags.erase("phone_pending:" + contact);
}

void PhoneFeature::phoneStep() {
  State& state = game_.state;
  const std::int64_t charge = phoneValue(state, "seeker");
  if (charge > 0) setPhoneValue(state, "seeker", charge - 1);
  for (const auto& [id, contact] : game_.packageContacts()) {
    const std::int64_t walk = phoneValue(state, "walk:" + id);
    if (walk > 0) setPhoneValue(state, "walk:" + id, walk - 1);
  }
}

}  // namespace yorl
