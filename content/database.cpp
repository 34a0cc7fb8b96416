// Database::load: every load step in its fixed order, the package bootstrap compiled beside the catalogs.
#include "content/database.h"

#include "content/content_identity.h"
#include "content/database_load.h"
#include "content/table_files.h"
#include "core/start_step.h"

#include <exception>
#include <future>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace yorl {
namespace {

// The player's words for an error that a library raised while a table was read, or empty for
// the loader's own errors (they already say what is wrong).
std::string libraryErrorReason(const std::exception& error) {
  const std::string_view what = error.what();
  if (what.starts_with("sto")) {
    return dynamic_cast<const std::out_of_range*>(&error) != nullptr ? "a number is too large"
                                                                     : "a field that must be a number is not one";
  }
  if (what.find("map::at") != std::string_view::npos || what.starts_with("vector::") || what.starts_with("array::at")) {
    return "a row refers to an entry that does not exist or has too few fields";
  }
  if (what.starts_with("basic_string")) return "a row is cut short";
  return {};
}

// Every load step in its order, the errors as the player meets them.
void runLoadSteps(ContentLoad& load, const std::filesystem::path& dataFolder) {
  try {
    load.checkFiles();
    // The bootstrap is compiled on a thread of its own while the catalogs are read: the two fill parts of the
    // database of their own. The errors come out as a reader going step by step would meet them: the bootstrap's
    // first, pointing at its file.
    const std::string bootstrapText = load.readPackageBootstrap();
    std::future<void> bootstrap;
    try {
      bootstrap = std::async(std::launch::async, [&load, &bootstrapText] {
        startStep(StartStep::packages);
        load.compilePackageBootstrap(bootstrapText);
      });
    } catch (const std::system_error&) {
      startStep(StartStep::packages);
      load.compilePackageBootstrap(bootstrapText);
    }
    std::exception_ptr catalogError;
    try {
      load.catalogs();
    } catch (...) {
      catalogError = std::current_exception();
    }
    if (bootstrap.valid()) {
      try {
        bootstrap.get();
      } catch (...) {
        load.pointAt("script_packages.json");
        throw;
      }
    }
    if (catalogError) std::rethrow_exception(catalogError);
    startStep(StartStep::contentTables);
    load.roomDescriptionPools();
    load.englishView();
    load.moveTable();
    load.metronomeCatalogue();
    load.speciesTable();
    load.speciesProfiles();
    load.itemTables();
    load.storyAndServiceTables();
    load.roomTables();
    load.evolutionAndBreedingTables();
    load.timedEncounterAndWaterTables();
    load.travelTables();
    load.lessonQuizAndContactTables();
    load.quizBuilder();
    load.endgameSets();
    load.serviceAndExplorationTables();
    load.packageCatalogs();
  } catch (const std::bad_alloc&) {
    // Memory that ran out is no fault of the file read last: it goes on as it is, to be told as memory.
    throw;
  } catch (const nlohmann::json::parse_error& error) {
    // The JSON reader's own errors keep their type and text: its callers tell them apart. The player hears the file.
    throw DamagedDataJson(error, damagedDataText(dataFolder, lastTableFile(), jsonErrorPlace(error.what())));
  } catch (const nlohmann::json::type_error& error) {
    throw DamagedDataJson(error, damagedDataText(dataFolder, lastTableFile(), {}));
  } catch (const nlohmann::json::out_of_range& error) {
    throw DamagedDataJson(error, damagedDataText(dataFolder, lastTableFile(), {}));
  } catch (const nlohmann::json::invalid_iterator& error) {
    throw DamagedDataJson(error, damagedDataText(dataFolder, lastTableFile(), {}));
  } catch (const nlohmann::json::other_error& error) {
    throw DamagedDataJson(error, damagedDataText(dataFolder, lastTableFile(), {}));
  } catch (const std::exception& error) {
    // The player hears which file of the game is missing or damaged and where, as far as the load knows; the
    // loader's words stay in what() for the session log. A file that is not there is said as missing.
    if (const auto* missing = dynamic_cast<const MissingDataFile*>(&error)) {
      throw DamagedDataFile(missing->file(), error.what(),
                            missingDataText(dataFolder, missing->file(), missing->folder()));
    }
    // A file the bounded reader refused is told by its name and its fault.
    if (const auto* refused = dynamic_cast<const RefusedDataFile*>(&error)) {
      throw DamagedDataFile(refused->file(), error.what(),
                            refusedDataText(dataFolder, refused->file(), refused->fault(), refused->bound()));
    }
    // A row that names what another file lacks names both files: either may be the damaged one (a characters'
    // file cut off after a whole row leaves an arena's leader unknown).
    if (const auto* reference = dynamic_cast<const MissingRowError*>(&error)) {
      const std::filesystem::path naming = reference->file().empty() ? lastTableFile() : dataFolder / reference->file();
      throw DamagedDataFile(naming, reference->what(),
                            missingRowText(dataFolder, naming, dataFolder / reference->lackingFile(),
                                           reference->file().empty() ? 0 : reference->line()));
    }
    // A refused row names its own file and line.
    if (const auto* row = dynamic_cast<const TableRowError*>(&error); row != nullptr && !row->file().empty()) {
      throw DamagedDataFile(dataFolder / row->file(), row->what(),
                            damagedDataText(dataFolder, dataFolder / row->file(), TextPlace{row->line(), 0}));
    }
    // A fault a reader met in a file names that file (a catalog among many).
    if (const auto* file = dynamic_cast<const DataFileInfo*>(&error)) {
      throw DamagedDataFile(file->file(), error.what(), damagedDataText(dataFolder, file->file(), file->place()));
    }
    const std::string reason = libraryErrorReason(error);
    const std::filesystem::path& last = lastTableFile();
    if (last.empty()) throw ContentLoadError(dataFolder, reason.empty() ? error.what() : reason);
    // A field that does not hold what its column must (a number that is none, a name of nothing) is a fault of the
    // row whose field was read last, when that row is of the file read last; a check over a whole table names none.
    const ReadRow read = lastReadRow();
    const bool fieldFault = !reason.empty() || dynamic_cast<const TableFieldError*>(&error) != nullptr;
    if (fieldFault && read.line != 0 && read.file == last.filename().string()) {
      throw DamagedDataFile(last, "line " + std::to_string(read.line) + ": " + (reason.empty() ? error.what() : reason),
                            damagedDataText(dataFolder, last, TextPlace{read.line, 0}));
    }
    throw DamagedDataFile(last, reason.empty() ? error.what() : reason,
                          damagedDataText(dataFolder, last, jsonErrorPlace(error.what())));
  }
}

}  // namespace

Database Database::load(const std::filesystem::path& dataFolder) {
  Database database;
  ContentLoad load(database, dataFolder);
  database.contentIdentity = loadWithContentIdentity(dataFolder, [&] { runLoadSteps(load, dataFolder); });
  return database;
}

}  // namespace yorl
