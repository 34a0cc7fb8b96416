// The party screen and the small menus bound like it: deferred rows, Zevuduz row kinds and the member's menu.
#include <stdexcept>

#include "content/database.h"
#include "content/zevuduz_rules.h"
#include "game/base/menu_stack.h"
#include "game/base/state.h"
#include "game/base/terms.h"
#include "game/zevuduz/zevuduz_feature.h"

namespace yorl {

namespace {

// Builds the rows of the party screen and of a few small menus, and opens the party menu and the
// menu of one member. Labels are first made as deferred texts, then bound to a menu id by
// teamMenuRows, and the rendered strings go to openMenu. This check guards that binding: an id it
// does not list is refused there, so a new menu of this kind must be added here first.
bool isTeamPresentationMenu(const std::string& id) {
  return id == "team" || id == "time" || id == "debug" || id == "teamorder" || id == "debug_friendship" ||
         id == "vibrationstrength" || id.starts_with("teamchoice:") || id.starts_with("debug_friendship_actions:") ||
         id.starts_with("debug_friendship_confirm:");
}

// Rows that stand for party members carry their Zevuduz, so the cry and the row handling know them.
bool rowsArePartyMembers(const std::string& id) {
  return id == "team" || id == "teamorder" || id == "debug_friendship";
}

// Renders from a copy: the row shows the member as it was when the menu was built.
LocalizedText memberRow(const ZevuduzWording& wording, Zevuduz member, std::int32_t maxHp) {
  // The wording is captured by reference and must outlive the row, while the member is moved into
  // the lambda.
  return LocalizedText([&wording, member = std::move(member), maxHp](const Localization& localization) {
    // An egg shows its hatching hint in place of name, level and HP.
    if (member.eggSteps > 0) return wording.eggHatchHint(localization, member);
    return localization.text("team.member", "{zevuduz}, level {level}, HP {hp} of {max}",
                             {{"zevuduz", localizedZevuduzName(localization, member, true)},
                              {"level", std::to_string(member.level)},
                              {"hp", std::to_string(member.hp)},
                              {"max", std::to_string(maxHp)}});
  });
}

}  // namespace

// Binds deferred rows to a menu id and returns them rendered. An unlisted id or an empty list
// throws, so callers must supply at least one row.
std::vector<std::string> ZevuduzFeature::teamMenuRows(const std::string& id, std::vector<LocalizedText> menuRows) {
  if (!isTeamPresentationMenu(id) || menuRows.empty()) {
    throw std::invalid_argument("Invalid team presentation menu");
  }
  // Stays empty for menus whose rows are not party members, so that their rows are not taken for
  // Zevuduz.
  MenuRowKindFunction rowKind;
  if (rowsArePartyMembers(id)) rowKind = menuZevuduzEntries(tools_.state.party);
  return tools_.bindLocalizedMenu(id, std::move(menuRows), std::move(rowKind));
}

// Members come first, in party order, and the actions follow. openPartyMenu counts on this, since
// it treats each row below the party size as a member.
std::vector<LocalizedText> ZevuduzFeature::teamUiLabels(bool membersOnly) const {
  std::vector<LocalizedText> labels;
  for (const Zevuduz& member : tools_.state.party) {
    // The maximum HP is worked out now and stored with the copied member, so both HP numbers in a
    // row date from the same moment.
    labels.push_back(memberRow(wording(), member, zevuduzStat(speciesAt(tools_.database, member.species), member, 0)));
  }
  if (membersOnly) return labels;
  labels.push_back(localizedText("team.held", "Held items", {}));
  // Sorting is offered only outside battle, when the current activity allows it, and with at least
  // two members. The number of action rows therefore varies, and code must not assume a fixed
  // position for the rows after it.
  if (!tools_.battleRunning() && core_.activity().maySortTeam && tools_.state.party.size() >= 2) {
    labels.push_back(localizedText("team.sort", "Sort party", {}));
  }
  labels.push_back(localizedText("team.compare", "Compare party stats", {}));
  return labels;
}

void ZevuduzFeature::openPartyMenu() {
  std::vector<std::string> rendered = teamMenuRows("team", teamUiLabels(false));
  // The members and the actions after them are counted apart, as the player hears them.
  tools_.menus.countNextPositions([this, members = tools_.state.party.size()](std::size_t row, std::size_t count) {
    if (row < members) {
      return localize("team.position.member", "Dizirud {position} of {total}",
                      {{"position", std::to_string(row + 1)}, {"total", std::to_string(members)}});
    }
    // Only reached when row is at least members, so the unsigned subtraction cannot wrap around.
    return localize("team.position.action", "Action {position} of {total}",
                    {{"position", std::to_string(row - members + 1)}, {"total", std::to_string(count - members)}});
  });
  tools_.openMenu("team", std::move(rendered), AudioEvent::MenuMove);
}

void ZevuduzFeature::openTeamChoiceMenu(int partyIndex) {
  // The party index travels in the id, as in "teamchoice:2", and the prefix is what lets
  // teamMenuRows accept it.
  const std::string id = "teamchoice:" + std::to_string(partyIndex);
  std::vector<LocalizedText> labels = {
      localizedText("team.choice.details", "Summary", {}),
      localizedText("team.choice.lead", "Move to the head of the party", {}),
      localizedText("team.choice.moves", "Sort moves", {}),
      localizedText("team.choice.give", "Give a held item", {}),
      localizedText("team.choice.take", "Take the held item", {}),
      localizedText("team.choice.field", "Use a field move", {}),
  };
  std::vector<std::string> rendered = teamMenuRows(id, std::move(labels));
  tools_.openMenu(id, std::move(rendered), AudioEvent::MenuMove);
}

}  // namespace yorl
