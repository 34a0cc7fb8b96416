#include "online/system_menu_return.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/audio_event.h"
#include "game/base/feature_groups.h"
#include "game/base/menu_stack.h"
#include "game/base/output_queue.h"
#include "game/game_parts.h"

namespace yorl {

void focusSystemMenuEntry(GameParts& game, const std::string& entry) {
  const std::string menu = game.menus().current();
  if (menu != "main" && menu != "more" && menu != "start") return;
  const std::vector<std::string>& ids = game.menus().menuEntryIds();
  const auto found = std::find(ids.begin(), ids.end(), entry);
  if (found == ids.end()) return;
  const auto row = static_cast<std::int32_t>(found - ids.begin());
  if (row == game.menus().selection()) return;
  game.menus().select(row);
  game.outputQueue().dropLast();
  if (menu == "start") {
    game.startScreen().sayStartMenuPosition();
  } else {
    game.menus().announceFocused(AudioEvent::MenuMove, {});
  }
}

std::string roomWords(GameParts& game) {
  WorldOperations& world = game.feature<WorldOperations>();
  return game.currentRoomName() + ". " + world.roomDescription(game.state.map, false) + world.presenceText();
}

void sayFocusedScreen(GameParts& game) {
  const std::string& menu = game.menus().current();
  if (menu == "start") {
    game.startScreen().sayStartMenuPosition();
  } else if (!menu.empty()) {
    game.menus().announceFocused(AudioEvent::MenuMove, {});
  } else {
    game.outputQueue().present(roomWords(game), AudioEvent::MenuMove, false);
  }
}

}  // namespace yorl
