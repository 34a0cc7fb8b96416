// The help of the focused row: the features' help first, then the core's own families in their fixed order, then
// the focused row's text as a sentence.
#include <stdexcept>

#include "core/scope_restore.h"
#include "game/game.h"

namespace yorl {

struct HelpPlace {
  MenuIdPattern menu;
  HelpFamily family;
};

namespace {

// Asked before the features' help and before the focused row is checked; their menus read the row themselves.
constexpr HelpPlace kEarlyPlaces[] = {
    {menuNamed("hallrecords"), HelpFamily::HallRecords},
    {menuNamed("leagueentry"), HelpFamily::League},
    {menuNamed("leagueabort"), HelpFamily::League},
};

// After the features: these may still name a row outside the menu.
constexpr HelpPlace kUncheckedPlaces[] = {
    {menuPrefix("train:"), HelpFamily::TrainerList},
    {menuPrefix("itemaction:"), HelpFamily::ItemAction},
    {menuNamed("scriptitemtarget"), HelpFamily::ScriptItemTarget},
    {menuPrefix("giveheld:"), HelpFamily::GiveHeld},
};

// Asked only with a focused row inside the menu, in this order.
constexpr HelpPlace kPlaces[] = {
    {menuNamed("fieldmove"), HelpFamily::FieldMove},
    {menuPrefix("fieldheal:"), HelpFamily::FieldHeal},
    {menuPrefix("fieldtool:"), HelpFamily::FieldTool},
    {menuNamed("towerrental"), HelpFamily::TowerRental},
    {menuNamed("partnerpick"), HelpFamily::PartnerPick},
    {menuNamed("partnerround"), HelpFamily::PartnerRound},
    {menuPrefix("event:"), HelpFamily::Event},
    {menuPrefix("pastime:"), HelpFamily::Pastime},
    {menuNamed("atlas"), HelpFamily::Atlas},
    {menuNamed("atlasnear"), HelpFamily::Atlas},
    {menuNamed("team"), HelpFamily::Team},
    {menuNamed("teamorder"), HelpFamily::PartyPick},
    {menuNamed("switchpick"), HelpFamily::PartyPick},
    {menuNamed("forcedpick"), HelpFamily::PartyPick},
    {menuNamed("pivotpick"), HelpFamily::PartyPick},
    {menuNamed("sacrificepick"), HelpFamily::PartyPick},
    {menuNamed("daycaredeposit"), HelpFamily::PartyPick},
    {menuNamed("tradepartner"), HelpFamily::PartyPick},
    {menuNamed("towerpick"), HelpFamily::TowerPick},
    {menuPrefix("profile:"), HelpFamily::MemberMenus},
    {menuPrefix("teamchoice:"), HelpFamily::MemberMenus},
    {menuNamed("attack"), HelpFamily::MoveLists},
    {menuPrefix("replace:"), HelpFamily::MoveLists},
    {menuPrefix("moves:"), HelpFamily::MoveLists},
    {menuPrefix("itemtarget:"), HelpFamily::ItemTarget},
    {menuNamed("inventory"), HelpFamily::ItemLists},
    {menuNamed("shop"), HelpFamily::ItemLists},
    {menuNamed("shopgroups"), HelpFamily::ItemLists},
    {menuNamed("itemgroups"), HelpFamily::ItemLists},
    {menuNamed("craft"), HelpFamily::ItemLists},
    {menuPrefix("hold:"), HelpFamily::ItemLists},
    {menuPrefix("itemmove:"), HelpFamily::ItemMove},
    {menuNamed("flypick"), HelpFamily::FlyPick},
    {menuNamed("daycare"), HelpFamily::Daycare},
    {menuNamed("waterconfirm"), HelpFamily::WaterConfirm},
    {menuNamed("room"), HelpFamily::Room},
    {menuPrefix("object:"), HelpFamily::Room},
    {menuNamed("atlasdestination"), HelpFamily::AtlasDestination},
    {menuNamed("debug_friendship"), HelpFamily::Debug},
    {menuPrefix("debug_friendship_actions:"), HelpFamily::Debug},
    {menuPrefix("debug_friendship_confirm:"), HelpFamily::Debug},
    {menuNamed("debug_origin"), HelpFamily::Debug},
    {menuNamed("debug"), HelpFamily::Debug},
    {menuNamed("time"), HelpFamily::Time},
    {menuPrefix("field:"), HelpFamily::FieldMoves},
};

// Menus whose help the caller speaks itself.
bool answeredByCaller(const std::string& id) {
  return id.empty() || id == "battle" || id == "forcedturn" || id.starts_with("atlaslist");
}

}  // namespace

void Game::setEntryHelp(HelpFamily family, std::function<bool()> help) { entryHelp_[family] = std::move(help); }

bool Game::askEntryHelp(std::span<const HelpPlace> places, const std::string& id) {
  for (const HelpPlace& place : places) {
    if (!place.menu.matches(id)) continue;
    const auto found = entryHelp_.find(place.family);
    // A family that answered ends the tests; one that declines, or has not registered, leaves them to go on.
    if (found != entryHelp_.end() && found->second()) return true;
  }
  return false;
}

bool Game::menuEntryHelp() {
  ScopeRestore<int> restoreHelpMode(outputQueue_.helpMode, 1);
  const std::string id = menus_.menuId;
  if (askEntryHelp(kEarlyPlaces, id)) return true;
  for (const auto& feature : features_) {
    if (feature->owns(id) && feature->help(id, menus_.selection)) return true;
  }
  if (askEntryHelp(kUncheckedPlaces, id)) return true;
  if (answeredByCaller(id)) return false;
  if (menus_.selection < 0 || static_cast<std::size_t>(menus_.selection) >= menus_.rows.size()) return true;
  if (askEntryHelp(kPlaces, id)) return true;
  present(menus_.rows[static_cast<std::size_t>(menus_.selection)] + ".", AudioEvent::MenuMove, false);
  return true;
}

void Game::presentZevuduzAt(const std::vector<Zevuduz>& list, std::int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
    present(localize("team.help.close", "Closes this selection."), AudioEvent::MenuMove, false);
    return;
  }
  present(party().describeZevuduz(list[static_cast<std::size_t>(index)]), AudioEvent::MenuMove, false);
}

}  // namespace yorl
