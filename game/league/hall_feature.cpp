// The historian's records: the menu of winning teams and the text that reads one team out.
#include "game/league/hall_feature.h"

#include <memory>
#include <vector>

#include "game/game.h"
#include "game/league/hall_of_fame.h"
#include "game/terms.h"

namespace yorl {

namespace {

constexpr MenuIdPattern kHallMenus[] = {menuNamed("hallrecords")};

std::string emptyHallText(const Game& game) {
  return game.localize("hall.empty",
                       "Alma: We keep the names of winning teams here. We have no entry for your team yet. After your "
                       "next League victory, I will record who was by your side.");
}

}  // namespace

std::span<const MenuIdPattern> HallFeature::menuIds() const { return kHallMenus; }

bool HallFeature::help(const std::string& menuId, int row) {
  if (menuId != "hallrecords") return false;
  game_.present(hallEntryText(row), AudioEvent::MenuMove, false);
  return true;
}

void HallFeature::hallMenu() {
  auto entries = std::make_shared<const std::vector<HallOfFameEntry>>(readHallOfFame(game_.state));
  if (entries->empty()) {
    game_.present(emptyHallText(game_), AudioEvent::MenuMove, false);
    return;
  }
  std::vector<std::string> rows = game_.bindMenuRenderer("hallrecords", [this, entries] {
    std::vector<std::string> titles;
    for (auto entry = entries->rbegin(); entry != entries->rend(); ++entry) {
      titles.push_back(hallTeamTitle(game_.localization, *entry));
    }
    return titles;
  });
  game_.openMenu("hallrecords", std::move(rows), AudioEvent::MenuMove);
}

std::string HallFeature::hallEntryText(int row) const {
  const std::vector<HallOfFameEntry> entries = readHallOfFame(game_.state);
  if (row < 0 || static_cast<std::size_t>(row) >= entries.size()) return emptyHallText(game_);
  const HallOfFameEntry& entry = entries[entries.size() - 1 - static_cast<std::size_t>(row)];
  std::string text = game_.localize(
      "hall.intro", "{team}. You and {count} Dizirud. ",
      {{"team", hallTeamTitle(game_.localization, entry)}, {"count", std::to_string(entry.members.size())}});
  for (const HallOfFameMember& member : entry.members) {
    const std::string species = localizedSpeciesName(game_.localization, member.species);
    const std::string name = member.nickname.empty()
                                 ? species
                                 : game_.localize("hall.named", "{nickname} ({species})",
                                                  {{"nickname", member.nickname}, {"species", species}});
    const std::map<std::string, std::string> arguments = {{"name", name}, {"level", std::to_string(member.level)}};
    text += member.shiny ? game_.localize("hall.member_shiny", "{name}, level {level} at the time, Shiny. ", arguments)
                         : game_.localize("hall.member", "{name}, level {level} at the time. ", arguments);
  }
  return text;
}

bool HallFeature::hallChoice(const std::string& menuId, int row) {
  if (menuId != "hallrecords") return false;
  game_.present(hallEntryText(row), AudioEvent::MenuMove, false);
  return true;
}

}  // namespace yorl
