// The game's whole static content, loaded once from the data folder and only read afterwards.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "content/content_records.h"
#include "content/tables/service_records.h"
#include "content/tables/story_records.h"
#include "content/tables/world_records.h"
#include "content/zevuduz.h"
#include "core/localization.h"

namespace yorl {

namespace scriptPackages {
class PackageRegistry;
struct PackageHostContract;
}  // namespace scriptPackages

class Random;
struct FieldLead;

// Plain public members in their fixed order, each filled by one load step.
class Database {
 public:
  // The package registry together with the localization that holds the package texts, fixed once made.
  struct PackageCatalogSnapshot {
    std::shared_ptr<const scriptPackages::PackageRegistry> registry;
    Localization localization;
  };

  std::vector<AreaWeather> areaWeather;
  // Arena leader to the trainers of its arena.
  std::map<std::string, std::vector<std::string>> arenas;
  // One slot list per day period.
  std::map<std::string, std::array<std::vector<EncounterSlot>, kDayPeriods>> timeEncounters;
  // Room to water profile name.
  std::map<std::string, std::string> waterSites;
  // Room to the water profile of its swarm day.
  std::map<std::string, std::string> waterSwarmProfiles;
  // Room to the water area it belongs to.
  std::map<std::string, std::string> waterAreas;
  // Room where an older save may stand on the water to the land room it is moved to.
  std::map<std::string, std::string> legacyWaterShores;
  // (from room, to room) to the kind of the water connection, such as "embark" or "surf".
  std::map<std::pair<std::string, std::string>, std::string> waterConnections;
  std::map<std::pair<std::string, std::string>, WaterAccessRule> waterAccessRules;
  std::map<std::string, WaterProfile> waterPopulations;
  std::map<std::string, std::array<TimedRoomDescription, kDayPeriods>> timeRooms;
  std::vector<JourneyStep> journey;
  std::map<std::int32_t, BreedingData> breeding;
  std::map<std::string, AtlasRegion> atlasRegions;
  std::set<std::string> sealedRegions;
  std::vector<RegionTravel> regionTravel;
  // Room to region.
  std::map<std::string, std::string> atlasRooms;
  std::vector<AtlasSite> atlasSites;
  std::map<std::string, NumberedRoute> routes;
  // Room to route.
  std::map<std::string, std::string> routeRooms;
  // Source room to target room.
  std::map<std::string, std::string> healerRelocations;
  std::map<std::int32_t, Species> species;
  std::map<std::string, Move> moves;
  std::map<std::string, Item> items;
  std::map<std::string, Map> maps;
  std::map<std::int32_t, std::vector<Evolution>> evolutions;
  // Room to "ice_rock", "magnetic_field" or "moss_rock".
  std::map<std::string, std::string> evolutionLocations;
  std::map<std::int32_t, std::int32_t> speciesTraitNumbers;
  std::set<std::int32_t> speciesTraitFlags;
  std::map<std::int32_t, std::set<std::string>> speciesTraitSets;
  std::map<std::int32_t, WildHeldItems> wildItems;
  // Shop to the items it sells.
  std::map<std::string, std::vector<std::string>> shops;
  std::map<std::string, std::vector<TutorService>> learningTutors;
  std::map<std::string, std::vector<LearningOffer>> learningOffers;
  // Item object to the condition under which it can be taken.
  std::map<std::string, std::string> learningObjectConditions;
  std::map<std::string, StoryEntry> story;
  std::map<std::string, std::vector<Pastime>> pastimes;
  // Room to the species the radio announces for its swarm.
  std::map<std::string, HabitatBroadcast> broadcasts;
  // Station actor to its research task.
  std::map<std::string, ResearchObservation> researchObservations;
  // Researcher actor to its stations.
  std::map<std::string, std::vector<std::string>> researcherStations;
  std::map<std::string, GiftStory> giftStories;
  std::map<std::string, ExcavationSite> excavations;
  std::map<std::string, RadioProgram> radio;
  std::map<std::string, CareService> zevuduzCare;
  std::map<std::string, std::vector<MemoryScene>> memoryScenes;
  // Owner actor or object to its options.
  std::map<std::string, std::vector<ExplorationOption>> explorationActions;
  std::map<std::string, ExplorationQuest> explorationQuests;
  std::map<std::string, ExplorationPresence> explorationPresence;
  std::map<std::string, PhoneContact> contacts;
  std::map<std::string, LocalEvent> events;
  std::map<std::string, TransitLink> transits;
  // Lesson to its card entries.
  std::map<std::string, std::vector<LessonEntry>> lessons;
  std::map<std::string, NpcPresence> npcObservations;
  std::vector<QuizQuestion> quiz;
  std::map<std::string, StoryGate> storyGates;
  std::map<std::string, RoomAfter> roomAfter;
  std::map<std::string, ZevuduzGift> zevuduzGifts;
  std::vector<ContestEntry> contestMons;
  std::vector<Chapter> chapters;
  std::set<std::string> cities;
  Localization localization;
  std::shared_ptr<const scriptPackages::PackageRegistry> packageRegistry;
  std::shared_ptr<const scriptPackages::PackageHostContract> hostContract;
  std::shared_ptr<const PackageCatalogSnapshot> packageCatalogs;
  // What this content was loaded from, as loadWithContentIdentity answers it: checks of saves against the content
  // may be remembered under it. Empty for a database built by hand, or one whose folder changed while it loaded:
  // nothing checked against it is remembered.
  std::string contentIdentity;

  // Every container empty, no registry, a localization without catalogs.
  Database() = default;
  // Built once in place and never copied by accident: the copy constructor is private, copy() asks for one.
  Database& operator=(const Database&) = delete;
  Database(Database&&) = default;
  Database& operator=(Database&&) = default;
  ~Database() = default;

  // An independent copy of everything loaded (the registry, host contract and catalogs, which never change once
  // made, are shared), for a caller that varies a loaded world without reading the data folder again.
  Database copy() const { return Database(*this); }

  // Runs every load step in its order; the first error ends the load and no Database is left behind.
  static Database load(const std::filesystem::path& dataFolder);

  // Base PP of the entry's move plus a fifth of it per PP-up.
  std::int32_t maxPp(const ZevuduzMove& entry) const;

  // The index of a wild slot drawn by weight; a Static or Magnet Pull lead favours its type half the time.
  std::size_t chooseFieldSlot(const std::vector<EncounterSlot>& population, const FieldLead& lead,
                              Random& random) const;

  // The kind of the water connection from one room to the other, or the empty text when there is none.
  std::string waterConnectionKind(const std::string& from, const std::string& to) const;

  // Gives the league and tower trainers of the rooms their fixed endgame sets; run once by the load.
  void applyEndgameSets();

 private:
  Database(const Database&) = default;
};

// The lookup of a species, move or item that the rules expect to exist: "map::at:  key not found" otherwise.
const Species& speciesAt(const Database& database, std::int32_t number);
const Move& moveAt(const Database& database, const std::string& identifier);
const Item& itemAt(const Database& database, const std::string& identifier);

}  // namespace yorl
