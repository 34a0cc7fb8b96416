// libFuzzer targets of the data folder's table readers, one target per table file (the file's name is the
// target's kTableFile). The load runs once with the shipped folder up to the reader of that file; each input is
// then that file's text, handed to the reader alone, and every table the reader fills is put back afterwards.
// Refusals are expected (any standard exception); a crash, sanitizer report or hang is a fault. The whole load
// stays covered by the slower data_folder target.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "content/database.h"
#include "content/database_load.h"
#include "content/tables/actor_tables.h"
#include "content/tables/contact_tables.h"
#include "content/tables/content_loader.h"
#include "content/tables/evolution_tables.h"
#include "content/tables/journey_tables.h"
#include "content/tables/lesson_tables.h"
#include "content/tables/room_tables.h"
#include "content/tables/story_tables.h"
#include "content/tables/timed_tables.h"
#include "content/tables/water_tables.h"
#include "content/tables/water_travel.h"
#include "content/zevuduz_tables.h"

// Set by the target's own source: the table file this target feeds.
extern const char* const kTableFile;

namespace {

namespace fs = std::filesystem;

// Every table of the Database, so that what a reader filled can be emptied again.
// clang-format off
#define ORVANE_DATABASE_TABLES(apply) \
  apply(areaWeather) apply(arenas) apply(timeEncounters) apply(waterSites) apply(waterSwarmProfiles) \
  apply(waterAreas) apply(legacyWaterShores) apply(waterConnections) apply(waterAccessRules) \
  apply(waterPopulations) apply(timeRooms) apply(journey) apply(breeding) apply(atlasRegions) \
  apply(sealedRegions) apply(regionTravel) apply(atlasRooms) apply(atlasSites) apply(routes) \
  apply(routeRooms) apply(healerRelocations) apply(species) apply(moves) apply(items) apply(maps) \
  apply(evolutions) apply(evolutionLocations) apply(speciesTraitNumbers) apply(speciesTraitFlags) \
  apply(speciesTraitSets) apply(wildItems) apply(shops) apply(learningTutors) apply(learningOffers) \
  apply(learningObjectConditions) apply(story) apply(pastimes) apply(broadcasts) \
  apply(researchObservations) apply(researcherStations) apply(giftStories) apply(excavations) \
  apply(radio) apply(zevuduzCare) apply(memoryScenes) apply(explorationActions) \
  apply(explorationQuests) apply(explorationPresence) apply(contacts) apply(events) apply(transits) \
  apply(lessons) apply(npcObservations) apply(quiz) apply(storyGates) apply(roomAfter) \
  apply(zevuduzGifts) apply(contestMons) apply(chapters) apply(cities)
// clang-format on

// The load in progress: the Database, the load's own temporaries and what the later readers are checked against.
struct Stage {
  explicit Stage(const fs::path& folder) : load(database, folder) {}
  yorl::Database database;
  yorl::ContentLoad load;
  std::optional<yorl::Localization> english;
  std::optional<yorl::RoomPositions> positions;
  yorl::QuizAnswerIds answers;
  std::optional<yorl::ContentTables> tables;
  std::optional<yorl::ContentConditionContext> conditions;
};

// One step of the load in its order: the table files it reads (none for a check or a step without tables) and the
// step itself, reading them from `folder`. A step that is the reader of a table must need only that reader.
struct Step {
  std::vector<const char*> files;
  std::function<void(Stage&, const fs::path& folder)> run;
  // For a reader that cannot run alone (a check it depends on is its group's own): what its target runs instead,
  // the group from the step that reads `groupStart` on.
  std::function<void(Stage&, const fs::path& folder)> targetRun = nullptr;
  const char* groupStart = nullptr;
};

yorl::Table rows(const fs::path& folder, const char* name) { return yorl::readPipeTable(folder / name); }
yorl::Table textRows(const fs::path& folder, const char* name) { return yorl::readPipeTableWithText(folder / name); }
yorl::Table contentRows(const fs::path& folder, const char* name, std::uint64_t count, std::uint64_t alternative) {
  return yorl::readContentTable(folder / name, count, alternative);
}
yorl::Table optionalRows(const fs::path& folder, const char* name) {
  return fs::exists(folder / name) ? yorl::readPipeTable(folder / name) : yorl::Table();
}

// The steps of Database::load with every group step opened into its readers, in the same order.
std::vector<Step> loadSteps() {
  using namespace yorl;
  const auto texts = [](Stage& s) -> const WorldTextKeys& { return s.load.worldTexts(); };
  std::vector<Step> steps = {
      {{}, [](Stage& s, const fs::path&) { s.load.packageBootstrap(); }},
      {{}, [](Stage& s, const fs::path&) { s.load.catalogs(); }},
      {{}, [](Stage& s, const fs::path&) { s.load.roomDescriptionPools(); }},
      {{"room_texts.txt"}, [](Stage&, const fs::path& f) { (void)loadRoomDescriptionPool(f / "room_texts.txt"); }},
      {{"room_grids.txt"}, [](Stage&, const fs::path& f) { (void)loadRoomDescriptionPool(f / "room_grids.txt"); }},
      {{},
       [](Stage& s, const fs::path&) {
         s.load.englishView();
         s.english = s.database.localization;
         s.english->setLanguagePreference("en");
       }},
      {{"moves.txt"}, [](Stage& s, const fs::path& f) { loadMoves(s.database, f / "moves.txt"); }},
      {{}, [](Stage& s, const fs::path&) { s.load.metronomeCatalogue(); }},
      {{"zevuduz.txt"}, [](Stage& s, const fs::path& f) { loadSpecies(s.database, f / "zevuduz.txt"); }},
      {{"zevuduz_profiles.txt"},
       [](Stage& s, const fs::path& f) { loadSpeciesProfiles(s.database, f / "zevuduz_profiles.txt"); }},
      {{}, [](Stage& s, const fs::path&) { checkPlayableRoster(s.database); }},
      {{"items.txt"}, [](Stage& s, const fs::path& f) { loadItems(s.database, f / "items.txt"); }},
      {{"evolutions.txt"}, [](Stage& s, const fs::path& f) { loadEvolutions(s.database, f / "evolutions.txt"); }},
      {{"zevuduz_traits.txt"},
       [](Stage& s, const fs::path& f) { loadSpeciesTraits(s.database, f / "zevuduz_traits.txt"); }},
      {{"wild_items.txt"}, [](Stage& s, const fs::path& f) { loadWildItems(s.database, f / "wild_items.txt"); }},
      // The story and service tables.
      {{"shops.txt"}, [](Stage& s, const fs::path& f) { loadShops(s.database, rows(f, "shops.txt")); }},
      {{"story.txt"}, [](Stage& s, const fs::path& f) { loadStory(s.database, rows(f, "story.txt")); }},
      {{"pastimes.txt"},
       [texts](Stage& s, const fs::path& f) { loadPastimes(s.database, rows(f, "pastimes.txt"), texts(s)); }},
      {{"story_gates.txt"},
       [texts](Stage& s, const fs::path& f) { loadStoryGates(s.database, rows(f, "story_gates.txt"), texts(s)); }},
      {{"room_after.txt"},
       [texts](Stage& s, const fs::path& f) { loadRoomAfter(s.database, textRows(f, "room_after.txt"), texts(s)); }},
      {{"chapters.txt"}, [](Stage& s, const fs::path& f) { loadChapters(s.database, rows(f, "chapters.txt")); }},
      {{"area_weather.txt"},
       [](Stage& s, const fs::path& f) { loadAreaWeather(s.database, rows(f, "area_weather.txt")); }},
      {{"zevuduz_gifts.txt"},
       [](Stage& s, const fs::path& f) { loadZevuduzGifts(s.database, rows(f, "zevuduz_gifts.txt")); }},
      {{"contest_mons.txt"},
       [](Stage& s, const fs::path& f) { loadContestMons(s.database, rows(f, "contest_mons.txt")); }},
      {{"cities.txt"}, [](Stage& s, const fs::path& f) { loadCities(s.database, rows(f, "cities.txt")); }},
      // The room tables. "rooms.txt" is checked by the group itself before its reader runs, so its target runs the
      // group's readers up to it (from "maps.txt" on) with the shipped files.
      {{"maps.txt"},
       [texts](Stage& s, const fs::path& f) {
         loadMaps(s.database, textRows(f, "maps.txt"), texts(s), s.load.roomGrids());
       }},
      {{"portals.txt"}, [](Stage& s, const fs::path& f) { loadPortals(s.database, rows(f, "portals.txt")); }},
      {{"actors.txt"},
       [texts](Stage& s, const fs::path& f) { loadActors(s.database, rows(f, "actors.txt"), texts(s)); }},
      {{"encounters.txt"},
       [](Stage& s, const fs::path& f) { loadEncounters(s.database, rows(f, "encounters.txt")); }},
      {{"objects.txt"},
       [texts](Stage& s, const fs::path& f) { loadObjects(s.database, rows(f, "objects.txt"), texts(s)); }},
      // The shipped "rooms.txt" passes the group's own check of its rows; a fuzzed one needs it, so its target runs
      // the room group from "maps.txt" on with the shipped files.
      {{"rooms.txt"},
       [texts](Stage& s, const fs::path& f) { loadRooms(s.database, rows(f, "rooms.txt"), texts(s)); },
       [](Stage& s, const fs::path& f) { loadRoomTables(s.database, f, s.load.worldTexts(), s.load.roomGrids()); },
       "maps.txt"},
      {{"battle_terrains.txt"},
       [](Stage& s, const fs::path& f) { loadBattleTerrains(s.database, f / "battle_terrains.txt"); }},
      {{}, [](Stage& s, const fs::path&) { checkRoomExits(s.database); }},
      {{"positions.txt"},
       [](Stage& s, const fs::path& f) { s.positions = loadPositions(s.database, rows(f, "positions.txt")); }},
      {{}, [](Stage& s, const fs::path&) { checkRoomDirections(s.database, *s.positions); }},
      {{"stairs.txt"}, [](Stage& s, const fs::path& f) { loadStairs(s.database, optionalRows(f, "stairs.txt")); }},
      {{},
       [](Stage& s, const fs::path&) {
         checkStairs(s.database, *s.positions);
         checkArrivalSpots(s.database);
       }},
      // Evolution places and breeding.
      {{"evolution_locations.txt"},
       [](Stage& s, const fs::path& f) { loadEvolutionLocations(s.database, rows(f, "evolution_locations.txt")); }},
      {{}, [](Stage& s, const fs::path&) { checkSpeciesAndGiftTables(s.database); }},
      {{"breeding.txt"}, [](Stage& s, const fs::path& f) { loadBreeding(s.database, rows(f, "breeding.txt")); }},
      // Timed encounters and the water tables.
      {{"encounters_time.txt"},
       [](Stage& s, const fs::path& f) { loadTimeEncounters(s.database, rows(f, "encounters_time.txt")); }},
      {{"water_encounters.txt"},
       [](Stage& s, const fs::path& f) {
         loadWaterEncounterRecords(s.database, readWaterTable(f / "water_encounters.txt", 7));
       }},
      {{"water_sites.txt"},
       [](Stage& s, const fs::path& f) { loadWaterSiteRecords(s.database, readWaterTable(f / "water_sites.txt", 2)); }},
      {{"water_travel.txt", "water_access.txt", "water_legacy_shores.txt"},
       [](Stage& s, const fs::path& f) { loadWaterTravel(s.database, f); }},
      // The travel tables.
      {{"rooms_time.txt"},
       [texts](Stage& s, const fs::path& f) { loadTimeRooms(s.database, textRows(f, "rooms_time.txt"), texts(s)); }},
      {{"journey.txt"},
       [texts](Stage& s, const fs::path& f) { loadJourney(s.database, rows(f, "journey.txt"), texts(s)); }},
      {{"events.txt"}, [](Stage& s, const fs::path& f) { loadEvents(s.database, rows(f, "events.txt")); }},
      {{}, [](Stage& s, const fs::path&) { checkEventAndPastimeActors(s.database); }},
      {{"atlas_regions.txt"},
       [](Stage& s, const fs::path& f) { loadAtlasRegions(s.database, rows(f, "atlas_regions.txt")); }},
      {{"sealed_regions.txt"},
       [](Stage& s, const fs::path& f) { loadSealedRegions(s.database, optionalRows(f, "sealed_regions.txt")); }},
      {{"atlas_rooms.txt"},
       [](Stage& s, const fs::path& f) { loadAtlasRooms(s.database, rows(f, "atlas_rooms.txt")); }},
      {{"atlas_sites.txt"},
       [](Stage& s, const fs::path& f) { loadAtlasSites(s.database, rows(f, "atlas_sites.txt")); }},
      {{}, [](Stage& s, const fs::path&) { checkAtlas(s.database); }},
      {{"region_travel.txt"},
       [](Stage& s, const fs::path& f) {
         loadRegionTravel(s.database, optionalRows(f, "region_travel.txt"), *s.english);
       }},
      {{"routes.txt"}, [](Stage& s, const fs::path& f) { loadRoutes(s.database, rows(f, "routes.txt")); }},
      {{"route_rooms.txt"},
       [](Stage& s, const fs::path& f) { loadRouteRooms(s.database, rows(f, "route_rooms.txt")); }},
      {{}, [](Stage& s, const fs::path&) { checkRoutes(s.database); }},
      {{"healer_relocations.txt"},
       [](Stage& s, const fs::path& f) { loadHealerRelocations(s.database, rows(f, "healer_relocations.txt")); }},
      // The lesson, quiz, broadcast, contact, arena and transit tables.
      {{"lesson_ids.txt"},
       [](Stage& s, const fs::path& f) { loadLessons(s.database, rows(f, "lesson_ids.txt"), *s.english); }},
      {{"quiz_answer_ids.txt"},
       [](Stage& s, const fs::path& f) { s.answers = loadQuizAnswerIds(rows(f, "quiz_answer_ids.txt")); }},
      {{"quiz.txt"},
       [texts](Stage& s, const fs::path& f) { loadQuiz(s.database, rows(f, "quiz.txt"), s.answers, texts(s)); }},
      {{"broadcasts.txt"},
       [](Stage& s, const fs::path& f) { loadBroadcasts(s.database, rows(f, "broadcasts.txt")); }},
      {{"contacts.txt"}, [](Stage& s, const fs::path& f) { loadContacts(s.database, rows(f, "contacts.txt")); }},
      {{"arenas.txt"}, [](Stage& s, const fs::path& f) { loadArenas(s.database, rows(f, "arenas.txt")); }},
      {{"transits.txt"}, [](Stage& s, const fs::path& f) { loadTransits(s.database, rows(f, "transits.txt")); }},
      {{}, [](Stage& s, const fs::path&) { s.load.quizBuilder(); }},
      {{}, [](Stage& s, const fs::path&) { s.load.endgameSets(); }},
      // The town service and exploration tables, checked against the rooms' actors and objects.
      {{}, [](Stage& s, const fs::path&) { s.tables.emplace(indexContentTables(s.database)); }},
      {{"npc_presence.txt", "npc_observation_ids.txt"},
       [](Stage& s, const fs::path& f) {
         loadNpcPresence(*s.tables, contentRows(f, "npc_presence.txt", 3, 0),
                         contentRows(f, "npc_observation_ids.txt", 2, 0));
       }},
      {{"research_observations.txt"},
       [](Stage& s, const fs::path& f) {
         loadResearchObservations(*s.tables, contentRows(f, "research_observations.txt", 11, 10));
       }},
      {{"gift_stories.txt"},
       [](Stage& s, const fs::path& f) { loadGiftStories(*s.tables, contentRows(f, "gift_stories.txt", 6, 0)); }},
      {{"zevuduz_care.txt"},
       [](Stage& s, const fs::path& f) { loadZevuduzCare(*s.tables, contentRows(f, "zevuduz_care.txt", 4, 3)); }},
      {{"memory_scenes.txt"},
       [](Stage& s, const fs::path& f) { loadMemoryScenes(*s.tables, contentRows(f, "memory_scenes.txt", 4, 0)); }},
      {{"excavations.txt"},
       [](Stage& s, const fs::path& f) { loadExcavations(*s.tables, contentRows(f, "excavations.txt", 11, 10)); }},
      {{"radio_passwords.txt"},
       [](Stage& s, const fs::path& f) {
         loadRadioPasswords(*s.tables, contentRows(f, "radio_passwords.txt", 3, 0));
       }},
      {{"radio_words.txt"},
       [](Stage& s, const fs::path& f) { loadRadioWords(*s.tables, contentRows(f, "radio_words.txt", 9, 0)); }},
      {{"radio_prizes.txt"},
       [](Stage& s, const fs::path& f) { loadRadioPrizes(*s.tables, contentRows(f, "radio_prizes.txt", 3, 0)); }},
      {{}, [](Stage& s, const fs::path&) { checkRadioPrograms(*s.tables); }},
      {{"exploration_actions.txt"},
       [](Stage& s, const fs::path& f) {
         loadExplorationActions(*s.tables, contentRows(f, "exploration_actions.txt", 12, 0));
       }},
      {{"exploration_quests.txt"},
       [](Stage& s, const fs::path& f) {
         loadExplorationQuests(*s.tables, contentRows(f, "exploration_quests.txt", 3, 0));
       }},
      {{"exploration_presence.txt"},
       [](Stage& s, const fs::path& f) {
         loadExplorationPresence(*s.tables, contentRows(f, "exploration_presence.txt", 3, 0));
       }},
      {{},
       [](Stage& s, const fs::path&) {
         s.conditions.emplace(*s.tables, knownContentFlags(*s.tables));
         checkContentConditions(*s.tables, *s.conditions);
       }},
      {{"learning_tutors.txt"},
       [](Stage& s, const fs::path& f) {
         loadLearningTutors(*s.tables, *s.conditions, contentRows(f, "learning_tutors.txt", 3, 0));
       }},
      {{"learning_offers.txt"},
       [](Stage& s, const fs::path& f) {
         loadLearningOffers(*s.tables, *s.conditions, contentRows(f, "learning_offers.txt", 5, 0));
       }},
      {{"learning_object_conditions.txt"},
       [](Stage& s, const fs::path& f) {
         loadLearningObjectConditions(*s.tables, *s.conditions, contentRows(f, "learning_object_conditions.txt", 2, 0));
       }},
  };
  return steps;
}

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "table reader target %s: %s\n", kTableFile, what.c_str());
  std::abort();
}

// The shipped data folder, and a scratch folder whose entries lead to it except the target's file, which holds
// the input. The scratch folder goes when the fuzzer exits (libFuzzer ends with exit()).
fs::path scratchFolder() { return fs::temp_directory_path() / ("orvane-table-fuzz-" + std::to_string(::getpid())); }

void writeAll(const fs::path& path, const char* bytes, std::size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes, static_cast<std::streamsize>(size));
  if (!out) fail("cannot write " + path.string());
}

// Every table's size, to see that putting back what the reader filled leaves the load as it was.
std::vector<std::size_t> tableSizes(const yorl::Database& database) {
  std::vector<std::size_t> sizes;
#define ORVANE_TABLE_SIZE(member) sizes.push_back(database.member.size());
  ORVANE_DATABASE_TABLES(ORVANE_TABLE_SIZE)
#undef ORVANE_TABLE_SIZE
  return sizes;
}

class Target {
 public:
  Target() {
    const char* source = std::getenv("ORVANE_FUZZ_DATA_DIR");
    shipped_ = source != nullptr ? fs::path(source) : fs::path(ORVANE_DATA_DIR);
    const std::vector<Step> steps = loadSteps();
    std::size_t at = steps.size();
    for (std::size_t i = 0; i < steps.size() && at == steps.size(); ++i) {
      for (const char* file : steps[i].files) {
        if (std::string(file) == kTableFile) at = i;
      }
    }
    if (at == steps.size()) fail("no reader reads this file");
    // A group run starts from the group's first step, whose readers it runs again.
    std::size_t prefix = at;
    if (steps[at].targetRun) {
      while (prefix > 0 &&
             !(steps[prefix].files.size() == 1 && std::string(steps[prefix].files.front()) == steps[at].groupStart)) {
        --prefix;
      }
    }
    step_ = steps[at];
    if (step_.targetRun) step_.run = step_.targetRun;
    stage_ = std::make_unique<Stage>(shipped_);
    for (std::size_t i = 0; i < prefix; ++i) steps[i].run(*stage_, shipped_);
    remember();

    scratch_ = scratchFolder();
    fs::remove_all(scratch_);
    fs::create_directories(scratch_);
    for (const auto& entry : fs::directory_iterator(shipped_)) {
      if (entry.path().filename() != kTableFile) fs::create_symlink(entry.path(), scratch_ / entry.path().filename());
    }
    std::atexit([] {
      std::error_code ignored;
      fs::remove_all(scratchFolder(), ignored);
    });
    // The shipped file must pass its reader, and putting back must leave the tables as they were; otherwise
    // every refusal below would mean nothing.
    std::ifstream in(shipped_ / kTableFile, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
      read(text.data(), text.size());
    } catch (const std::exception& error) {
      fail(std::string("the shipped file is refused: ") + error.what());
    }
    putBack();
    if (tableSizes(stage_->database) != sizes_) fail("putting back does not restore the tables");
  }

  void read(const char* bytes, std::size_t size) {
    writeAll(scratch_ / kTableFile, bytes, size);
    step_.run(*stage_, scratch_);
  }

  void putBack() {
    yorl::Database& database = stage_->database;
    std::size_t index = 0;
    // A table still empty before the reader is emptied again.
#define ORVANE_PUT_BACK(member) \
  if (sizes_[index++] == 0) database.member.clear();
    ORVANE_DATABASE_TABLES(ORVANE_PUT_BACK)
#undef ORVANE_PUT_BACK
    if (maps_) database.maps = *maps_;
    if (species_) database.species = *species_;
    stage_->positions = positions_;
    stage_->answers = answers_;
  }

 private:
  // What the load held before the reader: the tables' sizes, and a copy of the earlier tables that the room
  // readers after "maps.txt" and the species profiles change in place.
  void remember() {
    sizes_ = tableSizes(stage_->database);
    static const std::set<std::string> roomReaders = {"portals.txt",   "actors.txt", "encounters.txt",
                                                      "objects.txt",   "rooms.txt",  "battle_terrains.txt",
                                                      "positions.txt", "stairs.txt"};
    if (roomReaders.count(kTableFile) != 0 && !stage_->database.maps.empty()) maps_ = stage_->database.maps;
    if (std::string(kTableFile) == "zevuduz_profiles.txt") species_ = stage_->database.species;
    positions_ = stage_->positions;
    answers_ = stage_->answers;
  }

  fs::path shipped_;
  fs::path scratch_;
  Step step_;
  std::unique_ptr<Stage> stage_;
  std::vector<std::size_t> sizes_;
  std::optional<decltype(yorl::Database::maps)> maps_;
  std::optional<decltype(yorl::Database::species)> species_;
  std::optional<yorl::RoomPositions> positions_;
  yorl::QuizAnswerIds answers_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Target target;
  try {
    target.read(reinterpret_cast<const char*>(data), size);
  } catch (const std::exception&) {
  }
  target.putBack();
  return 0;
}
