// The Vodara Zozuv menus: entry, picks, rental teams, leaving a challenge and the prize exchange.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "content/zevuduz.h"
#include "core/localized_text.h"
#include "game/base/feature.h"
#include "game/base/feature_context.h"
#include "game/base/feature_groups.h"
#include "game/links/battle_links.h"
#include "game/links/tower_links.h"
#include "game/tower/tower_run.h"

namespace yorl {

class TowerFeature final : public Feature,
                           public TowerReception,
                           public BattleEndedListener,
                           public TowerChallenge,
                           public MainMenuDestinations,
                           public TowerDiagnostics {
 public:
  // TowerChallenge: whether a challenge runs.
  bool towerChallengeRunning() const override { return run_.active; }
  // TowerChallenge: the battles won in the running challenge.
  std::int32_t towerWins() const override { return run_.wins; }
  // MainMenuDestinations: the more menu's "tower_abort" entry, which asks whether to leave the challenge.
  bool openMainMenuDestination(const std::string& entry) override;

  explicit TowerFeature(FeatureContext& context);

  std::span<const MenuIdPattern> menuIds() const override;
  bool choose(const std::string& menuId, int row) override;
  bool help(const std::string& menuId, int row) override;
  bool back(const std::string& menuId) override;
  // A new or loaded game has no challenge running and nothing picked.
  void reset() override;
  // A running challenge holds the player: no saving, no sorting the party and no region map until it ends.
  Activity activity() const override;

  // Opens "towerentry", "towerpick", "towerrental" or "towerabort" with rows rendered in the language of the
  // moment; std::invalid_argument "Invalid Tower menu" or "Empty Tower menu".
  void openTowerMenu(const std::string& id, std::vector<LocalizedText> menuRows);
  void openTowerRoot() override;
  // One row per party member (selected ones marked), then the start row with the count.
  void towerPickMenu();

  // Start and leave a challenge; the feature installs its own run (tower_challenge.cpp), tests may replace them.
  std::function<void(std::vector<Zevuduz>)> beginTowerChallenge;
  std::function<void()> returnToTowerLobby;
  // Receives a note about damaged progress the challenge worked around; the player hears nothing of it.
  std::function<void(const std::string&)> diagnosticLog;
  // TowerDiagnostics
  void setTowerDiagnosticLog(std::function<void(const std::string&)> log) override { diagnosticLog = std::move(log); }

  // ---- the challenge run (tower_challenge.cpp) ----
  // Takes the three given Zevuduz to the first floor at level 50 with full HP and PP; the own party waits.
  void startChallenge(std::vector<Zevuduz> team);
  // Gives the original party back, forgets the run and puts the player in the lobby; `farewell` (what ended the
  // challenge) is said before the lobby, which names the place last.
  void leaveChallenge(const std::function<void()>& farewell = {});
  // The results of a battle fought while a challenge runs, after the battle record was closed.
  void finishTowerBattle(bool won);
  // A battle fought while a challenge runs ends in the challenge's own results in place of prizes and defeat.
  void battleEnded(bool won) override;

  // The challenge under way (inactive between challenges) and the party rows picked for the next one.
  TowerRun& run() { return run_; }
  const TowerRun& run() const { return run_; }
  std::vector<std::int32_t>& picks() { return picks_; }

 private:
  void chooseEntry(int row);
  void choosePick(int row);
  void chooseAbort(int row);
  void choosePrize(int row);
  void begin(std::vector<Zevuduz> team);
  void say(const std::string& key, const std::string& english);
  // The help of a row of the Battle Point exchange, and of the host's menu.
  void helpPrize(int row);
  void helpEntry(int row);
  // The room's name, ". ", its description and the people present, as one arrival text.
  std::string arrivalText();
  void moveTo(const std::string& room);
  // The highest "tower_best:" number among the flags and the given wins; every such flag is replaced by one.
  void recordBest(std::int32_t wins);

  Toolbox tools_;
  Links links_;
  CoreFlow& core_;
  CoreMenus& coreMenus_;
  TowerRun run_;
  std::vector<std::int32_t> picks_;
};

}  // namespace yorl
