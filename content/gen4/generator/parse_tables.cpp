// Field-level parsing of each fourth-generation data file, including the rules that concern one row alone.
#include "content/gen4/generator/table_generator.h"

#include <string>

namespace yorl::gen4::tablegen {
namespace {

// Upper limit for both ability columns of a species row.
constexpr std::int64_t kHighestAbility = 123;
// The message in levelUpList spells this limit out as 20, so the two must change together.
constexpr std::size_t kMaxLevelUpMoves = 20;

const std::vector<std::string_view> kGrowthRates{"EXP_RATE_FAST", "EXP_RATE_MEDIUM_FAST", "EXP_RATE_MEDIUM_SLOW",
                                                 "EXP_RATE_SLOW", "EXP_RATE_ERRATIC",     "EXP_RATE_FLUCTUATING"};

// Reads one column of six numbers into a fixed array. The loop indexes without a check and so
// depends on the reader delivering exactly the six values asked for.
std::array<std::int64_t, 6> sixValues(const FieldReader& reader, std::size_t column, std::string_view what,
                                      std::int64_t min, std::int64_t max) {
  const auto values = reader.integers(column, what, 6, min, max);
  std::array<std::int64_t, 6> out{};
  for (std::size_t i = 0; i < out.size(); ++i) {
    out[i] = values[i];
  }
  return out;
}

// Turns a list such as "1:tackle,5:growl" into entries of level and move. The names are checked
// for their form only; whether each move exists is decided in checkSpeciesLists, once the move
// table is known.
std::vector<LevelUpEntry> levelUpList(const FieldReader& reader, std::size_t column) {
  constexpr std::string_view what = "level-up moves";
  std::vector<LevelUpEntry> entries;
  // Handled before the split because an empty piece would not have the form LEVEL:move.
  if (reader.raw(column).empty()) {
    return entries;
  }
  for (std::string_view piece : splitAt(reader.raw(column), ',')) {
    const auto parts = splitAt(piece, ':');
    if (parts.size() != 2) {
      reader.fail(column, what, "\"" + std::string(piece) + "\" is not LEVEL:move");
    }
    // The result is empty when the text is not a number, so it is tested before its value is read.
    // Here and below, the code relies on fail not returning.
    const auto level = parseInteger(parts[0]);
    if (!level || *level < 1 || *level > 100) {
      reader.fail(column, what, "\"" + std::string(piece) + "\" needs a level of 1..100");
    }
    if (!isKey(parts[1])) {
      reader.fail(column, what, "\"" + std::string(piece) + "\" needs a move key after the \":\"");
    }
    // Equal levels may follow each other, so "1:tackle,1:growl" passes, while "5:growl,3:tackle"
    // is refused. Refusing it here lets the list be stored as written, without sorting.
    if (!entries.empty() && *level < entries.back().level) {
      reader.fail(column, what, "\"" + std::string(piece) + "\" comes after a higher level; keep level order");
    }
    entries.push_back({*level, std::string(parts[1])});
  }
  // Counted after the loop, so a malformed entry is reported before an excessive length. Twenty
  // entries pass, 21 do not.
  if (entries.size() > kMaxLevelUpMoves) {
    reader.fail(column, what, std::to_string(entries.size()) + " entries, at most 20 are allowed");
  }
  return entries;
}

}  // namespace

// The caller supplies the number range because each species file covers its own part of the
// numbering. Rows come back in file order; duplicates, also across files, are found later in
// buildTables.
std::vector<SpeciesRow> parseSpecies(const SourceText& source, std::int64_t firstNumber, std::int64_t lastNumber) {
  std::vector<SpeciesRow> rows;
  for (const SourceRow& line : readRows(source, 18)) {
    const FieldReader f(line);
    SpeciesRow row;
    row.origin = f.origin();
    row.number = f.integer(1, "national number", firstNumber, lastNumber);
    row.baseStats = sixValues(f, 2, "base stats", 1, 255);
    row.effortYield = sixValues(f, 3, "effort yield", 0, 3);
    row.firstAbility = f.integer(4, "first ability", 1, kHighestAbility);
    // Unlike the first ability, the second may be 0.
    row.secondAbility = f.integer(5, "second ability", 0, kHighestAbility);
    row.genderRatio = f.integer(6, "gender ratio", 0, 255);
    row.baseExperience = f.integer(7, "base experience", 1, 255);
    row.baseFriendship = f.integer(8, "base friendship", 0, 255);
    row.catchRate = f.integer(9, "catch rate", 1, 255);
    row.eggCycles = f.integer(10, "egg cycles", 1, 255);
    row.growthRate = f.oneOf(11, "growth rate", kGrowthRates);
    row.levelUp = levelUpList(f, 12);
    row.eggMoves = f.keyList(13, "egg moves");
    row.machineMoves = f.keyList(14, "machine moves");
    row.tutorMoves = f.keyList(15, "tutor moves");
    // 0 is accepted besides the species numbers. Since the range covers all species and not just
    // this file's, a pre-evolution may stand in another file.
    row.preEvolution = f.integer(16, "pre-evolution", 0, kHighestSpecies);
    if (row.preEvolution == row.number) {
      f.fail(16, "pre-evolution", "a species cannot evolve from itself");
    }
    row.commonItem = f.symbol(17, "common wild held item", "ITEM_", false);
    row.rareItem = f.symbol(18, "rare wild held item", "ITEM_", false);
    rows.push_back(std::move(row));
  }
  return rows;
}

// Each column is first held to its own range, then the columns that depend on each other are
// compared. The later comparisons lean on those ranges and state only what the ranges leave open.
std::vector<MoveRow> parseMoves(const SourceText& source) {
  std::vector<MoveRow> rows;
  for (const SourceRow& line : readRows(source, 22)) {
    const FieldReader f(line);
    MoveRow row;
    row.origin = f.origin();
    row.name = f.key(1, "name");
    row.damageClass = f.integer(2, "damage class", 0, 2);
    row.number = f.integer(3, "move number", 1, 467);
    row.power = f.integer(4, "power", 0, 255);
    row.accuracy = f.integer(5, "accuracy", 0, 100);
    row.pp = f.integer(6, "PP", 1, 64);
    row.priority = f.integer(7, "priority", -7, 5);
    row.effect = f.symbol(8, "effect", "BATTLE_EFFECT_", false);
    row.effectChance = f.integer(9, "effect chance", 0, 100);
    row.contact = f.flag(10, "contact");
    row.sound = f.flag(11, "sound");
    row.punch = f.flag(12, "punch");
    row.spare = f.flag(13, "spare flag");
    row.recoil = f.integer(14, "recoil", 0, 1);
    row.recoilDivisor = f.integer(15, "recoil divisor", 1, 4);
    row.recoilBasis = f.integer(16, "recoil basis", 0, 2);
    row.range = f.integer(17, "range", 1, 2048);
    // A power of two has a single bit set, so clearing its lowest bit leaves 0: 8 & 7 is 0, but 12
    // & 11 is 8. Zero would pass this test too and is kept out by the minimum of 1 above.
    if ((row.range & (row.range - 1)) != 0) {
      f.fail(17, "range", std::to_string(row.range) + " is not one of 1, 2, 4, ..., 2048");
    }
    row.kingsRock = f.flag(18, "King's Rock");
    row.protectable = f.flag(19, "protectable");
    row.mirrorable = f.flag(20, "mirrorable");
    row.snatchable = f.flag(21, "snatchable");
    row.magicCoat = f.flag(22, "magic coat");
    // Both sides must agree: class 2 with power 40 fails, and so does class 0 with power 0.
    if ((row.damageClass == 2) != (row.power == 0)) {
      f.fail(4, "power", "a status move (damage class 2) has power 0, a damaging move power 1 or more");
    }
    // Fixed values for moves without recoil mean that the two columns cannot carry data that the
    // recoil flag contradicts.
    if (row.recoil == 0 && (row.recoilDivisor != 1 || row.recoilBasis != 0)) {
      f.fail(15, "recoil divisor", "a move without recoil has divisor 1 and basis 0");
    }
    // The upper limits, 4 for the divisor and 2 for the basis, are already kept by the column
    // ranges.
    if (row.recoil == 1 && (row.recoilDivisor < 2 || row.recoilBasis == 0)) {
      f.fail(15, "recoil divisor", "a recoil move has divisor 2..4 and basis 1 or 2");
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

// The kind in column 2 governs the rest of the row, so most checks after the columns are read
// compare it with what is filled in. Agreement between rows that share a constant is checked in
// buildTables.
std::vector<ItemRow> parseItems(const SourceText& source) {
  std::vector<ItemRow> rows;
  for (const SourceRow& line : readRows(source, 21)) {
    const FieldReader f(line);
    ItemRow row;
    row.origin = f.origin();
    row.name = f.key(1, "name");
    row.kind = f.integer(2, "kind", 0, 4);
    row.number = f.integer(3, "item number", 0, 65535);
    row.hasData = f.flag(4, "has data");
    row.constant = f.symbol(5, "constant", "ITEM_", true);
    row.aliasNumber = f.optionalInteger(6, "alias number", 0, 65535);
    row.aliasConstant = f.symbol(7, "alias constant", "ITEM_", true);
    row.flingPower = f.integer(8, "fling power", 0, 255);
    row.flingEffect = f.symbol(9, "fling effect", "FLING_EFFECT_", true);
    row.naturalGiftPower = f.integer(10, "natural gift power", 0, 255);
    row.naturalGiftType = f.integer(11, "natural gift type", 0, 17);
    row.naturalGift = f.flag(12, "natural gift");
    row.pluckEffect = f.symbol(13, "pluck effect", "PLUCK_EFFECT_", true);
    row.holdParameter = f.integer(14, "hold parameter", 0, 255);
    row.holdEffect = f.symbol(15, "hold effect", "HOLD_EFFECT_", true);
    row.keyItem = f.flag(16, "key item");
    row.holdable = f.flag(17, "holdable");
    row.berry = f.flag(18, "berry");
    row.unmovable = f.flag(19, "unmovable");
    row.dataClass = f.integer(20, "data class", 0, 2);
    row.source = f.oneOf(21, "source", {"gen4", "remake", "project"});

    // The kind decides which columns exist and where the row comes from.
    const bool published = row.kind == 0 || row.kind == 1 || row.kind == 4;
    if (row.hasData != published) {
      f.fail(4, "has data", "must be 1 exactly for kinds 0, 1 and 4");
    }
    if (published && (row.constant.empty() || row.number == 0)) {
      f.fail(5, "constant", "kinds 0, 1 and 4 need a constant and an item number above 0");
    }
    // The reverse of the test before it. Together they make the constant and the item number
    // either both present or both absent.
    if (!published && (!row.constant.empty() || row.number != 0)) {
      f.fail(5, "constant", "kinds 2 and 3 have an empty constant and item number 0");
    }
    const bool borrowed = row.kind == 2;
    // The two halves are written in opposite senses: the first compares "is present" with
    // borrowed, the second "is empty". For kind 2 a missing number or constant fails, and for
    // other kinds a given one fails.
    if (row.aliasNumber.has_value() != borrowed || row.aliasConstant.empty() == borrowed) {
      f.fail(6, "alias number", "alias number and alias constant are given exactly for kind 2");
    }
    // Indexed by kind; the range 0..4 read for column 2 keeps the index inside the array. A new
    // kind needs an entry here as well as a wider range there.
    constexpr std::array<std::int64_t, 5> kDataClassOfKind{0, 0, 1, 2, 0};
    if (row.dataClass != kDataClassOfKind[static_cast<std::size_t>(row.kind)]) {
      f.fail(20, "data class", "must be 0 for kinds 0, 1 and 4, 1 for kind 2 and 2 for kind 3");
    }
    // Kinds 0, 1 and 2 share "gen4"; kind 4 counts as published above and yet has a source of its
    // own.
    const std::string expectedSource = row.kind == 3 ? "project" : row.kind == 4 ? "remake" : "gen4";
    if (row.source != expectedSource) {
      f.fail(21, "source", "kind " + std::to_string(row.kind) + " comes from \"" + expectedSource + "\"");
    }
    if (row.kind == 3 && (!row.flingEffect.empty() || !row.pluckEffect.empty() || !row.holdEffect.empty())) {
      f.fail(15, "hold effect", "an item of this game only (kind 3) has empty effect columns");
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

// The id and the item number both follow from the machine number and the HM flag. They are worked
// out again here and compared, so a row with a slip in one column is refused.
std::vector<MachineRow> parseMachines(const SourceText& source) {
  std::vector<MachineRow> rows;
  for (const SourceRow& line : readRows(source, 6)) {
    const FieldReader f(line);
    MachineRow row;
    row.origin = f.origin();
    row.id = f.key(1, "id");
    row.itemNumber = f.integer(2, "item number", 1, 65535);
    row.machineNumber = f.integer(3, "machine number", 1, 92);
    row.move = f.key(4, "move");
    row.price = f.integer(5, "price", 0, 1000000);
    row.hm = f.flag(6, "HM");

    const std::string prefix = row.hm ? "pt_hm" : "pt_tm";
    const std::int64_t lastNumber = row.hm ? 8 : 92;
    // Item numbers run without gaps from these starts: TM05 is 328 + 5 - 1 = 332 and HM03 is 420 +
    // 3 - 1 = 422.
    const std::int64_t firstItem = row.hm ? 420 : 328;
    const std::string digits = std::to_string(row.machineNumber);
    // Pads to two digits, so machine 5 gives "pt_tm05" and machine 12 "pt_tm12". The padding also
    // makes the text sort by id follow the numbers within each prefix.
    const std::string expectedId = prefix + (digits.size() < 2 ? "0" : "") + digits;
    // The column range admits 92 for both sorts, so this narrows HMs to 8. It stands before the id
    // test so that an HM 9 is reported for its number.
    if (row.machineNumber > lastNumber) {
      f.fail(3, "machine number", "an HM number is 1..8, a TM number 1..92");
    }
    if (row.id != expectedId) {
      f.fail(1, "id", "expected \"" + expectedId + "\" for this machine number and HM flag");
    }
    if (row.itemNumber != firstItem + row.machineNumber - 1) {
      f.fail(2, "item number", "expected " + std::to_string(firstItem + row.machineNumber - 1) + " for " + row.id);
    }
    // Price 0 and the HM flag must go together, so a free TM is refused as well as an HM with a
    // price.
    if (row.hm != (row.price == 0)) {
      f.fail(5, "price", "an HM has price 0, a TM a price above 0");
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

// The id prefix divides the rows into two sorts, and both the id and the group must agree with it.
// Whether the move exists and is taught by one tutor only is checked in buildTables.
std::vector<TutorRow> parseTutors(const SourceText& source) {
  std::vector<TutorRow> rows;
  for (const SourceRow& line : readRows(source, 8)) {
    const FieldReader f(line);
    TutorRow row;
    row.origin = f.origin();
    row.id = f.key(1, "id");
    row.move = f.key(2, "move");
    row.group = f.integer(3, "tutor group", 0, 4);
    row.red = f.integer(4, "red shards", 0, 255);
    row.blue = f.integer(5, "blue shards", 0, 255);
    row.yellow = f.integer(6, "yellow shards", 0, 255);
    row.green = f.integer(7, "green shards", 0, 255);
    row.minimumFriendship = f.integer(8, "minimum friendship", 0, 255);

    const bool special = row.id.starts_with("pt_special_");
    if (!special && !row.id.starts_with("pt_tutor_")) {
      f.fail(1, "id", "a tutor id starts with \"pt_tutor_\" or \"pt_special_\"");
    }
    // For special tutors the move name is part of the id, so renaming one means changing both
    // columns. Ids starting with "pt_tutor_" are not tied to their move.
    if (special && row.id != "pt_special_" + row.move) {
      f.fail(1, "id", "a special tutor id is \"pt_special_\" followed by its move");
    }
    // Groups 0..2 belong to the "pt_tutor_" rows; a special row in group 2 fails, and so does an
    // ordinary row in group 3.
    if (special != (row.group >= 3)) {
      f.fail(3, "tutor group", "groups 3 and 4 are exactly the \"pt_special_\" rows");
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

std::vector<IncenseRow> parseIncense(const SourceText& source) {
  std::vector<IncenseRow> rows;
  for (const SourceRow& line : readRows(source, 3)) {
    const FieldReader f(line);
    // Braces evaluate their elements from left to right, so with several faulty columns the
    // leftmost is read and reported first.
    rows.push_back({f.origin(), f.integer(1, "baby species", 1, kHighestSpecies),
                    f.integer(2, "incense item number", 1, 65535),
                    f.integer(3, "species without the incense", 1, kHighestSpecies)});
  }
  return rows;
}

// Gives the rows in file order. That a pair of types occurs only once is checked in buildTables.
std::vector<TypeChartEntry> parseTypeChart(const SourceText& source) {
  std::vector<TypeChartEntry> rows;
  for (const SourceRow& line : readRows(source, 3)) {
    const FieldReader f(line);
    TypeChartEntry row{f.origin(), f.integer(1, "attacking type", 0, 17), f.integer(2, "defending type", 0, 17),
                       f.integer(3, "multiplier", 0, 20)};
    // The column range alone would let through values such as 7 or 10. The neutral multiplier is
    // refused too, so a pair without a special effect is simply left out of the file.
    if (row.multiplier != 0 && row.multiplier != 5 && row.multiplier != 20) {
      f.fail(3, "multiplier", "only the non-neutral multipliers 0, 5 and 20 have rows");
    }
    rows.push_back(row);
  }
  return rows;
}

}  // namespace yorl::gen4::tablegen
