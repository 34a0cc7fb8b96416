// Walking between rooms by direction and stairs: the checks of a step and the arrival in its fixed order.
#include <algorithm>
#include <array>
#include <stdexcept>

#include "content/database.h"
#include "core/sound_keys.h"
#include "game/base/feature_groups.h"
#include "game/base/menu_stack.h"
#include "game/base/output_queue.h"
#include "game/base/state.h"
#include "game/base/terms.h"
#include "game/base/toolbox.h"
#include "game/links/league_links.h"
#include "game/links/phone_links.h"
#include "game/links/tower_links.h"
#include "game/links/town_links.h"
#include "game/world/world_feature.h"

namespace yorl {

namespace {

AudioEvent walkingFootstep(const std::string& terrain) {
  if (terrain == "grass") return AudioEvent::FootstepGrass;
  if (terrain == "interior") return AudioEvent::FootstepInterior;
  if (terrain == "gravel") return AudioEvent::FootstepGravel;
  if (terrain == "wood") return AudioEvent::FootstepWood;
  if (terrain == "leaves") return AudioEvent::FootstepLeaves;
  if (terrain == "stone") return AudioEvent::FootstepStone;
  if (terrain == "water") return AudioEvent::WaterAttack;
  return AudioEvent::FootstepNormal;
}

void addSoundOnce(GameOutput& output, const std::string& sound) {
  if (std::find(output.sounds.begin(), output.sounds.end(), sound) == output.sounds.end()) {
    output.sounds.push_back(sound);
  }
}

}  // namespace

void WorldFeature::moveInDirection(ExitDirection direction, bool confirmed) {
  const Map& here = tools_.database.maps.at(tools_.state.map);
  // A trainer who waits here blocks every way out until the challenge is met.
  if (const Actor* trainer = waitingTrainer(here)) {
    core_.interact(*trainer);
    return;
  }
  if (direction > kEast) throw std::out_of_range("Invalid direction");
  const std::string& target = here.exits[static_cast<std::size_t>(direction)];
  if (target.empty()) {
    static constexpr std::array<std::pair<const char*, const char*>, 4> kWalls = {{
        {"world.wall.north", "Wall. No way north."},
        {"world.wall.south", "Wall. No way south."},
        {"world.wall.west", "Wall. No way west."},
        {"world.wall.east", "Wall. No way east."},
    }};
    const auto& [key, english] = kWalls[static_cast<std::size_t>(direction)];
    // Every bump says which way is blocked: a player pressing on against the same wall without a sound to hear
    // could not tell a wall from a game that no longer answers.
    tools_.present(tools_.localize(key, english), AudioEvent::InvalidAction, true);
    tools_.outputs.last().vibrations = {0};
    return;
  }
  const Map& next = tools_.database.maps.at(target);
  if (std::string reason = routeBlockReason(here, next, {}); !reason.empty()) {
    tools_.present(std::move(reason), AudioEvent::MenuMove, false);
    tools_.outputs.last().vibrations.push_back(0);
    return;
  }
  if (links_.get<LeagueOperations>().leagueEntryStep(here.id, target)) return;
  if (!prepareWaterMove(direction, confirmed)) return;
  stepIntoRoom(target, false);
}

void WorldFeature::takeStairs(Stairs stairs) {
  const Map& here = tools_.database.maps.at(tools_.state.map);
  if (stairs != Stairs::up && stairs != Stairs::down) throw std::out_of_range("Invalid stairs");
  const std::string& target = stairs == Stairs::up ? here.stairsUp : here.stairsDown;
  if (target.empty()) return;
  const auto leaveMenu = [this] {
    tools_.menus.clearRows();
    tools_.menus.close();
  };
  if (const Actor* trainer = waitingTrainer(here)) {
    leaveMenu();
    core_.interact(*trainer);
    return;
  }
  if (std::string reason = routeBlockReason(here, tools_.database.maps.at(target), {}); !reason.empty()) {
    tools_.present(std::move(reason), AudioEvent::MenuMove, false);
    return;
  }
  leaveMenu();
  stepIntoRoom(target, true);
}

void WorldFeature::stepIntoRoom(const std::string& room, bool byStairs) {
  State& state = tools_.state;
  const Database& database = tools_.database;
  if (links_.get<TowerChallenge>().towerChallengeRunning() && !room.starts_with("tower_floor")) {
    // Leaving the tower opens on continuing the challenge: the question comes first.
    tools_.askToConfirm(text("confirm.tower_abort", "Leave the challenge and restore your original party"));
    tools_.openLocalizedMenu("towerabort", {localizedText("confirm.continue", "Continue the challenge", {}),
                                            localizedText("confirm.tower_abort",
                                                          "Leave the challenge and restore your original party", {})});
    return;
  }
  const std::string caption = routeChangeCaption(state.map, room);
  const std::string cleared = clearGate(state.map, room);
  links_.get<ScriptOperations>().endScriptInteraction();
  const Map& left = database.maps.at(state.map);
  const Map& entered = database.maps.at(room);
  const bool interior = left.terrain == "interior" || entered.terrain == "interior";

  const std::optional<PlayerTravel> travel = performWaterMove(state.map, room);
  recordApproach(state.map, room);
  core_.setCurrentRoom(room, travel);
  state.x = 3;
  state.y = 2;
  state.flags.insert("visited:" + room);
  noteHealerHere();
  state.steps = (state.steps + 1) % 256;
  if (state.steps == 0) {
    // Two wraps of the step counter make one point of friendship.
    if (state.flags.erase("friendship:step:half") > 0) {
      for (Zevuduz& member : state.party) {
        if (member.eggSteps <= 0) member.changeFriendship(1, 1, 1);
      }
    } else {
      state.flags.insert("friendship:step:half");
    }
  }
  if (state.repel > 0 && --state.repel == 0) {
    tools_.present(text("final_visible.repel.expired", "The Repel wore off."), AudioEvent::MenuMove, false);
  }
  // The phone counts the contacts' rest and the Vs. Seeker's charge by steps into rooms.
  if (PhoneSteps* phone = links_.find<PhoneSteps>()) phone->phoneStep();
  links_.get<ScriptOperations>().refreshPersonalView();

  std::string note;
  if (navigationTarget() == room) {
    note = " " + text("navigation.arrived", "Destination reached.");
    clearNavigationTarget();
  }
  tools_.present(cleared + arrivalHeading(caption, room) + roomDescription(room, true) + presenceText() + note,
                 walkingFootstep(entered.terrain), true);
  GameOutput& arrival = tools_.outputs.last();
  if (entered.terrain == "water") {
    arrival.cues.clear();
    arrival.sounds.emplace_back(sound_keys::kFieldSurfStep);
  }
  if (interior) arrival.cues.insert(arrival.cues.begin(), AudioEvent::DoorOpen);
  addPresenceChimes(arrival);
  if (byStairs) {
    arrival.cues.clear();
    addSoundOnce(arrival, std::string(sound_keys::kFieldStairs));
  }

  const std::size_t arrivalIndex = tools_.outputs.outputs().size() - 1;
  travelPoison();
  NurserySteps* nursery = links_.find<NurserySteps>();
  if (nursery != nullptr && nursery->nurseryStep()) {
    // An Egg hatched: the hatch takes the place of the step's trainer and encounter checks.
  } else if (trainerSightCheck()) {
    // A package trainer challenged, or the arrival waits for its personal view: no encounter on this step.
  } else if (const Actor* trainer = waitingTrainer(entered)) {
    core_.interact(*trainer);
  } else {
    checkStepEncounter();
  }
  announceWhatFollowsArrival(arrivalIndex);
}

// A challenge or a battle that the arrival starts is heard right after the room text: a waiting room text would
// hold it back behind Enter while the arrows only read the room again.
void WorldFeature::announceWhatFollowsArrival(std::size_t arrivalIndex) {
  const std::vector<GameOutput>& outputs = tools_.outputs.outputs();
  if (arrivalIndex + 1 >= outputs.size()) return;
  const bool challenged = tools_.battleRunning() || tools_.outputs.inConversation() ||
                          std::any_of(outputs.begin() + static_cast<std::ptrdiff_t>(arrivalIndex) + 1, outputs.end(),
                                      [](const GameOutput& output) { return !output.text.empty(); });
  if (!challenged) return;
  tools_.outputs.presentedAt(arrivalIndex).waits = false;
  // Queued behind the room text rather than cutting it off.
  tools_.outputs.presentedAt(arrivalIndex + 1).interrupt = false;
}

void WorldFeature::travelPoison() {
  State& state = tools_.state;
  if (state.steps % 4 != 0) return;
  std::string damage;
  std::vector<const Zevuduz*> survivors;
  for (Zevuduz& member : state.party) {
    if (member.eggSteps > 0 || member.status != 1 || member.hp <= 0) continue;
    if (member.hp != 1) --member.hp;
    const std::string name = localizedZevuduzName(tools_.localization, member, false);
    if (!damage.empty()) damage += " ";
    damage += text("travel.poison_hp", "{zevuduz}: {hp} HP.", {{"zevuduz", name}, {"hp", std::to_string(member.hp)}});
    if (member.hp == 1) {
      member.status = 0;
      member.statusTurns = 0;
      member.toxicCounter = 0;
      member.changeFriendship(-5, -5, -10);
      survivors.push_back(&member);
    }
  }
  if (damage.empty()) return;
  tools_.present(text("travel.poison", "Poison is hurting your party. {damage}", {{"damage", damage}}),
                 AudioEvent::PoisonStep, true);
  tools_.outputs.last().waits = false;
  tools_.outputs.last().vibrations.push_back(1);
  for (const Zevuduz* survivor : survivors) {
    tools_.present(text("travel.poison_survived", "{zevuduz} survived the poisoning with 1 HP. The poison wore off.",
                        {{"zevuduz", localizedZevuduzName(tools_.localization, *survivor, false)}}),
                   AudioEvent::Healing, true);
  }
}

}  // namespace yorl
