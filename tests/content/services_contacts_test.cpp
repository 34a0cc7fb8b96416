// The phone contact, arena and train link tables: rows to records, and each refusal.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/database.h"
#include "content/tables/contact_tables.h"
#include "content/tables_fixture.h"
#include "script/packages/package_test_support.h"

namespace yorl {
namespace {

using tablestest::addActor;
using tablestest::addRoom;
using tablestest::errorOf;
using tablestest::pipeRows;

// Cuts each line at '|' into one row. The refusal loops below use it because their lines arrive in
// a vector picked at run time, while the direct loads hand literal lists to pipeRows.
Table splitRows(const std::vector<std::string>& lines) {
  Table rows;
  for (const std::string& line : lines) rows.push_back(split(line, '|'));
  return rows;
}

// A route with a contact trainer of six Zevuduz, an automatic one, a leader and two trainers.
Database contactContent() {
  Database database;
  // Species 25 and 26 are the ones reserves may name here, which is why a reserve of 0 counts as
  // missing.
  tablestest::addSpecies(database, 25);
  tablestest::addSpecies(database, 26);
  addRoom(database, "route");
  addRoom(database, "gym");
  // Joey is the accepted model: contact role, six members, not automatic. The next three actors
  // each differ from him in one point, so a refusal has a single cause. Their order matters too,
  // since a later test reaches "eager" as actors[1] of the route.
  Actor& joey = addActor(database, "route", "joey", "contact");
  joey.team.resize(6);
  Actor& eager = addActor(database, "route", "eager", "contact");
  eager.team.resize(6);
  eager.trainerOptions.automatic = true;
  addActor(database, "route", "five", "contact").team.resize(5);
  addActor(database, "route", "plain", "trainer").team.resize(6);
  addActor(database, "gym", "leader_a", "leader");
  addActor(database, "gym", "trainer_a", "trainer");
  // This trainer stands on the route, not in the gym, so the arena test also shows that a leader
  // may list a trainer from another room.
  addActor(database, "route", "trainer_b", "trainer");
  return database;
}

TEST(ContactTables, ContactsKeepTheirTexts) {
  Database database = contactContent();
  // Weekdays and reserves are stored as the text of the row. "06" means two separate digits, 0 and
  // 6, and would lose its first day if it were read as a number.
  loadContacts(database, pipeRows({"joey|route|06|call|second|third|25,26"}));
  const PhoneContact& joey = database.contacts.at("joey");
  EXPECT_EQ(joey.room, "route");
  EXPECT_EQ(joey.weekdays, "06");
  EXPECT_EQ(joey.call, "call");
  EXPECT_EQ(joey.story2, "second");
  EXPECT_EQ(joey.story3, "third");
  EXPECT_EQ(joey.reserves, "25,26");
}

TEST(ContactTables, ContactRefusals) {
  // The message tells which check refused the row. "cave" is no room at all and fails as a
  // contact, while "gym" exists but does not hold joey, so that row fails at the team. Reserves
  // must be exactly two: "25," is refused for its count, whereas ",25" gets as far as the species
  // lookup and fails there on the empty name.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
      {{"joey|route|7|c|s|t|25,26"}, "Invalid phone contact joey"},
      {{"joey|route|0,6|c|s|t|25,26"}, "Invalid phone contact joey"},
      {{"joey|route||c|s|t|25,26"}, "Invalid phone contact joey"},
      {{"joey|cave|0|c|s|t|25,26"}, "Invalid phone contact joey"},
      {{"joey|route|0||s|t|25,26"}, "Invalid phone contact joey"},
      {{"joey|route|0|c|s||25,26"}, "Invalid phone contact joey"},
      {{"joey|route|0|c|s|t|25,26", "joey|route|0|c|s|t|25,26"}, "Invalid phone contact joey"},
      {{"five|route|0|c|s|t|25,26"}, "Invalid contact team five"},
      {{"eager|route|0|c|s|t|25,26"}, "Invalid contact team eager"},
      {{"plain|route|0|c|s|t|25,26"}, "Invalid contact team plain"},
      {{"joey|gym|0|c|s|t|25,26"}, "Invalid contact team joey"},
      {{"joey|route|0|c|s|t|25"}, "Invalid contact reserves joey"},
      {{"joey|route|0|c|s|t|25,26,25"}, "Invalid contact reserves joey"},
      {{"joey|route|0|c|s|t|25,0"}, "Missing reserve species joey"},
      {{"joey|route|0|c|s|t|25,"}, "Invalid contact reserves joey"},
      {{"joey|route|0|c|s|t|,25"}, "Missing reserve species joey"},
  };
  for (const auto& [lines, message] : cases) {
    // Content is rebuilt for each case, so a contact stored by one case cannot make the next one
    // fail as a duplicate.
    Database database = contactContent();
    // The init capture is needed because a lambda cannot capture a structured binding by name
    // before C++20. The last line labels a failure, being the row that triggers the refusal where
    // a case has two.
    EXPECT_EQ(errorOf([&, &lines = lines] { loadContacts(database, splitRows(lines)); }), message) << lines.back();
  }
}

TEST(ContactTables, PackageActorsOfferingContactsNeedNoContactRole) {
  Database database = contactContent();
  // Without a package declaring it, a trainer is not a contact.
  EXPECT_EQ(errorOf([&] { loadContacts(database, pipeRows({"plain|route|0|c|s|t|25,26"})); }),
            "Invalid contact team plain");
  // A package actor that offers the contact service is a contact whatever its role; one without it is not.
  scriptPackages::testing::RegistryUnderConstruction packages;
  packages.addActor("pack", "plain", "route", "trainer").contact = true;
  packages.addActor("pack", "eager", "route", "trainer");
  // The registry is moved out of the builder here, so package actors have to be added before this
  // line.
  database.packageRegistry = std::shared_ptr<const scriptPackages::PackageRegistry>(std::move(packages.registry));
  // Plain now passes through its package entry, and joey, whom no package declares, still passes
  // through his role. The refused attempt above left no entry for plain, or this row would be a
  // duplicate.
  loadContacts(database, pipeRows({"plain|route|0|c|s|t|25,26", "joey|route|0|c|s|t|25,26"}));
  EXPECT_EQ(database.contacts.size(), 2U);
  // With a registry present, an actor outside it is still held to the team of six.
  EXPECT_EQ(errorOf([&] { loadContacts(database, pipeRows({"five|route|0|c|s|t|25,26"})); }),
            "Invalid contact team five");
  Database other = contactContent();
  other.maps.at("route").actors[1].role = "trainer";  // "eager", declared without the contact service
  // Clearing the automatic flag removes the other reason for refusing eager, who has six members.
  // What remains is the package entry without the contact service.
  other.maps.at("route").actors[1].trainerOptions.automatic = false;
  other.packageRegistry = database.packageRegistry;
  EXPECT_EQ(errorOf([&] { loadContacts(other, pipeRows({"eager|route|0|c|s|t|25,26"})); }),
            "Invalid contact team eager");
}

TEST(ContactTables, ArenasListTheirTrainers) {
  Database database = contactContent();
  loadArenas(database, pipeRows({"leader_a|trainer_a,trainer_b"}));
  EXPECT_EQ(database.arenas.at("leader_a"), (std::vector<std::string>{"trainer_a", "trainer_b"}));

  // Roles are checked on both sides: trainer_a exists but is no leader, and joey exists but is no
  // trainer. An empty name between two commas is looked up like the others, hence the message that
  // ends in a space.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
      {{"leader_a|"}, "Invalid arena leader leader_a"},
      {{"leader_a|trainer_a", "leader_a|trainer_b"}, "Invalid arena leader leader_a"},
      {{"trainer_a|trainer_b"}, "Invalid arena leader trainer_a"},
      {{"leader_a|trainer_a,joey"}, "Missing arena trainer joey"},
      {{"leader_a|trainer_a,,trainer_b"}, "Missing arena trainer "},
  };
  for (const auto& [lines, message] : cases) {
    Database fresh = contactContent();
    EXPECT_EQ(errorOf([&, &lines = lines] { loadArenas(fresh, splitRows(lines)); }), message) << lines.back();
  }
  Database empty;
  EXPECT_EQ(errorOf([&] { loadArenas(empty, pipeRows({"leader_a|trainer_a"})); }), "Invalid arena leader leader_a");
}

// Three stations with their station characters.
Database transitContent() {
  Database database;
  for (const std::string room : {"north", "south", "east"}) addRoom(database, room);
  addActor(database, "north", "n_to_s", "train");
  addActor(database, "south", "s_to_n", "train");
  addActor(database, "east", "e_to_n", "train");
  // A second character leaving north, used by the last refusal below.
  addActor(database, "north", "n_to_e", "train");
  return database;
}

TEST(ContactTables, TransitsNeedStationsAndALinkBack) {
  Database database = transitContent();
  // The first two rows are each other's way back. The third repeats n_to_s with another
  // destination and is skipped without an error: two links remain and n_to_s still leads south.
  loadTransits(database, pipeRows({"n_to_s|north|south|flag:ticket|a|b|c|d|ship", "s_to_n|south|north||e|f|g|h",
                                   "n_to_s|north|east|ignored"}));
  ASSERT_EQ(database.transits.size(), 2U);
  const TransitLink& link = database.transits.at("n_to_s");
  EXPECT_EQ(link.destination, "south");
  EXPECT_EQ(link.boardingCondition, "flag:ticket");
  EXPECT_EQ(link.texts, (std::array<std::string, 4>{"a", "b", "c", "d"}));
  // The kind of the vehicle; a row without one runs a train.
  EXPECT_EQ(link.kind, TransitKind::Ship);
  EXPECT_EQ(database.transits.at("s_to_n").kind, TransitKind::Train);

  // Each case isolates one rule. In the case with "x" the two links do lead back to each other, so
  // the unknown character is what fails. In the last case all four characters exist and every link
  // has its return, but north has two departures, and the first of them is named.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
      {{"n_to_s|north|north"}, "Invalid train link"},
      {{"n_to_s|north|nowhere"}, "Invalid train link"},
      {{"n_to_s|north|south||a|b|c|d|balloon"}, "Invalid train link kind: balloon"},
      {{"n_to_s|north|south"}, "Invalid train service: n_to_s"},
      {{"s_to_n|south|north", "x|north|south"}, "Invalid train service: x"},
      {{"n_to_s|north|south", "s_to_n|south|north", "n_to_e|north|east", "e_to_n|east|north"},
       "Invalid train service: n_to_s"},
  };
  for (const auto& [lines, message] : cases) {
    Database fresh = transitContent();
    EXPECT_EQ(errorOf([&, &lines = lines] { loadTransits(fresh, splitRows(lines)); }), message) << lines.back();
  }
}

}  // namespace
}  // namespace yorl
