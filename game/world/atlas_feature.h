// The atlas feature: the spoken atlas and its lists, the nearby services, the train and ferry line and region travel.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/localized_text.h"
#include "game/base/feature.h"
#include "game/base/feature_context.h"
#include "game/base/player_travel.h"
#include "game/links/world_links.h"

namespace yorl {

class Game;
class WorldFeature;
struct Actor;
struct AtlasSite;
struct RegionTravel;
struct TransitLink;
class Zevuduz;

// What a row of the atlas root does.
enum class AtlasRowKind : std::int32_t {
  currentLocation = 0,
  towns = 1,
  gyms = 2,
  buildings = 3,
  regions = 4,
  clearMarker = 5,
  nearby = 6,
  routes = 7,
  personal = 8,
};

struct AtlasRootRow {
  AtlasRowKind kind = AtlasRowKind::currentLocation;
  LocalizedText label;
  LocalizedText help;
};

// The nine rows of the atlas root in menu order; the marker row's label is built when the menu opens.
const std::array<AtlasRootRow, 9>& atlasRootRows();

// Deferred texts of the atlas: a site's or a region's world text ("name" or "description") and a path length.
LocalizedText atlasSiteText(const AtlasSite& site, const std::string& field);
LocalizedText atlasRegionText(const std::string& region, const std::string& field);
LocalizedText pathSegmentsText(int count);

// The world text "world.transits." + id + "." + field, rendered now.
std::string transitText(const Localization& localization, const std::string& id, const std::string& field);

// A row of the atlas list: the target room and its label in the game's language.
struct AtlasListRow {
  std::string room;
  std::string label;
};

class AtlasFeature final : public Feature, public RegionTravels, public AtlasMenus, public Flights {
 public:
  AtlasFeature(FeatureContext& context, WorldFeature& world);

  // Feature
  std::span<const MenuIdPattern> menuIds() const override;
  bool interact(const Actor& actor) override;
  bool choose(const std::string& menuId, int row) override;
  bool help(const std::string& menuId, int row) override;
  bool back(const std::string& menuId) override;
  void reset() override;
  // A ride's arrival still to come refuses a save, naming where the journey goes.
  std::optional<LocalizedMessage> refuseSave() const override;

  // ---- atlas menus (atlas_menus.cpp) ----
  // Opens a menu of deferred rows focused on a row (clamped); a zero focus during Back keeps the restored row.
  void openLocalizedMenuAt(const std::string& id, std::vector<LocalizedText> menuRows, int focus);
  void openAtlasMenu();
  void atlasNearbyMenu();
  void atlasListMenu(int focus);
  void atlasDestinationMenu();
  void atlasRootHelp();
  bool refreshAtlasMenu() override;

  // ---- atlas choices (atlas_choices.cpp, nearby_services.cpp) ----
  bool atlasChoice(const std::string& menuId, int row);
  void atlasNearbyChoice(int row);

  // ---- train and ferry line (train_line.cpp) ----
  bool trainInteraction(const Actor& actor);
  bool trainChoice(const std::string& menuId, int row);
  // The first connection in id order from one room to the other, or null.
  const TransitLink* transitLinked(const std::string& origin, const std::string& destination) const;
  // When the line leaves next, from its boarding condition's hours and the game's clock: as soon as the player boards
  // while boarding is possible, else at the hour its hours begin when the hours alone keep it shut, else the line's
  // own words for a closed line.
  std::string nextDepartureText(const TransitLink& link, const std::string& id) const;

  // ---- region travel (region_travel.cpp) ----
  const RegionTravel* findTravelRegion(const std::string& region) const override;
  const RegionTravel* currentTravelRegion() const override;
  std::vector<std::string> regionTravelKeys() const override;
  void regionTravelChoice(const std::string& choice) override;
  std::string regionReturnRoom() const override;
  void travelBack(const std::string& arrivalText);
  void announceRegionArrival(const RegionTravel& region);
  void arriveByRegionTravel(const std::string& room, const std::string& arrivalText);
  void regionTravelRequest(bool granted);
  bool releaseSealedReferences();
  void dropSealedRest();
  bool inSealedRegion(const std::string& room) const;

  // ---- flights (flight.cpp) ----
  // The rooms Fly reaches, in room id order: "morgenau" always, every other city once visited.
  std::vector<std::string> flightDestinations() const;
  // Flights: whether Fly reaches the room now: "morgenau", or a city the player has visited.
  bool flightDestinationAllowed(const std::string& room) const override;
  // Flights: the destinations menu on the rooms Fly reaches now.
  void openFlyDestinations(const std::string& menuId) override;
  // Opens "fieldtool:fly" or "flypick" with one row per destination, named in the current language; the rooms
  // become the menu's row keys. std::invalid_argument "Invalid Fly menu kind" for another kind.
  void openFlyDestinationsMenu(const std::string& kind, std::vector<std::string> destinations);
  // Flies to the destination, carried by the party partner or, when partner is null, by the travel service's
  // flyer; lands at x 3, y 2 and speaks the scene, the landing and the room.
  void flyArrival(const std::string& destination, const Zevuduz* partner) override;

  // The sealed region whose access the online save session was asked for.
  std::string pendingSealedRegion;

  // The atlas list: parallel rows of target rooms, help texts and labels; never saved.
  std::vector<std::string> atlasIds;
  std::vector<LocalizedText> atlasHelp;
  std::vector<LocalizedText> atlasLabels;
  std::string atlasSelection;
  std::int32_t atlasSelectionRow = 0;
  // The rows of the menu last opened through openLocalizedMenuAt.
  std::vector<LocalizedText> lastLocalizedRows;
  // The open atlas list's rooms with their help rendered, which the describe action reads, and the row the
  // destination menu returns to.
  std::vector<AtlasListRow> atlasList;
  std::int32_t atlasMarkedRow = 0;

 private:
  void clearAtlasList();
  void appendAtlasRow(std::string room, LocalizedText help, LocalizedText label);
  void locationSummary();
  void fillSiteList(AtlasRowKind kind);
  void fillRegionList();
  void fillRouteList();
  void destinationChoice(int row);
  void rootChoice(int row);
  // The core's describe action reads the list's rooms and help texts rendered in the current language.
  void publishAtlasList();
  void journey(const TransitLink& link, const std::string& id);
  // Every journey's arrival: the room, the start position, the visit, its healers and two encounter-free steps.
  void journeyArrival(const std::string& room, const std::optional<PlayerTravel>& travel = std::nullopt);
  std::string text(const std::string& key, const std::string& english,
                   std::map<std::string, std::string> arguments = {}) const;

  Toolbox tools_;
  Links links_;
  CoreFlow& core_;
  WorldFeature& world_;
  // Where the train or ferry that left is going, until its arrival; empty when no ride is under way.
  std::string rideDestination_;
};

}  // namespace yorl
