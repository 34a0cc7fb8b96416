// The entry help of pastime menus: the description of each offered pastime.
#include "content/database.h"
#include "game/base/menu_stack.h"
#include "game/base/terms.h"
#include "game/base/toolbox.h"
#include "game/links/help_links.h"

namespace yorl {

// For a "pastime:" menu, takes the rest of the menu id as the key into the database's pastimes and
// speaks the description at the row's index. Other menus and rows outside the open menu give false
// and say nothing.
bool worldMenuHelp(const Toolbox& tools, const std::string& menuId, int row) {
  if (row < 0 || static_cast<std::size_t>(row) >= tools.menus.rows().size()) return false;
  if (menuId.starts_with("pastime:")) {
    const std::vector<Pastime>& options =
        tools.database.pastimes.at(menuId.substr(std::string_view("pastime:").size()));
    tools.present(options.at(static_cast<std::size_t>(row)).description.render(tools.localization),
                  AudioEvent::MenuMove, false);
    return true;
  }
  return false;
}

}  // namespace yorl
