// The slot menus are walked by what they say, as a player hears them.
#include "app/smoke/save_drivers.h"

#include <sstream>

#include "app/game_frame.h"
#include "app/native_services.h"
#include "app/smoke/smoke_drivers.h"
#include "game/base/mersenne_random.h"
#include "game/game.h"
#include "saves/slot_transaction.h"

namespace yorl::smoke {

void chooseSaveSlot(const SlotMenuView& view, int slot, const std::function<std::string(int slot)>& slotLabel) {
  if (view.menu() == "cloud" && view.spoken().find("Lokal auf diesem Gerät") != std::string::npos) {
    view.press(keys::kSpace);
  }
  const std::string label = slotLabel ? slotLabel(slot) : "Speicherplatz " + std::to_string(slot);
  for (int press = 0; press < 5 && view.spoken().find(label) == std::string::npos; ++press) view.press(keys::kDown);
  view.press(keys::kSpace);
  // A taken slot asks first; its question may come before the "Abbrechen." row in the same spoken text.
  const std::string spoken = view.spoken();
  if ((spoken.size() >= 10 && spoken.starts_with("Abbrechen.")) || view.menu() == "slotconfirm") {
    view.press(keys::kDown);
    view.press(keys::kSpace);
  }
}

void chooseSaveSlot(GameFrame& frame, int slot) {
  chooseSaveSlot(
      SlotMenuView{[&frame] { return frame.game().menus().current(); }, [&frame] { return frame.lastSpokenText(); },
                   [&frame](int code) { pressKey(frame, code); }},
      slot, [&frame](int number) {
        return frame.game().localize("save.slot.number", "Save slot {slot}", {{"slot", std::to_string(number)}});
      });
}

std::string slotFileBytes(GameFrame& frame, int slot) { return readSaveFileIfPresent(frame.saveSlotFile(slot)).bytes; }

std::string snapshotSaveText(GameFrame& frame) { return saveTextOf(frame, frame.game().state); }

std::string saveTextOf(GameFrame& frame, const State& state) {
  // The scratch game draws nothing; it only installs and writes the state.
  MersenneRandom random(0);
  Game scratch(frame.database(), random, Game::HourClock{}, Game::DayClock{}, Game::SecondsClock{}, nullptr,
               nativeGameServices());
  scratch.restoreState(state);
  // Installing a state says where the player stands; a game with words still to say refuses to save.
  scratch.takeOutputs();
  std::ostringstream out;
  scratch.writeSave(out);
  return out.str();
}

}  // namespace yorl::smoke
