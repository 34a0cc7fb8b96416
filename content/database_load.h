// The steps of loading the Database from the data folder, in the order the load runs them.
#pragma once

#include <concepts>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/database.h"
#include "content/world_text_keys.h"
#include "core/data_file_error.h"
#include "core/localization.h"
#include "core/localized_text.h"
#include "platform/bounded_file.h"

namespace yorl {

// A failure while the data folder loads. The message is the loader's own (or, for an error a
// library raised, the reason in plain words); `file` is the table file the load had opened last.
class ContentLoadError : public std::runtime_error {
 public:
  ContentLoadError(std::filesystem::path file, const std::string& reason)
      : std::runtime_error(reason), file_(std::move(file)) {}
  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
};

// A program data file found damaged or missing: the player hears its name and, when known, the place; what() and file()
// stay the loader's, for the session log and whoever fixes the file.
class DamagedDataFile : public ContentLoadError, public LocalizedErrorInfo {
 public:
  DamagedDataFile(std::filesystem::path file, const std::string& reason, LocalizedText text)
      : ContentLoadError(std::move(file), reason), LocalizedErrorInfo(std::move(text)) {}
};

// The JSON reader's error E (its syntax error, a member of the wrong type or missing) in a program data file: its type
// and what() stay the reader's, the player hears the file and, for a syntax error, the place.
template <class E>
requires std::derived_from<E, nlohmann::json::exception>
class DamagedDataJson : public E, public LocalizedErrorInfo {
 public:
  DamagedDataJson(const E& error, LocalizedText text) : E(error), LocalizedErrorInfo(std::move(text)) {}
};

// "The game's file data/<file> is damaged at line <line>, column <column>. Reinstall the game.", with the line and
// column as far as they are known; `file` is named by its path below the data folder.
LocalizedText damagedDataText(const std::filesystem::path& dataFolder, const std::filesystem::path& file,
                              TextPlace place);

// "The game's file data/<file> names at line <line> an entry that data/<lacking> lacks. Reinstall the game.", without
// the line when it is not known: a row of one file names what the other does not hold, and either may be damaged.
LocalizedText missingRowText(const std::filesystem::path& dataFolder, const std::filesystem::path& file,
                             const std::filesystem::path& lacking, std::uint64_t line);

// "The game's file data/<file> is missing. Reinstall the game.", or the same of a folder.
LocalizedText missingDataText(const std::filesystem::path& dataFolder, const std::filesystem::path& file, bool folder);

// A data file the one bounded reader refused, in the game's words: "The game's file data/<file> is not a regular file.
// Reinstall the game.", "... is larger than 16 MiB. ...", and so on for each fault; a missing file as missingDataText.
LocalizedText refusedDataText(const std::filesystem::path& dataFolder, const std::filesystem::path& file,
                              platform::FileFault fault, std::uintmax_t bound);

// A file of the data folder that the content load reads, and the kind the bounded reader holds it to.
struct ContentFile {
  std::filesystem::path path;
  platform::FileKind kind;
};

// Every file the content load reads from the folder, whether or not it is there, and nothing else:
// "script_packages.json", the catalogs below "locales" as Localization::catalogFiles lists them, and every table of the
// data folder (table_fields.h). The content identity is a digest of these.
std::vector<ContentFile> contentFiles(const std::filesystem::path& dataFolder);

// One load in progress: the Database being filled, and the temporaries that live until the load ends
// (the room description pools, the English view and the text builders bound to them).
// Database::load runs every step; tests and tools may build a Database from a prefix of the steps.
class ContentLoad {
 public:
  ContentLoad(Database& database, std::filesystem::path dataFolder);
  ContentLoad(const ContentLoad&) = delete;
  ContentLoad& operator=(const ContentLoad&) = delete;

  // Judges every file of contentFiles before any is read, without reading one: the first that is there but refused (not
  // a regular file, larger than its kind's bound) throws its RefusedDataFile, so that the player hears it at once and
  // not after a long load reaches it. A file that is not there is left to the step that reads it (some tables are
  // optional).
  void checkFiles() const;
  // "script_packages.json" read whole through the one bounded reader, within the script packages' bound.
  std::string readPackageBootstrap() const;
  // Hands the bootstrap text to the script packages, which compile the package registry.
  void packageBootstrap();
  // The same with a text read before; opens no file, so it may run beside the catalogs.
  void compilePackageBootstrap(const std::string& bootstrap);
  // A failed step's error points at its file again, as though the step had just opened it.
  void pointAt(const char* name) const { file(name); }
  // The catalogs of "locales".
  void catalogs();
  // "room_texts.txt" and "room_grids.txt".
  void roomDescriptionPools();
  // The English copy of the localization against which every text key of the tables is checked.
  void englishView();
  void moveTable();
  // Only a content that has Metronome needs the catalogue of moves it may call.
  void metronomeCatalogue();
  // "zevuduz.txt", then the German species names' genders.
  void speciesTable();
  // "zevuduz_profiles.txt", then the roster checks.
  void speciesProfiles();
  // "items.txt", "evolutions.txt", "zevuduz_traits.txt", "wild_items.txt".
  void itemTables();
  // Shops, story, pastimes, story gates, changed rooms, chapters, area weather, gifts, contest and cities.
  void storyAndServiceTables();
  // Rooms with their portals, characters, encounters, objects, properties, terrains, positions and stairs.
  void roomTables();
  // Evolution places, the checks across the earlier tables, then breeding data.
  void evolutionAndBreedingTables();
  // Timed encounters, then the water encounters and the water travel tables.
  void timedEncounterAndWaterTables();
  // Timed rooms, journey, events, the atlas, region travel, routes and healer relocations, then the German place
  // names' forms.
  void travelTables();
  // The lesson, quiz, broadcast, contact, arena and transit tables.
  void lessonQuizAndContactTables();
  // The generated learning quiz questions and the checks of the whole quiz.
  void quizBuilder();
  // The league and tower trainers take their endgame sets.
  void endgameSets();
  // The tables of the town services and exploration, from "npc_presence.txt" on.
  void serviceAndExplorationTables();
  // Installs the package catalogs and makes the package catalog snapshot.
  void packageCatalogs();

  // The table file the load steps opened last (empty before the first): where a failure points.
  const std::filesystem::path& lastFile() const { return lastFile_; }

  const RoomDescriptionPool& roomTexts() const { return roomTexts_; }
  const RoomDescriptionPool& roomGrids() const { return roomGrids_; }
  // The builders bound to the English view; valid after englishView().
  const WorldTextKeys& worldTexts() const;

 private:
  std::filesystem::path file(const char* name) const {
    lastFile_ = dataFolder_ / name;
    noteTableFile(lastFile_);
    return lastFile_;
  }

  Database& database_;
  mutable std::filesystem::path lastFile_;
  std::filesystem::path dataFolder_;
  RoomDescriptionPool roomTexts_;
  RoomDescriptionPool roomGrids_;
  std::optional<Localization> english_;
  std::optional<WorldTextKeys> worldTexts_;
};

}  // namespace yorl
