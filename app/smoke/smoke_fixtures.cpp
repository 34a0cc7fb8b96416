// The shared fixture Zevuduz of the smoke run's scenario groups.
#include "app/smoke/smoke_fixtures.h"

#include "app/smoke/smoke_drivers.h"
#include "app/window_face.h"
#include "content/database.h"
#include "content/zevuduz_rules.h"

namespace yorl::smoke {

// Builds the single-Zevuduz party that scenario groups start from and puts a state into the
// window, refreshing afterwards because `setSmokeState` does not refresh by itself.
Zevuduz fixtureSchlafbaer(const Database& database) {
  Zevuduz zevuduz;
  zevuduz.species = 143;
  zevuduz.level = 30;
  zevuduz.iv = {15, 15, 15, 15, 15, 15};
  zevuduz.moves = {ZevuduzMove{"growl", 40, 0, {}}};
  // Comes last because the calculation receives the whole `zevuduz`, level and individual values
  // included.
  zevuduz.hp = zevuduzStat(database.species.at(zevuduz.species), zevuduz, 0);
  return zevuduz;
}

State oneSchlafbaerState(const Database& database) {
  State state;
  state.party = {fixtureSchlafbaer(database)};
  return state;
}

void installSmokeState(WindowFace& frame, State state) {
  setSmokeState(frame, std::move(state));
  frame.refresh();
}

}  // namespace yorl::smoke
