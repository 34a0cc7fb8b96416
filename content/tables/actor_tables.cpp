// The tables of characters, wild encounter slots and objects of the rooms, and the gift and contest tables.
#include "content/tables/actor_tables.h"

#include <stdexcept>

#include "content/database.h"
#include "content/tables/actor_roles.h"
#include "content/zevuduz_creation.h"

namespace yorl {
namespace {

// Members written "species:level" separated by ","; every other piece is skipped.
std::vector<Zevuduz> readTeam(const Database& database, const std::string& field) {
  // For example "25:12,7:9" gives two members, species 25 at level 12 and species 7 at level 9, in
  // the order written.
  std::vector<Zevuduz> team;
  for (const std::string& piece : split(field, ',')) {
    const std::vector<std::string> parts = split(piece, ':');
    // split drops an empty last piece, so "25:" has one part and is skipped just like "25" or
    // "25:12:3".
    if (parts.size() != 2) {
      continue;
    }
    const std::int32_t species = toIntOr(parts[0], 0);
    const std::int32_t level = toIntOr(parts[1], 0);
    team.push_back(createZevuduz(database, species, level, nullptr, kContentTrainerId));
  }
  return team;
}

// What would break a battle or a payout later: an empty team for a battling character, a team of more
// than six, a negative reward.
void checkPlayableActor(const Actor& actor) {
  // The checks throw with the character's id in the message, and loadActors runs them before the
  // character is added to its room.
  if (actor.reward < 0) {
    throw std::runtime_error("Negative actor reward: " + actor.id);
  }
  // readTeam skips malformed members silently, so a team field in which none is well formed also
  // ends up here. Alternative teams do not make up for an empty main team.
  if (isBattlingRole(actor.role) && actor.team.empty()) {
    throw std::runtime_error("Empty trainer team: " + actor.id);
  }
  bool oversized = actor.team.size() > kTeamLimit;
  // Alternatives are held to the same limit as the main team, since one oversized group is enough
  // to refuse the character.
  for (const auto& alternative : actor.alternativeTeams) {
    oversized = oversized || alternative.size() > kTeamLimit;
  }
  if (oversized) {
    throw std::runtime_error("Trainer team over six: " + actor.id);
  }
}

}  // namespace

void loadZevuduzGifts(Database& database, const Table& rows) {
  for (const TableRow& row : rows) {
    ZevuduzGift gift;
    gift.species = toIntOr(columnText(row, 2), 0);
    gift.level = toIntOr(columnText(row, 3), 0);
    gift.condition = columnText(row, 4);
    // Assigning by key means that a later row with the same first column replaces the earlier
    // gift.
    database.zevuduzGifts[columnText(row, 1)] = std::move(gift);
  }
}

void loadContestMons(Database& database, const Table& rows) {
  for (const TableRow& row : rows) {
    // Rows are appended in file order and not merged, so a species listed twice gives two entries,
    // each with its own levels and weight. An empty or absent column gives 0.
    ContestEntry entry;
    entry.species = toIntOr(columnText(row, 1), 0);
    entry.minLevel = toIntOr(columnText(row, 2), 0);
    entry.maxLevel = toIntOr(columnText(row, 3), 0);
    entry.weight = toIntOr(columnText(row, 4), 0);
    database.contestMons.push_back(entry);
  }
}

void loadActors(Database& database, const Table& rows, const WorldTextKeys& texts) {
  // The table column only tells whether the character has such a text; its content is not used.
  // The text itself is looked up under the character's id, so a filled "dialogue" column leads to
  // actorText(id, "dialogue"), an empty one to the empty text.
  const auto optionalText = [&texts](const Actor& actor, const std::string& flag, const char* field) {
    return flag.empty() ? emptyText() : texts.actorText(actor.id, field);
  };
  for (const TableRow& row : rows) {
    Actor actor;
    // The id has to be set first, because the name and the optional texts below are looked up by
    // it.
    actor.id = columnText(row, 2);
    actor.name = texts.actorText(actor.id, "name");
    actor.role = columnText(row, 4);
    actor.x = toIntOr(columnText(row, 5), 0);
    actor.y = toIntOr(columnText(row, 6), 0);
    actor.dialogue = optionalText(actor, columnText(row, 7), "dialogue");
    actor.reward = toIntOr(columnText(row, 8), 0);
    actor.requiredItem = columnText(row, 10);
    actor.giftItem = columnText(row, 11);
    actor.afterDialogue = optionalText(actor, columnText(row, 12), "after_dialogue");
    actor.badge = columnText(row, 13);
    // Only the exact text "1" turns this on; an empty or absent column, or any other value, leaves
    // it off.
    actor.trainerOptions.automatic = columnText(row, 15) == "1";
    actor.shortDescription = optionalText(actor, columnText(row, 16), "short_description");
    actor.team = readTeam(database, columnText(row, 9));
    // Teams are separated by "/" and their members by ",": "1:5,4:5/7:6" gives one alternative of
    // two members and one of a single member. A group without a well-formed member is left out, so
    // no alternative team is ever empty.
    for (const std::string& group : split(columnText(row, 14), '/')) {
      std::vector<Zevuduz> alternative = readTeam(database, group);
      if (!alternative.empty()) {
        actor.alternativeTeams.push_back(std::move(alternative));
      }
    }
    // The rooms must be loaded before this table: at() throws std::out_of_range for a room that is
    // not there instead of creating an empty one.
    Map& room = database.maps.at(columnText(row, 1));
    // This must come before the move below, which takes the team and texts out of the local actor.
    checkPlayableActor(actor);
    room.actors.push_back(std::move(actor));
  }
}

void loadEncounters(Database& database, const Table& rows) {
  for (const TableRow& row : rows) {
    EncounterSlot slot;
    slot.species = toIntOr(columnText(row, 2), 0);
    slot.minLevel = toIntOr(columnText(row, 3), 0);
    slot.maxLevel = toIntOr(columnText(row, 4), 0);
    slot.weight = toIntOr(columnText(row, 5), 0);
    // As with characters, the room must already exist, or at() throws. Several rows of one room
    // add up to its list of slots in file order.
    database.maps.at(columnText(row, 1)).encounters.push_back(slot);
  }
}

void loadObjects(Database& database, const Table& rows, const WorldTextKeys& texts) {
  for (const TableRow& row : rows) {
    WorldObject object;
    object.id = columnText(row, 2);
    // Name and text are looked up for each object, without regard to the table's columns; only the
    // short description depends on its column being filled.
    object.name = texts.objectText(object.id, "name");
    object.kind = columnText(row, 4);
    object.x = toIntOr(columnText(row, 5), 0);
    object.y = toIntOr(columnText(row, 6), 0);
    object.text = texts.objectText(object.id, "text");
    object.item = columnText(row, 8);
    object.shortDescription =
        columnText(row, 9).empty() ? emptyText() : texts.objectText(object.id, "short_description");
    database.maps.at(columnText(row, 1)).objects.push_back(std::move(object));
  }
}

}  // namespace yorl
