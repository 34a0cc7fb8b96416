// The fixture package set over the shipped world: its text, its registry and the shipped database carrying it. (A
// game built over that database is in fixture_packages.h.)
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "content/database.h"
#include "game/shipped_world.h"
#include "script/packages/host_contract.h"
#include "script/packages/package_registry.h"

namespace yorl::test {

// Seven packages placed in the shipped region (see fixtures/packages.json):
//  "meadow_folk": the shepherd "meadow_shepherd" (morgenau, calendar), the pedlar "meadow_pedlar" (morgenau, shop
//  with offers of "potion" for cash and "antidote" for game coins), the trainer "meadow_drover" (route1, team
//  "16:7,19:6", the trainer service, trainer profile "meadow_duel"; challenges until beaten: its line, then on the
//  acknowledgement a trainer request without a profile) and the scheduled roaming wanderer "meadow_wanderer" (route1,
//  area route1, fork and rest, npc presence with the observation "hums"); personal state fields "bell_rung" (backs the
//  progress flag "meadow_bell_rung"), "gift_claimed", "motto" and "visits", inventory items "potion" and
//  "oran_berry", the arrival edge route1 to fork, the reward "meadow_gift" (species 133, level 5), both currencies;
//  the item interaction of "fresh_water" (entry "pour_water").
//  "fork_tales": the contact "fork_caller" (fork, days "135", reserves 25 and 133).
//  "hearth_games": in "home", the host "hearth_host" (1,1: greets with the package sound "hearth.chime" and the menu
//  "topics": "tale" waits for an acknowledgement, "board" opens the 2 x 3 checkpoint grid "board", "duel" the blocked
//  grid "duel", "leave" closes; a grid's cell marks it, "done" returns to "topics"; a save control in "board" asks for
//  a personal transaction writing "board_cell" and continues the save when it is applied; the Bag item "berry_juice"
//  (entry "offer_juice") is thanked with "event.Healing"), the dice roller "hearth_dice" (3,1: a random request 1..6,
//  then the session fields "rolls" and "last" and the menu "dice" with "again"/"stop", back cancels), and four guests
//  who misbehave: "hearth_loop" (7,1: never returns), "hearth_chain" (1,3: answers every step with another random
//  request), "hearth_shape" (3,3: a menu before its message) and "hearth_noise" (7,3: the undeclared sound
//  "hearth.bell"). The package declares the sounds "event.Healing" and "hearth.chime", which the fixture's host
//  contract adds to the shipped one.
//  "wander_club" (capability general_chat, the sound "wander.drum"), in the forest rooms foxwood_edge, foxwood_glade
//  and foxwood_hollow: the rambler "wander_rambler" (spawn foxwood_edge, roaming all three rooms, scheduled on weekdays
//  "1345", arrivals heard, encounter species 19 at levels 4..6) walks to the far end in steps of 4 s, rests 12..20 s
//  (a random draw) and walks back, and offers its encounter (10 s after, cool-down 5 min) to a player who arrives
//  while it rests; the crier "wander_crier" (foxwood_hollow, roaming only there) calls "wander.crier.news" to
//  everyone every 7 s, which the environment lets through once a minute; the piper "wander_piper" (stationary in
//  foxwood_hollow) plays the scene "duet" with the drummer "wander_drummer" (a plain character of the hollow): two
//  turns 1.5 s apart, the drummer's with the sound "wander.drum", then 30 s of tuning.
//  "lantern_watch": the keeper "lantern_keeper" (rest, personal visibility, journal entry "lantern_log"), the
//  porter "lantern_porter" (rest, always visible) and the trainer "lantern_guard" (fork, team "16:5", the trainer
//  service, personal visibility, always reported visible; challenges until beaten as the drover does). Its inspect
//  entry reports the keeper as visible unless the values hold "keeperHidden" true, adds the porter when they hold
//  "reportPorter" true, and records "lantern_log" with the message "journalKey" (default "lantern.journal.waiting")
//  whose parameter "keeper" refers to "keeperRef" (default "lantern.keeper.name"). "market_hall": in "klang_center"
//  beside the content's nurse, the carer "market_carer" (2,3: kind "healer", rest service; greets with the menu "care":
//  "rest" asks for a rest, answered by "All rested. Companions cared for: {count}." or "I cannot look after your team
//  right now." and close; "leave" closes), the clerk "market_clerk" (5,3: kind "shop", commerce and contact services,
//  stock "potion" and "awakening" at the item table's prices; the menu "counter": "buy" and "sell" open the shop,
//  answered by "Shop {action}: {outcome}. Anything else?" and the counter again, "number" asks to register the phone
//  number, "leave" closes) and the porter "market_porter" (4,2: kind "npc" with the rest service, who asks for a rest
//  as soon as he is talked to). Personal state field "visits". "arena_guild": in "home_kitchen" (east of "home"), the
//  warden "arena_warden" (5,1) and her squire "arena_squire" (6,2), both of kind trainer without a team of their own.
//  The warden greets with the menu "arena": "spar" asks for the supervised profile "arena_spar" (the squire, species 16
//  at level 30, completion flag "arena_spar_done"), "bout" for the standard profile "arena_bout" (the warden herself,
//  species 19 at level 3, no completion flag, loss message "arena.warden.bout_lost"), "beast" for the wild encounter
//  "arena_beast" (species 19 at level 4, capture flag "arena_beast_caught", uses up a "berry", requires the condition
//  "has_bait": "item:berry"), "leave" closes. Every outcome but "started" is said ("arena.outcome." + word) before the
//  menu again; a resumed conversation opens with "arena.warden.after_win" or "arena.warden.after_loss". Personal state
//  fields "spar_done" and "beast_caught" back the two flags. The squire greets and closes.
//  The drover and the lantern guard challenge the player on sight.
inline std::filesystem::path fixturePackagesPath() {
  return std::filesystem::path(ORVANE_SOURCE_DIR) / "tests" / "game" / "script" / "fixtures" / "packages.json";
}

inline std::string fixturePackagesText() {
  std::ifstream in(fixturePackagesPath(), std::ios::binary);
  if (!in) throw std::runtime_error("Cannot open the fixture package set");
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The shipped host contract with the sounds the fixture's packages declare.
inline std::shared_ptr<const scriptPackages::PackageHostContract> fixtureHostContract(
    const scriptPackages::PackageHostContract& shipped) {
  auto contract = std::make_shared<scriptPackages::PackageHostContract>(shipped);
  contract->audio.insert("event.Healing");
  contract->audio.insert("hearth.chime");
  contract->audio.insert("wander.drum");
  return contract;
}

// The fixture read as an executable package set against the given host contract.
inline std::shared_ptr<const scriptPackages::PackageRegistry> readFixtureRegistry(
    const scriptPackages::PackageHostContract& contract) {
  return scriptPackages::readPackageSet(fixturePackagesText(), *fixtureHostContract(contract),
                                        scriptPackages::PackageRepresentation::executable);
}

// The shipped database with its package registry replaced by the fixture's; the shipped host contract stays. The
// content's catalog snapshot still names the shipped registry, so a package view adds the fixture's catalogs itself.
inline Database loadFixtureDatabase() {
  Database database = shippedWorld().copy();
  if (!database.hostContract) throw std::runtime_error("The shipped data carry no host contract");
  database.hostContract = fixtureHostContract(*database.hostContract);
  database.packageRegistry = readFixtureRegistry(*database.hostContract);
  return database;
}

// The shipped database with the fixture package set as `edit` changes it; for tests that need declarations the shared
// fixture does not carry.
inline Database loadEditedFixtureDatabase(const std::function<void(nlohmann::json&)>& edit) {
  nlohmann::json packages = nlohmann::json::parse(fixturePackagesText());
  edit(packages);
  Database database = shippedWorld().copy();
  if (!database.hostContract) throw std::runtime_error("The shipped data carry no host contract");
  database.hostContract = fixtureHostContract(*database.hostContract);
  database.packageRegistry = scriptPackages::readPackageSet(packages.dump(), *database.hostContract,
                                                            scriptPackages::PackageRepresentation::executable);
  return database;
}

// One fixture database per test executable: it is read-only once loaded, and loading costs tens of milliseconds.
inline const Database& sharedFixtureDatabase() {
  static const Database database = loadFixtureDatabase();
  return database;
}

}  // namespace yorl::test
