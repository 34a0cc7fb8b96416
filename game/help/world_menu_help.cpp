// The entry help of pastime menus: the description of each offered pastime.
#include "game/help/world_menu_help.h"

#include "content/database.h"
#include "game/game.h"
#include "game/terms.h"

namespace yorl {

bool worldMenuHelp(Game& game, const std::string& menuId, int row) {
  if (row < 0 || static_cast<std::size_t>(row) >= game.menus().rows.size()) return false;
  if (menuId.starts_with("pastime:")) {
    const std::vector<Pastime>& options =
        game.database->pastimes.at(menuId.substr(std::string_view("pastime:").size()));
    game.present(options.at(static_cast<std::size_t>(row)).description.render(game.localization), AudioEvent::MenuMove,
                 false);
    return true;
  }
  return false;
}

}  // namespace yorl
