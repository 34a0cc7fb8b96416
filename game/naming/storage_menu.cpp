// The opener of the naming menus of the storage service and the Zevuduz bound to their rows.
#include "game/naming/storage_menu.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string_view>

#include "game/game.h"

namespace yorl {

void openStorageMenu(Game& game, const std::string& id, std::vector<LocalizedText> rows) {
  static constexpr std::array<std::string_view, 5> kAccepted = {"nickname", "nickname_letters", "namerater",
                                                                "namerater_party", "namerater_box"};
  if (std::find(kAccepted.begin(), kAccepted.end(), id) == kAccepted.end()) {
    throw std::invalid_argument("Unsupported localized menu");
  }
  // The lookups read the live lists when they are asked, so a row whose Zevuduz has left has none.
  MenuRowKindFunction rowKind;
  if (id == "namerater_party") rowKind = menuZevuduzEntries(game.state.party);
  if (id == "namerater_box") rowKind = menuZevuduzEntries(game.state.storage);
  game.openLocalizedMenu(id, std::move(rows), std::move(rowKind));
}

}  // namespace yorl
