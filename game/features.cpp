// The game's feature list: every feature group registers here, in the order the game asks them.
#include "game/battle/battle_feature.h"
#include "game/battle/capture_throw.h"
#include "game/debug/debug_feature.h"
#include "game/game.h"
#include "game/naming/name_entry.h"
#include "game/party/party_feature.h"
#include "game/session/session_feature.h"
#include "game/settings/clock_menu.h"
#include "game/settings/vibration_and_confirm.h"
#include "game/tower/tower_feature.h"
#include "game/unbuilt/unbuilt_feature.h"
#include "game/world/atlas_feature.h"
#include "game/world/world_feature.h"

namespace yorl {

void Game::installFeatures() {
  addFeature(std::make_unique<ClockMenuFeature>(*this));
  addFeature(std::make_unique<VibrationAndConfirmFeature>(*this));
  addFeature(std::make_unique<SessionFeature>(*this));
  auto unbuiltFeature = std::make_unique<UnbuiltFeature>(*this);
  auto& unbuilt = *unbuiltFeature;
  auto& world = static_cast<WorldFeature&>(addFeature(std::make_unique<WorldFeature>(*this, unbuilt)));
  world_ = &world;
  worldFeature_ = &world;
  world.atlas = &static_cast<AtlasFeature&>(addFeature(std::make_unique<AtlasFeature>(*this, world)));
  atlas_ = world.atlas;
  auto& battle = static_cast<BattleFeature&>(addFeature(std::make_unique<BattleFeature>(*this, unbuilt)));
  battleFlow_ = &battle;
  battleHandOver_ = &battle;
  auto& party = static_cast<PartyFeature&>(addFeature(std::make_unique<PartyFeature>(*this, unbuilt)));
  party_ = &party;
  partyFeature_ = &party;
  party.battleHandover.beginEnemyOnlyRound = [&battle] { battle.beginEnemyOnlyRound(); };
  party.battleHandover.runEnemyOnlyRound = [&battle] { battle.runEnemyOnlyRound(); };
  party.battleHandover.leaveBattle = [&battle] { battle.leave(1, false); };
  party.startWildEncounter = [&world] { world.startWildEncounter(); };
  party.shopConditionHolds = [&world](const std::string& condition) { return world.conditionHolds(condition); };
  party.battleHandover.throwBall = [this, &battle, &party](const std::string& ball) {
    const auto& contest = party.battleHandover.contestBattle;
    throwBall(*this, battle, ball, contest && contest());
  };
  auto& tower = static_cast<TowerFeature&>(addFeature(std::make_unique<TowerFeature>(*this)));
  tower_ = &tower;
  battle.towerBattleEnded = [&tower](bool won) { tower.finishTowerBattle(won); };
  static_cast<WorldFeature*>(world_)->towerReception = [&tower] { tower.openTowerRoot(); };
  naming_ = &static_cast<NameEntryFeature&>(addFeature(std::make_unique<NameEntryFeature>(*this)));
  systemMenus_ = &static_cast<DebugFeature&>(addFeature(std::make_unique<DebugFeature>(*this, unbuilt)));
  // Last: it owns the menus of every group that has not landed.
  addFeature(std::move(unbuiltFeature));
  scripts_ = &unbuilt;
}

TowerRun& Game::towerRun() { return tower_->run(); }
const TowerRun& Game::towerRun() const { return tower_->run(); }
NameEntryFeature& Game::nameEntry() const { return *naming_; }
AtlasFeature& Game::atlas() const { return *atlas_; }
const std::string& Game::bagGroup() const { return partyFeature_->bagGroup; }
std::int32_t& Game::encounterGrace() { return worldFeature_->encounterGrace; }
std::string& Game::pendingArrival() { return worldFeature_->pendingArrival; }

}  // namespace yorl
