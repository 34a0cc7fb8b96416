// The one opener of the naming menus that belong to the storage service: known ids only, each row bound to the
// Zevuduz it stands for.
#pragma once

#include <string>
#include <vector>

#include "core/localized_text.h"

namespace yorl {

class Game;

// Opens the menu on its rows through the core's localized opener, with the Zevuduz behind each row attached:
// "namerater_party" row r is the team member at r, "namerater_box" row r the Box Zevuduz at r, the other ids have
// none. Accepts "nickname", "nickname_letters", "namerater", "namerater_party" and "namerater_box"; any other id
// throws std::invalid_argument "Unsupported localized menu".
void openStorageMenu(Game& game, const std::string& id, std::vector<LocalizedText> rows);

}  // namespace yorl
