// Checks across the fourth-generation data files: key order and duplicates, move references, machine order,
// and the machine and tutor compatibility bitsets derived from the species rows.
#include "content/gen4/generator/table_generator.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <utility>

namespace yorl::gen4::tablegen {
namespace {

std::string where(const Origin& origin) { return origin.file + ":" + std::to_string(origin.line); }

// Sorts rows by key (byte order for texts) and refuses a key given twice, pointing at the later row. The sort is
// stable, so of two equal keys the one read first (files in order, lines in order) stays in front.
template <class Row, class KeyOf>
void sortUnique(std::vector<Row>& rows, KeyOf keyOf, std::string_view what) {
  // Sorting brings equal keys together, so comparing neighbours is enough to find a duplicate. The
  // rows stay sorted afterwards, which buildTables uses for the tables it passes directly; where
  // only uniqueness matters it passes a copy.
  std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) { return keyOf(a) < keyOf(b); });
  for (std::size_t i = 1; i < rows.size(); ++i) {
    if (!(keyOf(rows[i - 1]) < keyOf(rows[i]))) {
      failAt(rows[i].origin, "duplicate " + std::string(what) + ", first given at " + where(rows[i - 1].origin));
    }
  }
}

// The set of known move names, against which machines, tutors and species lists are checked. It
// holds its own copies, so it does not depend on the move table staying in place.
class MoveKeys {
 public:
  explicit MoveKeys(const std::vector<MoveRow>& moves) {
    for (const MoveRow& move : moves) {
      keys_.insert(move.name);
    }
  }
  void require(const Origin& origin, std::string_view column, const std::string& move) const {
    if (!keys_.contains(move)) {
      failAt(origin, std::string(column) + ": \"" + move + "\" is not a move key of moves.txt");
    }
  }

 private:
  std::set<std::string, std::less<>> keys_;
};

// Checks one species row against the tables built before it. buildTables calls it before setting
// bits for the row, and its lookups with at() rely on the membership tests made here.
void checkSpeciesLists(const SpeciesRow& row, const MoveKeys& moves,
                       const std::map<std::string, std::size_t>& machineOrder,
                       const std::map<std::string, std::size_t>& tutorMoves) {
  // Only the names are checked: the same move may appear at several levels.
  for (const LevelUpEntry& entry : row.levelUp) {
    moves.require(row.origin, "field 12 (level-up moves)", entry.move);
  }
  std::set<std::string> seen;
  for (const std::string& move : row.eggMoves) {
    moves.require(row.origin, "field 13 (egg moves)", move);
    if (!seen.insert(move).second) {
      failAt(row.origin, "field 13 (egg moves): \"" + move + "\" is listed twice");
    }
  }
  std::size_t previous = 0;
  bool first = true;
  for (const std::string& move : row.machineMoves) {
    moves.require(row.origin, "field 14 (machine moves)", move);
    const auto it = machineOrder.find(move);
    if (it == machineOrder.end()) {
      failAt(row.origin, "field 14 (machine moves): \"" + move + "\" is not taught by a machine");
    }
    // Strictly rising order catches disorder and repeats in one test. TM05, TM10, HM01 gives 5,
    // 10, 101 and passes; TM10 followed by TM05 fails, and so does TM10 twice.
    if (!first && it->second <= previous) {
      failAt(row.origin, "field 14 (machine moves): \"" + move +
                             "\" is out of machine order (TM01..TM92, then HM01..HM08) or repeated");
    }
    previous = it->second;
    first = false;
  }
  // Egg and tutor moves are tracked apart, since one move may stand in both lists.
  seen.clear();
  for (const std::string& move : row.tutorMoves) {
    moves.require(row.origin, "field 15 (tutor moves)", move);
    if (!tutorMoves.contains(move)) {
      failAt(row.origin, "field 15 (tutor moves): \"" + move + "\" is not taught by a tutor");
    }
    if (!seen.insert(move).second) {
      failAt(row.origin, "field 15 (tutor moves): \"" + move + "\" is listed twice");
    }
  }
}

// An empty table would leave the library without rows that the game relies on.
template <class Row>
void requireRows(const std::vector<Row>& rows, const SourceText& source) {
  if (rows.empty()) {
    failAt(Origin{source.name, 0}, "holds no data rows");
  }
}

// Species numbers start at 1 and bits at 0: species 1 is bit 0 of word 0, species 64 bit 63,
// species 65 bit 0 of word 1. A number of 0 would wrap to a huge index.
void setBit(Bits& bits, std::int64_t species) {
  const auto bit = static_cast<std::uint64_t>(species - 1);
  bits[bit / 64] |= std::uint64_t{1} << (bit % 64);
}

}  // namespace

// The order of the steps matters. Moves come first because machines and tutors refer to them, and
// all three must be complete before the species rows can be checked and turned into bitsets. Rows
// that break a rule are reported through failAt.
Tables buildTables(const DataFiles& files) {
  Tables tables;

  tables.moves = parseMoves(files.moves);
  requireRows(tables.moves, files.moves);
  sortUnique(
      tables.moves, [](const MoveRow& row) { return row.name; }, "move name");
  {
    // The number check sorts a copy, so that tables.moves keeps its order by name.
    auto byNumber = tables.moves;
    sortUnique(
        byNumber, [](const MoveRow& row) { return row.number; }, "move number");
  }
  const MoveKeys moveKeys(tables.moves);

  tables.machines = parseMachines(files.machines);
  requireRows(tables.machines, files.machines);
  sortUnique(
      tables.machines, [](const MachineRow& row) { return row.id; }, "machine id");
  {
    // One move per machine is required because the maps below use the move as their key; a second
    // machine would overwrite the first.
    auto byMove = tables.machines;
    sortUnique(
        byMove, [](const MachineRow& row) { return row.move; }, "machine move");
  }
  // Species list machine moves in TM01..TM92, then HM01..HM08 order.
  std::map<std::string, std::size_t> machineOrder;
  for (std::size_t i = 0; i < tables.machines.size(); ++i) {
    const MachineRow& machine = tables.machines[i];
    moveKeys.require(machine.origin, "field 4 (move)", machine.move);
    // The table itself is sorted by id, which puts "pt_hm01" before "pt_tm01". The order value
    // therefore adds 100 for an HM: TM92 gives 92 and HM01 gives 101.
    machineOrder[machine.move] = static_cast<std::size_t>((machine.hm ? 100 : 0) + machine.machineNumber);
  }

  tables.tutors = parseTutors(files.tutors);
  requireRows(tables.tutors, files.tutors);
  sortUnique(
      tables.tutors, [](const TutorRow& row) { return row.id; }, "tutor id");
  {
    auto byMove = tables.tutors;
    sortUnique(
        byMove, [](const TutorRow& row) { return row.move; }, "tutor move");
  }
  // Serves twice: its keys tell checkSpeciesLists which moves a tutor teaches, and its values are
  // positions in tables.tutors and so in tutorBits. It must be filled after the tutors are sorted.
  std::map<std::string, std::size_t> tutorIndex;
  for (std::size_t i = 0; i < tables.tutors.size(); ++i) {
    moveKeys.require(tables.tutors[i].origin, "field 2 (move)", tables.tutors[i].move);
    tutorIndex[tables.tutors[i].move] = i;
  }

  tables.items = parseItems(files.items);
  requireRows(tables.items, files.items);
  // Two keys of one published item ("tm01" and "pt_tm01", an old berry name and its berry) share its number.
  // Checked in file order, so that the message points at the later of two disagreeing rows.
  std::map<std::string, const ItemRow*> byConstant;
  for (const ItemRow& item : tables.items) {
    if (item.constant.empty()) {
      continue;
    }
    // The map points into tables.items and is used only until the sort below, which moves the rows
    // so that the pointers would then show other items.
    const auto [it, added] = byConstant.emplace(item.constant, &item);
    if (!added && it->second->number != item.number) {
      failAt(item.origin, "field 3 (item number): " + std::to_string(item.number) + " differs from " +
                              std::to_string(it->second->number) + " of \"" + it->second->name +
                              "\", which has the same constant " + item.constant);
    }
  }
  sortUnique(
      tables.items, [](const ItemRow& row) { return row.name; }, "item name");

  for (std::size_t file = 0; file < files.species.size(); ++file) {
    // Neighbouring bounds form half-open ranges: each file accepts numbers from its own bound up
    // to one below the next, so the files cannot overlap.
    auto rows = parseSpecies(files.species[file], kSpeciesFileBounds[file], kSpeciesFileBounds[file + 1] - 1);
    std::move(rows.begin(), rows.end(), std::back_inserter(tables.species));
  }
  // A single species file may be empty; only all of them together must hold a row.
  if (tables.species.empty()) {
    failAt(Origin{files.species[0].name, 0}, "no species file holds data rows");
  }
  sortUnique(
      tables.species, [](const SpeciesRow& row) { return row.number; }, "national number");

  // One bitset per machine and per tutor, at the same position as its row. Sorting either table
  // after this point would assign the bits to the wrong row.
  tables.machineBits.assign(tables.machines.size(), Bits{});
  tables.tutorBits.assign(tables.tutors.size(), Bits{});
  std::map<std::string, std::size_t> machineIndex;
  for (std::size_t i = 0; i < tables.machines.size(); ++i) {
    // Holds the position in the sorted table, unlike machineOrder, which holds the teaching order.
    machineIndex[tables.machines[i].move] = i;
  }
  for (const SpeciesRow& row : tables.species) {
    checkSpeciesLists(row, moveKeys, machineOrder, tutorIndex);
    for (const std::string& move : row.machineMoves) {
      setBit(tables.machineBits[machineIndex.at(move)], row.number);
    }
    for (const std::string& move : row.tutorMoves) {
      setBit(tables.tutorBits[tutorIndex.at(move)], row.number);
    }
  }

  tables.incense = parseIncense(files.incense);
  requireRows(tables.incense, files.incense);
  {
    // Sorting a copy leaves the incense rows in file order.
    auto byBaby = tables.incense;
    sortUnique(
        byBaby, [](const IncenseRow& row) { return row.baby; }, "incense baby");
  }

  tables.typeChart = parseTypeChart(files.typeChart);
  requireRows(tables.typeChart, files.typeChart);
  {
    auto byPair = tables.typeChart;
    // The key is the ordered pair, so 3 against 5 and 5 against 3 are separate rows.
    sortUnique(
        byPair, [](const TypeChartEntry& row) { return std::pair(row.attacking, row.defending); }, "type pair");
  }
  return tables;
}

}  // namespace yorl::gen4::tablegen
