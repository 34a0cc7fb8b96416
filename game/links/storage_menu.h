// The one opener of the storage and naming menus of the storage service: known ids only, each row bound to the
// Zevuduz it stands for.
#pragma once

#include <string>
#include <vector>

#include "core/localized_text.h"

namespace yorl {

class Links;
struct Toolbox;

// Opens the menu on its rows through the core's localized opener, with the Zevuduz behind each row attached: in
// "deposit" row r is the team member at entry r of the storage rows, in "withdraw" and "storagebrowse" the Box
// Zevuduz at that entry, in "namerater_party" the team member at r, in "namerater_box" the Box Zevuduz at r, in
// "storage_species" the species at entry r of the species choices; the other ids have none. Accepts the storage
// menus "storage", "deposit", "withdraw", "storagebrowse", "storage_manage", "storage_actions", "storage_species",
// "storage_type", "storage_sort", "storage_release" and the naming menus "nickname", "nickname_letters", "namerater",
// "namerater_party" and "namerater_box"; any other id throws std::invalid_argument "Unsupported localized menu".
void openStorageMenu(const Toolbox& tools, const Links& links, const std::string& id, std::vector<LocalizedText> rows);

// The four rows of what can be done with the selected Box Zevuduz: Summary, Withdraw, Nickname, Release.
std::vector<LocalizedText> storageActionRows();

}  // namespace yorl
