// Rematches with phone contacts: whether one can start, the contact's team grown by its wins, the battle, the wins
// and the rest the contact's team takes afterwards.
#include <algorithm>
#include <stdexcept>

#include "content/database.h"
#include "content/experience.h"
#include "content/table_files.h"
#include "content/zevuduz_rules.h"
#include "core/localization.h"
#include "game/base/feature_groups.h"
#include "game/base/menu_stack.h"
#include "game/base/output_queue.h"
#include "game/base/state.h"
#include "game/links/battle_links.h"
#include "game/links/script_links.h"
#include "game/phone/phone_feature.h"

namespace yorl {

namespace {

// Decides whether a contact can be fought again, builds the team, starts the battle and books the
// win. The progress lives in the shared state under keys made of a prefix and the contact id:
// "wins:" for the count, "walk:" for the rest and "due:" for a time. recordContactWin sets the
// rest, phoneStep counts it down and contactRematchState reads it. The win count then sets level,
// reserve and evolution of the next team.
constexpr std::int64_t kRestSteps = 100;
// Seconds in seven days, 7 * 24 * 60 * 60, to be added to a Unix time.
constexpr std::int64_t kWeek = 604800;

// The level a grown member reaches from the first evolution by level its species allows, up to three times.
void evolveByLevel(const Database& database, Zevuduz& member) {
  // Each round looks up the species reached in the round before, so a chain can be climbed in one
  // call. The bound also ends the loop if the data leads in a circle.
  for (int round = 0; round < 3; ++round) {
    const auto evolutions = database.evolutions.find(member.species);
    if (evolutions == database.evolutions.end()) return;
    const auto next = std::find_if(evolutions->second.begin(), evolutions->second.end(), [&](const Evolution& e) {
      return e.method == "level" && e.minimumLevel <= member.level;
    });
    if (next == evolutions->second.end()) return;
    // Only the species changes here; the caller has to renew experience, moves and HP afterwards.
    member.species = next->targetSpecies;
  }
}

// The reserve species of a contact by position (0 or 1); 0 when the contact names none there.
std::int32_t reserveSpecies(const PhoneContact& contact, std::size_t position) {
  const std::vector<std::string> reserves = split(contact.reserves, ',');
  // For "25,133" position 1 gives 133; for "25" it gives 0, as does an entry that is no number.
  return position < reserves.size() ? toIntOr(reserves[position], 0) : 0;
}

}  // namespace

bool PhoneFeature::partyCanBattle() const {
  return std::any_of(tools_.state.party.begin(), tools_.state.party.end(),
                     [](const Zevuduz& member) { return member.eggSteps == 0 && member.hp > 0; });
}

bool PhoneFeature::activityRunning(bool withPractice) const {
  return core_.playerHeld() || (withPractice && links_.get<RunningBattleFacts>().practiceStateKept());
}

ContactOutcome PhoneFeature::contactRematchState(const std::string& id) const {
  const auto contact = links_.get<ScriptPackages>().packageContacts().find(id);
  // The contact must belong to the map the player is on; this is settled before the actor is
  // looked up.
  if (contact == links_.get<ScriptPackages>().packageContacts().end() || contact->second.room != tools_.state.map) {
    return ContactOutcome::Unavailable;
  }
  const Actor* actor = world().findActor(id);
  if (actor == nullptr || !world().actorAvailable(*actor, false) || activityRunning(true)) {
    return ContactOutcome::Unavailable;
  }
  // A running invitation lifts the rest.
  if (tools_.state.defeated.contains(id) && phoneValue(tools_.state, "walk:" + id) > 0 && !invitationRunning(id)) {
    return ContactOutcome::Resting;
  }
  return partyCanBattle() ? ContactOutcome::Ready : ContactOutcome::NoZevuduz;
}

std::vector<Zevuduz> PhoneFeature::contactTeam(const std::string& id) const {
  std::vector<Zevuduz> team = contactActor(id).team;
  const PhoneContact& contact = links_.get<ScriptPackages>().packageContacts().at(id);
  const Database& database = tools_.database;
  std::int32_t base = 0;
  // The base is the highest level in the team, and all growth is measured from it.
  for (const Zevuduz& member : team) base = std::max(base, member.level);
  const std::int64_t wins = phoneValue(tools_.state, "wins:" + id);
  std::int32_t target = base;
  // Without a win the target stays at the base, so levels and species are kept, but experience,
  // moves, HP and held item are still set anew below.
  if (wins >= 1) {
    std::vector<std::int32_t> levels;
    for (const Zevuduz& member : tools_.state.party) {
      if (member.eggSteps == 0) levels.push_back(member.level);
    }
    std::sort(levels.begin(), levels.end(), std::greater<>());
    if (levels.size() > 3) levels.resize(3);
    std::int32_t strength = base;
    if (!levels.empty()) {
      std::int32_t sum = 0;
      for (std::int32_t level : levels) sum += level;
      // The average of up to three highest party levels, Eggs left out, rounded down plus 2:
      // levels 50, 47 and 40 give 137 / 3 = 45, so 47.
      strength = sum / static_cast<std::int32_t>(levels.size()) + 2;
    }
    // Growth by wins stops at the fourth: a base of 30 gives 32 after one win and 38 from four on.
    // The higher of this and the party's strength counts, up to 100.
    const std::int32_t byWins = base + 2 * static_cast<std::int32_t>(std::min<std::int64_t>(wins, 4));
    target = std::min(std::max(byWins, strength), 100);
    // The reserves take the sixth or the third place; a shorter team keeps its own members.
    const std::int64_t turn = wins % 3;
    // After 1, 4 or 7 wins the first reserve takes index 5, after 2, 5 or 8 the second takes index
    // 2, and after a multiple of three none comes in.
    const std::size_t place = turn == 1 ? 5 : 2;
    const std::int32_t reserve = turn == 0 ? 0 : reserveSpecies(contact, turn == 1 ? 0 : 1);
    if (reserve > 0 && place < team.size()) team[place].species = reserve;
  }
  for (Zevuduz& member : team) {
    // All members rise by the same difference, which keeps their distances: with base 30 and
    // target 47, a level 27 member becomes 44.
    member.level = std::min(member.level + (target - base), 100);
    if (member.level < 2) member.level = 1;
    // Evolution needs the new level and must come before the species record is read, since
    // experience, moves and HP are all derived from the final species.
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
  // The team is built before the interaction ends and the menus close, so an exception from it
  // leaves both as they were.
  std::vector<Zevuduz> team = contactTeam(id);
  links_.get<ScriptOperations>().endScriptInteraction();
  tools_.menus.close();
  tools_.menus.clearRows();
  links_.get<WorldOperations>().startBattle(std::move(team), false, id, "", gen4::EncounterOrigin::OnFoot);
}

std::int64_t PhoneFeature::contactWins(const std::string& contact) const {
  return phoneValue(tools_.state, "wins:" + contact);
}

void PhoneFeature::recordContactWin(const std::string& contact) {
  State& state = tools_.state;
  setPhoneValue(state, "wins:" + contact, phoneValue(state, "wins:" + contact) + 1);
  // The rest is set to the full 100, not added to what is left.
  setPhoneValue(state, "walk:" + contact, kRestSteps);
  const std::int64_t due = phoneValue(state, "due:" + contact);
  if (state.flags.contains("phone_pending:" + contact) || due == 0) {
    // The time moves only for a pending call or when none is set, and never to an earlier one:
    // with due 0 at time 1000000 it becomes 1604800. A time already set without a pending call
    // stays.
    setPhoneValue(state, "due:" + contact, std::max(due, tools_.clock.unixTime() + kWeek));
  }
  // The flag is cleared last because the condition above still reads it.
  state.flags.erase("phone_pending:" + contact);
}

void PhoneFeature::phoneStep() {
  State& state = tools_.state;
  const std::int64_t charge = phoneValue(state, "seeker");
  if (charge > 0) setPhoneValue(state, "seeker", charge - 1);
  for (const auto& [id, contact] : links_.get<ScriptPackages>().packageContacts()) {
    const std::int64_t walk = phoneValue(state, "walk:" + id);
    // Each call takes one step off and stops at 0, so 100 calls after a win the contact no longer
    // counts as resting.
    if (walk > 0) setPhoneValue(state, "walk:" + id, walk - 1);
  }
}

}  // namespace yorl
