// The profile menu of a Zevuduz: its section list for a party member or a Box Zevuduz and what choosing a row does.
#include <stdexcept>
#include <string>

#include "content/database.h"
#include "core/localization.h"
#include "game/base/neighbour_rules.h"
#include "game/base/output_queue.h"
#include "game/base/state.h"
#include "game/links/naming_links.h"
#include "game/links/storage_box.h"
#include "game/party/party_feature.h"
#include "game/party/profile_sections.h"

namespace yorl {

void PartyFeature::openZevuduzProfile(const std::string& menuId, bool allowRename) {
  if (menuId == "online") {
    // The Link Battle screens keep their own renderer on "online"; it labels the list again itself.
    tools_.openMenu(menuId, profileSectionLabels(tools_.localization, allowRename), AudioEvent::MenuMove);
    return;
  }
  // Bound to the menu so that a change of language labels the open list again in place.
  std::vector<std::string> rows = tools_.bindMenuRenderer(
      menuId, [this, allowRename] { return profileSectionLabels(tools_.localization, allowRename); });
  tools_.openMenu(menuId, std::move(rows), AudioEvent::MenuMove);
}

void PartyFeature::openPartyProfile(int partyIndex) {
  openZevuduzProfile("profile:" + std::to_string(partyIndex), true);
}

void PartyFeature::playProfileCry(const Zevuduz& shown) {
  if (shown.eggSteps > 0) {
    say(text("team.egg_quiet", "No cry can be heard from the Egg yet."));
    return;
  }
  GameOutput cry;
  cry.sounds.push_back(cryCueKeyFor(shown.species, isShiny(shown)));
  cry.positionAnnouncement = true;
  tools_.outputs.push(std::move(cry));
}

void PartyFeature::chooseProfile(int partyIndex, int row) {
  if (row < 0 || row > static_cast<int>(ProfileSection::Nickname)) throw std::out_of_range("array::at");
  switch (static_cast<ProfileSection>(row)) {
    case ProfileSection::Moves:
      openMovesMenu(partyIndex);
      movesFromProfile = true;
      return;
    case ProfileSection::Cry:
      playProfileCry(member(partyIndex));
      return;
    case ProfileSection::Nickname:
      links_.get<NameEntries>().startNickname(false, partyIndex, "profile:" + std::to_string(partyIndex));
      return;
    default:
      // The provider reads the member at every render, so the table follows its current state.
      coreMenus_.openTableView([this, partyIndex, row] { return zevuduzProfileTable(member(partyIndex), row); });
      return;
  }
}

bool PartyFeature::chooseStorageProfile(int boxIndex, int row) {
  if (boxIndex < 0 || static_cast<std::size_t>(boxIndex) >= tools_.state.storage.size()) return false;
  if (row < 0 || row > static_cast<int>(ProfileSection::Nickname)) throw std::out_of_range("array::at");
  // The Box profile shows the Zevuduz as it will be when withdrawn; the provider keeps this copy.
  Zevuduz restored = fullyRestoredZevuduz(tools_.database, tools_.state.storage[static_cast<std::size_t>(boxIndex)]);
  if (row == static_cast<int>(ProfileSection::Cry)) {
    playProfileCry(restored);
    return true;
  }
  coreMenus_.openTableView([this, restored = std::move(restored), row] { return zevuduzProfileTable(restored, row); });
  return true;
}

}  // namespace yorl
