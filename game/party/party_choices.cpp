// What the rows of the party screen, the party order, a member's menu and the held-item list do.
#include <stdexcept>

#include "content/database.h"
#include "content/gen4/tables.h"
#include "content/zevuduz_rules.h"
#include "core/localization.h"
#include "game/base/feature_groups.h"
#include "game/base/menu_stack.h"
#include "game/base/state.h"
#include "game/base/terms.h"
#include "game/links/held_labels.h"
#include "game/links/party_links.h"
#include "game/party/egg_hint.h"
#include "game/party/party_feature.h"

namespace yorl {

// Carries out a confirmed row of the party screen and of the menus under it. A member's row opens
// that member's menu, and the party index then travels in the menu id, such as "hold:2", instead
// of in a field. Giving runs through three steps: heldStock builds the list, chooseHold builds it
// again to turn the row into an item, and giveHeldItem checks and makes the exchange. Party and
// Bag are changed directly in the shared game state, so giveHeldItem has all its refusals before
// its first change.
bool PartyFeature::chooseTeam(int row) {
  const int size = static_cast<int>(tools_.state.party.size());
  // The last row is found from the row count, the rest from the party size. With three members and
  // six rows, 0 to 2 are members, 3 is held items, 4 the party order and 5 the stats table.
  if (row == static_cast<int>(tools_.menus.rows().size()) - 1) {
    coreMenus_.openTableView([this] { return partyStatsTable(); });
  } else if (row == size) {
    openHeldOverview();
  } else if (row == size + 1) {
    std::vector<std::string> rendered =
        links_.get<ZevuduzTexts>().teamMenuRows("teamorder", links_.get<ZevuduzTexts>().teamUiLabels(true));
    tools_.openMenu("teamorder", std::move(rendered), AudioEvent::MenuMove);
  } else if (row >= 0 && row < size) {
    const Zevuduz& chosen = member(row);
    // An Egg only gets its hatching hint; its member menu is not opened from here.
    if (chosen.eggSteps > 0) {
      say(eggHatchHint(tools_.localization, chosen));
    } else {
      links_.get<ZevuduzTexts>().openTeamChoiceMenu(row);
    }
  } else {
    throw std::out_of_range("vector");
  }
  return true;
}

void PartyFeature::chooseTeamChoice(int partyIndex, int row) {
  // Called only for its range check: a stale index throws here, before any row acts, which also
  // ensures that party[0] exists below.
  member(partyIndex);
  // Giving and taking share this refusal. Row 1 has its own with another reason, and the other
  // rows stay open during a battle or challenge.
  if ((row == 3 || row == 4) && challengeOrBattle()) {
    refuse(text("held_management.outside", "Held items are changed outside battles and Vodara Zozuv challenges."));
    return;
  }
  switch (row) {
    case 0:
      openPartyProfile(partyIndex);
      return;
    case 1: {
      if (challengeOrBattle()) {
        refuse(text("team.sort.locked", "You cannot change the party order during a battle or a Tower challenge."));
        return;
      }
      // The two members trade places and the rest do not shift: choosing C in A, B, C gives C, B,
      // A. The message below must come after the swap, as it names party[0].
      std::swap(tools_.state.party[0], member(partyIndex));
      say(text("team.lead", "{zevuduz} is now at the head of your party.",
               {{"zevuduz", localizedZevuduzName(tools_.localization, tools_.state.party[0], true)}}));
      links_.get<ZevuduzTexts>().openPartyMenu();
      return;
    }
    case 2:
      openMovesMenu(partyIndex);
      return;
    case 3: {
      std::vector<LocalizedText> stockRows;
      // The rows must keep the order of heldStock without gaps, because chooseHold uses the row
      // number as an index into it. The at() finds its entry since heldStock takes its items from
      // the same inventory.
      for (const std::string& item : heldStock())
        stockRows.push_back(heldStockLabel(item, tools_.state.inventory.at(item)));
      if (stockRows.empty()) {
        refuse(text("held_management.no_stock", "You have no items to give in your Bag."));
        return;
      }
      openHeldMenu("hold:" + std::to_string(partyIndex), std::move(stockRows));
      return;
    }
    case 4:
      takeHeldItem(partyIndex);
      return;
    case 5:
      links_.get<PartyOperations>().fieldMenu(partyIndex);
      return;
    default:
      links_.get<ZevuduzTexts>().openPartyMenu();
      return;
  }
}

void PartyFeature::takeHeldItem(int partyIndex) {
  Zevuduz& holder = member(partyIndex);
  if (holder.heldItem.empty()) {
    refuse(text("held_management.nothing", "Holding nothing."));
    return;
  }
  // The name is read while the holder still has the item, before the return to the Bag.
  const std::string name = localizedItemName(tools_.localization, holder.heldItem);
  // A full Bag keeps the item with its holder: a count above the limit would break every later save.
  if (!returnHeldToBag(holder)) {
    refuse(text("inventory.no_room", "There is no room for this item in your Bag."));
    return;
  }
  // The take-back ends as a gift does: the list closes, the item's sound and the result, then the place.
  tools_.menus.close();
  tools_.present(text("held_management.put_away", "Put {item} in your Bag.", {{"item", name}}), AudioEvent::ItemPickup,
                 true);
}

std::vector<std::string> PartyFeature::heldStock() const {
  std::vector<std::string> stock;
  for (const auto& [item, count] : tools_.state.inventory) {
    // An entry can stay in the inventory with a count of 0, since takeOneFromBag lowers the count
    // without erasing it.
    if (count < 1 || !tools_.database.items.contains(item)) continue;
    const gen4::ItemData* data = gen4::findItemData(item);
    if (data != nullptr && data->holdable) stock.push_back(item);
  }
  return stock;
}

void PartyFeature::chooseHold(int partyIndex, int row) {
  // The stock is built anew, so the row means the same item only while the Bag is as it was when
  // the list opened.
  const std::vector<std::string> stock = heldStock();
  if (row < 0 || static_cast<std::size_t>(row) >= stock.size()) throw std::out_of_range("vector");
  giveHeldItem(stock[static_cast<std::size_t>(row)], partyIndex);
}

void PartyFeature::giveHeldItem(const std::string& item, int partyIndex) {
  if (challengeOrBattle()) {
    refuse(text("held_management.outside", "Held items are changed outside battles and Vodara Zozuv challenges."));
    return;
  }
  // The range is tested first so that member() cannot throw here; an index outside the party gets
  // the same refusal as an Egg.
  if (partyIndex < 0 || static_cast<std::size_t>(partyIndex) >= tools_.state.party.size() ||
      member(partyIndex).eggSteps != 0) {
    refuse(text("held_management.egg_cannot", "An Egg cannot hold an item."));
    return;
  }
  Zevuduz& holder = member(partyIndex);
  const gen4::ItemData* data = gen4::findItemData(item);
  // The item is checked again here because a caller can pass any identifier, not just one from
  // heldStock. The null test has to come before holdable is read.
  if (!tools_.database.items.contains(item) || data == nullptr || !data->holdable || tools_.state.bagCount(item) <= 0) {
    refuse(text("held_management.unavailable", "This item is not available to give."));
    return;
  }
  const std::string name = localizedZevuduzName(tools_.localization, holder, false);
  if (holder.heldItem == item) {
    refuse(text("held_management.already", "{zevuduz} is already holding this item.", {{"zevuduz", name}}));
    return;
  }
  // A copy is needed, as heldItem is overwritten before the exchange is done.
  const std::string previous = holder.heldItem;
  std::string returned;
  if (!previous.empty()) {
    // A full Bag keeps the item with its holder: a count above the limit would break every later save.
    const auto back = tools_.state.inventory.find(previous);
    if (back != tools_.state.inventory.end() && back->second >= kBagItemLimit) {
      refuse(text("inventory.no_room", "There is no room for this item in your Bag."));
      return;
    }
    // A missing entry starts at 0 and becomes 1. If the Bag has two of the new item and none of
    // the old one, it ends with one of each.
    ++tools_.state.inventory[previous];
    returned = text("held_management.returned_prefix", "{item} is back in your Bag. ",
                    {{"item", localizedItemName(tools_.localization, previous)}});
  }
  takeOneFromBag(item);
  holder.heldItem = item;
  tools_.menus.close();
  // With nothing held before, {returned} is empty and the description follows directly; otherwise
  // its text brings its own trailing space.
  tools_.present(text("held_management.given", "{zevuduz} is now holding {item}. {returned}{description}",
                      {{"zevuduz", name},
                       {"item", localizedItemName(tools_.localization, item)},
                       {"returned", returned},
                       {"description", localizedItemDescription(tools_.localization, item)}}),
                 AudioEvent::MenuConfirm, true);
}

}  // namespace yorl
