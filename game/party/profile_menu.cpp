// The profile menu of a Zevuduz: its section list for a party member or a Box Zevuduz and what choosing a row does.
#include <stdexcept>
#include <string>

#include "content/database.h"
#include "game/game.h"
#include "game/naming/name_entry.h"
#include "game/neighbour_rules.h"
#include "game/party/party_feature.h"
#include "game/party/profile_sections.h"
#include "game/party/storage_box.h"

namespace yorl {

void PartyFeature::openZevuduzProfile(const std::string& menuId, bool allowRename) {
  if (menuId == "online") {
    // The Link Battle screens keep their own renderer on "online"; it labels the list again itself.
    game_.openMenu(menuId, profileSectionLabels(game_.localization, allowRename), AudioEvent::MenuMove);
    return;
  }
  // Bound to the menu so that a change of language labels the open list again in place.
  std::vector<std::string> rows = game_.bindMenuRenderer(
      menuId, [this, allowRename] { return profileSectionLabels(game_.localization, allowRename); });
  game_.openMenu(menuId, std::move(rows), AudioEvent::MenuMove);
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
  game_.outputQueue().outputs.push_back(std::move(cry));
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
      game_.nameEntry().startNickname(false, partyIndex, "profile:" + std::to_string(partyIndex));
      return;
    default:
      // The provider reads the member at every render, so the table follows its current state.
      game_.openTableView([this, partyIndex, row] { return zevuduzProfileTable(member(partyIndex), row); });
      return;
  }
}

bool PartyFeature::chooseStorageProfile(int boxIndex, int row) {
  if (boxIndex < 0 || static_cast<std::size_t>(boxIndex) >= game_.state.storage.size()) return false;
  if (row < 0 || row > static_cast<int>(ProfileSection::Nickname)) throw std::out_of_range("array::at");
  // The Box profile shows the Zevuduz as it will be when withdrawn; the provider keeps this copy.
  Zevuduz restored = fullyRestoredZevuduz(*game_.database, game_.state.storage[static_cast<std::size_t>(boxIndex)]);
  if (row == static_cast<int>(ProfileSection::Cry)) {
    playProfileCry(restored);
    return true;
  }
  game_.openTableView([this, restored = std::move(restored), row] { return zevuduzProfileTable(restored, row); });
  return true;
}

}  // namespace yorl
