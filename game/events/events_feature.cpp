// The events group's menus: which it owns, and how a choice, help and back find their handler.
#include "game/events/events_feature.h"

#include "game/game.h"
#include "game/help/world_menu_help.h"

namespace yorl {

namespace {

constexpr MenuIdPattern kEventMenus[] = {
    menuNamed("calendar"),     menuPrefix("event:"), menuNamed("partnerpick"),
    menuNamed("partnerround"), menuPrefix("raziz:"),
};

}  // namespace

std::span<const MenuIdPattern> EventsFeature::menuIds() const { return kEventMenus; }

bool EventsFeature::interact(const Actor& actor) { return eventInteraction(actor) || razizInteraction(actor); }

bool EventsFeature::choose(const std::string& menuId, int row) {
  return eventChoice(menuId, row) || razizChoice(menuId, row);
}

bool EventsFeature::help(const std::string& menuId, int row) {
  if (menuId == "partnerround") {
    partnerMoveHelp();
    return true;
  }
  if (menuId == "partnerpick") {
    const auto& party = game_.state.party;
    if (row < 0 || static_cast<std::size_t>(row) >= party.size()) return false;
    say(game_.describeZevuduz(party[static_cast<std::size_t>(row)]));
    return true;
  }
  if (menuId.starts_with("event:")) return worldMenuHelp(game_, menuId, row);
  return radioShowHelp();
}

bool EventsFeature::back(const std::string& menuId) {
  if (menuId == "partnerpick" && !partner_.event.empty()) {
    openEventEntryMenu(partner_.event);
    return true;
  }
  return radioShowBack();
}

void EventsFeature::reset() {
  partner_ = PartnerContest();
  session_ = RadioShowSession();
}

Activity EventsFeature::activity() const {
  if (!partner_.running()) return {};
  return {.holdsPlayer = true,
          .maySave = false,
          .saveRefusal = {"persistence.save.partner_contest", "Please finish the partner contest first."}};
}

std::string EventsFeature::todaysSwarm() const { return game_.todaysSwarm(); }

bool EventsFeature::festivalUsedToday(const std::string& festival) const { return game_.festivalUsedToday(festival); }

void EventsFeature::markFestivalToday(const std::string& festival) { game_.markFestivalToday(festival); }

const Localization& EventsFeature::localization() const { return game_.localization; }

void EventsFeature::say(const std::string& text) { game_.present(text, AudioEvent::MenuMove, false); }

}  // namespace yorl
