// Damaged copies of the shipped data folder: every table refuses a row cut short with its file and line, and the
// whole load says which file is damaged or missing, and where, in English and German.
//
// A copy is a folder of links to the shipped files with the one damaged file written in it. The tables are read through
// their reader, each on its own; a handful of whole loads show the words the start of the game says.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "content/database.h"
#include "content/database_load.h"
#include "content/table_fields.h"
#include "content/table_files.h"
#include "core/localization.h"
#include "support/linked_folder.h"
#include "temp_folder.h"

namespace yorl::damaged_data {
namespace {

const std::filesystem::path kData = ORVANE_DATA_DIR;

std::string readAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A data folder of links to the shipped files, so that one file can be replaced.
std::filesystem::path linkedDataFolder(const testing::TempFolder& temp) {
  const std::filesystem::path data = temp.path("data");
  test::linkFiles(kData, data);
  return data;
}

// Replaces the link at `relative` with a file of these bytes.
void replaceWith(const std::filesystem::path& data, const std::filesystem::path& relative, const std::string& bytes) {
  std::filesystem::remove(data / relative);
  std::ofstream(data / relative, std::ios::binary | std::ios::trunc) << bytes;
}

// The record lines of a table file, as (line number, text), comments and empty lines left out.
std::vector<std::pair<std::size_t, std::string>> recordLines(const std::string& text) {
  std::vector<std::pair<std::size_t, std::string>> lines;
  std::istringstream in(text);
  std::size_t number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line.front() != '#') lines.emplace_back(number, line);
  }
  return lines;
}

// The line cut inside a field so that it keeps the most fields its table does not allow, or empty when every count
// below the line's is allowed (a table of one field cannot tell a cut row).
std::string cutShort(const std::string& line, const TableFields& fields) {
  std::size_t written = 1;
  for (const char c : line) written += c == '|' ? 1 : 0;
  std::size_t kept = written - 1;
  while (kept >= 1 && fields.allows(kept)) --kept;
  if (kept == 0) return {};
  // Past the bar that opens field `kept`, half of that field stays.
  std::size_t start = 0;
  for (std::size_t field = 1; field < kept; ++field) start = line.find('|', start) + 1;
  const std::size_t end = line.find('|', start);
  return line.substr(0, start + (end - start + 1) / 2);
}

// The error of a read of the table file: its file, line and message, or "" when it reads.
std::string readError(const std::function<Table()>& read, std::size_t& line) {
  try {
    read();
  } catch (const TableRowError& error) {
    line = error.line();
    return error.file() + ": " + error.what();
  } catch (const std::exception& error) {
    return std::string("not a row error: ") + error.what();
  }
  return "";
}

TEST(DamagedData, EveryTableFileDeclaresItsFields) {
  std::set<std::string> shipped;
  for (const auto& entry : std::filesystem::directory_iterator(kData)) {
    if (entry.path().extension() == ".txt") shipped.insert(entry.path().filename().string());
  }
  std::set<std::string> declared;
  for (const TableFields& table : declaredTables()) declared.insert(std::string(table.file));
  EXPECT_EQ(declared, shipped);
}

// A table file cut off inside its last row, and one whose first row lost its last fields: the reader refuses the
// row with its file and line, whichever reader the table's loader uses.
TEST(DamagedData, EveryTableRefusesARowCutShort) {
  std::vector<std::string> undetectable;
  for (const TableFields& table : declaredTables()) {
    SCOPED_TRACE(std::string(table.file));
    const std::string text = readAll(kData / table.file);
    const auto lines = recordLines(text);
    ASSERT_FALSE(lines.empty());
    const auto& [lastNumber, lastLine] = lines.back();
    const std::string cutLast = cutShort(lastLine, table);
    if (cutLast.empty()) {
      undetectable.push_back(std::string(table.file));
      continue;
    }
    const auto& [firstNumber, firstLine] = lines.front();
    std::string shortFirst = text;
    const std::size_t firstAt = text.find(firstLine);
    shortFirst.replace(firstAt, firstLine.size(), cutShort(firstLine, table));
    const struct {
      const char* name;
      std::string bytes;
      std::size_t line;
    } damages[] = {{"truncated", text.substr(0, text.rfind(lastLine) + cutLast.size()), lastNumber},
                   {"a row short of fields", shortFirst, firstNumber}};
    for (const auto& damage : damages) {
      testing::TempFolder folder;
      const std::filesystem::path file = folder.write(table.file, damage.bytes);
      for (const auto& reader : {readPipeTable, readPipeTableWithText}) {
        std::size_t line = 0;
        const std::string error = readError([&] { return reader(file); }, line);
        EXPECT_TRUE(error.starts_with(std::string(table.file) + ": line " + std::to_string(damage.line) + ": "))
            << damage.name << ": " << error;
        EXPECT_EQ(line, damage.line) << damage.name;
      }
    }
  }
  EXPECT_EQ(undetectable, (std::vector<std::string>{"cities.txt", "sealed_regions.txt"}));
}

// The loaders reach the table files only through the reader that checks the fields: a loader cutting lines on its
// own would take a row cut short.
TEST(DamagedData, LoadersReadTablesOnlyThroughTheTableReader) {
  std::vector<std::string> found;
  const std::filesystem::path content = std::filesystem::path(ORVANE_SOURCE_DIR) / "content";
  for (const auto& entry : std::filesystem::recursive_directory_iterator(content)) {
    if (entry.path().extension() != ".cpp" || entry.path().filename() == "table_files.cpp") continue;
    const std::string source = readAll(entry.path());
    for (const char* reader : {"readTableLines(", "readNumberedTableLines(", "cutAtEveryBar("}) {
      if (source.find(reader) != std::string::npos) found.push_back(entry.path().filename().string() + " " + reader);
    }
  }
  EXPECT_TRUE(found.empty()) << ::testing::PrintToString(found);
}

// The shipped catalogs of the start's words, once, for the words of the load's errors.
const Localization& shippedCatalogs() {
  static const Localization catalogs = [] {
    Localization loaded;
    loaded.loadCatalogFile(kData / "locales" / "en" / "app.json");
    loaded.loadCatalogFile(kData / "locales" / "de" / "app.json");
    return loaded;
  }();
  return catalogs;
}

// The number of the last line of the text that holds anything.
std::size_t lastLineNumber(const std::string& text) { return recordLines(text).back().first; }

// The number of the line on which the text holds the row that begins so.
std::size_t lineOf(const std::string& text, const std::string& rowStart) {
  const std::size_t at = text.find("\n" + rowStart);
  return static_cast<std::size_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n')) + 2;
}

TEST(DamagedData, TheLoadSaysWhichFileIsDamagedOrMissingAndWhere) {
  const std::string actors = readAll(kData / "actors.txt");
  const std::string cutActors = actors.substr(0, actors.size() / 2);
  const std::string species = readAll(kData / "zevuduz.txt");
  const std::string zapril = std::to_string(lineOf(species, "25|Zapril|"));
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path& data)> damage;
    std::string english;
    std::string german;
  };
  const Case cases[] = {
      // Half the characters are gone, and the last row lost its last fields: the characters' file is named, not a
      // later table that looks for a character no longer there.
      {"actors.txt truncated", [&](const std::filesystem::path& data) { replaceWith(data, "actors.txt", cutActors); },
       "The game's file data/actors.txt is damaged at line " + std::to_string(lastLineNumber(cutActors)) +
           ". Reinstall the game.",
       "Die Spieldatei data/actors.txt ist in Zeile " + std::to_string(lastLineNumber(cutActors)) +
           " beschädigt. Installiere das Spiel neu."},
      {"a row of rooms.txt cut to 4 of its 14 fields",
       [](const std::filesystem::path& data) {
         std::string rooms = readAll(kData / "rooms.txt");
         const std::string home = "home||morgenau||home_kitchen|interior|town|none|0|||||\n";
         rooms.replace(rooms.find(home), home.size(), "home||morgenau|\n");
         replaceWith(data, "rooms.txt", rooms);
       },
       "The game's file data/rooms.txt is damaged at line 3. Reinstall the game.",
       "Die Spieldatei data/rooms.txt ist in Zeile 3 beschädigt. Installiere das Spiel neu."},
      {"a word in a number field of zevuduz.txt",
       [&](const std::filesystem::path& data) {
         std::string changed = species;
         const std::string hitPoints = "\n25|Zapril|electric||35|";
         changed.replace(changed.find(hitPoints) + hitPoints.size() - 3, 2, "x5");
         replaceWith(data, "zevuduz.txt", changed);
       },
       "The game's file data/zevuduz.txt is damaged at line " + zapril + ". Reinstall the game.",
       "Die Spieldatei data/zevuduz.txt ist in Zeile " + zapril + " beschädigt. Installiere das Spiel neu."},
      {"no rooms.txt", [](const std::filesystem::path& data) { std::filesystem::remove(data / "rooms.txt"); },
       "The game's file data/rooms.txt is missing. Reinstall the game.",
       "Die Spieldatei data/rooms.txt fehlt. Installiere das Spiel neu."},
      {"an empty data folder",
       [](const std::filesystem::path& data) {
         std::filesystem::remove_all(data);
         std::filesystem::create_directory(data);
       },
       "The game's file data/script_packages.json is missing. Reinstall the game.",
       "Die Spieldatei data/script_packages.json fehlt. Installiere das Spiel neu."},
      {"no catalog folder", [](const std::filesystem::path& data) { std::filesystem::remove_all(data / "locales"); },
       "The game's folder data/locales is missing. Reinstall the game.",
       "Der Spielordner data/locales fehlt. Installiere das Spiel neu."},
      {"the script packages with a list of rooms of the wrong type",
       [](const std::filesystem::path& data) {
         std::string packages = readAll(kData / "script_packages.json");
         packages.replace(packages.find("\"rooms\": ["), 10, "\"rooms\": {\"a\": 1}, \"unused\": [");
         replaceWith(data, "script_packages.json", packages);
       },
       "The game's file data/script_packages.json is damaged", "Die Spieldatei data/script_packages.json ist "},
      {"a German catalog of the wrong type",
       [](const std::filesystem::path& data) {
         replaceWith(data, "locales/de/items.json",
                     R"({"schema":1,"pluralRule":"one-other","domain":"game","language":"de","messages":[]})");
       },
       "The game's file data/locales/de/items.json is damaged. Reinstall the game.",
       "Die Spieldatei data/locales/de/items.json ist beschädigt. Installiere das Spiel neu."},
      {"the English catalog of the start cut short",
       [](const std::filesystem::path& data) {
         replaceWith(data, "locales/en/app.json", readAll(kData / "locales/en/app.json").substr(0, 5000));
       },
       "The game's file data/locales/en/app.json is damaged at line ",
       "Die Spieldatei data/locales/en/app.json ist in Zeile "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempFolder temp;
    const std::filesystem::path data = linkedDataFolder(temp);
    c.damage(data);
    try {
      Database::load(data);
      ADD_FAILURE() << "the damaged folder loaded";
    } catch (const DamagedDataFile& error) {
      const std::string english = error.text.render(shippedCatalogs().fixedLanguage("en"));
      const std::string german = error.text.render(shippedCatalogs().fixedLanguage("de"));
      EXPECT_TRUE(english.starts_with(c.english)) << english << " (" << error.what() << ")";
      EXPECT_TRUE(german.starts_with(c.german)) << german;
    } catch (const std::exception& error) {
      ADD_FAILURE() << "not a damaged file: " << error.what();
    }
  }
}

}  // namespace
}  // namespace yorl::damaged_data
