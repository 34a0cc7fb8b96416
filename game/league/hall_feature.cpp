// The historian's records: the menu of winning teams and the text that reads one team out.
#include "game/league/hall_feature.h"

#include <memory>
#include <vector>

#include "content/database.h"
#include "game/base/feature_groups.h"
#include "game/base/menu_stack.h"
#include "game/base/output_queue.h"
#include "game/base/state.h"
#include "game/base/terms.h"
#include "game/league/hall_of_fame.h"

namespace yorl {

namespace {

// Lists the recorded winning teams in the "hallrecords" menu and speaks the team at a row, taking
// the data from readHallOfFame. historianTalk queues hallMenu behind her words; from the menu,
// hallChoice and help both speak hallEntryText, and back returns to the room list. Records arrive
// with the lowest team number first while the menu shows the highest first, so the titles and
// hallEntryText both count from the end and must keep the same order.
constexpr MenuIdPattern kHallMenus[] = {menuNamed("hallrecords")};

std::string emptyHallText(const Toolbox& tools) {
  return tools.localize("hall.empty",
                        "Alma: We keep the names of winning teams here. We have no entry for your team yet. After your "
                        "next League victory, I will record who was by your side.");
}

}  // namespace

std::span<const MenuIdPattern> HallFeature::menuIds() const { return kHallMenus; }

bool HallFeature::help(const std::string& menuId, int row) {
  if (menuId != "hallrecords") return false;
  tools_.present(hallEntryText(row), AudioEvent::MenuMove, false);
  return true;
}

void HallFeature::hallMenu() {
  // Shared ownership keeps the records alive inside the renderer, which is called again after this
  // function has returned. Rendering again therefore shows the teams as they were when the menu
  // opened, whereas hallEntryText reads the state anew.
  auto entries = std::make_shared<const std::vector<HallOfFameEntry>>(readHallOfFame(tools_.state));
  if (entries->empty()) {
    tools_.present(emptyHallText(tools_), AudioEvent::MenuMove, false);
    return;
  }
  std::vector<std::string> rows = tools_.bindMenuRenderer("hallrecords", [this, entries] {
    std::vector<std::string> titles;
    for (auto entry = entries->rbegin(); entry != entries->rend(); ++entry) {
      titles.push_back(hallTeamTitle(tools_.localization, *entry));
    }
    return titles;
  });
  tools_.openMenu("hallrecords", std::move(rows), AudioEvent::MenuMove);
}

void HallFeature::historianTalk(const Actor& historian) {
  if (readHallOfFame(tools_.state).empty()) {
    tools_.present(emptyHallText(tools_), AudioEvent::MenuMove, false);
    return;
  }
  tools_.present(historian.name.render(tools_.localization) + ": " + historian.dialogue.render(tools_.localization),
                 AudioEvent::NPCInteract, true);
  // Copied now because both callbacks run later: each compares it with the map at that time and
  // opens nothing if the player is in another room by then.
  const std::string room = tools_.state.map;
  // Her words wait for the player: Enter goes on to the records, Escape back to the room list.
  tools_.outputs.answerWaitingWith([this, room](bool confirmed) {
    // On confirmation nothing is done here, since the step queued below opens the records.
    if (confirmed) return;
    tools_.outputs.discardPending();
    tools_.outputs.endConversation();
    if (tools_.state.map == room) backToRoom();
  });
  tools_.queueStep([this, room] {
    if (tools_.state.map == room) hallMenu();
  });
}

std::string HallFeature::hallEntryText(int row) const {
  const std::vector<HallOfFameEntry> entries = readHallOfFame(tools_.state);
  // Tested before the index is computed, because size minus one would wrap around for an empty
  // list.
  if (row < 0 || static_cast<std::size_t>(row) >= entries.size()) return emptyHallText(tools_);
  // With three entries, row 0 reads index 2, the newest, and row 2 reads index 0. Row 3 has
  // already received the empty-Hall text.
  const HallOfFameEntry& entry = entries[entries.size() - 1 - static_cast<std::size_t>(row)];
  std::string text = tools_.localize(
      "hall.intro", "{team}. You and {count} Dizirud. ",
      {{"team", hallTeamTitle(tools_.localization, entry)}, {"count", std::to_string(entry.members.size())}});
  for (const HallOfFameMember& member : entry.members) {
    const std::string species = localizedSpeciesName(tools_.localization, member.species);
    // A member without a nickname is spoken by species alone, otherwise the species would be heard
    // twice.
    const std::string name = member.nickname.empty()
                                 ? species
                                 : tools_.localize("hall.named", "{nickname} ({species})",
                                                   {{"nickname", member.nickname}, {"species", species}});
    const std::map<std::string, std::string> arguments = {{"name", name}, {"level", std::to_string(member.level)}};
    text += member.shiny ? tools_.localize("hall.member_shiny", "{name}, level {level} at the time, Shiny. ", arguments)
                         : tools_.localize("hall.member", "{name}, level {level} at the time. ", arguments);
  }
  return text;
}

bool HallFeature::back(const std::string& menuId) {
  if (menuId != "hallrecords") return false;
  backToRoom();
  return true;
}

// The historian was talked to from the room list, which closed then: it opens afresh, on the row the player chose.
void HallFeature::backToRoom() {
  // The guard needs a name so that it lives until the function ends and showRoom still runs under
  // it.
  const auto afresh = tools_.menus.backNavigationWhile(false);
  links_.get<WorldOperations>().showRoom();
}

bool HallFeature::hallChoice(const std::string& menuId, int row) {
  if (menuId != "hallrecords") return false;
  tools_.present(hallEntryText(row), AudioEvent::MenuMove, false);
  return true;
}

}  // namespace yorl
