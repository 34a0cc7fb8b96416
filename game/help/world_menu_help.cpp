// The entry help of event menus and pastime menus: fixed texts and content lookups.
#include "game/help/world_menu_help.h"

#include <array>
#include <stdexcept>

#include "content/database.h"
#include "game/game.h"
#include "game/terms.h"

namespace yorl {

namespace {

std::string partnerEventHelp(const Game& game, std::int32_t selection) {
  switch (selection) {
    case 0:
      return game.localize("events.partner.help.0",
                           "Opens partner selection for the official daily attempt. Only confirming a partner that can "
                           "battle uses your entry. See Rules and schedule for event days.");
    case 1:
      return game.localize("events.partner.help.1",
                           "Three tasks without prizes or resource use. Your official daily attempt remains available, "
                           "even on an event day.");
    case 2:
      return game.localize(
          "events.partner.help.2",
          "Explains the schedule, points, prizes and the difference between an official entry and practice.");
    case 3:
      return game.localize("events.partner.help.3",
                           "Reads today's three tasks before partner selection. Choose a suitable companion without "
                           "starting your attempt.");
    default:
      throw std::out_of_range("array::at");
  }
}

}  // namespace

bool worldMenuHelp(Game& game, const std::string& menuId, int row) {
  if (row < 0 || static_cast<std::size_t>(row) >= game.menus().rows.size()) return false;
  if (menuId.starts_with("event:")) {
    const LocalEvent& event = game.database->events.at(menuId.substr(std::string_view("event:").size()));
    std::string spoken = game.menus().rows[static_cast<std::size_t>(row)] + ". ";
    if (event.kind == "partner") {
      spoken += partnerEventHelp(game, row);
    } else if (event.kind == "hint") {
      spoken += localizedItemDescription(game.localization, event.item);
    } else {
      spoken += game.localize("events.help", "The rules explain the schedule, scoring and prizes before you enter.");
    }
    game.present(spoken, AudioEvent::MenuMove, false);
    return true;
  }
  if (menuId.starts_with("pastime:")) {
    const std::vector<Pastime>& options =
        game.database->pastimes.at(menuId.substr(std::string_view("pastime:").size()));
    game.present(options.at(static_cast<std::size_t>(row)).description.render(game.localization), AudioEvent::MenuMove,
                 false);
    return true;
  }
  return false;
}

}  // namespace yorl
