// A small world of towns, shores and water for the tests of saved positions and water trips.
#pragma once

#include <string>

#include "content/database.h"
#include "game/base/state.h"

namespace yorl::test {

inline Map fieldRoom(const std::string& id, std::int32_t width, std::int32_t height, const std::string& terrain) {
  Map room;
  room.id = id;
  room.width = width;
  room.height = height;
  room.terrain = terrain;
  return room;
}

inline void addHealer(Map& room) {
  Actor nurse;
  nurse.id = room.id + "_nurse";
  nurse.role = "healer";
  room.actors.push_back(nurse);
}

// "town", "harbor_town" and "clinic" have healers; "lake_shore" and "lake" form the lake area, "sea" and
// "sea_shore" the sea area; "old_lake" is an older water room that moves to "lake_shore"; "old_clinic" lost its
// healer to "clinic"; "kiosk" has a healer but is too narrow to stand in.
inline Database makeFieldDatabase() {
  Database built;
  built.species[25].number = 25;
  built.items["ball"].identifier = "ball";
  built.items["potion"].identifier = "potion";
  built.items["surf_machine"].identifier = "surf_machine";
  built.items["surf_machine"].category = "hm";
  built.items["surf_machine"].machineMove = "surf";
  for (Map room :
       {fieldRoom("home", 8, 6, "interior"), fieldRoom("town", 8, 6, "town"), fieldRoom("harbor_town", 8, 6, "town"),
        fieldRoom("lake_shore", 6, 4, "route"), fieldRoom("lake", 10, 10, "water"), fieldRoom("sea", 10, 10, "water"),
        fieldRoom("sea_shore", 6, 4, "route"), fieldRoom("old_clinic", 6, 4, "town"), fieldRoom("clinic", 6, 4, "town"),
        fieldRoom("kiosk", 3, 6, "town"), fieldRoom("old_lake", 10, 10, "water")}) {
    if (room.id == "town" || room.id == "harbor_town" || room.id == "clinic" || room.id == "kiosk") {
      addHealer(room);
    }
    built.maps.emplace(room.id, std::move(room));
  }
  built.maps["town"].exits[kEast] = "lake_shore";
  built.maps["lake_shore"].exits[kWest] = "town";
  built.waterAreas = {{"lake_shore", "lake"}, {"lake", "lake"}, {"sea", "sea"}, {"sea_shore", "sea"}};
  built.legacyWaterShores = {{"old_lake", "lake_shore"}};
  built.healerRelocations = {{"old_clinic", "clinic"}};
  return built;
}

inline const Database& fieldDatabase() {
  static const Database database = makeFieldDatabase();
  return database;
}

// Standing in "town" with Surf earned.
inline State fieldState() {
  State state;
  state.map = "town";
  state.flags = {"fieldtool:earned:surf", "rest:town"};
  return state;
}

}  // namespace yorl::test
