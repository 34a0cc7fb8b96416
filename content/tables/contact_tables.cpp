// The phone contacts, the arenas with their trainers, and the links of the train line.
#include "content/tables/contact_tables.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "content/database.h"
#include "script/packages/package_registry.h"

namespace yorl {
namespace {

// Each character is one day, "0" to "6", without separators: "135" passes, while "7", "1,3" and
// the empty text do not.
bool isWeekdays(const std::string& days) {
  return !days.empty() && std::all_of(days.begin(), days.end(), [](char c) { return c >= '0' && c <= '6'; });
}

// Whether any room, in room order, places a character with this identifier and role.
bool someRoomHolds(const Database& database, const std::string& id, const std::string& role) {
  // The identifier and the role must match on the same character, so a trainer's id given as an
  // arena leader is not found.
  return std::any_of(database.maps.begin(), database.maps.end(), [&](const auto& room) {
    const std::vector<Actor>& actors = room.second.actors;
    return std::any_of(actors.begin(), actors.end(), [&](const Actor& a) { return a.id == id && a.role == role; });
  });
}

// The character of the room that is the contact: one with the "contact" role, or a package actor that offers
// the contact service.
const Actor* contactCharacter(const Database& database, const Map& room, const std::string& id) {
  // Without a package registry no actor counts as declared, and only the "contact" role of the
  // table qualifies a character.
  const scriptPackages::ActorDeclaration* declared =
      database.packageRegistry ? database.packageRegistry->findActor(id) : nullptr;
  const bool packageContact = declared != nullptr && declared->contact;
  // The search stays within the given room, so a contact standing elsewhere is not found and
  // yields null.
  for (const Actor& actor : room.actors) {
    if (actor.id == id && (actor.role == "contact" || packageContact)) {
      return &actor;
    }
  }
  return nullptr;
}

}  // namespace

// Rooms with their characters, the species and the package registry must be in place before this
// runs, because each contact is checked against them and is added only after it passes.
void loadContacts(Database& database, const Table& rows) {
  for (const TableRow& row : rows) {
    const std::string& id = columnText(row, 1);
    PhoneContact contact{columnText(row, 2), columnText(row, 3), columnText(row, 4),
                         columnText(row, 5), columnText(row, 6), columnText(row, 7)};
    // The room is settled first since the search for the character below needs it. Here, as with
    // the character and the reserve species, the error names the other file as well, because the
    // entry may be missing there.
    const auto room = database.maps.find(contact.room);
    if (room == database.maps.end()) missingRow(row, "Invalid phone contact " + id, "rooms.txt");
    // A contact needs at least one weekday, a call and both story texts. A second row with the
    // same identifier is an error here, unlike in loadTransits, where the first row wins.
    if (!isWeekdays(contact.weekdays) || contact.call.empty() || contact.story2.empty() || contact.story3.empty() ||
        database.contacts.count(id) != 0) {
      throw std::runtime_error("Invalid phone contact " + id);
    }
    const Actor* character = contactCharacter(database, room->second, id);
    if (character == nullptr) missingRow(row, "Invalid contact team " + id, "actors.txt");
    // A contact must have exactly six members, whereas the general check of characters only sets
    // six as the upper limit.
    if (character->team.size() != 6 || character->trainerOptions.automatic) {
      throw std::runtime_error("Invalid contact team " + id);
    }
    const std::vector<std::string> reserves = split(contact.reserves, ',');
    // Exactly two species numbers are needed: "25,133" passes, while "25" and "25," give one piece
    // and are refused.
    if (reserves.size() != 2) {
      throw std::runtime_error("Invalid contact reserves " + id);
    }
    for (const std::string& reserve : reserves) {
      // An empty piece is converted to 0 and looked up like any other species number.
      if (database.species.count(toIntOr(reserve, 0)) == 0) {
        missingRow(row, "Missing reserve species " + id, "zevuduz.txt");
      }
    }
    // Done last, since the move empties the contact whose fields the checks above read.
    database.contacts.emplace(id, std::move(contact));
  }
}

void loadArenas(Database& database, const Table& rows) {
  for (const TableRow& row : rows) {
    const std::string& leader = columnText(row, 1);
    std::vector<std::string> trainers = split(columnText(row, 2), ',');
    // A leader or trainer no room holds is a row the characters' file lacks.
    if (!someRoomHolds(database, leader, "leader")) missingRow(row, "Invalid arena leader " + leader, "actors.txt");
    // An empty trainer column splits into no pieces, so an arena without trainers is refused, as
    // is a second row for the same leader.
    if (trainers.empty() || database.arenas.count(leader) != 0) {
      throw std::runtime_error("Invalid arena leader " + leader);
    }
    for (const std::string& trainer : trainers) {
      if (!someRoomHolds(database, trainer, "trainer")) {
        missingRow(row, "Missing arena trainer " + trainer, "actors.txt");
      }
    }
    database.arenas.emplace(leader, std::move(trainers));
  }
}

void loadTransits(Database& database, const Table& rows) {
  for (const TableRow& row : rows) {
    TransitLink link{columnText(row, 2),
                     columnText(row, 3),
                     columnText(row, 4),
                     {columnText(row, 5), columnText(row, 6), columnText(row, 7), columnText(row, 8)}};
    // The kind of the line's vehicle; a table without the column runs trains.
    const std::string& kind = columnText(row, 9);
    // An empty kind changes nothing and "train" is accepted as written, but any other word is
    // refused instead of being taken for a train.
    if (kind == "ship") {
      link.kind = TransitKind::Ship;
    } else if (!kind.empty() && kind != "train") {
      throw std::runtime_error("Invalid train link kind: " + kind);
    }
    // Both ends must be loaded rooms and differ. The second pass relies on this when it looks up
    // the origin with at().
    if (database.maps.count(link.origin) == 0 || database.maps.count(link.destination) == 0 ||
        link.origin == link.destination) {
      throw std::runtime_error("Invalid train link");
    }
    // The first row of an identifier wins.
    database.transits.emplace(columnText(row, 1), std::move(link));
  }
  // The services are checked in a second pass because the return link may stand in a later row
  // than the link it answers.
  std::set<std::string> origins;
  for (const auto& entry : database.transits) {
    const std::string& id = entry.first;
    const TransitLink& link = entry.second;
    const std::vector<Actor>& actors = database.maps.at(link.origin).actors;
    // The link's identifier is also that of its staff: a character with the same id and the
    // "train" role must stand in the room of departure.
    const bool served =
        std::any_of(actors.begin(), actors.end(), [&](const Actor& a) { return a.id == id && a.role == "train"; });
    const bool returns = std::any_of(database.transits.begin(), database.transits.end(), [&](const auto& other) {
      return other.second.origin == link.destination && other.second.destination == link.origin;
    });
    // A room may be the origin of one link only, and each link needs its reverse, so links come in
    // closed pairs. A to B with B to A passes; a round trip A to B, B to C, C to A is refused
    // because no link leads from B back to A.
    if (!origins.insert(link.origin).second || !served || !returns) {
      throw std::runtime_error("Invalid train service: " + id);
    }
  }
}

}  // namespace yorl
