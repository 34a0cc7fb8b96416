// The exploration options, quests and presences, and the learning tutors, offers and object conditions.
#include <algorithm>

#include "content/database.h"
#include "content/gen4/tables.h"
#include "content/tables/content_checks.h"
#include "content/tables/content_loader.h"

namespace yorl {
namespace {

// An object the player can pick up: its kind is "item" or "hidden".
bool isItemObject(const WorldObject& object) { return object.kind == "item" || object.kind == "hidden"; }

}  // namespace

// Adds each row as one option to the list of its owner, in table order. The actor and object
// lookups are kept for the whole row, because the approach rule needs an actor and collecting
// needs an object. Actors, objects, maps and items must therefore be filled before this runs.
void loadExplorationActions(ContentTables& tables, const Table& rows) {
  Database& database = tables.database;
  for (const TableRow& row : rows) {
    const std::string& owner = row.at(0);
    const auto actor = tables.actors.find(owner);
    const auto object = tables.objects.find(owner);
    // One of the two lookups is enough here; the stricter needs of single columns are tested
    // further down.
    contentError(actor != tables.actors.end() || object != tables.objects.end(), "exploration owner");
    ExplorationOption option;
    option.label = row.at(1);
    option.description = row.at(2);
    option.response = row.at(3);
    option.condition = row.at(4);
    option.flag = row.at(5);
    option.repeatResponse = row.at(6);
    contentError(!option.label.empty() && !option.description.empty() && !option.response.empty(), "exploration text");
    // Besides its own "explore:" marks, an option may complete a site task that another feature reads ("site:").
    contentError(option.flag.empty() || option.flag.starts_with("explore:") || option.flag.starts_with("site:"),
                 "exploration flag");
    option.collect = parseContentNumber(row.at(7), 0, 1) != 0;
    option.completesQuest = parseContentNumber(row.at(8), 0, 1) != 0;
    option.approachOrigin = row.at(9);
    option.approachBlockedText = row.at(10);
    option.identity = row.at(11);
    contentError(isContentIdentity(option.identity), "invalid exploration option identity");
    // The two columns are both empty or both filled. An origin without a blocked text, or a text
    // without an origin, is refused.
    contentError(option.approachOrigin.empty() == option.approachBlockedText.empty(), "incomplete approach rule");
    if (!option.approachOrigin.empty()) {
      const auto origin = database.maps.find(option.approachOrigin);
      // Both iterators are used just below, so this has to come first. It also means that an owner
      // which is only an object cannot have an approach rule.
      contentError(actor != tables.actors.end() && origin != database.maps.end(), "approach actor or origin");
      const auto& exits = origin->second.exits;
      // The actor entry pairs a room with the character. The origin needs a direct exit into that
      // room: if the actor stands in room B, an origin A passes only when B is among A's own
      // exits, not when B lies two rooms away.
      contentError(std::find(exits.begin(), exits.end(), actor->second.first) != exits.end(),
                   "approach origin must lead to actor");
    }
    std::vector<ExplorationOption>& options = database.explorationActions[owner];
    // Identities are compared within one owner's list, so two owners may use the same identity.
    contentError(std::none_of(options.begin(), options.end(),
                              [&](const ExplorationOption& o) { return o.identity == option.identity; }),
                 "duplicate exploration identity");
    // Collecting needs an object as owner, and that object must be an item or hidden item whose
    // item the database knows. An actor's option with the collect column at 1 fails here unless an
    // object shares its identifier.
    if (option.collect) {
      contentError(object != tables.objects.end() && isItemObject(*object->second) &&
                       database.items.count(object->second->item) != 0,
                   "exploration collection");
    }
    // The option is moved into the list last, because its fields are empty or unspecified
    // afterwards and the checks above still read them.
    options.push_back(std::move(option));
  }
}

// Stores at most one quest per actor; the condition and the text shown as blocked are both
// required.
void loadExplorationQuests(ContentTables& tables, const Table& rows) {
  Database& database = tables.database;
  for (const TableRow& row : rows) {
    ExplorationQuest quest{row.at(1), row.at(2)};
    contentError(tables.actors.count(row.at(0)) != 0 && !quest.condition.empty() && !quest.blockedText.empty(),
                 "exploration quest");
    // The emplace leaves an existing entry alone and reports false, so a second row for the same
    // actor is an error instead of a silent replacement.
    contentError(database.explorationQuests.emplace(row[0], std::move(quest)).second, "duplicate exploration quest");
  }
}

// Unlike the quest rows, presence rows may leave either text column empty; only the actor and the
// uniqueness of its row are tested.
void loadExplorationPresence(ContentTables& tables, const Table& rows) {
  Database& database = tables.database;
  for (const TableRow& row : rows) {
    contentError(tables.actors.count(row.at(0)) != 0, "exploration presence");
    ExplorationPresence presence{row.at(1), row.at(2)};
    contentError(database.explorationPresence.emplace(row[0], std::move(presence)).second,
                 "duplicate exploration presence");
  }
}

// Reads the finished tables and changes nothing, so the actors, the quests and the story steps
// have to be loaded before it is called.
void checkExplorationCompletion(const ContentTables& tables, const std::string& owner) {
  const Database& database = tables.database;
  const auto actor = tables.actors.find(owner);
  contentError(actor != tables.actors.end() && database.explorationQuests.count(owner) != 0,
               "exploration completion owner");
  // Actors of other roles pass with just their quest; a story actor must also have a story step.
  if (actor->second.second->role == "story") {
    const auto step = database.story.find(owner);
    // A comma in the hand-in text means more than one entry. "a" passes, "a,b" fails, and an empty
    // text passes too.
    contentError(step != database.story.end() && step->second.handIn.find(',') == std::string::npos,
                 "exploration completion requires single consumption");
  }
}

// Each row adds one service to a tutor, whose role is checked first. A service must be known to
// the tutor move data and may appear once per tutor, though several tutors may share it.
void loadLearningTutors(ContentTables& tables, const ContentConditionContext& conditions, const Table& rows) {
  Database& database = tables.database;
  for (const TableRow& row : rows) {
    const std::string& tutor = row.at(0);
    requireActorRole(tables.actors, tutor, "tutor");
    TutorService service{row.at(1), row.at(2)};
    contentError(gen4::findTutorMoveData(service.service) != nullptr, "unknown tutor service " + service.service);
    // The parse result is dropped: the record keeps the condition as text.
    conditions.parseContentCondition(service.condition);
    std::vector<TutorService>& services = database.learningTutors[tutor];
    contentError(std::none_of(services.begin(), services.end(),
                              [&](const TutorService& s) { return s.service == service.service; }),
                 "duplicate tutor service");
    services.push_back(std::move(service));
  }
}

// Each row adds one item to a merchant's offers, so actors and items must already be loaded.
void loadLearningOffers(ContentTables& tables, const ContentConditionContext& conditions, const Table& rows) {
  Database& database = tables.database;
  for (const TableRow& row : rows) {
    const std::string& merchant = row.at(0);
    const auto actor = tables.actors.find(merchant);
    contentError(actor != tables.actors.end(), "learning shop actor " + merchant);
    const std::string& role = actor->second.second->role;
    contentError(role == "shop" || role == "vending" || role == "towerprizes", "learning merchant kind");
    // The price starts at 0 and is read only after the currency is checked, because its lower
    // bound depends on the currency.
    LearningOffer offer{row.at(1), row.at(2), 0, row.at(4)};
    const auto item = database.items.find(offer.item);
    contentError(item != database.items.end(), "learning shop item " + offer.item);
    contentError(offer.currency == "cash" || offer.currency == "bp" || offer.currency == "game_coin",
                 "learning currency");
    // Cash may be 0, the other currencies start at 1. With cash at 0, an item priced 200 passes
    // the check below and an item priced 0 does not; "bp" never reaches that case.
    offer.price = parseContentNumber(row.at(3), offer.currency == "cash" ? 0 : 1, 999999);
    conditions.parseContentCondition(offer.condition);
    // A free cash offer sells at the item's own price.
    contentError(offer.price != 0 || item->second.price > 0, "learning cash price");
    std::vector<LearningOffer>& offers = database.learningOffers[merchant];
    // The item alone decides what counts as a duplicate. The same item for cash and for "bp" at
    // one merchant is refused.
    contentError(
        std::none_of(offers.begin(), offers.end(), [&](const LearningOffer& o) { return o.item == offer.item; }),
        "duplicate learning offer");
    offers.push_back(std::move(offer));
  }
}

// Gives an item object at most one condition, stored as text once it has been parsed.
void loadLearningObjectConditions(ContentTables& tables, const ContentConditionContext& conditions, const Table& rows) {
  Database& database = tables.database;
  for (const TableRow& row : rows) {
    const auto object = tables.objects.find(row.at(0));
    contentError(object != tables.objects.end() && isItemObject(*object->second), "learning object");
    conditions.parseContentCondition(row.at(1));
    contentError(database.learningObjectConditions.emplace(row[0], row[1]).second, "duplicate learning object");
  }
}

}  // namespace yorl
