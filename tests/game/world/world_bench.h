// A small world on a feature bench with every group of the game built over it, for the world tests that ask the world
// feature directly, set the state and choose in the menus the groups open.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/database.h"
#include "core/calendar/calendar_day.h"
#include "game/base/battle_state.h"
#include "game/base/menu_stack.h"
#include "game/base/output.h"
#include "game/base/output_queue.h"
#include "game/base/state.h"
#include "game/base/toolbox.h"
#include "game/links/script_links.h"
#include "game/support/feature_bench.h"
#include "game/support/game_features.h"
#include "game/support/playing_core.h"
#include "game/world/small_world.h"
#include "game/world/world_feature.h"

namespace yorl::test {

// Every group of the game on a bench over a world the subclass's builder fills, with a core that plays the room
// changes, talks and activity as the game does.
class WorldBench : public ::testing::Test {
 protected:
  explicit WorldBench(void (*buildWorld)(Database&)) : database(built(buildWorld)) {
    core.attach(bench);
    bench.random().values = {0x1234, 0xABCD};
    bench.setDayClock([this] { return day; });
    addGameFeatures(bench);
    bench.texts();
  }

  static Database built(void (*buildWorld)(Database&)) {
    Database database;
    buildWorld(database);
    return database;
  }

  void link(const std::string& from, ExitDirection direction, const std::string& to) {
    linkRooms(database, from, direction, to);
  }

  State& state() { return bench.editState(); }
  // Builds the package view of the content again, as the game does after the content changed; its texts become the
  // bench's language.
  void installOfflinePackageView() {
    bench.setLocalization(
        bench.context().links.get<PackageViewInstallation>().installOfflinePackageView().localization);
  }
  WorldFeature& world() { return bench.feature<WorldFeature>(); }
  std::vector<std::string> texts() { return bench.texts(); }
  MenuStack& menus() { return bench.context().tools.menus; }
  OutputQueue& outputs() { return bench.context().tools.outputs; }
  BattleState& battle() { return bench.editBattle(); }
  const GameClock& clock() { return bench.tools().clock; }
  // The registered feature that offers the interface.
  template <class Interface>
  Interface& feature() {
    return bench.feature<Interface>();
  }
  // Confirms the focused row of the open menu, as the game does.
  void choose() { bench.choose(menus().selection()); }
  // The outputs presented since the last take, whole.
  std::vector<GameOutput> takeOutputs() { return bench.context().tools.outputs.take(); }

  // Runs the steps the output queue deferred, as the window does once the texts before them were spoken.
  void runSteps() { bench.runSteps(); }

  // Confirms the row of the open menu and runs what it queued; every text said.
  std::vector<std::string> pick(int row) {
    bench.texts();
    bench.choose(row);
    runSteps();
    return texts();
  }

  Database database;
  CalendarDay day{2024, 5, 13, 0};
  // Rooms are entered, talks asked and the activity answered as the game does.
  PlayingCore core;
  FeatureBench bench{database, core};
  // The bench's own random source, seated unless a test seats another for a stretch.
  ScriptedRandom& random = bench.random();
};

// The small world, the player in the town with one Zevuduz.
class SmallWorldBench : public WorldBench {
 protected:
  SmallWorldBench() : WorldBench(buildSmallWorld) {
    state().map = "town";
    state().party = {member()};
  }
};

}  // namespace yorl::test
