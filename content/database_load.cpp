// The load steps of the Database: package bootstrap, catalogs, room description pools, the English view, the
// species, move and item tables, and the package catalogs at the end.
#include "content/database_load.h"

#include <map>
#include <new>
#include <stdexcept>
#include <vector>

#include "content/german_term_grammar.h"
#include "content/move_legality.h"
#include "content/table_fields.h"
#include "content/tables/move_calling.h"
#include "content/zevuduz_tables.h"
#include "script/packages/host_contract.h"
#include "script/packages/package_registry.h"

namespace yorl {
// Only stores the two arguments and opens nothing. The Database is held by reference, so it must
// outlive this object, and each step writes straight into it.
ContentLoad::ContentLoad(Database& database, std::filesystem::path dataFolder)
    : database_(database), dataFolder_(std::move(dataFolder)) {}

namespace {

// The file as the player finds it beside the program: its path below the data folder, after "data/".
LocalizedText shownDataFile(const std::filesystem::path& dataFolder, const std::filesystem::path& file) {
  // Works on the path text alone and never touches the disk, so a missing file can still be named.
  // With the data folder "/g/data", the file "/g/data/locales/x" is shown as "data/locales/x",
  // with forward slashes on every platform.
  std::filesystem::path below = file.lexically_relative(dataFolder);
  // Two empty paths would give "." here, so an empty file is reset and ends as plain "data/".
  if (file.empty()) below = std::filesystem::path();
  // A file outside the folder gives a path starting with "..", of which only the file name is
  // kept. The empty test must come first, because an empty path has no first element to read.
  if (below.empty() || *below.begin() == "..") below = file.filename();
  return LocalizedText((std::filesystem::path("data") / below).generic_string());
}

// A bound as a player reads it: "16 MiB", "64 KiB", or bytes where it is neither.
std::string sizeWords(std::uintmax_t bound) {
  constexpr std::uintmax_t kKiB = 1024;
  // The larger unit is tried first: 16777216 gives "16 MiB", 1572864 is no whole MiB and gives
  // "1536 KiB", and 1500 gives "1500 bytes". Zero divides evenly by everything, so it is excluded
  // and reads "0 bytes".
  if (bound != 0 && bound % (kKiB * kKiB) == 0) return std::to_string(bound / (kKiB * kKiB)) + " MiB";
  if (bound != 0 && bound % kKiB == 0) return std::to_string(bound / kKiB) + " KiB";
  return std::to_string(bound) + " bytes";
}

}  // namespace

LocalizedText missingDataText(const std::filesystem::path& dataFolder, const std::filesystem::path& file, bool folder) {
  const LocalizedText shown = shownDataFile(dataFolder, file);
  if (folder) {
    return localizedText("windows.start.missing_folder", "The game's folder {folder} is missing. Reinstall the game.",
                         {{"folder", shown}});
  }
  return localizedText("windows.start.missing", "The game's file {file} is missing. Reinstall the game.",
                       {{"file", shown}});
}

LocalizedText damagedDataText(const std::filesystem::path& dataFolder, const std::filesystem::path& file,
                              TextPlace place) {
  const LocalizedText shown = shownDataFile(dataFolder, file);
  if (place.line != 0 && place.column != 0) {
    return localizedText("windows.start.damaged_at",
                         "The game's file {file} is damaged at line {line}, column {column}. Reinstall the game.",
                         {{"file", shown},
                          {"line", LocalizedText(std::to_string(place.line))},
                          {"column", LocalizedText(std::to_string(place.column))}});
  }
  if (place.line != 0) {
    return localizedText("windows.start.damaged_line",
                         "The game's file {file} is damaged at line {line}. Reinstall the game.",
                         {{"file", shown}, {"line", LocalizedText(std::to_string(place.line))}});
  }
  return localizedText("windows.start.damaged", "The game's file {file} is damaged. Reinstall the game.",
                       {{"file", shown}});
}

// The order of the two paths matters: `file` holds the row that names the entry, `lacking` is the
// file where it was not found.
LocalizedText missingRowText(const std::filesystem::path& dataFolder, const std::filesystem::path& file,
                             const std::filesystem::path& lacking, std::uint64_t line) {
  const LocalizedText shown = shownDataFile(dataFolder, file);
  const LocalizedText other = shownDataFile(dataFolder, lacking);
  if (line != 0) {
    return localizedText("windows.start.missing_row_line",
                         "The game's file {file} names at line {line} an entry that {other} lacks. Reinstall the game.",
                         {{"file", shown}, {"line", LocalizedText(std::to_string(line))}, {"other", other}});
  }
  return localizedText("windows.start.missing_row",
                       "The game's file {file} names an entry that {other} lacks. Reinstall the game.",
                       {{"file", shown}, {"other", other}});
}

LocalizedText refusedDataText(const std::filesystem::path& dataFolder, const std::filesystem::path& file,
                              platform::FileFault fault, std::uintmax_t bound) {
  const LocalizedText shown = shownDataFile(dataFolder, file);
  switch (fault) {
    // Shares the missing text, so a caller passing no fault still gets a sentence; callers should
    // test for `none` first, as checkFiles does.
    case platform::FileFault::none:
    case platform::FileFault::missing:
      return missingDataText(dataFolder, file, false);
    case platform::FileFault::notRegular:
      return localizedText("windows.start.not_regular",
                           "The game's file {file} is not a regular file. Reinstall the game.", {{"file", shown}});
    // The only case that uses `bound`; for the other faults its value has no effect.
    case platform::FileFault::tooLarge:
      return localizedText("windows.start.too_large",
                           "The game's file {file} is larger than {size}. Reinstall the game.",
                           {{"file", shown}, {"size", LocalizedText(sizeWords(bound))}});
    case platform::FileFault::changed:
      return localizedText("windows.start.changed",
                           "The game's file {file} changed while it was read. Start the game again.",
                           {{"file", shown}});
    case platform::FileFault::quit:
      return localizedText("windows.start.closing", "The game is closing: its file {file} was not read to its end.",
                           {{"file", shown}});
    // Leaves the switch for the general text below, which also answers any value without a case of
    // its own.
    case platform::FileFault::unreadable:
      break;
  }
  return localizedText("windows.start.unreadable", "The game's file {file} cannot be read. Reinstall the game.",
                       {{"file", shown}});
}

std::vector<ContentFile> contentFiles(const std::filesystem::path& dataFolder) {
  std::vector<ContentFile> files{{dataFolder / "script_packages.json", platform::FileKind::scriptPackages}};
  // Only a DataFileError is swallowed, and the tables are still listed after it. Any other
  // exception ends the call.
  try {
    for (std::filesystem::path& catalog : Localization::catalogFiles(dataFolder / "locales")) {
      files.push_back({std::move(catalog), platform::FileKind::catalog});
    }
  } catch (const DataFileError&) {
    // No catalog folder to walk: the load says it is missing.
  }
  // The tables come from the declarations alone, so a table file that is not declared there is
  // neither listed nor checked by checkFiles.
  for (const TableFields& table : declaredTables()) {
    files.push_back({dataFolder / table.file, platform::FileKind::dataTable});
  }
  return files;
}

void ContentLoad::checkFiles() const {
  // The first refused file in list order is the one reported: the package bootstrap, then the
  // catalogs, then the tables.
  for (const ContentFile& content : contentFiles(dataFolder_)) {
    const platform::FileFault fault = platform::checkBoundedFile(content.path, content.kind);
    if (fault != platform::FileFault::none && fault != platform::FileFault::missing) {
      throw RefusedDataFile(content.path, fault, platform::fileBound(content.kind));
    }
  }
}

std::string ContentLoad::readPackageBootstrap() const {
  // Going through file() records the path in lastFile_ before the read, so a failed read points at
  // this file.
  return readDataFile(file("script_packages.json"), platform::FileKind::scriptPackages,
                      "Cannot open script_packages.json");
}

void ContentLoad::packageBootstrap() { compilePackageBootstrap(readPackageBootstrap()); }

// Writes only packageRegistry and hostContract, while catalogs() writes localization, so the two
// touch different members. It must not call file(), which changes lastFile_. Both members are set
// only after the compile succeeded; an error leaves them as they were.
void ContentLoad::compilePackageBootstrap(const std::string& bootstrap) {
  // Trainer teams with authored moves are judged by the move legality rule.
  const auto legality = [](std::int32_t species, std::int32_t level, std::string_view move) {
    // Captures nothing, so the rule cannot depend on the Database, whose species and move tables
    // are not filled at this point.
    return moveLegality(species, level, move).legal;
  };
  // Declared outside the try block because the handler reads how far the compile had come when it
  // threw.
  scriptPackages::PackageSetPosition position;
  scriptPackages::PackageHostContract contract;
  try {
    contract = scriptPackages::loadBootstrap(bootstrap, ScriptApiVersion{8, 4, 0}, legality, &position);
  } catch (const std::bad_alloc&) {
    // Memory that ran out keeps its kind: no package is at fault.
    throw;
  } catch (const std::exception& error) {
    // Whoever fixes the file needs to know which package and which of its members to look at.
    if (position.package.empty()) throw;
    // The new error is a plain runtime_error, so the type of the first one is lost and only its
    // text is kept. An error raised before any package was reached is passed on unchanged above.
    throw std::runtime_error("script_packages.json, package \"" + position.package + "\", " + position.member + ": " +
                             error.what());
  }
  // The registry has to be taken out before the next line moves the whole contract away; swapped,
  // packageRegistry would be filled from an emptied contract.
  database_.packageRegistry = std::move(contract.registry);
  database_.hostContract = std::make_shared<const scriptPackages::PackageHostContract>(std::move(contract));
}

void ContentLoad::catalogs() {
  const std::filesystem::path folder = file("locales");
  std::error_code error;
  // The error_code form does not throw. Only a folder that is not there is handled here; any other
  // trouble is left to loadCatalogs.
  if (std::filesystem::status(folder, error).type() == std::filesystem::file_type::not_found) {
    throw MissingDataFile(folder, "The catalog folder is missing: " + folder.string(), true);
  }
  database_.localization.loadCatalogs(folder);
}

void ContentLoad::roomDescriptionPools() {
  // Must run before englishView(), which hands roomTexts_ to the text builders.
  roomTexts_ = loadRoomDescriptionPool(file("room_texts.txt"));
  roomGrids_ = loadRoomDescriptionPool(file("room_grids.txt"));
}

void ContentLoad::englishView() {
  // A copy, so switching it to English leaves the language of the Database's own localization
  // alone. It holds what catalogs() had loaded by now; package catalogs added later do not reach
  // it.
  english_ = database_.localization;
  english_->setLanguagePreference("en");
  // A package may give a character's text field a key of its own.
  PackageActorKeys packageKeys;
  if (database_.packageRegistry) {
    // The lambda holds its own shared pointer, so the registry lives as long as the builders may
    // ask it. Without a registry packageKeys stays as default-constructed.
    packageKeys = [registry = database_.packageRegistry](std::string_view actor, std::string_view field) {
      return std::string(registry->actorText(actor, field));
    };
  }
  // The builders are bound to english_ and roomTexts_. Both are declared before worldTexts_ and so
  // are destroyed after it; keep that member order.
  worldTexts_.emplace(*english_, roomTexts_, std::move(packageKeys));
}

void ContentLoad::moveTable() { loadMoves(database_, file("moves.txt")); }

void ContentLoad::metronomeCatalogue() {
  // Needs moveTable() to have run, since before it the move map is empty and the check would be
  // skipped silently.
  if (database_.moves.count("metronome") != 0) {
    gen4::checkMetronomeCatalogue(database_);
  }
}

void ContentLoad::speciesTable() {
  loadSpecies(database_, file("zevuduz.txt"));
  // Runs after loadSpecies because it reads the species from the Database.
  checkGermanSpeciesGrammar(database_);
}

void ContentLoad::speciesProfiles() {
  loadSpeciesProfiles(database_, file("zevuduz_profiles.txt"));
  checkPlayableRoster(database_);
}

void ContentLoad::itemTables() {
  // Each file() call stands right before its loader, so an error in one of the four tables points
  // at that table and not at a neighbour.
  loadItems(database_, file("items.txt"));
  loadEvolutions(database_, file("evolutions.txt"));
  loadSpeciesTraits(database_, file("zevuduz_traits.txt"));
  loadWildItems(database_, file("wild_items.txt"));
}

void ContentLoad::packageCatalogs() {
  // Each text domain's catalogs in registry order.
  std::map<std::string, std::vector<std::string_view>> byDomain;
  if (database_.packageRegistry) {
    for (const scriptPackages::PackageCatalog& catalog : database_.packageRegistry->catalogs()) {
      // The map holds views of the catalog texts, not copies. Two packages with a catalog for the
      // same domain end up in one list, the earlier in the registry first.
      byDomain[std::string(catalog.domain)].push_back(catalog.text);
    }
  }
  database_.localization.addCatalog(byDomain);
  // Taken after addCatalog so that the snapshot's localization includes the package texts. It is a
  // copy: later changes to the Database's localization do not show in it, while the registry is
  // shared.
  database_.packageCatalogs = std::make_shared<const Database::PackageCatalogSnapshot>(
      Database::PackageCatalogSnapshot{database_.packageRegistry, database_.localization});
}

const WorldTextKeys& ContentLoad::worldTexts() const {
  // Reading an empty optional would be undefined behaviour, so a step run before englishView()
  // gets a clear logic_error instead.
  if (!worldTexts_) {
    throw std::logic_error("World text keys are used before the English view exists");
  }
  return *worldTexts_;
}

}  // namespace yorl
