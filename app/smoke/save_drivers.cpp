// The slot menus are walked by what they say, as a player hears them.
#include "app/smoke/save_drivers.h"

#include <sstream>

#include "app/game_frame.h"
#include "app/native_services.h"
#include "app/smoke/smoke_drivers.h"
#include "game/base/mersenne_random.h"

namespace yorl::smoke {

void chooseSaveSlot(GameFrame& frame, int slot) {
  Game& game = frame.game();
  if (game.menus().current() == "cloud" && frame.lastSpokenText().find("Lokal auf diesem Gerät") != std::string::npos) {
    pressKey(frame, keys::kSpace);
  }
  const std::string label = "Speicherplatz " + std::to_string(slot);
  for (int press = 0; press < 5 && frame.lastSpokenText().find(label) == std::string::npos; ++press) {
    pressKey(frame, keys::kDown);
  }
  pressKey(frame, keys::kSpace);
  const std::string& spoken = frame.lastSpokenText();
  if (spoken.size() >= 10 && spoken.starts_with("Abbrechen.")) {
    pressKey(frame, keys::kDown);
    pressKey(frame, keys::kSpace);
  }
}

std::string snapshotSaveText(GameFrame& frame) {
  // The scratch game draws nothing; it only installs and writes the state.
  MersenneRandom random(0);
  Game scratch(frame.database(), random, Game::HourClock{}, Game::DayClock{}, Game::SecondsClock{}, nullptr,
               nativeGameServices());
  scratch.restoreState(frame.game().state);
  // Installing a state says where the player stands; a game with words still to say refuses to save.
  scratch.takeOutputs();
  std::ostringstream out;
  scratch.writeSave(out);
  return out.str();
}

}  // namespace yorl::smoke
