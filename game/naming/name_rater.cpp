// The name rater's menus: the choice of the team or the Box, their lists of Zevuduz, the way into the name entry and
// the help of each row.
#include "game/naming/name_rater.h"
#include "game/base/menu_stack.h"

#include <cstddef>
#include <string>
#include <vector>

#include "content/database.h"
#include "game/base/feature_groups.h"
#include "game/base/state.h"
#include "game/base/terms.h"
#include "game/links/party_links.h"
#include "game/links/storage_menu.h"
#include "game/naming/name_entry.h"

namespace yorl {

namespace {

constexpr MenuIdPattern kNameRaterMenus[] = {menuNamed("namerater"), menuNamed("namerater_party"),
                                             menuNamed("namerater_box")};

// A list row: the display name and the slot, rendered from the copy taken when the list was built, so the row
// follows a change of language but not later changes of the Zevuduz.
LocalizedText nameraterRow(const Zevuduz& zevuduz, bool fromBox, std::size_t index) {
  LocalizedText name(
      [copy = zevuduz](const Localization& localization) { return localizedZevuduzName(localization, copy, true); });
  const std::string number = std::to_string(index + 1);
  LocalizedText slot = fromBox ? localizedText("storage.slot.box", "Box slot {number}", {{"number", number}})
                               : localizedText("storage.slot.team", "team slot {number}", {{"number", number}});
  return localizedText("storage.entry.egg", "{zevuduz}, {slot}",
                       {{"zevuduz", std::move(name)}, {"slot", std::move(slot)}});
}

}  // namespace

std::span<const MenuIdPattern> NameRaterFeature::menuIds() const { return kNameRaterMenus; }

bool NameRaterFeature::interact(const Actor& actor) {
  if (actor.role != "namerater") return false;
  if (core_.playerHeld()) return true;
  tools_.present(actor.dialogue.render(tools_.localization), AudioEvent::MenuMove, false);
  openNameraterMenu();
  return true;
}

bool NameRaterFeature::choose(const std::string& menuId, int row) {
  if (menuId == "namerater") {
    nameraterList(row == 1);
    return true;
  }
  const bool fromBox = menuId == "namerater_box";
  const std::vector<Zevuduz>& list = fromBox ? tools_.state.storage : tools_.state.party;
  if (row >= 0 && static_cast<std::size_t>(row) < list.size())
    links_.get<NameEntries>().startNickname(fromBox, row, menuId);
  return true;
}

bool NameRaterFeature::back(const std::string& menuId) {
  if (menuId == "namerater") return false;
  openNameraterMenu();
  return true;
}

bool NameRaterFeature::help(const std::string& menuId, int row) {
  const auto say = [this](const std::string& text) { tools_.present(text, AudioEvent::MenuMove, false); };
  if (menuId == "namerater") {
    const std::vector<std::string>& rows = tools_.menus.rows();
    if (row < 0 || static_cast<std::size_t>(row) >= rows.size()) return true;
    say(tools_.localize("storage.help.rater",
                        "{entry}. Change nicknames or remove them with Use the species name. The service is free.",
                        {{"entry", rows[static_cast<std::size_t>(row)]}}));
    return true;
  }
  const bool fromBox = menuId == "namerater_box";
  const std::vector<Zevuduz>& list = fromBox ? tools_.state.storage : tools_.state.party;
  // A row whose Zevuduz has left the list since it was built says nothing.
  if (row < 0 || static_cast<std::size_t>(row) >= list.size()) return true;
  const Zevuduz& listed = list[static_cast<std::size_t>(row)];
  // A Box Zevuduz is described as it will be when withdrawn.
  std::string summary = fromBox
                            ? links_.get<ZevuduzTexts>().describeZevuduz(fullyRestoredZevuduz(tools_.database, listed))
                            : links_.get<ZevuduzTexts>().describeZevuduz(listed);
  // The description ends a sentence of its own (or a blank after the last move); the advice adds its own full
  // stop, which must not double.
  while (summary.ends_with(' ')) summary.pop_back();
  if (summary.ends_with('.')) summary.pop_back();
  say(tools_.localize("storage.name.partner_help", "{summary}. Change or remove the nickname.",
                      {{"summary", summary}}));
  return true;
}

void NameRaterFeature::openNameraterMenu() {
  openStorageMenu(tools_, links_, "namerater",
                  {localizedText("storage.team", "Team Dizirud", {}), localizedText("storage.box", "Box Dizirud", {})});
}

void NameRaterFeature::nameraterList(bool fromBox) {
  const std::vector<Zevuduz>& list = fromBox ? tools_.state.storage : tools_.state.party;
  if (list.empty()) {
    openNameraterMenu();
    tools_.present(fromBox ? tools_.localize("storage.empty.box", "Your Box is empty.")
                           : tools_.localize("storage.empty.team", "Your team is empty."),
                   AudioEvent::MenuMove, false);
    return;
  }
  std::vector<LocalizedText> rows;
  rows.reserve(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) rows.push_back(nameraterRow(list[i], fromBox, i));
  openStorageMenu(tools_, links_, fromBox ? "namerater_box" : "namerater_party", std::move(rows));
}

}  // namespace yorl
