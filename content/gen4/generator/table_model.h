// Parsed rows of the fourth-generation data files, as the generator checks and writes them.
#pragma once

#include "content/gen4/generator/source_rows.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace yorl::gen4::tablegen {

struct LevelUpEntry {
  std::int64_t level = 0;
  std::string move;
};

struct SpeciesRow {
  Origin origin;
  std::int64_t number = 0;
  std::array<std::int64_t, 6> baseStats{};
  std::array<std::int64_t, 6> effortYield{};
  std::int64_t firstAbility = 0;
  std::int64_t secondAbility = 0;
  std::int64_t genderRatio = 0;
  std::int64_t baseExperience = 0;
  std::int64_t baseFriendship = 0;
  std::int64_t catchRate = 0;
  std::int64_t eggCycles = 0;
  std::string growthRate;
  std::vector<LevelUpEntry> levelUp;
  std::vector<std::string> eggMoves;
  std::vector<std::string> machineMoves;
  std::vector<std::string> tutorMoves;
  std::int64_t preEvolution = 0;
  std::string commonItem;
  std::string rareItem;
};

struct MoveRow {
  Origin origin;
  std::string name;
  std::int64_t damageClass = 0;
  std::int64_t number = 0;
  std::int64_t power = 0;
  std::int64_t accuracy = 0;
  std::int64_t pp = 0;
  std::int64_t priority = 0;
  std::string effect;
  std::int64_t effectChance = 0;
  bool contact = false;
  bool sound = false;
  bool punch = false;
  bool spare = false;
  std::int64_t recoil = 0;
  std::int64_t recoilDivisor = 1;
  std::int64_t recoilBasis = 0;
  std::int64_t range = 1;
  bool kingsRock = false;
  bool protectable = false;
  bool mirrorable = false;
  bool snatchable = false;
  bool magicCoat = false;
};

struct ItemRow {
  Origin origin;
  std::string name;
  std::int64_t kind = 0;
  std::int64_t number = 0;
  bool hasData = false;
  std::string constant;
  std::optional<std::int64_t> aliasNumber;
  std::string aliasConstant;
  std::int64_t flingPower = 0;
  std::string flingEffect;
  std::int64_t naturalGiftPower = 0;
  std::int64_t naturalGiftType = 0;
  bool naturalGift = false;
  std::string pluckEffect;
  std::int64_t holdParameter = 0;
  std::string holdEffect;
  bool keyItem = false;
  bool holdable = false;
  bool berry = false;
  bool unmovable = false;
  std::int64_t dataClass = 0;
  std::string source;
};

struct MachineRow {
  Origin origin;
  std::string id;
  std::int64_t itemNumber = 0;
  std::int64_t machineNumber = 0;
  std::string move;
  std::int64_t price = 0;
  bool hm = false;
};

struct TutorRow {
  Origin origin;
  std::string id;
  std::string move;
  std::int64_t group = 0;
  std::int64_t red = 0;
  std::int64_t blue = 0;
  std::int64_t yellow = 0;
  std::int64_t green = 0;
  std::int64_t minimumFriendship = 0;
};

struct IncenseRow {
  Origin origin;
  std::int64_t baby = 0;
  std::int64_t incenseItemNumber = 0;
  std::int64_t withoutIncense = 0;
};

struct TypeChartEntry {
  Origin origin;
  std::int64_t attacking = 0;
  std::int64_t defending = 0;
  std::int64_t multiplier = 0;
};

// Field-level parsing of one file each: field counts, number formats and ranges, key and name forms, and the
// rules that concern a single row. Rows come back in file order.
std::vector<SpeciesRow> parseSpecies(const SourceText& source, std::int64_t firstNumber, std::int64_t lastNumber);
std::vector<MoveRow> parseMoves(const SourceText& source);
std::vector<ItemRow> parseItems(const SourceText& source);
std::vector<MachineRow> parseMachines(const SourceText& source);
std::vector<TutorRow> parseTutors(const SourceText& source);
std::vector<IncenseRow> parseIncense(const SourceText& source);
std::vector<TypeChartEntry> parseTypeChart(const SourceText& source);

}  // namespace yorl::gen4::tablegen
