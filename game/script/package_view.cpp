// Building the package view of the world from a package registry.
#include "game/script/package_view.h"

#include <stdexcept>

#include "content/database.h"
#include "content/world_text.h"
#include "content/world_text_keys.h"
#include "game/links/script_messages.h"
#include "script/packages/host_contract.h"
#include "script/packages/package_registry.h"

namespace yorl {

namespace {

// A package's text key as a world text: empty stays the empty text, any other key must be a world text context.
LocalizedText packageText(std::string_view key) {
  if (key.empty()) return emptyText();
  // Copying the key into a string is needed because the registry hands out string views. The check
  // runs before the text is made, so a key that is no world text context throws and ends the whole
  // view build.
  return keyText(checkWorldTextContext(std::string(key)));
}

// The packages' catalogs replace those of the views installed now; their domains are named even when this registry
// has none, so that the texts of an earlier package set disappear.
void addPackageCatalogs(ScriptPackageView& view, const PackageViewSources& sources) {
  // With an installed registry naming domain "a" and the new one naming "b", the map ends as "a"
  // to an empty list and "b" to its texts.
  std::map<std::string, std::vector<std::string_view>> byDomain;
  for (const scriptPackages::PackageRegistry* installed : sources.installedRegistries) {
    // Indexing alone creates the domain with an empty list; no text of an installed registry is
    // copied.
    for (const scriptPackages::PackageCatalog& catalog : installed->catalogs()) byDomain[std::string(catalog.domain)];
  }
  for (const scriptPackages::PackageCatalog& catalog : view.registry->catalogs()) {
    byDomain[std::string(catalog.domain)].push_back(catalog.text);
  }
  // The map holds views of the catalog texts, so the registry must stay alive during this call;
  // the view already shares ownership of it.
  view.localization.addCatalog(byDomain);
}

// Turns one declaration into a game character, copying each string view into a string the
// character owns. The room is only checked against the content's maps and is not stored in the
// character. Any failing text key or team member throws, so no half-filled character reaches the
// view.
Actor packageActorOf(const Database& database, const scriptPackages::PackageRegistry& registry,
                     const scriptPackages::WorldActorDeclaration& record) {
  if (!database.maps.contains(std::string(record.room))) throw std::invalid_argument("Unknown package actor room");
  Actor actor;
  actor.id = std::string(record.id);
  actor.role = std::string(record.kind);
  actor.x = record.x;
  actor.y = record.y;
  actor.reward = record.reward;
  actor.requiredItem = std::string(record.requiredItem);
  actor.giftItem = std::string(record.giftItem);
  actor.badge = std::string(record.badge);
  actor.trainerOptions.automatic = record.automatic;
  actor.trainerOptions.ai = record.trainedAi ? 1 : 0;
  actor.trainerOptions.rematch = record.rematch;
  actor.trainerOptions.encounterMusic = record.encounterMusic;
  actor.trainerOptions.battleMusic = record.battleMusic;
  // The four texts are not part of the declaration record; they are looked up in the registry by
  // character identifier and slot name.
  actor.name = packageText(registry.actorText(record.id, "name"));
  actor.dialogue = packageText(registry.actorText(record.id, "dialogue"));
  actor.afterDialogue = packageText(registry.actorText(record.id, "after_dialogue"));
  actor.shortDescription = packageText(registry.actorText(record.id, "short_description"));
  for (const scriptPackages::TrainerTeamMember& member : record.team) {
    actor.team.push_back(authoredTrainerZevuduz(database, member));
  }
  return actor;
}

// The spoken name of a presence: the package actor of that identity, else the base world's own character.
LocalizedText presenceName(const ScriptPackageView& view, const scriptPackages::PackageHostContract& contract,
                           const std::string& identity) {
  // Package characters are looked up first, so one of them takes precedence over a base character
  // with the same identity.
  const auto actor = view.actors.find(identity);
  if (actor != view.actors.end()) return actor->second.name;
  for (const scriptPackages::BasePhysicalActor& base : contract.basePhysicalActors) {
    // A base entry counts only when its identity and its actor are both the one sought; an entry
    // whose actor differs from its identity gives no name.
    if (base.identity == identity && base.actor == identity) return packageText(base.name);
  }
  throw std::invalid_argument("Unknown canonical presence identity");
}

// Needs the view's characters to be complete, as both the owner check and the name lookup read
// them. The owner and the identity may differ: the record is filed under the owner but carries the
// name of the identity.
void addPresences(ScriptPackageView& view, const scriptPackages::PackageHostContract& contract) {
  for (const scriptPackages::PresenceDeclaration& declared : view.registry->presences()) {
    const std::string owner(declared.actor);
    if (!view.actors.contains(owner)) throw std::invalid_argument("Unknown package presence actor");
    NpcPresence presence;
    presence.identity = std::string(declared.identity);
    presence.name = presenceName(view, contract, presence.identity);
    for (const scriptPackages::PresenceObservation& observation : declared.observations) {
      presence.observations.push_back(NpcObservation{std::string(observation.id), packageText(observation.textKey)});
    }
    // Since emplace leaves an existing key alone, the first declaration for an owner is the one
    // kept.
    view.presences.emplace(owner, std::move(presence));
  }
}

// Writes the numbers in their given order, so 12 and 7 become "12,7"; an empty list gives an empty
// string.
std::string joinedReserves(std::span<const std::int32_t> species) {
  std::string joined;
  for (const std::int32_t number : species) {
    if (!joined.empty()) joined += ',';
    joined += std::to_string(number);
  }
  return joined;
}

// The content's shops and contacts without those of the shipped packages' actors, then this registry's.
void addCommerceAndContacts(ScriptPackageView& view, const Database& database) {
  view.shopStock = database.shops;
  // The content's own offers (the coin price at the vending machine, a machine sold for cash) come first.
  view.shopOffers.clear();
  for (const auto& [merchant, offers] : database.learningOffers) {
    for (const LearningOffer& offer : offers) {
      view.shopOffers[merchant].push_back(ShopOffer{offer.item, offer.currency, offer.price, offer.condition});
    }
  }
  view.contacts = database.contacts;
  for (auto& [id, contact] : view.contacts) {
    // The text keys of a content contact are derived from its identifier, replacing what the
    // content held: contact "x" gets "world.contacts.x.call" and so on. Contacts declared by a
    // package bring their own keys instead.
    const std::string prefix = "world.contacts." + id;
    contact.call = prefix + ".call";
    contact.story2 = prefix + ".story2";
    contact.story3 = prefix + ".story3";
  }
  // This removal has to come before the registry's own entries are added. Both may use the same
  // character identifiers, and erasing afterwards would take out the new shops and contacts too.
  if (database.packageRegistry) {
    for (const scriptPackages::WorldActorDeclaration& placed : database.packageRegistry->worldActors()) {
      const std::string id(placed.id);
      view.shopStock.erase(id);
      view.shopOffers.erase(id);
      view.contacts.erase(id);
    }
  }
  const scriptPackages::PackageRegistry& registry = *view.registry;
  for (const scriptPackages::ShopStock& shop : registry.shops()) {
    // Items are appended, so a character that still has content stock keeps it in front of the
    // package's items.
    auto& items = view.shopStock[std::string(shop.actor)];
    for (const std::string_view item : shop.items) items.emplace_back(item);
  }
  for (const scriptPackages::MerchantOffer& offer : registry.offers()) {
    view.shopOffers[std::string(offer.actor)].push_back(
        ShopOffer{std::string(offer.item), std::string(offer.currency), offer.cost, std::string(offer.conditions)});
  }
  for (const scriptPackages::ContactDeclaration& declared : registry.contacts()) {
    PhoneContact contact{std::string(declared.room),   std::string(declared.days),   std::string(declared.call),
                         std::string(declared.story2), std::string(declared.story3), joinedReserves(declared.reserves)};
    // Unlike stock and offers, contacts are not combined: if the content still has a contact under
    // this identifier, that one stays.
    view.contacts.emplace(std::string(declared.actor), std::move(contact));
  }
}

}  // namespace

// The returned reference points either into the contract the database holds, and is then valid
// only as long as that is, or to a function-local static that lives until the process ends.
const scriptPackages::PackageHostContract& packageHostContractOf(const Database& database) {
  if (database.hostContract) return *database.hostContract;
  static const scriptPackages::PackageHostContract empty;
  return empty;
}

std::shared_ptr<const ScriptPackageView> buildScriptPackageView(
    const PackageViewSources& sources, std::shared_ptr<const scriptPackages::PackageRegistry> registry) {
  // Checked before anything else, because every later step dereferences the registry.
  if (!registry) throw std::invalid_argument("Missing script package registry");
  auto view = std::make_shared<ScriptPackageView>();
  view->registry = std::move(registry);
  view->localization = sources.localization;
  // Skipped when the starting localization already contains this registry's texts, which would
  // otherwise be added a second time.
  if (!sources.catalogsMerged) addPackageCatalogs(*view, sources);
  for (const scriptPackages::WorldActorDeclaration& placed : view->registry->worldActors()) {
    Actor actor = packageActorOf(sources.database, *view->registry, placed);
    // The identifier is copied out first, since the character is moved away in the next call.
    const std::string id = actor.id;
    view->actors.emplace(id, std::move(actor));
  }
  // Characters must be in place by now, because presences refer to them by identifier. The view is
  // still private to this function, so an exception here discards it and leaves the sources as
  // they were.
  addPresences(*view, sources.hostContract);
  addCommerceAndContacts(*view, sources.database);
  return view;
}

}  // namespace yorl
