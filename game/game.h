// The game object: saved state, battle, outputs, menus and the routing of every input action.
#pragma once

#include <concepts>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <variant>
#include <vector>

#include "content/battle_time.h"
#include "content/tables/story_records.h"
#include "core/calendar/calendar_day.h"
#include "core/instance_ids.h"
#include "core/localization.h"
#include "core/localized_text.h"
#include "core/random.h"
#include "game/base/action.h"
#include "game/base/feature.h"
#include "game/base/feature_context.h"
#include "game/base/menu_stack.h"
#include "game/base/menu_types.h"
#include "game/base/mersenne_random.h"
#include "game/base/output.h"
#include "game/base/output_queue.h"
#include "game/base/player_travel.h"
#include "game/base/request_receiver.h"
#include "game/base/script_description_types.h"
#include "game/base/speech_settings.h"
#include "game/base/state.h"
#include "game/base/toolbox.h"
#include "game/calendar/calendar_clock.h"
#include "game/core_records.h"
#include "game/core_screens.h"
#include "game/game_services.h"
#include "game/links/multiplayer_links.h"
#include "game/tables/table_model.h"
#include "script/script_types.h"

namespace yorl {

class AtlasFeature;
class BattleFeature;
class Database;
class NameEntryFeature;
class OnlineHooks;
class PartyFeature;
class ScriptEnvironment;
class WorldFeature;
struct Actor;
struct BattleState;
struct BattleSession;
struct EnvironmentEvent;
struct NpcPresence;
struct PhoneContact;
struct ScriptPackageView;
struct ShopOffer;
struct SessionMenus;
namespace scriptPackages {
class PackageRegistry;
struct PackageHostContract;
}  // namespace scriptPackages
// The group interfaces (game/feature_groups.h); a source that calls through one includes that header.
class BattleOperations;
class PartyOperations;
class ScriptOperations;
class SystemMenuOperations;
class WorldOperations;
// The session and settings groups' links (game/links/session_links.h, game/links/settings_links.h).
class SessionMenuRecord;
class Preferences;
class SystemMenuOrigins;

// The game model behind the spoken screens. Used only on the thread that owns it; holds no locks.
// Feature groups plug in as `Feature` objects asked in order; the core reaches their operations through the
// group interfaces, which the not-built feature answers until a group lands.

class Game {
  friend class StartScreen;
  friend class KeyInput;
  friend class MenuLanguage;
  friend class TableScreen;

 public:
  using HourClock = std::function<int()>;
  using DayClock = std::function<CalendarDay()>;
  using SecondsClock = std::function<std::int64_t()>;

  Game(const Database& database, Random& random, HourClock hourClock, DayClock dayClock, SecondsClock secondsClock,
       Random* ambientRandomOverride, GameServices services);
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;
  ~Game();

  // ---- lifecycle ----
  void newGame();
  void restoreState(const State& loaded);
  void applyState(State incoming);
  // ---- saves of the running game (the save layer defines these, saves/game_save_stream.cpp) ----
  // Refuses unsaveable moments, checks consistency and limits, then writes the save format of the
  // game's services. Throws on refusal or failure; the game is never changed.
  void writeSave(std::ostream& out) const;
  // Replaces the running state by the save read from the stream; unchanged when anything fails.
  int readSave(std::istream& in);
  // writeSave into memory, then a plain write of the bytes to the file.
  void writeSaveFile(const std::filesystem::path& file) const;
  void readSaveFromFile(const std::filesystem::path& file);
  void setPlayerName(const std::string& name);
  // ---- the player's name and the room setter (game/player_and_scripts.cpp) ----
  // The stored player name, else the multiplayer name, else "Yorl".
  std::string playerName() const;
  // Every change of the player's room goes through here; the room the player stands in already changes nothing.
  // Otherwise the pending arrival is dropped, the room-change handler hears of the move, and the environment drops
  // the encounters offered to the player.
  void setCurrentRoom(const std::string& room, const std::optional<PlayerTravel>& travel = std::nullopt);

  // ---- script packages: the package view of the world (game/player_and_scripts.cpp) ----
  using ScriptPackageView = yorl::ScriptPackageView;
  // The view of the content's package registry (else the empty package set); from the constructor.
  void installOfflinePackageView();
  // A multiplayer room's package set; std::invalid_argument "Invalid online package projection" for an absent or
  // executable registry or another base world, changing nothing.
  void installOnlinePackageProjection(std::shared_ptr<const scriptPackages::PackageRegistry> registry);
  // Back to the offline view; nothing happens without a projection.
  void dropOnlinePackageProjection();

  // ---- the window's names of the save and the room ----
  void setSaveName(const std::string& name);
  std::string currentRoomName() const;
  // The text of a message in the game's language.
  std::string localize(const std::string& key, const std::string& english,
                       std::map<std::string, std::string> arguments = {}) const;

  // ---- save-point checks ----
  // The activities of the features together: held when one holds the player, allowed only what every one allows,
  // with the save refusal of the first that refuses saving.
  Activity activity() const;
  // The first refusal a feature gives a save at this moment, before any check of the state (in list order).
  std::optional<LocalizedMessage> featureSaveRefusal() const;
  bool isSafePoint() const;
  // Why saving and the slot commands are refused now, naming what holds the game: no game yet, the battle, an
  // activity, a feature's hold, a trade, the online screen, the multiplayer room or the open conversation.
  std::string safePointRefusal() const;
  LocalizedText safePointRefusalText() const;
  // What is still open besides the screen shown, each by a short name for a developer (a script character's
  // conversation or shop, a message waiting, words or steps still queued, a battle, a trade, a feature refusing
  // saves); empty when nothing is. In the room with no menu open, every way out should have left it empty.
  std::vector<std::string> leftOpen() const;
  // True while a battle runs: what the core and most features need of the battle record.
  bool battleRunning() const;

  // ---- the toolbox: what features use of the core ----
  // The references live as long as the game.
  Toolbox toolbox();
  MenuStack& menus() { return menus_; }
  const MenuStack& menus() const { return menus_; }
  OutputQueue& outputQueue() { return outputQueue_; }
  const OutputQueue& outputQueue() const { return outputQueue_; }

  std::vector<GameOutput> takeOutputs() { return outputQueue_.take(); }
  // A battle is running and its opening message waits for the player or is still pending.
  bool battleMessageWaiting() const;
  bool dropStaleBattleMessages();

  // ---- action entry, dispatch, back and choice ----
  void action(Action a);
  bool back();
  void choose();

  // The clock service: the hour, the day period, today, the weekday schedules follow and the seconds since 1970.
  const GameClock& clock() const { return clock_; }

  // One tick of the window (every 20 ms) at `now` milliseconds of the monotonic tick count and its speech state
  // (2 silent): advances the script environment, then after 30 s of quiet in one room and a random wait of one to
  // five minutes queues one observation of a character in the room as a transient output. True when something was
  // queued that the window should speak.
  bool ambientTick(std::uint64_t now, std::int32_t speechState);

  // ==== members, grouped by owner ====
  const Database* database = nullptr;
  // The one random source of play; features draw through this seat, so seating another generator reaches them all.
  RandomSeat random;
  GameServices services;
  State state;
  // The battle record: its own header defines it (game/base/battle_state.h), so the core, which only asks whether a
  // battle runs, compiles without it. Owned here, declared before the reference bound to it.
 private:
  std::unique_ptr<BattleState> battleRecord_;

 public:
  BattleState& battle;
  Localization localization;
  bool debugMode = false;

  // ---- the core's own records, each behind one accessor ----
  // Where the action flow stands; the clocks the game was made with; the screen state; the ambient observation
  // schedule.
  ActionFlow& flow() { return flow_; }
  const ActionFlow& flow() const { return flow_; }
  // Where the core hands its features' requests over: on to the receiver the window installed, else to the game's own.
  RequestReceiver& requests() { return requests_; }
  // The game's own receiver, which keeps the requests for a driver that plays the window (the tests, the benches).
  KeptRequests& keptRequests() { return requests_.kept(); }
  // Hands the requests to `receiver` from now on, those not answered yet first; null: back to the game's own.
  void receiveRequestsIn(RequestReceiver* receiver);
  ClockFeeds& clockFeeds() { return clockFeeds_; }
  ScreenState& screen() { return screen_; }
  const ScreenState& screen() const { return screen_; }
  AmbientSchedule& ambient() { return ambient_; }
  const AmbientSchedule& ambient() const { return ambient_; }
  // The core's services: the start screen and session menus, the window's input helpers, the language and the table
  // screen.
  StartScreen& startScreen() { return startScreen_; }
  KeyInput& keys() { return keys_; }
  MenuLanguage& language() { return language_; }
  TableScreen& table() { return table_; }
  const TableScreen& table() const { return table_; }

  // ---- features ----
  // Appends a feature to the ordered list the game asks for choices, help, back presses and conversations.
  template <std::derived_from<Feature> F>
  F& addFeature(std::unique_ptr<F> feature) {
    F& added = *feature;
    features_.push_back(std::move(feature));
    return added;
  }
  // The context every feature is made with: the toolbox, the links between groups and the core's requests.
  FeatureContext& featureContext() { return *featureContext_; }
  const FeatureContext& featureContext() const { return *featureContext_; }
  // The first feature that owns the menu identifier, or nullptr.
  Feature* featureOwning(std::string_view id) const;
  // The roles the features give the menu identifier; Plain for a menu no feature names a role of.
  MenuRole menuRoles(std::string_view id) const;
  // Every feature that offers the interface, in the order of the list.
  template <class Interface>
  std::vector<Interface*> featuresWith() const {
    std::vector<Interface*> offering;
    for (const auto& feature : features_) {
      if (auto* offered = dynamic_cast<Interface*>(feature.get())) offering.push_back(offered);
    }
    return offering;
  }
  // The first feature in the list that offers the interface, or nullptr: what one group needs of another it asks
  // through a small interface that the other group's feature implements.
  template <class Interface>
  Interface* findFeature() const {
    for (const auto& feature : features_) {
      if (auto* offered = dynamic_cast<Interface*>(feature.get())) return offered;
    }
    return nullptr;
  }
  // The first feature that offers T, an interface or a feature class: how the window, the sessions and tests reach a
  // group's operations and state. std::logic_error when no feature offers it.
  template <class T>
  T& feature() const {
    if (T* offered = findFeature<T>()) return *offered;
    throw std::logic_error(std::string("No feature offers ") + typeid(T).name());
  }
  // The player's option flags and speech settings, kept by the settings group (asked on every quiet tick).
  Preferences& preferences() const { return *preferences_; }
  // A conversation with a character of the room, asked of the features turn by turn (see ConversationTurn): the
  // first feature that handles it ends the search. Always true.
  bool interact(const Actor& character);
  // The help text of the focused row, spoken in help mode: the owners of the menu in the order of the features, else
  // the row's text with a full stop. False only for the menus whose help the caller speaks itself (none, "battle",
  // "forcedturn", "atlaslist…"); true also when nothing was named.
  bool menuEntryHelp();

 private:
  // The checks of a state of the current save format.
  void validateSaveState(const State& loaded) const;

  // A Zevuduz of a list described, or, for an index outside it, the help of the row that closes the selection.
  void presentZevuduzAt(const std::vector<Zevuduz>& list, std::int32_t index);
  // The back rules every menu shares: the confirmations and root menus return to where they were opened from.
  // False when none applies (and during a battle, except for the bag and the party).
  bool navigationBack(const std::string& id);
  // The operations the core calls on each feature group.
  WorldOperations& world() const { return *world_; }
  BattleOperations& battleFlow() const { return *battleFlow_; }
  PartyOperations& party() const { return *party_; }
  SystemMenuOperations& systemMenus() const { return *systemMenus_; }
  ScriptOperations& scripts() const { return *scripts_; }
  // Where other parts of the game reach a group's own state: the name entry, the atlas lists.
  NameEntryFeature& nameEntry() const;
  AtlasFeature& atlas() const;
  // The room whose arrival still waits for its package trainers' personal views (empty when none waits), kept by the
  // world.
  std::string& pendingArrival();
  // The rows the slot, cloud and backup menus were opened with and the ones chosen, kept by the session menus.
  SessionMenus& sessionMenus() const;
  // The committed opponent action, the text after a battle and a practice battle's saved state, kept by the battle.
  BattleSession& battleSession() const;
  // Whether the move list shown was opened from a member's profile, kept by the party.
  bool& movesFromProfile() const;
  // The partner contest, kept by the events group.
  std::string reserveZevuduzInstanceId() const;
  void resetDialogueState();
  void clearInteractionState();
  // ---- outputs (the common ones forwarded to the output queue) ----
  void present(std::string text, AudioEvent cue, bool withCue) { outputQueue_.present(std::move(text), cue, withCue); }
  void queueStep(std::function<void()> step) { outputQueue_.queueStep(std::move(step)); }
  std::shared_ptr<const BattlePresentationState> battlePresentationSnapshot() const;
  // ---- menus (the common operations forwarded to the menu stack) ----
  void openMenu(std::string id, std::vector<std::string> menuRows, std::optional<AudioEvent> cue = std::nullopt) {
    menus_.open(std::move(id), std::move(menuRows), cue);
  }
  void openLocalizedMenu(std::string id, std::vector<LocalizedText> menuRows, MenuRowKindFunction rowKind = {}) {
    menus_.openLocalized(std::move(id), std::move(menuRows), std::move(rowKind));
  }
  std::vector<std::string> bindLocalizedMenu(const std::string& id, std::vector<LocalizedText> menuRows,
                                             MenuRowKindFunction rowKind = {}) {
    return menus_.bindLocalized(id, std::move(menuRows), std::move(rowKind));
  }
  std::vector<std::string> bindMenuRenderer(const std::string& id,
                                            std::function<std::vector<std::string>()> rowsFunction,
                                            MenuRowKindFunction rowKind = {}) {
    return menus_.bindRenderer(id, std::move(rowsFunction), std::move(rowKind));
  }
  void focusedEntryText(std::optional<AudioEvent> cue, const std::string& prefix) {
    menus_.announceFocused(cue, prefix);
  }
  void moveSelection(int step) { menus_.moveSelection(step); }
  bool consumePendingReturn();
  void dispatch(Action a);
  void openMenuSideEffects(const std::string& newId);
  void leaveMenu();
  // Opens the menu the recorded return target of a menu names: the start (when allowed), main or more menu,
  // else leaves the menu.
  void goToReturnTarget(const std::string& menu, bool allowStart);
  // ---- content lookups and the clock the core needs ----
  bool speciesKnown(std::int32_t species) const;
  // ---- clock modes and the time menu (core_requests.cpp) ----
  // Stores clock mode 0..3 and speaks the clock text; std::invalid_argument "Invalid clock mode" otherwise,
  // leaving the mode as it was.
  void setClockMode(std::int32_t mode);
  // "Time of day: {period}, …" naming the online, fixed or local clock, in the game's language.
  std::string clockModeText() const;
  // The debug clock menu "time", focused on the active mode's row; nothing outside debug mode.
  void timeMenu();
  // ---- transient outputs (game/game_output.cpp) ----
  // Removes every queued output marked transient, keeping the others in order, and ends the ambient quiet period.
  // Every presentation and every input action runs it.
  void dropTransientOutputs();
  // The vibration strength menu (game/dispatch.cpp): eleven strengths, focused on the current one.
  void openVibrationStrengthMenu();
  void installFeatures();
  void setRequestedAction(Action a);
  // Clears what a session leaves behind, once per new game and per load, through every feature's reset.
  void resetSession();
  void reorder(int direction);
  void reorderParty(int direction);
  void reorderMoves(int direction);
  // The load-time checks and repairs of a state that is not in the current save format.
  void normalizeState(State& loaded) const;
  void dispatchBack();
  // The game menu's key over a screen the game menu did not lead to (a conversation's, one a key opened) keeps it;
  // Escape on the game menu gives it back while nothing but the game menu and its More menu opened over it, in the
  // same room and game (back.cpp).
  void keepScreenBelowGameMenu(Action a);
  bool giveBackScreenBelowGameMenu();
  // A screen of its own that a key opens over a menu (the window's slot list, the atlas) keeps the menu whole as it
  // opens, and Escape on it gives the menu back on its row, in the same room and game. The top of the menus or a menu
  // of the kept menu's owner opening meanwhile drops it, and so does leaving the screen for the room (back.cpp).
  void keepScreenBelowScreen(const std::string& id);
  void forgetScreenBelowLeftScreen();
  // Whether the menu opening now is a screen a key opened over the one shown: one a key of its own opens in the
  // game's actions (no pick, Escape or reading), or one of the window's, which it opens outside them.
  bool keyOpensScreen(const std::string& id) const;
  bool giveBackScreenBelowScreen();
  // The feature that owns the menu; nullptr for none.
  const Feature* menuOwner(const std::string& id) const;
  // The no-effect sound of an action that changed nothing.
  void queueNoEffect();
  // The steps of the action entry and of the dispatch, in the order they run.
  bool refuseWhileBlocked(Action a);
  bool holdForTrade(Action a);
  void answerWhileWaiting(Action a);
  void refuseWhileWaiting();
  // After a closed message: the focused row or the place, unless something spoken followed since outputsBefore.
  void sayFocusAfterMessage(std::size_t outputsBefore);
  // After a way out that left no menu: the place, unless said since outputsBefore.
  void sayPlaceAfterLeaving(std::size_t outputsBefore);
  void forgetReturnTargetOf(Action a);
  void finishAction(Action a, bool battleBefore, std::size_t outputsBefore);
  bool filterBattlePick(Action& a);
  // Whether a feature's running activity took the action before the dispatch.
  bool heldByActivity(Action a);
  // The owners of the open menu bring its rows up to date at the moment.
  void refreshOpenMenu(MenuRefresh moment);
  bool dispatchAtStartScreen(Action a);
  bool dispatchScreenCommand(Action a);
  bool dispatchMenuEdit(Action a);
  bool dispatchDescription(Action a);
  bool dispatchCommand(Action a);
  void dispatchMovement(Action a);

  std::vector<std::unique_ptr<Feature>> features_;
  WorldOperations* world_ = nullptr;
  BattleOperations* battleFlow_ = nullptr;
  PartyOperations* party_ = nullptr;
  SystemMenuOperations* systemMenus_ = nullptr;
  ScriptOperations* scripts_ = nullptr;
  NameEntryFeature* naming_ = nullptr;
  AtlasFeature* atlas_ = nullptr;
  PartyFeature* partyFeature_ = nullptr;
  WorldFeature* worldFeature_ = nullptr;
  SessionMenuRecord* sessionRecord_ = nullptr;
  // The player's preferences and the speech services, kept by the settings group.
  Preferences* preferences_ = nullptr;
  // Where the system menus opened the current menu from, kept by the settings group.
  SystemMenuOrigins* menuOrigins_ = nullptr;
  BattleFeature* battleFeature_ = nullptr;
  ActionFlow flow_;
  RequestHandOver requests_;
  // The multiplayer session seated in the session group's feature while one runs, else null (game_core_requests.cpp).
  MultiplayerQuestions* multiplayerQuestions() const;
  // The room's world phase for the calendar clock, asked through the seat.
  std::function<std::optional<std::int64_t>()> worldPhaseSource_{[this]() -> std::optional<std::int64_t> {
    const MultiplayerQuestions* questions = multiplayerQuestions();
    return questions != nullptr ? questions->worldPhase() : std::nullopt;
  }};
  ClockFeeds clockFeeds_;
  ScreenState screen_;
  AmbientSchedule ambient_;

  // The answers the menu stack and the output queue ask of the game (toolbox.cpp).
  class Hooks final : public MenuStack::Host, public OutputQueue::Host, public CoreRequests {
   public:
    explicit Hooks(Game& game) : game_(game) {}
    // What features may ask of the core (core_requests.cpp).
    void requestAction(Action action) override;
    bool requestHandedOver() const override;
    void dispatch(Action action) override;
    Activity activity() const override;
    bool playerHeld() const override;
    bool atStartScreen() const override;
    bool isSafePoint() const override;
    std::uint64_t stateGeneration() const override;
    bool debugMode() const override;
    std::string playerName() const override;
    void setCurrentRoom(const std::string& room, const std::optional<PlayerTravel>& travel) override;
    void interact(const Actor& character) override;
    std::string reserveZevuduzInstanceId() const override;
    void openTableView(TableProvider provider) override;
    void openDetailList(std::function<std::vector<std::string>()> rows, std::function<std::string()> title) override;
    bool navigationBack(const std::string& menuId) override;
    void leaveMenu() override;
    void goToReturnTarget(const std::string& menu, bool allowStart) override;
    void presentZevuduzAt(const std::vector<Zevuduz>& list, std::int32_t index) override;
    void menuEntryHelp() override;
    bool consumePendingReturn() override;
    void cancelFrameAction() override;
    void newGameKeepingFrameAction() override;
    void openStartMenu() override;
    void showStartMenu() override;
    void openTimeMenu() override;
    void menuOpening(const std::string& id) override;
    void menuSwitching(const std::string& id) override;
    void menuOpened() override;
    bool asksQuestion(const std::string& id) const override;
    std::shared_ptr<const BattlePresentationState> battleSnapshot() const override;
    void transientOutputsPruned() override;
    void deferredStepRan() override;
    bool menuOpen() const override;
    // The clock's settings (core_requests.cpp).
    void setWeekdayOverride(std::int32_t day) override;
    void setClockMode(std::int32_t mode) override;
    std::string clockModeText() const override;
    std::int64_t lastActionTime() const override;
    void setLastActionTime(std::int64_t seconds) override;
    // The window's and the language's settings (core_requests.cpp).
    std::optional<bool> oneDriveVisible() const override;
    void setOneDriveVisible(bool visible) override;
    void setLanguage(const std::string& preference) override;
    // the party and the Bag
    void chooseFocusedRow() override;
    bool onlineScreenActive() const override;
    // What the script, not-built and debug groups ask of the core (core_requests.cpp).
    void clearBattleRecord() override;
    // The session group.
    bool sessionChoice(const std::string& menuId, int row) override;
    void openSlotsAgain() override;
    void openBackupsMenu(std::vector<std::string> labels) override;
    // battle (core_requests.cpp)
    std::shared_ptr<const BattlePresentationState> battlePresentationSnapshot() const override;
    void keepOnlineMenuLabels(std::vector<LocalizedText> rows) override;
    void forgetMovesFromProfile() override;
    // script (core_requests.cpp)
    TableViewState* openTable() const override;
    void renderTable() override;
    void closeTable() override;

   private:
    Game& game_;
  };
  // Declared after the members they refer to, so that they are built after them.
  CalendarClock clock_{ClockSources{state, worldPhaseSource_, clockFeeds_.hourClock, clockFeeds_.dayClock,
                                    clockFeeds_.secondsClock,
                                    [this](std::string_view zone) -> std::optional<CalendarDay> {
                                      if (const auto* save10 = std::get_if<Save10GameServices>(&services)) {
                                        return save10->calendarDay(zone);
                                      }
                                      return std::nullopt;
                                    }}};
  Hooks hooks_{*this};
  OutputQueue outputQueue_{hooks_, localization};
  MenuStack menus_{hooks_, outputQueue_, localization};
  StartScreen startScreen_{*this};
  KeyInput keys_{*this};
  MenuLanguage language_{*this};
  TableScreen table_{*this};
  // The one context every feature is made with; built when the features are installed.
  std::optional<FeatureContext> featureContext_;
};

}  // namespace yorl
