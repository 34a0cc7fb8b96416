// The operations the game core calls on its feature groups; a group that has not landed answers through the
// not-built feature.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "content/battle_time.h"
#include "core/localized_text.h"
#include "game/base/action.h"
#include "game/base/battle_sides.h"
#include "game/base/script_shop_outcome.h"

namespace yorl {

// The room's exits in their stored order; defined with the rooms' records.
enum ExitDirection : std::size_t;

// The two stairs a room may have.
enum class Stairs : std::int32_t { up = 0, down = 1 };

struct Actor;
class State;
class Zevuduz;

// Rooms, movement, the atlas and the world's objects and characters.
class WorldOperations {
 public:
  virtual ~WorldOperations() = default;
  virtual std::string roomDescription(const std::string& room, bool preferBrief) = 0;
  virtual std::string presenceText() = 0;
  virtual std::string describeLocation() = 0;
  virtual std::string navigationTarget() = 0;
  virtual std::string navigationStatus() = 0;
  virtual std::string routeGuidance(const std::string& room) = 0;
  virtual void showRoom() = 0;
  virtual void moveInDirection(ExitDirection direction, bool flag) = 0;
  // The up or down stairs of the current room.
  virtual void takeStairs(Stairs stairs) = 0;
  // The reply of a character that no feature claimed: its built-in role, else its plain words.
  virtual void answerByRole(const Actor& actor) = 0;
  // Opens every battle: the opening texts, then the hand-over to the battle flow.
  virtual void startBattle(std::vector<Zevuduz> opponents, bool wild, const std::string& opponentId,
                           const std::string& introduction, gen4::EncounterOrigin origin) = 0;
  // The whiteout after a lost battle: the last rest stop, half the money, a healed party.
  virtual void handlePartyDefeat(const std::string& cause) = 0;
  // A beaten leader's gift, given once.
  virtual void giveLeaderGift(const Actor& actor) = 0;
  // Surfing or fishing with a rod ("old_rod", "good_rod", "super_rod"); true when a wild battle was started.
  virtual bool waterEncounter(const std::string& method, bool rollBite) = 0;
  virtual void openAtlasMenu() = 0;
  virtual void atlasNearbyMenu() = 0;
  virtual void atlasMarkedDestination(int row) = 0;
  // After a save is read: takes the player out of sealed regions without access; true when the player moved.
  virtual bool releaseSealedReferences() { return false; }
  // The server's answer to a sealed region's access request: completes or refuses the region travel that waits.
  virtual void regionTravelRequest(bool /*granted*/) {}
  virtual void openTowerRoot() = 0;
  virtual std::string mapKind(const std::string& map) const = 0;
  virtual std::string mapNeighbour(const std::string& map, ExitDirection direction) const = 0;
  virtual bool knownMap(const std::string& map) const = 0;
  virtual void describeObjectOfMenu() = 0;
  virtual void indexActors() = 0;
  virtual void quickActionKey() = 0;
  virtual void checkWaterTripShore() = 0;
  virtual void validateFieldActivityRecords(const State& loaded) const = 0;
};

// The battle flow and what the player hears about a running battle.
class BattleOperations {
 public:
  virtual ~BattleOperations() = default;
  // Opens the player's turn menu; the first one is queued by the world's battle opening.
  virtual void presentBattleTurn() = 0;
  virtual void combatTurn(int moveSelection) = 0;
  virtual bool processPendingLearning() = 0;
  virtual void attackMenu(int partyIndex, const std::string& id) = 0;
  virtual bool mustContinueMove() const = 0;
  virtual std::string describeFoe() = 0;
};

// The party, its members' menus, the bag and the town services around them.
class PartyOperations {
 public:
  virtual ~PartyOperations() = default;
  virtual void openPartyProfile(int partyIndex) = 0;
  virtual void startPlayerRename() = 0;
  virtual void openBag() = 0;
  // Changes the quantity of an open quantity menu by direction 0 to 3 (Up, Down, Left, Right); true when taken.
  virtual bool adjustShopQuantity(int direction) = 0;
  virtual void inventoryEntryHelp() = 0;
  virtual void fieldMenu(int partyIndex) = 0;
  // Opens the shop run by the actor: its Buy and Sell root, or the prize clerk's exchange.
  virtual void openShop(const std::string& shopActor) = 0;
  // The goods of the actor's shop, or its sale list, without the root: a package character's script opens them,
  // and leaving them (or finding nothing to offer) closes the script's shop.
  virtual void openShopBuyList(const std::string& shopActor) = 0;
  virtual void openShopSellList(const std::string& shopActor) = 0;
  // The View or J button: uses the travel item bound to the quick action.
  virtual void quickActionKey() = 0;
  virtual void daycareMenu() = 0;
  virtual void leaveQuiz() = 0;
};

// What the battle flow takes over once the world has opened a battle.
class BattleHandOver {
 public:
  virtual ~BattleHandOver() = default;
  // Sizes the battle's item record when needed and binds the active battlers' battle-time items.
  virtual void bindActiveBattleItems() = 0;
  // The held-item triggers of a side's battler in party slot `index`.
  virtual void applyHeldItemTriggers(BattleSide side, int index) = 0;
  // Switch-in processing of the entering sides.
  virtual void enterBattlers(BattleSides sides) = 0;
  // Ends the running battle; a lost one ends in the party's defeat.
  virtual void endBattle(bool won) = 0;
};

// An entry a group puts on the main menu, next to one of the menu's own entries.
struct MainMenuEntry {
  std::string id;
  std::string label;
  // The menu's own entry ("team", "inventory", "atlas", "status", "save", "settings" or "more") it stands next to,
  // and on which side: placed beside the menu's own entries, the groups' entries keep their order whatever the order
  // of the groups.
  std::string beside;
  bool before = false;
};

// The menus of the records, the field activities and the town services that the main and more menus open; the
// not-built feature answers them until their groups land.
class MainMenuDestinations {
 public:
  virtual ~MainMenuDestinations() = default;
  // The entries this group puts on the main menu as it opens now, in the game's language.
  virtual std::vector<MainMenuEntry> mainMenuEntries() const { return {}; }
  // Opens what a main or more menu entry leads to when the entry is this group's; false for another group's entry.
  // Every entry the menus' own group does not carry is asked here: the first group in the feature list that knows
  // the entry opens it.
  virtual bool openMainMenuDestination(const std::string& entry) = 0;
};

// The main, more and settings menus, and the debug menu.
class SystemMenuOperations {
 public:
  virtual ~SystemMenuOperations() = default;
  virtual void openMainMenu() = 0;
  virtual void openMoreMenu() = 0;
  virtual void openSettingsMenu() = 0;
  // Opens the player and gameplay settings; false where the settings menus cannot open.
  virtual bool openGameSettingsMenu() = 0;
  // Rebuilds the open system menu in place; true when it did.
  virtual bool reopenSystemMenu() = 0;
  virtual void debugMenu() = 0;
  virtual void debugMenuChoice(const std::string& id, int row) = 0;
  // The help of the focused row of a debug menu; true when it answered.
  virtual bool debugMenuHelp(const std::string& id, int row) = 0;
};

// Script interactions and the views of the offline package and the personal room.
class ScriptOperations {
 public:
  virtual ~ScriptOperations() = default;
  virtual bool continueScriptAfterSave() = 0;
  virtual void endScriptInteraction() = 0;
  virtual bool scriptInteractionAllowsSave() const = 0;
  // Whether a conversation with a package character runs now.
  virtual bool scriptInteractionActive() const = 0;
  // The name of the package character the running conversation is with; none when none runs or its character is not
  // known here.
  virtual std::optional<LocalizedText> conversationPartner() const = 0;
  virtual bool menuAllowedDuringScriptSave(const std::string& id) const = 0;
  virtual void notifyCurrentRoom() = 0;
  virtual void refreshPersonalView() = 0;
  virtual void checkTradeCheckpoint(const State& loaded) const = 0;
  // Starts a conversation with a package character, with the Bag item used on it (empty for a plain talk); false
  // when no package declares the character.
  virtual bool scriptActorInteraction(const Actor& actor, const std::string& item) = 0;
  // An action while the table view shows a script grid; false leaves it to the table view (cursor, repeat).
  virtual bool scriptMenuAction(Action action) = 0;
  // Back in the conversation's menu, or in the detail list it shows; false when no conversation shows either.
  virtual bool scriptMenuBack() = 0;
  // Whether a shop opened by a package character's script waits for the player to leave it.
  virtual bool scriptShopPending() const = 0;
  // The shop opened by a script has closed: its script hears the outcome, or the conversation fails when it has moved
  // on. Nothing happens without such a shop.
  virtual void finishScriptShop(ScriptShopOutcome outcome) = 0;
  // A purchase or sale made in the shop a script opened; nothing without such a shop.
  virtual void countScriptShopCommerce() = 0;
  // The end of every battle, before the battle record is cleared: records a trainer profile's progress; true when
  // the battle was a supervised one, whose end then skips the ordinary rewards and the return after a loss.
  virtual bool finishScriptTrainerBattle(bool won) = 0;
  // The end of every battle, after the record is cleared: keeps the waiting conversation for its resumption, or drops
  // it (speaking its loss message after an ordinary lost battle).
  virtual void resolveScriptTrainerContinuation(bool won) = 0;
  // The pass over the learning a battle left pending: a conversation ready to resume is queued behind it.
  virtual void resumeScriptTrainerConversation() = 0;
};

// The broadcasts the Travel Radio plays: today's Ranger Report and the radio password shows, which the events group
// composes.
class RadioBroadcasts {
 public:
  virtual ~RadioBroadcasts() = default;
  // Today's Ranger Report in the game's language.
  virtual std::string rangerReportText() = 0;
  // Plays an open show: records the hearing and presents its broadcast text.
  virtual void hearRadioShow(const std::string& show) = 0;
  // Today's broadcast text of the show; records nothing.
  virtual std::string radioShowText(const std::string& show) = 0;
};

// The events group's week calendar and the score of a contest catch, asked by the core and the battle.
class EventCalendar {
 public:
  virtual ~EventCalendar() = default;
  // The seven rows of the week calendar, today's marked; rebuilt before every action while it is open.
  virtual std::vector<LocalizedText> eventCalendarEntries() const = 0;
  // Scores a Zevuduz caught in a contest encounter and announces the result; nothing outside one.
  virtual void contestCatchScore(const Zevuduz& caught) = 0;
  // The room of today's swarm from the broadcast rooms in id order; empty without any or for an impossible day.
  virtual std::string todaysSwarm() const = 0;
  // Whether the festival or daily activity counts as used today (a stored later date counts too).
  virtual bool festivalUsedToday(const std::string& festival) const = 0;
  // Records that the festival was used today, keeping one day per festival.
  virtual void markFestivalToday(const std::string& festival) = 0;
};

}  // namespace yorl
