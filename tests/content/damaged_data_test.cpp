// Damaged copies of the shipped data folder: every table refuses a row cut short with its file and line, and the
// whole load says which file is damaged, missing or refused by the reader, and where, in English and German; a row
// that names what another file lacks names both files.
//
// A copy is a folder of links to the shipped files with the one damaged file written in it. The tables are read through
// their reader, each on its own; a handful of whole loads show the words the start of the game says. Every file the
// load reads is made a FIFO in turn, and the load names that very file; no other file of the folder is opened.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "content/content_identity.h"
#include "content/database.h"
#include "content/database_load.h"
#include "content/table_fields.h"
#include "content/table_files.h"
#include "content/tables/water_travel.h"
#include "core/data_file_error.h"
#include "core/localization.h"
#include "platform/bounded_file.h"
#include "platform/quit_signals.h"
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
  const std::string arenas = readAll(kData / "arenas.txt");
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
      // Cut inside the last text field of a row before the Brisalia leader's, the file still ends in a whole row:
      // the arenas' file names the leader that the characters' file lacks, and both files are named.
      {"actors.txt cut inside a row's last field",
       [&](const std::filesystem::path& data) {
         // The last row before the leader's that ends in a text, cut in the middle of that text.
         std::size_t end = actors.find("\nbrisalia_arena|leader_brisalia|");
         while (actors[end - 1] == '|') end = actors.rfind('\n', end - 1);
         const std::size_t text = actors.rfind('|', end) + 1;
         replaceWith(data, "actors.txt", actors.substr(0, text + (end - text) / 2));
       },
       "The game's file data/arenas.txt names at line " + std::to_string(lineOf(arenas, "leader_brisalia|")) +
           " an entry that data/actors.txt lacks. Reinstall the game.",
       "Die Spieldatei data/arenas.txt nennt in Zeile " + std::to_string(lineOf(arenas, "leader_brisalia|")) +
           " einen Eintrag, der in data/actors.txt fehlt. Installiere das Spiel neu."},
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

// The start's words of the load's error, in English and German, or what else the load did.
struct LoadWords {
  std::string english;
  std::string german;
};

LoadWords loadWords(const std::filesystem::path& data) {
  try {
    Database::load(data);
    return {"the folder loaded", ""};
  } catch (const LocalizedErrorInfo& error) {
    // A damaged file, or a JSON reader's error in one.
    return {error.text.render(shippedCatalogs().fixedLanguage("en")),
            error.text.render(shippedCatalogs().fixedLanguage("de"))};
  } catch (const std::exception& error) {
    return {std::string("not a damaged file: ") + error.what(), ""};
  }
}

// The refusals the reader logs while `run` runs.
std::vector<std::string> refusalsLogged(const std::function<void()>& run) {
  std::vector<std::string> lines;
  platform::setFileRefusalLog([&lines](const std::string& line) { lines.push_back(line); });
  run();
  platform::setFileRefusalLog(nullptr);
  return lines;
}

// A file of `size` bytes that takes no room.
void makeSparse(const std::filesystem::path& file, std::uintmax_t size) {
  std::ofstream(file, std::ios::binary | std::ios::trunc).close();
  std::filesystem::resize_file(file, size);
}

void makeFifo(const std::filesystem::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0) << file; }

// Each file the load reads, made a FIFO in turn, stops the load at once with a start error that names that very file,
// and is logged once: a catalog is not skipped for another file to fail later on the texts it holds.
TEST(DamagedData, EachFileTheLoadReadsMadeAFifoIsToldByItsOwnName) {
  testing::TempFolder temp;
  const std::filesystem::path data = linkedDataFolder(temp);
  const std::vector<ContentFile> files = contentFiles(data);
  // The script packages, every catalog of both languages and every table.
  std::size_t catalogs = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(kData / "locales")) {
    catalogs += entry.path().extension() == ".json" ? 1 : 0;
  }
  ASSERT_GT(catalogs, 80u);
  ASSERT_EQ(files.size(), 1 + catalogs + declaredTables().size());
  for (const ContentFile& file : files) {
    const std::string shown = "data/" + file.path.lexically_relative(data).generic_string();
    SCOPED_TRACE(shown);
    const std::filesystem::path link = std::filesystem::read_symlink(file.path);
    std::filesystem::remove(file.path);
    makeFifo(file.path);
    LoadWords words;
    const std::vector<std::string> logged = refusalsLogged([&] { words = loadWords(data); });
    EXPECT_EQ(words.english, "The game's file " + shown + " is not a regular file. Reinstall the game.");
    EXPECT_EQ(words.german, "Die Spieldatei " + shown + " ist keine gewöhnliche Datei. Installiere das Spiel neu.");
    EXPECT_EQ(logged,
              (std::vector<std::string>{"FILE REFUSED: " + file.path.string() + " (" +
                                        std::string(platform::fileKindName(file.kind)) + "): not a regular file"}));
    std::filesystem::remove(file.path);
    std::filesystem::create_symlink(link, file.path);
  }
}

// The other hostile kinds, for one file of each kind: a link to a device, a folder, a sparse file of 1 GiB, one at and
// one byte past its kind's bound. Each is refused (or, at the bound, read and found damaged) and said in the start's
// words.
TEST(DamagedData, HostileFilesOfEachKindAreRefusedWithTheStartsWords) {
  struct Kind {
    const char* relative;
    platform::FileKind kind;
    const char* bound;  // the bound as the player hears it
  };
  const Kind kinds[] = {{"rooms.txt", platform::FileKind::dataTable, "16 MiB"},
                        {"locales/en/core.json", platform::FileKind::catalog, "32 MiB"},
                        {"script_packages.json", platform::FileKind::scriptPackages, "48 MiB"}};
  struct Hostile {
    const char* name;
    std::function<void(const std::filesystem::path& at, std::uintmax_t bound)> make;
    bool tooLarge;  // else not a regular file
    bool read;      // read within the bound, then found damaged
  };
  const Hostile hostiles[] = {
      {"a link to /dev/zero",
       [](const std::filesystem::path& at, std::uintmax_t) { std::filesystem::create_symlink("/dev/zero", at); }, false,
       false},
      {"a folder", [](const std::filesystem::path& at, std::uintmax_t) { std::filesystem::create_directory(at); },
       false, false},
      {"a sparse file of 1 GiB",
       [](const std::filesystem::path& at, std::uintmax_t) { makeSparse(at, std::uintmax_t{1} << 30); }, true, false},
      {"one byte past the bound",
       [](const std::filesystem::path& at, std::uintmax_t bound) { makeSparse(at, bound + 1); }, true, false},
      {"at the bound", [](const std::filesystem::path& at, std::uintmax_t bound) { makeSparse(at, bound); }, false,
       true},
  };
  testing::TempFolder temp;
  const std::filesystem::path data = linkedDataFolder(temp);
  for (const Kind& kind : kinds) {
    const std::filesystem::path file = data / kind.relative;
    const std::string shown = std::string("data/") + kind.relative;
    const std::filesystem::path link = std::filesystem::read_symlink(file);
    for (const Hostile& hostile : hostiles) {
      SCOPED_TRACE(shown + ", " + hostile.name);
      std::filesystem::remove(file);
      hostile.make(file, platform::fileBound(kind.kind));
      LoadWords words;
      const std::vector<std::string> logged = refusalsLogged([&] { words = loadWords(data); });
      if (hostile.read) {
        EXPECT_TRUE(words.english.starts_with("The game's file " + shown + " is damaged")) << words.english;
        EXPECT_TRUE(logged.empty()) << ::testing::PrintToString(logged);
      } else {
        const std::string fault =
            hostile.tooLarge ? std::string("is larger than ") + kind.bound : "is not a regular file";
        EXPECT_EQ(words.english, "The game's file " + shown + " " + fault + ". Reinstall the game.");
        EXPECT_EQ(words.german,
                  "Die Spieldatei " + shown + " " +
                      (hostile.tooLarge ? std::string("ist größer als ") + kind.bound : "ist keine gewöhnliche Datei") +
                      ". Installiere das Spiel neu.");
        ASSERT_EQ(logged.size(), 1u) << ::testing::PrintToString(logged);
        EXPECT_TRUE(logged[0].starts_with("FILE REFUSED: " + file.string() + " (")) << logged[0];
      }
      std::filesystem::remove_all(file);
    }
    std::filesystem::create_symlink(link, file);
  }
}

// A quit signal that arrives before or while the data folder is read stops the load at its next piece; the signal is
// left for the window, which closes the game.
TEST(DamagedData, AQuitSignalStopsTheLoadAndIsLeftForTheWindow) {
  platform::catchQuitSignals();
  ASSERT_EQ(std::raise(SIGTERM), 0);
  const LoadWords words = loadWords(kData);
  EXPECT_EQ(platform::takeQuitSignal(), SIGTERM);
  std::signal(SIGTERM, SIG_DFL);
  std::signal(SIGINT, SIG_DFL);
  EXPECT_EQ(words.english, "The game is closing: its file data/script_packages.json was not read to its end.");
  EXPECT_EQ(words.german,
            "Das Spiel wird beendet: Die Spieldatei data/script_packages.json wurde nicht zu Ende gelesen.");
}

// The load opens no file of the folder but those it reads: every other shipped file and stray files of any kind or
// size beside them may be FIFOs or huge, and the content and its identity are those of the shipped folder.
TEST(DamagedData, NoOtherFileOfTheDataFolderIsOpened) {
  testing::TempFolder temp;
  const std::filesystem::path data = linkedDataFolder(temp);
  std::set<std::filesystem::path> read;
  for (const ContentFile& file : contentFiles(data)) read.insert(file.path);
  std::vector<std::string> others;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(data)) {
    if (entry.is_directory() || read.contains(entry.path())) continue;
    others.push_back(entry.path().lexically_relative(data).generic_string());
    std::filesystem::remove(entry.path());
    makeFifo(entry.path());
  }
  // The manual's pages and the folder's own notes are shown by the browser or read by people, not by the load.
  EXPECT_TRUE(std::find(others.begin(), others.end(), "bedienung.html") != others.end())
      << ::testing::PrintToString(others);
  makeFifo(data / "stray.txt");
  makeFifo(data / "locales" / "en" / "stray.part");
  makeSparse(data / "stray.bin", std::uintmax_t{4} << 30);
  std::string identity;
  const std::vector<std::string> logged = refusalsLogged([&] { identity = Database::load(data).contentIdentity; });
  EXPECT_TRUE(logged.empty()) << ::testing::PrintToString(logged);
  EXPECT_EQ(identity.size(), 64u);
  EXPECT_EQ(identity, dataFolderDigest(kData));
}

// Each reader of the load on its own, for each kind: what lies at the name is refused with the file and its fault,
// and a file that grows while it is read is refused, not taken half old and half new.
TEST(DamagedData, EachReaderRefusesHostileFilesWithTheFileAndItsFault) {
  struct Reader {
    const char* name;
    const char* file;
    platform::FileKind kind;
    std::function<void(const std::filesystem::path& folder)> read;
  };
  const Reader readers[] = {
      {"table", "table.txt", platform::FileKind::dataTable,
       [](const std::filesystem::path& folder) { readPipeTable(folder / "table.txt"); }},
      // A table whose loader puts its own words on a file that does not read keeps the reader's refusal.
      {"water travel table", "water_travel.txt", platform::FileKind::dataTable,
       [](const std::filesystem::path& folder) {
         Database database;
         loadWaterTravel(database, folder);
       }},
      {"catalog", "core.json", platform::FileKind::catalog,
       [](const std::filesystem::path& folder) { Localization().loadCatalogFile(folder / "core.json"); }},
      {"catalogs", "core.json", platform::FileKind::catalog,
       [](const std::filesystem::path& folder) { Localization().loadCatalogs(folder); }},
      {"script packages", "script_packages.json", platform::FileKind::scriptPackages,
       [](const std::filesystem::path& folder) {
         Database database;
         ContentLoad(database, folder).readPackageBootstrap();
       }},
  };
  struct Hostile {
    const char* name;
    std::function<void(const std::filesystem::path& at, std::uintmax_t bound)> make;
    std::string fault;
  };
  const Hostile hostiles[] = {
      {"a FIFO", [](const std::filesystem::path& at, std::uintmax_t) { makeFifo(at); }, "not a regular file"},
      {"a link to /dev/zero",
       [](const std::filesystem::path& at, std::uintmax_t) { std::filesystem::create_symlink("/dev/zero", at); },
       "not a regular file"},
      {"a folder", [](const std::filesystem::path& at, std::uintmax_t) { std::filesystem::create_directory(at); },
       "not a regular file"},
      {"a sparse file of 1 GiB",
       [](const std::filesystem::path& at, std::uintmax_t) { makeSparse(at, std::uintmax_t{1} << 30); },
       "larger than "},
      {"one byte past the bound",
       [](const std::filesystem::path& at, std::uintmax_t bound) { makeSparse(at, bound + 1); }, "larger than "},
  };
  for (const Reader& reader : readers) {
    for (const Hostile& hostile : hostiles) {
      SCOPED_TRACE(std::string(reader.name) + ", " + hostile.name);
      testing::TempFolder folder;
      const std::filesystem::path file = folder.path(reader.file);
      hostile.make(file, platform::fileBound(reader.kind));
      std::string what = "read";
      const std::vector<std::string> logged = refusalsLogged([&] {
        try {
          reader.read(folder.root());
        } catch (const RefusedDataFile& error) {
          EXPECT_EQ(error.file(), file);
          what = error.what();
        } catch (const std::exception& error) {
          what = std::string("not refused: ") + error.what();
        }
      });
      EXPECT_TRUE(what.starts_with("Cannot read " + file.string() + ": " + hostile.fault)) << what;
      ASSERT_EQ(logged.size(), 1u) << ::testing::PrintToString(logged);
      EXPECT_EQ(logged[0].find("FILE REFUSED: " + file.string() + " (" +
                               std::string(platform::fileKindName(reader.kind)) + "): " + hostile.fault),
                0u)
          << logged[0];
    }
  }
  // A table that grows while its lines are handed over: the lines read so far were given, the rest is refused.
  testing::TempFolder folder;
  const std::filesystem::path table = folder.write("growing.txt", std::string(100000, 'a') + "\nb");
  std::ofstream more(table, std::ios::binary | std::ios::app);
  std::size_t lines = 0;
  try {
    readTableLines(table, [&](std::string&) {
      if (lines++ == 0) more << "c\n" << std::flush;
    });
    ADD_FAILURE() << "the growing table was read";
  } catch (const RefusedDataFile& error) {
    EXPECT_EQ(error.fault(), platform::FileFault::changed);
    EXPECT_EQ(std::string(error.what()), "Cannot read " + table.string() + ": changed while it was read");
  }
  EXPECT_EQ(lines, 1u);
}

}  // namespace
}  // namespace yorl::damaged_data
