// The families of entry help that the game core answers itself, each with its fixed place in the order of tests.
#pragma once

#include <cstdint>

namespace yorl {

// Each family answers the menus its place names; until a family registers, its menus get the generic help.
enum class HelpFamily : std::int32_t {
  HallRecords,
  League,
  TrainerList,
  ItemAction,
  ScriptItemTarget,
  GiveHeld,
  FieldMove,
  FieldHeal,
  FieldTool,
  TowerRental,
  PartnerPick,
  PartnerRound,
  Event,
  Pastime,
  Atlas,
  Team,
  PartyPick,
  TowerPick,
  MemberMenus,
  MoveLists,
  ItemTarget,
  ItemLists,
  ItemMove,
  FlyPick,
  Daycare,
  WaterConfirm,
  Room,
  AtlasDestination,
  Debug,
  Time,
  FieldMoves,
};

// One place in the order of tests: the menus it names and the family that answers them.
struct HelpPlace;

}  // namespace yorl
