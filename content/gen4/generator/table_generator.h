// The fourth-generation table generator: reads content/gen4/data, checks it and writes constant C++ tables.
#pragma once

#include "content/gen4/generator/table_model.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace yorl::gen4::tablegen {

inline constexpr std::int64_t kHighestSpecies = 478;

struct DataFiles {
  std::array<SourceText, 3> species;  // national numbers 1..160, 161..330, 331..478
  SourceText moves;
  SourceText items;
  SourceText machines;
  SourceText tutors;
  SourceText incense;
  SourceText typeChart;
};

// File names inside the data folder, in the order of DataFiles.
inline constexpr std::array<const char*, 3> kSpeciesFiles{"zevuduz_1.txt", "zevuduz_2.txt", "zevuduz_3.txt"};
inline constexpr std::array<std::int64_t, 4> kSpeciesFileBounds{1, 161, 331, kHighestSpecies + 1};

using Bits = std::array<std::uint64_t, 8>;

// Every table checked and in its final order, with the compatibility bitsets derived from the species rows.
struct Tables {
  std::vector<SpeciesRow> species;        // by national number
  std::vector<MoveRow> moves;             // by name, byte order
  std::vector<ItemRow> items;             // by name, byte order
  std::vector<MachineRow> machines;       // by id
  std::vector<Bits> machineBits;          // parallel to machines
  std::vector<TutorRow> tutors;           // by id
  std::vector<Bits> tutorBits;            // parallel to tutors
  std::vector<IncenseRow> incense;        // file order
  std::vector<TypeChartEntry> typeChart;  // file order: the scan order of the chart
};

struct GeneratedFile {
  std::string name;
  std::string text;
};

// Reads every data file; a missing or unreadable file is a TableError naming it.
DataFiles readDataFolder(const std::filesystem::path& folder);
// Parses, sorts and checks all tables; the first fault throws TableError with file:line and the reason.
Tables buildTables(const DataFiles& files);
// The generated C++ sources, named as the build expects them.
std::vector<GeneratedFile> renderTables(const Tables& tables);
std::vector<std::string> generatedFileNames();
// The whole run: read, check, write into outputFolder. Returns 0, or 1 after printing the error to errors.
int runGenerator(const std::filesystem::path& dataFolder, const std::filesystem::path& outputFolder,
                 std::ostream& errors);

}  // namespace yorl::gen4::tablegen
