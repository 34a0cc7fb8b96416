// What the world offers the other feature groups; found through the feature list. The room graph and its path
// search are offered as they are, for the routes the script environment plans.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "content/tables/story_records.h"
#include "content/tables/world_records.h"
#include "core/localized_text.h"
#include "game/links/route_graph.h"
#include "game/links/travel_tools.h"

namespace yorl {

class ScriptEnvironment;
class State;
class Zevuduz;
struct Actor;
struct FieldLead;
struct GameOutput;
struct WorldObject;

// The closed ways out of a room that a field move clears (cracked rocks, a boulder, a dark gallery) once the machine
// the way asks for is in the Bag.
class FieldMoveGates {
 public:
  virtual ~FieldMoveGates() = default;
  // What the move still needs to clear a closed way out of the current room: the words that name the machine the way
  // asks for; empty when no closed way here waits for that move.
  virtual std::string fieldMoveNeed(const std::string& move) const = 0;
};

// The content conditions (story flags, badges, days) that offers and boardings name.
class ContentConditions {
 public:
  virtual ~ContentConditions() = default;
  // Whether the condition holds now; an empty condition always does.
  virtual bool conditionHolds(const std::string& condition) const = 0;
};

// The wild Zevuduz of the current room.
class WildEncounters {
 public:
  virtual ~WildEncounters() = default;
  // Calls a wild Zevuduz of the current room into a battle.
  virtual void startWildEncounter() = 0;
};

// What an arrival by other means than walking (an Escape Rope) says and records.
class RoomArrivals {
 public:
  virtual ~RoomArrivals() = default;
  // The caption for the way from one room to another (a route's name when it changes), or empty.
  virtual std::string routeChangeCaption(const std::string& from, const std::string& to) const = 0;
  // Records the healers of the current room as found.
  virtual void noteHealerHere() = 0;
  // Marks the available healers of the state's room as found there, in that state's progress flags.
  virtual void noteHealersHere(State& state) const = 0;
  // Completes an arrival that waits for the room's package trainers (their personal views current and, `resumed`
  // later, the game idle): a trainer who sees the player then talks to the player. True while the arrival still
  // waits or when a trainer was met.
  virtual bool completeArrival(bool resumed) = 0;
};

// The water routes a field move offers from the current room.
class WaterRoutes {
 public:
  virtual ~WaterRoutes() = default;
  // Leaves the open menu and presents the routes for "surf", "whirlpool" or "waterfall", or that there is none.
  virtual void waterRoutesText(const std::string& move) = 0;
  // The confirmed row of "waterconfirm": makes the waiting crossing; false for any other menu.
  virtual bool waterConfirmChoice(const std::string& menuId) = 0;
};

// The characters of the world as other groups find them, and the list menus made of characters.
class WorldActors {
 public:
  virtual ~WorldActors() = default;
  // The indexed character of the id, or nullptr.
  virtual const Actor* findActor(const std::string& id) const = 0;
  // Whether the character stands in its room now (its schedule, presence and conditions hold).
  virtual bool actorAvailable(const Actor& actor, bool skipPersonalView) const = 0;
  // The character of the id in the player's room, if it is available there.
  virtual const Actor* actorHere(const std::string& id, bool skipPersonalView) const = 0;
  // The available characters of the player's room.
  virtual std::vector<const Actor*> actorsHere() const = 0;
  // The unbeaten trainer who stops the player in the room to battle, or nullptr.
  virtual const Actor* waitingTrainer(const Map& room) const = 0;
  // Opens "phone", "seeker" or "journal_list"; std::invalid_argument for any other id.
  virtual void openActorListMenu(const std::string& id, std::vector<LocalizedText> rows) = 0;
};

// The rewards and objects of the world as other services hand them out.
class WorldRewards {
 public:
  virtual ~WorldRewards() = default;
  // Whether the character's reward fits in the Bag now.
  virtual bool rewardFits(const Actor& actor) const = 0;
  // Takes an item, searches a hidden spot or picks a tree; true only when another service took the object over.
  virtual bool useWorldObject(const WorldObject& object) = 0;
};

// The wild populations of the rooms, as reports and contests read them.
class EncounterPopulations {
 public:
  virtual ~EncounterPopulations() = default;
  // The room's land slots at the current day period with today's swarm applied.
  virtual std::vector<EncounterSlot> encounterTableNow(const std::string& room) const = 0;
  // The slots of a water method in a room at a day period; empty when the room has none.
  virtual std::vector<WaterEncounterSlot> waterPopulation(const std::string& room, const std::string& method,
                                                          std::int32_t period) const = 0;
  // The same at the current day period.
  virtual std::vector<WaterEncounterSlot> currentWaterPopulation(const std::string& room,
                                                                 const std::string& method) const = 0;
};

// The room the guidance key leads to, and the routes rooms lie on.
class NavigationTargets {
 public:
  virtual ~NavigationTargets() = default;
  virtual void setNavigationTarget(const std::string& room) = 0;
  virtual void clearNavigationTarget() = 0;
  // "Route {number}: {name}" for a room of a numbered route, else empty.
  virtual std::string routeName(const std::string& room) const = 0;
};

// The world's side of the characters the script environment walks around the player.
class AmbientCharacters {
 public:
  virtual ~AmbientCharacters() = default;
  // Whether a room server places the characters; the local environment then stands still.
  virtual bool actorLocationSourceInstalled() const = 0;
  // Whether the environment's actors were started, and whether the environment stands suspended.
  virtual bool ambientStarted() const = 0;
  virtual bool ambientSuspended() const = 0;
  virtual void setAmbientStarted(bool started) = 0;
  virtual void setAmbientSuspended(bool suspended) = 0;
  // Adds the chime of a person met outside settlements to the output.
  virtual void addWildPersonChime(GameOutput& output, const Actor& actor, const std::string& room) const = 0;
  // Whether the Repel keeps a wild Zevuduz of the level away from the lead.
  virtual bool repelBlocksWild(std::int32_t level, const FieldLead& lead) const = 0;
  // The script environment, once made: the world reads where its characters stand.
  virtual void attachScriptEnvironment(const ScriptEnvironment& environment) = 0;
};

// The flights of the travel tool and of a party member's field move.
class Flights {
 public:
  virtual ~Flights() = default;
  // Opens the menu of the flight destinations open now under the menu id.
  virtual void openFlyDestinations(const std::string& menuId) = 0;
  // Whether the room may be flown to now.
  virtual bool flightDestinationAllowed(const std::string& room) const = 0;
  // Flies to the destination, with the party member that flies or none for the travel service.
  virtual void flyArrival(const std::string& destination, const Zevuduz* partner) = 0;
};

// The chimes of who is in a room, which the core adds to its outputs.
class RoomPresence {
 public:
  virtual ~RoomPresence() = default;
  // The cue that says a character stands in the room, or "".
  virtual std::string presenceCue(const Actor& actor, const std::string& room) const = 0;
  // Adds the chimes of the people in the player's room to the output.
  virtual void addPresenceChimes(GameOutput& output) = 0;
  // Whether other players of the multiplayer room stand in the player's room.
  virtual bool otherPlayersHere() const = 0;
};

// Where the world's actor index places a character, as the script group answers a package's presence questions.
class HomeRooms {
 public:
  virtual ~HomeRooms() = default;
  // The room the actor index places a content character in, or "" for an identifier it does not hold.
  virtual std::string homeRoomOf(const std::string& id) const = 0;
};

// One row of the room screen.
struct RoomMenuEntry {
  // 0 a person, 1 another player, 2 a world object, 3 stairs.
  std::int32_t kind = 0;
  // The actor, player or object id, or for stairs the target room.
  std::string id;
  // 0 stairs up, 1 stairs down, -1 otherwise.
  std::int32_t index = -1;
  LocalizedText label = LocalizedText(std::string());
  std::string detail;
};

// The other players of the player's room as a multiplayer room reports them: nothing while the room is not settled
// (connecting, or joined to another room than the player's), an empty list when no room belongs to the journey.
using RoomPlayerSource = std::function<std::optional<std::vector<RoomMenuEntry>>()>;

// Where the multiplayer session hands the world its room's players: the rows the room screen lists (kind 1, the
// player's status as the label) and the players the presence text names and chimes for (the display name as the
// label). Empty sources remove them; without them the world lists and names no other player.
class RoomPlayerSources {
 public:
  virtual ~RoomPlayerSources() = default;
  virtual void setRoomPlayerSources(RoomPlayerSource entries, RoomPlayerSource presence) = 0;
  // Players came, went or changed their status: an open room screen of the player's room is built again, the focus
  // staying on the same entry while it is still listed.
  virtual void roomPlayersChanged() = 0;
};

// Where the journey leads next, as a travelling character advises it.
class JourneyAdvice {
 public:
  virtual ~JourneyAdvice() = default;
  // The text key of the advice for the player's next step on the journey.
  virtual std::string travelAdviceKey() const = 0;
};

// The travel tools an item grants, announced as they are earned.
class TravelToolGrants {
 public:
  virtual ~TravelToolGrants() = default;
  // After a gift reached the Bag (a world object, a reward): earns the travel tools the item grants and announces the
  // new ones; nothing while the tools are put away.
  virtual void grantItemTravelTools(const std::string& item) = 0;
  // Whether a battle, a Vodara Zozuv challenge, the League or a partner contest keeps the travel tools put away.
  virtual bool travelToolsPutAway() const = 0;
};

// The short scenes spoken when a travel help or a travelling partner is at work, each taking its variants in turn.
// The turns are never saved and outlive a new game and a load.
class TravelScenes {
 public:
  virtual ~TravelScenes() = default;
  // The scene's next variant in the game's language; with `species` given, the helper the variant names (0 for none).
  // std::out_of_range for an unknown scene, which takes no turn.
  virtual std::string travelSceneText(const std::string& scene, std::int32_t* species) = 0;
};

// The steps after an event during which no wild Zevuduz appears.
class EncounterGraces {
 public:
  virtual ~EncounterGraces() = default;
  virtual void graceEncounters(std::int32_t steps) = 0;
};

// The region travel entries of the main menu, which the atlas keeps.
class RegionTravels {
 public:
  virtual ~RegionTravels() = default;
  // The travel entries shown now: "back" and the region ids, in menu order.
  virtual std::vector<std::string> regionTravelKeys() const = 0;
  // Travels to the region of the entry, or back.
  virtual void regionTravelChoice(const std::string& choice) = 0;
  // The room a travel back leads to.
  virtual std::string regionReturnRoom() const = 0;
  // The travel region of the identifier, or of the region the player stands in; null when none answers it.
  virtual const RegionTravel* findTravelRegion(const std::string& region) const = 0;
  virtual const RegionTravel* currentTravelRegion() const = 0;
};

// The atlas menus, which render their rows themselves.
class AtlasMenus {
 public:
  virtual ~AtlasMenus() = default;
  // Renders the open atlas menu again in the current language; false for any other menu.
  virtual bool refreshAtlasMenu() = 0;
};

// The room as attached to a room report.
struct RoomReportSnapshot {
  std::string room;
  std::string roomName;
  std::string description;
  std::vector<std::string> people;
  std::vector<std::string> objects;
  std::uint8_t environmentFlag = 0;
};

// What a report about the player's room attaches.
class RoomReports {
 public:
  virtual ~RoomReports() = default;
  // The player's room with its people and objects as the room screen names them; nothing at the start screen or in a
  // room the content does not hold.
  virtual std::optional<RoomReportSnapshot> roomEntriesOf() = 0;
};

// The park's own catching contest as the battle meets it: a catch there is paid by the park once the capture is told.
class ParkContestPrizes {
 public:
  virtual ~ParkContestPrizes() = default;
  // Scores the Dizirud just caught in the park's contest, pays its prize and says both, and takes back the Park
  // Balls left.
  virtual void payParkContestCatch(const Zevuduz& caught) = 0;
};

// The name prompt of a personal destination, which the window asks for in a text box.
class WaypointNames {
 public:
  virtual ~WaypointNames() = default;
  // The name the prompt starts from.
  virtual std::string waypointNameDraft() const = 0;
  // The name typed into the open prompt (blank for colour and location), and the prompt left without one.
  virtual void submitWaypointName(const std::string& typed) = 0;
  virtual void leaveWaypointNameEntry() = 0;
};

}  // namespace yorl
