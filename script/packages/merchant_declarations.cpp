// The shops, merchant offers and phone contacts of a package.
#include "script/packages/merchant_declarations.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "script/packages/host_contract.h"
#include "script/packages/package_lists.h"

namespace yorl::scriptPackages {

namespace {

// Reads three optional sections of a package's declarations, in the order shops, offers, contacts,
// and appends their records to the registry. The actors must be registered beforehand, because
// shops and contacts are accepted only for an actor of this package that the registry can find
// with the matching role. Offers are checked against the same shops JSON that was just accepted.
// Records are appended one at a time, so when a later one throws, the earlier ones are already in
// the registry.
constexpr std::size_t kMaxShops = 64;
constexpr std::size_t kMaxOffers = 256;
constexpr std::size_t kMaxContacts = 64;
constexpr std::size_t kMaxContactReserves = 6;

// May return a reference to its last argument, so the caller must keep that object alive as long
// as the result is used.
const Json& sectionOrEmpty(const Json& declarations, std::string_view name, const Json& empty) {
  const Json* section = findPackageMember(declarations, name);
  return section == nullptr ? empty : *section;
}

void readShopStocks(PackageRegistry& registry, const Json& shops, const NameSet& packageActors,
                    const PackageHostContract& contract) {
  if (!shops.is_object() || shops.size() > kMaxShops) throw std::invalid_argument("Invalid package object");
  for (const auto& member : shops.items()) {
    const std::string& actor = member.key();
    const auto* world = registry.findWorldActor(actor);
    const auto* interactive = registry.findActor(actor);
    // The owner needs both halves: a world record of kind "shop" and an interactive actor with
    // commerce. The null tests come before the members are read.
    if (!packageActors.contains(actor) || world == nullptr || world->kind != "shop" || interactive == nullptr ||
        !interactive->commerce) {
      throw std::invalid_argument("Invalid merchant owner");
    }
    const auto items = readPackageList(registry, member.value(), 256);
    for (const auto item : items) {
      if (!contract.items.contains(item)) throw std::invalid_argument("Unknown merchant item");
    }
    registry.impl().shops.push_back({registry.impl().storage.storeText(actor), items});
  }
}

// Accepts fewer terms than the general condition grammar: the one flag "starter", a badge count up
// to 8, and a win over a known actor. For example "hour:6:12" is well formed there but refused
// here.
void checkOfferConditions(const PackageRegistry& registry, std::string_view conditions,
                          const PackageHostContract& contract) {
  for (const auto term : readPackageListText(conditions, ',')) {
    if (term == "flag:starter") continue;
    if (term.starts_with("badges:")) {
      // Called only for its check; the number itself is not kept, as the whole condition text is
      // stored later.
      readDecimalPackageField(term.substr(7), 8);
      continue;
    }
    if (term.size() > 3 && term.starts_with("win:")) {
      const auto actor = term.substr(4);
      // The actor may come from the registry or from the host's base actors. One found in neither
      // falls through to the throw below.
      if (registry.impl().actorIds.contains(actor) || contract.baseActors.contains(actor)) continue;
    }
    throw std::invalid_argument("Unsupported offer condition");
  }
}

void readOffers(PackageRegistry& registry, const Json& offers, const Json& shops, const PackageHostContract& contract) {
  if (!offers.is_array() || offers.size() > kMaxOffers) throw std::invalid_argument("Invalid package array");
  for (const Json& offer : offers) {
    checkPackageFields(offer, {"actor", "item", "currency", "cost", "conditions"});
    const std::string actor = readPackageIdentity(offer.at("actor"));
    const std::string item = readPackageIdentity(offer.at("item"));
    // readShopStocks has already accepted this object, so an actor found in it is a valid shop
    // owner. Without a "shops" section the object is empty and every offer fails here.
    const Json* stock = findPackageMember(shops, actor);
    if (stock == nullptr || !packageArrayContains(*stock, item)) {
      throw std::invalid_argument("Offer not in owned shop stock");
    }
    for (const auto& earlier : registry.offers()) {
      // The pair of actor and item is the key: the same item offered again by the same actor is
      // refused even with another currency or other conditions.
      if (earlier.actor == actor && earlier.item == item) throw std::invalid_argument("Duplicate merchant offer");
    }
    const std::string currency = readPackageText(offer.at("currency"), 16);
    if (currency != "cash" && currency != "bp" && currency != "game_coin") {
      throw std::invalid_argument("Invalid merchant currency");
    }
    const bool cash = currency == "cash";
    // An offer in cash must state a cost of 0, and the other currencies need 1 to 999999. So cash
    // with 500 and bp with 0 both fail.
    const auto cost = static_cast<std::int32_t>(readPackageInteger(offer.at("cost"), cash ? 0 : 1, cash ? 0 : 999999));
    const std::string conditions = readPackageText(offer.at("conditions"), 2048);
    checkOfferConditions(registry, conditions, contract);
    auto& storage = registry.impl().storage;
    // The strings above are locals, so the record is given the stored texts instead.
    MerchantOffer record;
    record.actor = storage.storeText(actor);
    record.item = storage.storeText(item);
    record.currency = storage.storeText(currency);
    record.conditions = storage.storeText(conditions);
    record.cost = cost;
    registry.impl().offers.push_back(record);
  }
}

// Up to seven different digits from 0 to 6, kept in the order written: "531" stays "531", and
// "113" fails on its second 1.
std::string readContactDays(const Json& value) {
  std::string days = readPackageText(value, 7);
  if (days.empty()) throw std::invalid_argument("Empty contact days");
  std::string seen;
  for (const char day : days) {
    if (day < '0' || day > '6' || seen.find(day) != std::string::npos) {
      throw std::invalid_argument("Invalid contact days");
    }
    seen.push_back(day);
  }
  return days;
}

std::vector<std::int32_t> readContactReserves(const Json& value, const PackageHostContract& contract) {
  const std::string text = readPackageText(value, 1024);
  std::vector<std::int32_t> reserves;
  for (const auto piece : readPackageListText(text, ',')) {
    const auto species = static_cast<std::int32_t>(readDecimalPackageField(piece, 493));
    // The first test guards against an empty std::function, which would throw
    // std::bad_function_call when called. Without a species test every reserve is therefore
    // unknown.
    if (!contract.species || !contract.species(species)) throw std::invalid_argument("Unknown contact species");
    reserves.push_back(species);
  }
  // Counted after the loop, so an unknown species is reported before an excess of them. The 1024
  // byte limit on the text keeps the list short until then.
  if (reserves.size() > kMaxContactReserves) throw std::invalid_argument("Too many contact reserves");
  return reserves;
}

// The key is not free to choose: for an actor "ann" and the field "call" it must be exactly
// "world.contacts.ann.call", and the registry must know that text key.
std::string_view readContactText(PackageRegistry& registry, const Json& texts, const std::string& actor,
                                 std::string_view field) {
  const Json& value = texts.at(field);
  const std::string expected = "world.contacts." + actor + "." + std::string(field);
  // Comparing as Json lets a value that is no string fail here with this message, before it is
  // read as text.
  if (value != Json(expected) || !registry.hasTextKey(readPackageText(value, 65536))) {
    throw std::invalid_argument("Invalid contact text");
  }
  return registry.impl().storage.storeText(expected);
}

void readContacts(PackageRegistry& registry, const Json& contacts, const NameSet& packageActors,
                  const PackageHostContract& contract) {
  if (!contacts.is_object() || contacts.size() > kMaxContacts) throw std::invalid_argument("Invalid package object");
  for (const auto& member : contacts.items()) {
    const std::string& actor = member.key();
    const Json& value = member.value();
    checkPackageFields(value, {"room", "days", "reserves", "texts"});
    const auto* interactive = registry.findActor(actor);
    // Unlike a shop, a contact needs no world record, only an interactive actor marked as a
    // contact.
    if (!packageActors.contains(actor) || interactive == nullptr || !interactive->contact) {
      throw std::invalid_argument("Invalid contact owner");
    }
    const std::string room = readPackageIdentity(value.at("room"));
    if (!contract.rooms.contains(room)) throw std::invalid_argument("Unknown contact room");
    const std::string days = readContactDays(value.at("days"));
    auto reserves = readContactReserves(value.at("reserves"), contract);
    const Json& texts = value.at("texts");
    checkPackageFields(texts, {"call", "story2", "story3"});
    auto& storage = registry.impl().storage;
    ContactDeclaration record;
    record.call = readContactText(registry, texts, actor, "call");
    record.story2 = readContactText(registry, texts, actor, "story2");
    record.story3 = readContactText(registry, texts, actor, "story3");
    record.actor = storage.storeText(actor);
    record.room = storage.storeText(room);
    record.days = storage.storeText(days);
    record.reserves = storage.storeList(std::move(reserves));
    // Reached only when the room, days, reserves and all three texts have passed, so no partly
    // read contact is listed.
    registry.impl().contacts.push_back(record);
  }
}

}  // namespace

void readShops(PackageRegistry& registry, const Json& declarations, const NameSet& packageActors,
               const PackageHostContract& contract) {
  // Named locals rather than temporaries, because the section references below may point to them
  // until the last reader returns.
  const Json emptyObject = Json::object();
  const Json emptyArray = Json::array();
  const Json& shops = sectionOrEmpty(declarations, "shops", emptyObject);
  readShopStocks(registry, shops, packageActors, contract);
  // Must follow readShopStocks, which proves the owners and items that the offers rely on.
  readOffers(registry, sectionOrEmpty(declarations, "offers", emptyArray), shops, contract);
  readContacts(registry, sectionOrEmpty(declarations, "contacts", emptyObject), packageActors, contract);
}

}  // namespace yorl::scriptPackages
