// The slot menus are walked by what they say, as a player hears them.
#include "app/smoke/save_drivers.h"

#include <sstream>

#include "app/native_services.h"
#include "app/screens/cloud/cloud_screen.h"
#include "app/screens/screen_list.h"
#include "app/screens/slots/slots_screen.h"
#include "app/smoke/smoke_drivers.h"
#include "app/smoke/whole_game.h"
#include "app/window_face.h"
#include "game/base/menu_stack.h"
#include "game/game_parts.h"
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

void chooseSaveSlot(WindowFace& frame, int slot) {
  chooseSaveSlot(
      SlotMenuView{[&frame] { return frame.parts().menus().current(); }, [&frame] { return frame.lastSpokenText(); },
                   [&frame](int code) { pressKey(frame, code); }},
      slot, [&frame](int number) {
        return frame.parts().localize("save.slot.number", "Save slot {slot}", {{"slot", std::to_string(number)}});
      });
}

std::string slotFileBytes(WindowFace& frame, int slot) {
  return readSaveFileIfPresent(frame.screens().slots().slotPath(slot)).bytes;
}

std::string snapshotSaveText(WindowFace& frame) { return saveTextOf(frame, frame.parts().state); }

std::string saveTextOf(WindowFace& frame, const State& state) {
  // The scratch game draws nothing; it only installs and writes the state.
  ScratchGame scratch(frame.database(), nativeGameServices());
  scratch.parts().restoreState(state);
  // Installing a state says where the player stands; a game with words still to say refuses to save.
  scratch.parts().takeOutputs();
  std::ostringstream out;
  scratch.parts().writeSave(out);
  return out.str();
}

}  // namespace yorl::smoke
