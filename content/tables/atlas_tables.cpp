// The regional atlas: regions, sealed regions, the region of every room, the named sites and region travel.
#include <set>
#include <stdexcept>

#include "content/database.h"
#include "content/tables/journey_tables.h"

namespace yorl {

void loadAtlasRegions(Database& database, const Table& rows) {
  for (const TableRow& row : rows) {
    // A later row with the same identifier replaces the earlier region. The room named as the
    // anchor is not checked until checkAtlas.
    database.atlasRegions[columnText(row, 1)] = AtlasRegion{columnText(row, 2), columnText(row, 3), columnText(row, 4)};
  }
}

void loadSealedRegions(Database& database, const Table& rows) {
  for (const TableRow& row : rows) {
    database.sealedRegions.insert(columnText(row, 1));
  }
}

void loadAtlasRooms(Database& database, const Table& rows) {
  for (const TableRow& row : rows) {
    database.atlasRooms[columnText(row, 1)] = columnText(row, 2);
  }
}

void loadAtlasSites(Database& database, const Table& rows) {
  for (const TableRow& row : rows) {
    // Sites are kept in file order. Their rooms are checked by checkAtlas and not here, so this
    // table does not depend on the rooms being loaded first.
    database.atlasSites.push_back(AtlasSite{columnText(row, 1), columnText(row, 2), columnText(row, 3),
                                            columnText(row, 4), columnText(row, 5), columnText(row, 6)});
  }
}

void checkAtlas(const Database& database) {
  // Equal sizes, together with the loop below that finds each atlas room among the maps, prove
  // that every room has a region. With 3 maps and 2 atlas rooms one room would lack its region,
  // and the loop alone would not notice. Rooms, regions and atlas rooms must all be loaded before
  // this runs.
  if (database.atlasRooms.size() != database.maps.size()) {
    throw std::runtime_error("Incomplete regional atlas");
  }
  for (const auto& [room, region] : database.atlasRooms) {
    if (!database.maps.contains(room) || !database.atlasRegions.contains(region)) {
      throw std::runtime_error("Invalid atlas room");
    }
  }
  // The loop above covers regions that rooms refer to; this one also covers regions without any
  // room, whose anchor must still exist.
  for (const auto& [id, region] : database.atlasRegions) {
    if (!database.maps.contains(region.anchor)) {
      throw std::runtime_error("Invalid atlas anchor");
    }
  }
  for (const AtlasSite& site : database.atlasSites) {
    if (!database.maps.contains(site.room)) {
      throw std::runtime_error("Invalid atlas destination");
    }
  }
}

void loadRegionTravel(Database& database, const Table& rows, const Localization& english) {
  // Collects the regions seen in this table, so that a second row for the same region is refused.
  std::set<std::string> regions;
  for (const TableRow& row : rows) {
    RegionTravel travel;
    travel.region = columnText(row, 1);
    travel.entryRoom = columnText(row, 2);
    travel.descriptionKey = columnText(row, 3);
    const std::string& status = columnText(row, 4);
    travel.experimental = status == "experimental";
    travel.condition = columnText(row, 5);
    // Both lookups need the atlas rooms and the maps loaded earlier. They use find, so an unknown
    // room becomes the error below, which names the region.
    const auto entry = database.atlasRooms.find(travel.entryRoom);
    const auto room = database.maps.find(travel.entryRoom);
    // The order matters: each iterator is compared with end() before it is dereferenced. The entry
    // room must belong to the region it opens in the atlas and must not have water terrain. The
    // insert comes last and yields false for a region already listed.
    const bool valid = (status == "stable" || status == "experimental") && entry != database.atlasRooms.end() &&
                       entry->second == travel.region && room != database.maps.end() &&
                       room->second.terrain != "water" && english.hasMessage(travel.descriptionKey) &&
                       regions.insert(travel.region).second;
    if (!valid) {
      throw std::runtime_error("Invalid region travel: " + travel.region);
    }
    database.regionTravel.push_back(std::move(travel));
  }
}

}  // namespace yorl
