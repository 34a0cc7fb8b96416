// Writes the checked fourth-generation tables as constant C++ arrays for the content library.
#include "content/gen4/generator/table_generator.h"

#include <cstdio>
#include <sstream>

namespace yorl::gen4::tablegen {
namespace {

constexpr const char* kSpeciesFile = "gen4_species_table.cpp";
constexpr const char* kMoveFile = "gen4_move_table.cpp";
constexpr const char* kItemFile = "gen4_item_table.cpp";
constexpr const char* kSmallTablesFile = "gen4_small_tables.cpp";

// Checked fields hold only letters, digits and "_", but the writer never relies on that for valid C++.
std::string literal(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\' || byte < 0x20 || byte >= 0x7f) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\%03o", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

const char* boolean(bool value) { return value ? "true" : "false"; }

std::string header(std::string_view purpose) {
  return "// " + std::string(purpose) +
         "; generated from content/gen4/data by the table generator, do not edit.\n"
         "#include \"content/gen4/table_rows.h\"\n\n"
         "#include <optional>\n\n"
         "namespace yorl::gen4::detail {\nnamespace {\n\n";
}

template <class Values>
std::string braced(const Values& values) {
  std::string out = "{";
  for (std::size_t i = 0; i < values.size(); ++i) {
    out += (i ? ", " : "") + std::to_string(values[i]);
  }
  return out + "}";
}

// Emits a named array of move names when the list is not empty and returns the initializer for its span.
std::string nameList(std::ostringstream& out, const std::string& arrayName, const std::vector<std::string>& names) {
  if (names.empty()) {
    return "{}";
  }
  out << "constexpr std::string_view " << arrayName << "[] = {";
  for (std::size_t i = 0; i < names.size(); ++i) {
    out << (i ? ", " : "") << literal(names[i]);
  }
  out << "};\n";
  return arrayName;
}

std::string renderSpecies(const Tables& tables) {
  std::ostringstream lists;
  std::ostringstream rows;
  for (const SpeciesRow& s : tables.species) {
    const std::string n = std::to_string(s.number);
    std::string levelUp = "{}";
    if (!s.levelUp.empty()) {
      levelUp = "kLevelUp" + n;
      lists << "constexpr LevelUpMove " << levelUp << "[] = {";
      for (std::size_t i = 0; i < s.levelUp.size(); ++i) {
        lists << (i ? ", " : "") << "{" << s.levelUp[i].level << ", " << literal(s.levelUp[i].move) << "}";
      }
      lists << "};\n";
    }
    const std::string egg = nameList(lists, "kEgg" + n, s.eggMoves);
    const std::string machine = nameList(lists, "kMachine" + n, s.machineMoves);
    const std::string tutor = nameList(lists, "kTutor" + n, s.tutorMoves);
    rows << "    {" << s.number << ", " << braced(s.baseStats) << ", " << braced(s.effortYield) << ", "
         << s.firstAbility << ", " << s.secondAbility << ", " << s.genderRatio << ", " << s.baseExperience << ", "
         << s.baseFriendship << ", " << s.catchRate << ", " << s.eggCycles << ", " << literal(s.growthRate) << ", "
         << levelUp << ", " << egg << ", " << machine << ", " << tutor << ", " << s.preEvolution << "u, "
         << literal(s.commonItem) << ", " << literal(s.rareItem) << "},\n";
  }
  std::ostringstream out;
  out << header("Species table") << lists.str() << "\nconstexpr SpeciesData kSpecies[] = {\n"
      << rows.str() << "};\n\n}  // namespace\n\n"
      << "std::span<const SpeciesData> speciesRows() noexcept {\n    return kSpecies;\n}\n\n"
      << "}  // namespace yorl::gen4::detail\n";
  return out.str();
}

std::string rangeName(std::int64_t range) {
  switch (range) {
    case 1:
      return "MoveRange::SelectedTarget";
    case 2:
      return "MoveRange::DecidedByMove";
    case 4:
      return "MoveRange::RandomFoe";
    case 8:
      return "MoveRange::BothFoes";
    case 16:
      return "MoveRange::AllOthers";
    case 32:
      return "MoveRange::User";
    case 64:
      return "MoveRange::UserSide";
    case 128:
      return "MoveRange::Field";
    case 256:
      return "MoveRange::FoeSide";
    case 512:
      return "MoveRange::Ally";
    case 1024:
      return "MoveRange::UserOrAlly";
    default:
      return "MoveRange::FoeAboutToMove";
  }
}

std::string renderMoves(const Tables& tables) {
  std::ostringstream out;
  out << header("Move table") << "constexpr MoveData kMoves[] = {\n";
  for (const MoveRow& m : tables.moves) {
    out << "    {" << literal(m.name) << ", " << m.damageClass << ", " << m.number << ", " << m.power << ", "
        << m.accuracy << ", " << m.pp << ", " << m.priority << ", " << literal(m.effect) << ", " << m.effectChance
        << ", " << boolean(m.contact) << ", " << boolean(m.sound) << ", " << boolean(m.punch) << ", "
        << boolean(m.spare) << ", " << m.recoil << ", " << m.recoilDivisor << ", " << m.recoilBasis << ", "
        << rangeName(m.range) << ", " << boolean(m.kingsRock) << ", " << boolean(m.protectable) << ", "
        << boolean(m.mirrorable) << ", " << boolean(m.snatchable) << ", " << boolean(m.magicCoat) << "},\n";
  }
  out << "};\n\n}  // namespace\n\n"
      << "std::span<const MoveData> moveRows() noexcept {\n    return kMoves;\n}\n\n"
      << "}  // namespace yorl::gen4::detail\n";
  return out.str();
}

std::string renderItems(const Tables& tables) {
  std::ostringstream out;
  out << header("Item table") << "constexpr ItemData kItems[] = {\n";
  for (const ItemRow& i : tables.items) {
    const std::string alias = i.aliasNumber ? std::to_string(*i.aliasNumber) + "u" : "std::nullopt";
    out << "    {" << literal(i.name) << ", " << i.kind << "u, " << i.number << "u, " << boolean(i.hasData) << ", "
        << literal(i.constant) << ", " << alias << ", " << literal(i.aliasConstant) << ", " << i.flingPower << ", "
        << literal(i.flingEffect) << ", " << i.naturalGiftPower << ", " << i.naturalGiftType << "u, "
        << boolean(i.naturalGift) << ", " << literal(i.pluckEffect) << ", " << i.holdParameter << ", "
        << literal(i.holdEffect) << ", " << boolean(i.keyItem) << ", " << boolean(i.holdable) << ", "
        << boolean(i.berry) << ", " << boolean(i.unmovable) << ", " << i.dataClass << "u, " << literal(i.source)
        << "},\n";
  }
  out << "};\n\n}  // namespace\n\n"
      << "std::span<const ItemData> itemRows() noexcept {\n    return kItems;\n}\n\n"
      << "}  // namespace yorl::gen4::detail\n";
  return out.str();
}

void renderBits(std::ostringstream& out, const char* name, const std::vector<Bits>& bits) {
  out << "constexpr CompatibilityBits " << name << "[] = {\n";
  for (const Bits& row : bits) {
    out << "    {";
    for (std::size_t w = 0; w < row.size(); ++w) {
      char word[32];
      std::snprintf(word, sizeof word, "0x%016llxULL", static_cast<unsigned long long>(row[w]));
      out << (w ? ", " : "") << word;
    }
    out << "},\n";
  }
  out << "};\n\n";
}

std::string renderSmallTables(const Tables& tables) {
  std::ostringstream out;
  out << header("Machine, tutor, incense and type chart tables") << "constexpr MachineData kMachines[] = {\n";
  for (const MachineRow& m : tables.machines) {
    out << "    {" << literal(m.id) << ", " << m.itemNumber << ", " << m.machineNumber << ", " << literal(m.move)
        << ", " << m.price << "u, " << boolean(m.hm) << "},\n";
  }
  out << "};\n\n";
  renderBits(out, "kMachineBits", tables.machineBits);
  out << "constexpr TutorMoveData kTutors[] = {\n";
  for (const TutorRow& t : tables.tutors) {
    out << "    {" << literal(t.id) << ", " << literal(t.move) << ", " << t.group << ", " << t.red << ", " << t.blue
        << ", " << t.yellow << ", " << t.green << ", " << t.minimumFriendship << "},\n";
  }
  out << "};\n\n";
  renderBits(out, "kTutorBits", tables.tutorBits);
  out << "constexpr IncenseBaby kIncense[] = {\n";
  for (const IncenseRow& i : tables.incense) {
    out << "    {" << i.baby << ", " << i.incenseItemNumber << ", " << i.withoutIncense << "},\n";
  }
  out << "};\n\nconstexpr TypeChartRow kTypeChart[] = {\n";
  for (const TypeChartEntry& c : tables.typeChart) {
    out << "    {" << c.attacking << ", " << c.defending << ", " << c.multiplier << "},\n";
  }
  out << "};\n\n}  // namespace\n\n"
      << "std::span<const MachineData> machineRows() noexcept {\n    return kMachines;\n}\n\n"
      << "std::span<const CompatibilityBits> machineBits() noexcept {\n    return kMachineBits;\n}\n\n"
      << "std::span<const TutorMoveData> tutorRows() noexcept {\n    return kTutors;\n}\n\n"
      << "std::span<const CompatibilityBits> tutorBits() noexcept {\n    return kTutorBits;\n}\n\n"
      << "std::span<const IncenseBaby> incenseRows() noexcept {\n    return kIncense;\n}\n\n"
      << "std::span<const TypeChartRow> typeChartRows() noexcept {\n    return kTypeChart;\n}\n\n"
      << "}  // namespace yorl::gen4::detail\n";
  return out.str();
}

}  // namespace

std::vector<std::string> generatedFileNames() { return {kSpeciesFile, kMoveFile, kItemFile, kSmallTablesFile}; }

std::vector<GeneratedFile> renderTables(const Tables& tables) {
  return {{kSpeciesFile, renderSpecies(tables)},
          {kMoveFile, renderMoves(tables)},
          {kItemFile, renderItems(tables)},
          {kSmallTablesFile, renderSmallTables(tables)}};
}

}  // namespace yorl::gen4::tablegen
