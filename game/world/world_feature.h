// The world feature: where the player is, who is present, the room screen and its objects, and route guidance.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/battle_time.h"
#include "content/tables/story_records.h"
#include "content/tables/world_records.h"
#include "content/wild_field_rules.h"
#include "core/localized_text.h"
#include "game/base/feature.h"
#include "game/base/feature_context.h"
#include "game/base/feature_groups.h"
#include "game/base/player_travel.h"
#include "game/links/route_graph.h"
#include "game/links/world_links.h"
#include "game/world/travel_scenes.h"
#include "game/world/waypoints.h"

namespace yorl {

class AtlasFeature;
class ScriptEnvironment;
struct GameOutput;

// Where an actor stands now.
struct ActorLocation {
  std::string room;
};

// The flag of a gate a field move has cleared, before the gated room's identifier.
inline constexpr std::string_view kGateClearedPrefix = "gatecleared:";

// What clears a story gate: the field move, and the machine or travel tool its condition asks for in the Bag.
struct GateClearing {
  std::string move;
  std::string item;
};

// Actor id to its room; an empty value means the actor is in no room at all.
using ActorLocationMap = std::map<std::string, std::optional<ActorLocation>>;

class WorldFeature final : public Feature,
                           public WorldOperations,
                           public ContentConditions,
                           public WildEncounters,
                           public RoomArrivals,
                           public WaterRoutes,
                           public WorldActors,
                           public RoomPresence,
                           public HomeRooms,
                           public RoomPlayerSources,
                           public NavigationTargets,
                           public JourneyAdvice,
                           public AmbientCharacters,
                           public TravelToolGrants,
                           public TravelScenes,
                           public WorldRewards,
                           public EncounterGraces,
                           public EncounterPopulations,
                           public RoomReports,
                           public WaypointNames,
                           public ParkContestPrizes,
                           public FieldMoveGates {
 public:
  using WaterHelp = std::function<bool(const std::string&, const std::string&)>;

  // The operations this feature does not build yet are handed to `fallback`.
  WorldFeature(FeatureContext& context, WorldOperations& fallback);
  ~WorldFeature() override;

  // Feature
  std::span<const MenuIdPattern> menuIds() const override;
  // A character nobody else answered answers by its built-in role.
  bool converse(ConversationTurn turn, const Actor& actor) override {
    if (turn != ConversationTurn::Roles) return false;
    answerByRole(actor);
    return true;
  }
  bool choose(const std::string& menuId, int row) override;
  bool help(const std::string& menuId, int row) override;
  bool back(const std::string& menuId) override;
  void reset() override;

  // ---- location (location_text.cpp) ----
  std::string describeLocation() override;
  std::string currentAreaWeather() const;
  std::string locationWeatherText() const;
  std::string roomDescription(const std::string& room, bool preferBrief) override;
  // "Route {number}: {name}" for a room of a numbered route, else empty.
  std::string routeName(const std::string& room) const override;
  std::string routeChangeCaption(const std::string& from, const std::string& to) const override;
  // The caption of the way into the room, then the room's name, each followed by ". "; a room that bears its route's
  // name is named once, by the caption.
  std::string arrivalHeading(const std::string& caption, const std::string& room) const;
  // Whether the room's name is its route's name or the route's whole label, so that the label already says it.
  bool routeSaysRoomName(const std::string& room) const;
  void noteHealerHere() override;
  // Marks the available healers of the state's room as found there, in that state's progress flags.
  void noteHealersHere(State& state) const override;
  std::string mapKind(const std::string& map) const override;
  std::string mapNeighbour(const std::string& map, ExitDirection direction) const override;
  bool knownMap(const std::string& map) const override;

  // ---- content conditions (content_conditions.cpp) ----
  bool conditionHolds(const std::string& condition) const override;

  // ---- the water action (water_encounters.cpp, field_help.cpp) ----
  // Whether the earned field move can be used for a crossing from the room (empty: here).
  bool waterHelpAvailable(const std::string& move, const std::string& room) const;
  bool surfHelpAvailable() const;
  // The first party member, not an Egg, that knows the move; nullptr when none does.
  const Zevuduz* partyMemberKnowing(const std::string& move) const;
  // The slots of a water method in a room at a day period; empty when the room has none. The rods of today's
  // swarm room use its swarm profile. std::out_of_range "array::at" for a period outside 0..2.
  std::vector<WaterEncounterSlot> waterPopulation(const std::string& room, const std::string& method,
                                                  std::int32_t period) const override;
  std::vector<WaterEncounterSlot> currentWaterPopulation(const std::string& room,
                                                         const std::string& method) const override;
  bool waterEncounter(const std::string& method, bool rollBite) override;

  // ---- water steps (water_access.cpp) ----
  std::string waterAccessText(const Map& from, const Map& to, const WaterHelp& help) const;
  std::string waterMoveLabel(const std::string& from, const std::string& to) const;
  // ---- water routes (water_routes.cpp) ----
  void waterRoutesText(const std::string& move) override;

  // ---- water crossings (water_crossings.cpp) ----
  // Before a step in a direction: true when it may go on; false when "waterconfirm" asks first.
  bool prepareWaterMove(ExitDirection direction, bool confirmed);
  bool waterConfirmChoice(const std::string& menuId) override;
  // The water side of a completed step, before the room changes: the scene, the trip's keys, the end of a trip.
  std::optional<PlayerTravel> performWaterMove(const std::string& from, const std::string& to);
  // Ends a trip that the player left other than by a step.
  void checkWaterTripShore() override;
  // Erases the trip's keys and forgets the calmed whirlpools.
  void endWaterTrip();
  // The crossing that waits for "waterconfirm": the room it was asked in (empty: none) and its direction.
  struct PendingWaterMove {
    std::string room;
    ExitDirection direction = kNorth;
  };
  PendingWaterMove pendingWaterMove;
  // The whirlpool channels calmed on this trip (`whirlpoolChannelKey`); never saved, so a load asks again.
  std::set<std::string> calmedWhirlpools;

  // ---- approach paths (approach_paths.cpp) ----
  // Records "approach:{from}>{to}" when the entered room is watched; erases every earlier key first.
  void recordApproach(const std::string& from, const std::string& to);

  // ---- room screen and objects (room_screen.cpp) ----
  void showRoom() override;
  std::vector<RoomMenuEntry> roomObjects() const;
  void refreshRoomEntries();
  std::vector<std::string> roomEntryLabels() const;
  std::vector<std::string> objectActionLabels(const WorldObject& object) const;
  void describeObjectOfMenu() override;
  // Takes an item, searches a hidden spot or picks a tree; true only when another service took the object over.
  bool useWorldObject(const WorldObject& object) override;
  bool objectToBag(const WorldObject& object);
  const std::vector<RoomMenuEntry>& roomEntries() const { return roomEntries_; }
  // The help of a room screen row or of one object's menu; true for those menus even when nothing is said.
  bool roomEntryHelp(const std::string& menuId, int row);
  std::string characterHelpText(const Actor& actor) const;
  // The help of a character row: a package character's description when its package gives one, else
  // characterHelpText; "script.interaction_error" when the description fails.
  void packageCharacterHelp(const Actor& actor);
  // An object's name and text with its item's description; with the short description instead when it has one.
  std::string objectHelpText(const WorldObject& object, bool withShortDescription) const;
  // ---- room lists (room_lists.cpp) ----
  // Renders the open room, object or field-move object menu again; false for another menu or nothing to render.
  bool relabelRoomMenus();
  std::optional<RoomReportSnapshot> roomEntriesOf() override;
  // Opens "phone", "seeker" or "journal_list"; std::invalid_argument for any other id.
  void openActorListMenu(const std::string& id, std::vector<LocalizedText> rows) override;
  // The ids behind the rows of the open list menu; for a field-move object menu, world object ids.
  std::vector<std::string> listRowIds;
  // Installed by the multiplayer session: the other players of the room, or nothing.
  RoomPlayerSource roomEntryProvider;

  // ---- presence (presence.cpp, presence_text.cpp) ----
  void indexActors() override;
  const Actor* findActor(const std::string& id) const override;
  std::string homeRoomOf(const std::string& id) const override;
  bool actorAvailable(const Actor& actor, bool skipPersonalView) const override;
  std::optional<ActorLocationMap> actorLocationSnapshot() const;
  bool actorLocationsValid(const ActorLocationMap& locations) const;
  void installActorLocationSource(std::function<ActorLocationMap()> source);
  void clearActorLocationSource();
  bool actorLocationSourceInstalled() const override { return static_cast<bool>(locationSource_); }
  const Actor* actorHere(const std::string& id, bool skipPersonalView) const override;
  std::vector<const Actor*> actorsInRoom(const std::string& room) const;
  std::vector<const Actor*> actorsHere() const override;
  const Actor* waitingTrainer(const Map& room) const override;
  std::string presenceText() override;
  // A chime, or the cry of the Zevuduz a wandering character offers, for a person met outside settlements.
  std::string presenceCue(const Actor& actor, const std::string& room) const override;
  void addWildPersonChime(GameOutput& output, const Actor& actor, const std::string& room) const override;
  bool otherPlayersHere() const override;
  // The chimes of the current room: other players at most once every two minutes, then each person's cue once.
  void addPresenceChimes(GameOutput& output) override;
  // The script environment whose characters walk the world, with its started and suspended flags.
  void attachEnvironment(const ScriptEnvironment* environment);
  bool environmentStarted = false;
  bool environmentSuspended = false;
  // AmbientCharacters: the two flags above.
  bool ambientStarted() const override { return environmentStarted; }
  bool ambientSuspended() const override { return environmentSuspended; }
  void setAmbientStarted(bool started) override { environmentStarted = started; }
  void setAmbientSuspended(bool suspended) override { environmentSuspended = suspended; }
  // Set by the multiplayer session: true while its room connection belongs to this game.
  std::function<bool()> remoteRoomTest;
  // Installed by the multiplayer session: the other players of the room, or nothing while unsettled.
  RoomPlayerSource presenceSource;
  // RoomPlayerSources: both sources at once, as the multiplayer session installs and removes them.
  void setRoomPlayerSources(RoomPlayerSource entries, RoomPlayerSource presence) override {
    roomEntryProvider = std::move(entries);
    presenceSource = std::move(presence);
  }
  void roomPlayersChanged() override;

  // ---- route permission and guidance (route_guidance.cpp, guidance_text.cpp) ----
  const RouteGraph& routeGraph();
  std::string routeBlockReason(const Map& from, const Map& to, const WaterHelp& help) const;
  // Why the story gate is closed (story_gates.cpp): the work-area clearances still missing, the battles of a badge
  // gate still to win, the character whose step opens it, else the gate's own text; empty while every term holds.
  std::string storyGateReason(const StoryGate& gate) const;
  // The field move that clears the gate, when its condition asks for a machine or travel tool of one.
  std::optional<GateClearing> gateClearing(const StoryGate& gate) const;
  std::string fieldMoveNeed(const std::string& move) const override;
  // The first step through a gate a field move clears (its condition holds, or the step would not be made) marks it
  // cleared ("gatecleared:" and the room, which the rooms' descriptions after it ask for) and returns the words that
  // say so; every later step, and any other, returns nothing.
  std::string clearGate(const std::string& from, const std::string& to);
  std::function<bool(const Map&, const Map&)> routePermission() const;
  std::size_t routeSectionLength(const std::vector<RouteStep>& steps) const;
  std::string routeGuidance(const std::string& room) override;
  std::string navigationTarget() override;
  void clearNavigationTarget() override;
  void setNavigationTarget(const std::string& room) override;
  std::string navigationStatus() override;

  // ---- walking (walking.cpp) ----
  void moveInDirection(ExitDirection direction, bool confirmed) override;
  void takeStairs(Stairs stairs) override;
  // The arrival in a room after every check has passed.
  void stepIntoRoom(const std::string& room, bool byStairs);
  void announceWhatFollowsArrival(std::size_t arrivalIndex);
  // Every fourth step a poisoned Zevuduz loses one HP; at 1 HP the poison ends.
  void travelPoison();

  // ---- package trainers on arrival (arrival.cpp) ----
  bool trainerSightCheck();
  bool completeArrival(bool resumed) override;
  bool gameIdle() const;
  // Whether every unbeaten package trainer of the current room shown only in personal views has a current view.
  bool packageTrainerViewsCurrent() const;

  // ---- wild encounters (wild_encounters.cpp) ----
  // Steps left that skip the wild encounter check; set to 2 after battles, captures and arrivals.
  std::int32_t encounterGrace = 0;
  void graceEncounters(std::int32_t steps) override { encounterGrace = steps; }
  // The room whose arrival waits until its package trainers' personal views are current; empty when none waits.
  // Dropped when a menu opens, the dialogue resets or a challenge moves the player.
  std::string pendingArrival;
  void checkStepEncounter();
  void startWildEncounter() override;
  bool repelBlocksWild(std::int32_t level, const FieldLead& lead) const override;
  void attachScriptEnvironment(const ScriptEnvironment& environment) override { attachEnvironment(&environment); }
  // The room's slots at a day period (its timed table when it has one) with today's swarm applied.
  std::vector<EncounterSlot> encounterTable(const std::string& room, std::int32_t period) const;
  std::vector<EncounterSlot> encounterTableNow(const std::string& room) const override;

  // ---- starting battles (battle_start.cpp) ----
  void startBattle(std::vector<Zevuduz> opponents, bool wild, const std::string& opponentId,
                   const std::string& introduction, gen4::EncounterOrigin origin) override;
  std::string opponentName() const;
  void applyAreaWeatherToBattle();
  void handlePartyDefeat(const std::string& cause) override;

  // ---- talking (talking.cpp) ----
  void answerByRole(const Actor& actor) override;
  // Opens "towerprizes", "tradepartner" or "parkentry"; std::invalid_argument for another id or no rows.
  void openNpcMenu(const std::string& id, std::vector<LocalizedText> rows);
  // Vezad trades the party member of the row and hands it straight back; a trade evolution happens on the way.
  // std::out_of_range for a row outside the party.
  void chooseTradePartner(int row);

  // ---- pastimes (pastimes.cpp) ----
  // An option of the character's pastime menu; std::out_of_range for an unknown character or a row beyond its options.
  void choosePastime(const std::string& character, int row);

  // ---- the park's catching contest (park_contest.cpp) ----
  // A row of "parkentry": row 1 declines, any other enters the contest and starts its battle.
  void chooseContestEntry(int row);
  // True while the running battle is one of the catching contest, fought with Park Balls only.
  bool parkContestBattle() const;
  // ParkContestPrizes
  void payParkContestCatch(const Zevuduz& caught) override;

  // ---- rewards and advice (rewards.cpp) ----
  bool trainerDefeated(const Actor& actor) const;
  bool rewardFits(const Actor& actor) const override;
  void giveQuestReward(const Actor& actor, bool handIn);
  void giveLeaderGift(const Actor& actor) override;
  void trainerThanks(const Actor& actor);
  std::string travelAdviceKey() const override;
  std::string travelAdvice(const Actor& actor) const;

  // ---- personal destinations (waypoint_menus.cpp) ----
  // The destinations of the game's own state, read strictly.
  std::vector<Waypoint> waypoints() const;
  std::vector<std::string> waypointColorNames() const;
  std::string waypointLabel(const Waypoint& waypoint) const;
  // Binds the rows of one of the five destination menus and opens it.
  void openWaypointMenu(const std::string& id);
  void openWaypointList() { openWaypointMenu("waypoints"); }
  void showSelectedWaypoint();
  bool waypointMenuChoice(const std::string& id, int row);
  bool waypointBack(const std::string& id);
  bool describeWaypoint(const std::string& id, int row);
  // The text of the name prompt, and its cancellation.
  void submitWaypointName(const std::string& typed) override;
  void leaveWaypointNameEntry() override;
  std::string waypointNameDraft() const override { return pendingWaypointName; }
  // The editing state of the destination menus; never saved.
  std::int32_t selectedWaypoint = 0;
  std::int32_t pendingWaypointColor = 0;
  bool creatingWaypoint = false;
  std::string pendingWaypointName;

  // ---- the atlas, handed to the atlas feature (atlas_menus.cpp) ----
  void openAtlasMenu() override;
  void atlasNearbyMenu() override;
  void atlasMarkedDestination(int row) override;
  bool releaseSealedReferences() override;
  void regionTravelRequest(bool granted) override;
  // The atlas feature made with this world, or nullptr.
  AtlasFeature* atlas() const;
  // Called by the atlas feature as it is made.
  void attachAtlas(AtlasFeature& atlas);
  // The quick action belongs to the Bag.
  void quickActionKey() override;

  // ---- handed to the fallback until their group lands ----
  // The Vodara Zozuv's reception when that group is in the feature list.
  void openTowerRoot() override;
  void validateFieldActivityRecords(const State& loaded) const override {
    fallback_.validateFieldActivityRecords(loaded);
  }

  // TravelToolGrants (rewards.cpp)
  void grantItemTravelTools(const std::string& item) override;
  bool travelToolsPutAway() const override;

  // TravelScenes (water_crossings.cpp)
  std::string travelSceneText(const std::string& scene, std::int32_t* species) override;
  // The turns of the travel scenes; never saved and never reset by a new game or a load.
  TravelSceneTurns travelSceneTurns;

 private:
  bool chooseRoomEntry(int row);
  bool chooseObjectRow(const std::string& objectId, int row);
  const WorldObject* roomObject(const std::string& id) const;
  std::string text(const std::string& key, const std::string& english,
                   std::map<std::string, std::string> arguments = {}) const;
  std::string roomName(const std::string& room) const;
  std::string directionWord(std::int32_t direction) const;
  std::string routeText(const std::string& room, const RouteSearchResult& path) const;
  std::string blockedRouteText(const std::string& room) const;
  // The actor's name, ": " and the text, as a character's reply.
  void reply(const Actor& actor, const std::string& said);
  void talkToTrainer(const Actor& actor);
  // The team a trainer battles with: the first, or for a rival with further teams the one that answers the player's
  // first partner.
  std::vector<Zevuduz> trainerTeam(const Actor& actor) const;
  void talkToSurvey(const Actor& actor);
  void talkToTowerFighter(const Actor& actor);
  void talkToQuestGiver(const Actor& actor);
  void healParty();
  std::optional<Waypoint> selectedWaypointRecord() const;
  std::vector<std::string> waypointRows(const std::string& id) const;
  void saveWaypoint();
  // The content's own character of the id, through the index: none when no room holds it.
  const Actor* contentActor(const std::string& id) const;

  Toolbox tools_;
  Links links_;
  CoreFlow& core_;
  CoreMenus& coreMenus_;
  WorldOperations& fallback_;
  // Actor id to (home room, position in that room's list).
  std::map<std::string, std::pair<std::string, std::size_t>> actorIndex_;
  std::vector<RoomMenuEntry> roomEntries_;
  std::string roomEntriesRoom_;
  // The room list's row chosen last (its room and entry id): the list opens on it again after a talk.
  std::string chosenEntryRoom_;
  std::string chosenEntryId_;
  std::function<ActorLocationMap()> locationSource_;
  const ScriptEnvironment* environment_ = nullptr;
  std::int64_t presenceChimeTime_ = 0;
  bool presenceChimePlayed_ = false;
  std::unique_ptr<std::once_flag> graphOnce_ = std::make_unique<std::once_flag>();
  std::unique_ptr<RouteGraph> graph_;
  AtlasFeature* atlas_ = nullptr;
};

}  // namespace yorl
