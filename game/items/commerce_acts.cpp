// The act a confirmed purchase or sale becomes: checked once more against the shop, a script's shop session and the
// moment, carried out on a copy of the state that replaces it only on success, and answered with its receipt.
#include "content/database.h"
#include "core/localization.h"
#include "core/sound_keys.h"
#include "game/base/feature_groups.h"
#include "game/base/output_queue.h"
#include "game/base/state.h"
#include "game/base/terms.h"
#include "game/items/items_feature.h"
#include "game/links/commerce.h"
#include "game/links/events_links.h"
#include "game/links/league_links.h"
#include "game/links/multiplayer_links.h"
#include "game/links/script_links.h"
#include "game/links/world_links.h"

namespace yorl {

namespace {

// Past this many acts a script's shop session cannot count on: the numbers a script sees stay exact up to here.
constexpr std::uint64_t kCommerceSequenceLimit = 9007199254740991ULL;

bool commerceDone(const CommerceResult& result) {
  return result.status == CommerceStatus::Bought || result.status == CommerceStatus::Sold;
}

}  // namespace

void ItemsFeature::commitCommerce(CommerceKind kind) {
  CommerceAct act;
  act.shop = shop_.shop;
  act.kind = kind;
  act.item = kind == CommerceKind::Buy ? shop_.purchaseItem : shop_.saleItem;
  act.count = kind == CommerceKind::Buy ? shop_.purchaseQuantity : shop_.saleQuantity;
  if (const std::optional<ScriptShopTicket> session = links_.get<ScriptShopSession>().shopTicket()) {
    if (session->commerceSequence >= kCommerceSequenceLimit) {
      links_.get<ScriptShopSession>().failScriptInteraction("commerce-sequence");
      return;
    }
    act.requestId = session->requestId;
    links_.get<ScriptOperations>().countScriptShopCommerce();
    act.sequence = links_.get<ScriptShopSession>().shopTicket()->commerceSequence;
  }
  const std::set<std::string> before = earnedTravelTools(tools_.state);
  const CommerceResult result = performCommerce(tools_.state, act);
  if (commerceDone(result) && kind == CommerceKind::Buy) announceTravelTools(tools_, before);
  announceReceipt(act, result);
}

CommerceResult ItemsFeature::performCommerce(State& state, const CommerceAct& act) {
  const CommerceResult refused;
  if (act.shop != shop_.shop) return refused;
  if (RoomAnswers(links_).remoteRequestRunning()) return refused;
  const std::optional<ScriptShopTicket> session = links_.get<ScriptShopSession>().shopTicket();
  if (session) {
    const Actor* actor = links_.get<ScriptShopSession>().currentScriptActor();
    if (actor == nullptr || actor->id != act.shop || act.requestId != session->requestId ||
        act.sequence != session->commerceSequence || !session->contextCurrent ||
        (act.kind == CommerceKind::Buy && !session->buys) || (act.kind == CommerceKind::Sell && !session->sells)) {
      return refused;
    }
  } else if (!act.requestId.empty() || act.sequence != 0) {
    return refused;
  }
  State copy = state;
  CommerceResult result;
  if (act.kind == CommerceKind::Sell) {
    // A vending machine and a prize exchange never buy from the player.
    const Actor* clerk = actorInRoom(act.shop);
    if (clerk == nullptr || clerk->role != "shop" || tools_.battleRunning()) return refused;
    result = sellItem(tools_.database, copy, act.item, act.count);
  } else if (act.kind == CommerceKind::Buy) {
    if (!tools_.database.items.contains(act.item) || !isItemOnOffer(act.item)) return refused;
    result = buyItem(tools_.database, links_.get<ScriptPackages>().packageShops(), copy, act.shop, act.item, act.count);
    // The script's transaction rides on the same copy: the purchase and the transaction are kept together or not
    // at all.
    if (result.status == CommerceStatus::Bought && session && session->purchaseTransaction &&
        !links_.get<ScriptShopSession>().applyScriptPurchaseTransaction(copy, act.shop)) {
      return refused;
    }
  } else {
    return refused;
  }
  if (!commerceDone(result)) return result;
  if (act.kind == CommerceKind::Buy && !challengeOrBattle() &&
      !links_.get<LeagueOperations>().leagueChallengeActive() &&
      !links_.get<PartnerContestStatus>().partnerContestRunning()) {
    (void)earnTravelTools(tools_.database, copy, act.item);
  }
  state = std::move(copy);
  return result;
}

void ItemsFeature::announceReceipt(const CommerceAct& act, const CommerceResult& result) {
  if (act.kind == CommerceKind::Sell) {
    openSellList(shop_.sellGroup);
    if (commerceDone(result)) {
      const std::string item = localizedItemName(tools_.localization, act.item);
      tools_.present(text("inventory.sale_receipt",
                          "Sold {count} × {item}. Received {price} Riredorided. Money: {balance} Riredorided.",
                          {{"count", std::to_string(result.count)},
                           {"item", item},
                           {"price", std::to_string(result.total)},
                           {"balance", std::to_string(result.balance)}}),
                     AudioEvent::ItemPickup, true);
    } else {
      say(text("inventory.sale_unavailable", "This sale is unavailable. Check the quantity and your money balance."));
    }
    return;
  }
  if (!commerceDone(result)) {
    openItemList(true, inventoryGroup, act.item);
    say(text("inventory.buy_unavailable",
             "This purchase is unavailable. Check your funds, Bag space and the shop’s stock."));
    return;
  }
  if (ScriptShopSession& scripts = links_.get<ScriptShopSession>(); scripts.scriptShopPending()) {
    scripts.markScriptPurchaseCommitted();
  }
  const std::string item = localizedItemName(tools_.localization, act.item);
  const std::map<std::string, std::string> receipt = {
      {"count", std::to_string(result.count)},
      {"item", item},
      {"cost", std::to_string(result.total)},
      {"balance", std::to_string(result.balance)},
      {"currency", localizedCurrencyName(tools_.localization, currencyOfKind(result.currency))}};
  const bool vending = isVendingMachine();
  const std::string spoken =
      vending
          ? text("inventory.vending_receipt",
                 "Clunk! {count} × {item} in the collection tray. Total price: {cost} {currency}. Balance: "
                 "{balance} {currency}.",
                 receipt)
          : text("inventory.buy_receipt",
                 "Bought {count} × {item}. Total price: {cost} {currency}. Balance: {balance} {currency}.", receipt);
  const std::size_t before = tools_.outputs.outputs().size();
  // Back on the goods just bought, where the player left the list.
  openItemList(true, inventoryGroup, act.item);
  if (!vending) {
    tools_.present(spoken, AudioEvent::ItemPickup, true);
    return;
  }
  // At a machine the receipt comes with its dispensing sound and goes on with the row the machine's list stands on,
  // which is where the player is now: the list's own announcement is withdrawn, not left to come later.
  tools_.outputs.keepFirst(before);
  tools_.menus.announceFocused(std::nullopt, spoken);
  GameOutput& dispensed = tools_.outputs.last();
  dispensed.cues.clear();
  dispensed.sounds = {std::string(sound_keys::kVendingDispense)};
}

std::int32_t ItemsFeature::bagRoomFor(const std::string& item) const { return bagRoom(tools_.state, item); }

}  // namespace yorl
