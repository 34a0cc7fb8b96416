// A one-on-one battle for the ability tests: the battle bench with ability, move and item names in its catalog
// and battlers whose species carry a chosen ability of their own.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "battle_bench.h"
#include "content/gen4/tables.h"
#include "content/zevuduz_rules.h"
#include "game/battle/abilities/ability_ids.h"
#include "game/battle/abilities/ability_triggers.h"

namespace yorl::testing {

inline test::Messages abilityBenchMessages() {
  test::Messages messages = battleFlowMessages();
  const std::vector<std::pair<std::string, std::string>> terms = {
      {"terms.ability.trace", "Trace"},
      {"terms.ability.intimidate", "Intimidate"},
      {"terms.ability.pressure", "Pressure"},
      {"terms.ability.mold_breaker", "Mold Breaker"},
      {"terms.ability.limber", "Limber"},
      {"terms.ability.insomnia", "Insomnia"},
      {"terms.ability.vital_spirit", "Vital Spirit"},
      {"terms.ability.immunity", "Immunity"},
      {"terms.ability.magma_armor", "Magma Armor"},
      {"terms.ability.water_veil", "Water Veil"},
      {"terms.ability.oblivious", "Oblivious"},
      {"terms.ability.own_tempo", "Own Tempo"},
      {"terms.ability.natural_cure", "Natural Cure"},
      {"terms.ability.shed_skin", "Shed Skin"},
      {"terms.ability.hydration", "Hydration"},
      {"terms.ability.rain_dish", "Rain Dish"},
      {"terms.ability.ice_body", "Ice Body"},
      {"terms.ability.solar_power", "Solar Power"},
      {"terms.ability.dry_skin", "Dry Skin"},
      {"terms.ability.rough_skin", "Rough Skin"},
      {"terms.ability.aftermath", "Aftermath"},
      {"terms.ability.blaze", "Blaze"},
      {"terms.move.fissure", "Fissure"},
      {"terms.move.earthquake", "Earthquake"},
      {"terms.move.thunder_wave", "Thunder Wave"},
      {"terms.move.pursuit", "Pursuit"},
      {"terms.move.false_swipe", "False Swipe"},
      {"terms.item.oran_berry", "Oran Berry"},
  };
  for (const auto& [key, text] : terms) messages[key] = text;
  return messages;
}

// The first species of the built-in table whose first ability is `ability`.
inline std::int32_t abilityBenchSpecies(std::int32_t ability) {
  for (const gen4::SpeciesData& data : gen4::allSpeciesData()) {
    if (data.firstAbility == ability) return data.nationalNumber;
  }
  throw std::logic_error("no species with that ability");
}

struct AbilityBench {
  BattleBench harness;
  std::vector<std::string> said;

  AbilityBench() {
    harness.bench.setLocalization(test::catalogLocalization(abilityBenchMessages()));
    // The narration of the battle flow itself, so that a told hit sets off the abilities.
    harness.flow().narrateAttackResult = nullptr;
    Move fissure;
    fissure.identifier = "fissure";
    fissure.type = 8;
    fissure.power = 1;
    fissure.accuracy = 30;
    harness.database.moves["fissure"] = fissure;
    harness.database.items["griseous_orb"].identifier = "griseous_orb";
    // Whatever was said before is no part of a battle.
    harness.texts();
  }

  FeatureContext& context() { return harness.context(); }
  BattleState& battle() { return harness.battle(); }
  BattleFeature& flow() { return harness.flow(); }
  Zevuduz& player() { return flow().activeBattler(true); }
  Zevuduz& foe() { return flow().activeBattler(false); }
  std::int32_t maxHp(const Zevuduz& battler) { return flow().battlerMaxHp(battler); }

  // A level-50 battler of a species whose own first ability is `ability`, full HP, personality 0.
  Zevuduz speciesBattler(std::int32_t ability, const char* name, std::vector<std::string> moves, std::int32_t level) {
    const std::int32_t species = abilityBenchSpecies(ability);
    if (!harness.database.species.contains(species)) addBuiltInSpecies(harness.database, species);
    Zevuduz battler = engineBattler(harness.database, 1, std::move(moves));
    battler.species = species;
    battler.personality = 0;
    battler.abilityOverridden = false;
    battler.level = level;
    battler.nickname = name;
    battler.hp = zevuduzStat(harness.database.species.at(species), battler, 0);
    return battler;
  }

  // Starts a wild battle between the two battlers; `draws` follow the four order words.
  void begin(Zevuduz lead, Zevuduz opponent, std::vector<ScriptedDraw> draws = {}) {
    harness.state().party = {std::move(lead)};
    BattleStart start;
    start.opponents = {std::move(opponent)};
    harness.withDraws(joinedDraws(orderWordDraws(), draws), [&] { flow().beginBattle(std::move(start)); });
    said = harness.texts();
  }

  // The ordinary test battle of the flow harness, with no ability on either side.
  void beginPlain() {
    BattleBuilder().start(harness);
    harness.texts();
  }

  static void give(Zevuduz& battler, std::int32_t ability) {
    battler.abilityOverride = ability;
    battler.abilityOverridden = true;
  }

  // Runs the body with exactly these draws and keeps what was said.
  template <class Body>
  void run(std::vector<ScriptedDraw> draws, Body body) {
    harness.withDraws(std::move(draws), body);
    said = harness.texts();
  }
};

}  // namespace yorl::testing
