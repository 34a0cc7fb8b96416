// The help of the event menus' rows: the partner event's four entries, a hint event's find and the contests' rules.
#include <stdexcept>

#include "content/database.h"
#include "game/base/menu_stack.h"
#include "game/base/terms.h"
#include "game/events/events_feature.h"

namespace yorl {

namespace {

// Speaks the help for a focused row of an "event:" menu: eventMenuHelp checks the row, finds the
// event through the menu id, and joins the row's title to a text chosen by the event's kind. Only
// partner events have a text per row, taken from partnerEventHelp by row number.
std::string partnerEventHelp(const Toolbox& tools, std::int32_t selection) {
  switch (selection) {
    case 0:
      return tools.localize(
          "events.partner.help.0",
          "Opens partner selection for the official daily attempt. Only confirming a partner that can "
          "battle uses your entry. See Rules and schedule for event days.");
    case 1:
      return tools.localize(
          "events.partner.help.1",
          "Three tasks without prizes or resource use. Your official daily attempt remains available, "
          "even on an event day.");
    case 2:
      return tools.localize(
          "events.partner.help.2",
          "Explains the schedule, points, prizes and the difference between an official entry and practice.");
    case 3:
      return tools.localize("events.partner.help.3",
                            "Reads today's three tasks before partner selection. Choose a suitable companion without "
                            "starting your attempt.");
    default:
      // openEventEntryMenu gives partner events four rows, so this is reached only if a row is
      // added there without a case here.
      throw std::out_of_range("array::at");
  }
}

}  // namespace

// Expects an id beginning with "event:", which help has checked; the prefix is cut off by length
// alone.
bool EventsFeature::eventMenuHelp(const std::string& menuId, int row) {
  // The negative test comes first because the cast would turn -1 into a huge number.
  if (row < 0 || static_cast<std::size_t>(row) >= tools_.menus.rows().size()) return false;
  const LocalEvent& event = tools_.database.events.at(menuId.substr(std::string_view("event:").size()));
  std::string spoken = tools_.menus.rows()[static_cast<std::size_t>(row)] + ". ";
  if (event.kind == "partner") {
    spoken += partnerEventHelp(tools_, row);
  } else if (event.kind == "hint") {
    // Both rows of a hint menu get the same text, the description of the item to be found.
    spoken += localizedItemDescription(tools_.localization, event.item);
  } else {
    spoken += tools_.localize("events.help", "The rules explain the schedule, scoring and prizes before you enter.");
  }
  tools_.present(spoken, AudioEvent::MenuMove, false);
  return true;
}

}  // namespace yorl
