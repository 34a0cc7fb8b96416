// The game object: saved state, battle, outputs, menus and the routing of every input action.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/instance_ids.h"
#include "core/localization.h"
#include "core/localized_text.h"
#include "content/battle_time.h"
#include "content/tables/story_records.h"
#include "core/random.h"
#include "game/action.h"
#include "game/battle_state.h"
#include "game/calendar_day.h"
#include "game/menu_types.h"
#include "game/mersenne_random.h"
#include "game/output.h"
#include "game/speech_settings.h"
#include "game/state.h"

namespace yorl {

class Database;

// The services of the current save format, handed to the game object by value.
struct Save10GameServices {
  // 32 fresh random bytes for new Zevuduz instance identifiers.
  std::function<InstanceEntropy()> entropy;
  // The IANA name of the system's time zone, asked once per new game.
  std::function<std::string()> calendarZone;
  // Today's date in a given zone.
  std::function<CalendarDay(std::string_view)> calendarDay;
  // Provenance written into saves: 1 to 256 bytes of UTF-8.
  std::string writer;
  // 1 to 2^53 - 1.
  std::uint64_t worldRevision = 0;
};

using GameServices = std::variant<std::monostate, Save10GameServices>;

// The Vodara Zozuv run as the game core reads it; the challenge feature keeps its own fields here.
struct TowerRun {
  bool active = false;
};

// A row of the atlas list: the target room and its label in the game's language.
struct AtlasListRow {
  std::string room;
  std::string label;
};

// The game model behind the spoken screens. Used only on the thread that owns it; holds no locks.
// Every feature is a set of member operations of this class; the operations of features that are
// not built yet answer through the refusal path (see unbuilt_features.cpp).
class Game {
 public:
  using HourClock = std::function<int()>;
  using DayClock = std::function<CalendarDay()>;
  using SecondsClock = std::function<std::int64_t()>;

  Game(const Database& database, Random& random, HourClock hourClock, DayClock dayClock, SecondsClock secondsClock,
       Random* ambientRandomOverride, GameServices services);
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // ---- lifecycle ----
  void newGame();
  void restoreState(const State& loaded);
  void applyState(State incoming);
  std::string reserveZevuduzInstanceId() const;
  std::string currentRoomName() const;
  void resetDialogueState();
  void clearInteractionState();
  // The text of a message in the game's language.
  std::string localize(const std::string& key, const std::string& english,
                       std::map<std::string, std::string> arguments = {}) const;
  void setShiftMenuShortcuts(bool enabled);

  // ---- save-point checks ----
  bool isSafePoint() const;
  bool quickSaveEnabled() const;
  bool isCloudMenuShown() const;

  // ---- outputs ----
  void present(std::string text, AudioEvent cue, bool withCue);
  void presentInLanguage(std::string text, const std::string& language);
  void presentPersistent(std::string text, AudioEvent cue, bool withCue);
  void presentTagged(std::string text, AudioEvent cue, std::int32_t vibration);
  void presentCue(AudioEvent cue);
  std::vector<GameOutput> takeOutputs();
  void truncateOutputs(std::size_t count);
  void releasePendingOutputs();
  bool battleMessageWaiting() const;
  bool dropStaleBattleMessages();
  std::shared_ptr<const BattlePresentationState> battlePresentationSnapshot() const;
  // Removes transient outputs from the queue and clears the idle-ambience flag.
  void pruneMenuStack();
  void queueStep(std::function<void()> step);

  // ---- menu engine ----
  void openMenu(std::string id, std::vector<std::string> menuRows, std::optional<AudioEvent> cue = std::nullopt);
  void openLocalizedMenu(std::string id, std::vector<LocalizedText> menuRows, MenuRowKindFunction rowKind = {});
  std::vector<std::string> bindLocalizedMenu(const std::string& id, std::vector<LocalizedText> menuRows,
                                             MenuRowKindFunction rowKind = {});
  std::vector<std::string> bindMenuRenderer(const std::string& id, std::function<std::vector<std::string>()> rowsFunction,
                                            MenuRowKindFunction rowKind = {});
  void updateMenuRows(std::vector<std::string> menuRows, const std::string& prefix, int mode);
  void focusedEntryText(std::optional<AudioEvent> cue, const std::string& prefix);
  void moveSelection(int step);
  // The menu language renderers of the game object (one registry per game).
  std::uint64_t registerMenuLanguageRenderer(const std::string& id, std::function<void()> rerender,
                                             MenuRowKindFunction rowKind, std::function<int()> horizontalKeys = {});
  void activateMenuLanguageRenderer(std::uint64_t handle);
  void releaseMenuLanguageRenderer(std::uint64_t handle);
  const MenuLanguageRenderer* findMenuLanguageRenderer(std::uint64_t handle) const;

  // ---- row kinds and input helpers ----
  std::optional<MenuZevuduzEntry> focusedZevuduzEntry() const;
  std::optional<Action> letterShortcutAction(std::string_view typed) const;
  bool focusedEntryHelpOrCry(bool cry);
  bool rereadWaitingMessage(Action action, std::string_view text, const std::string& language);
  bool menuUsesHorizontalKeys() const;
  bool consumeHorizontalKey(Action action);
  bool consumePendingReturn();
  std::optional<int> selectedSlot();

  // ---- action entry, dispatch, back and choice ----
  void action(Action a);
  void dispatch(Action a);
  void openMenuSideEffects(const std::string& newId);
  bool back();
  void leaveMenu();
  void choose();

  // ---- session, slot and start menus ----
  void openSelectionMenu(const std::string& id, std::vector<std::string> menuRows, int selectedRow, const std::string& title);
  int openSlotsMenu(std::vector<std::string> labels, int selectedRow, const std::string& title);
  int openCloudMenu(std::vector<std::string> entries, int selectedRow, const std::string& title);
  void openSlotConfirm(const std::string& actionLabel);
  void showMessage(std::string text);
  void startMenu();
  void openBackupsMenu(std::vector<std::string> labels);
  bool sessionChoice(const std::string& id, int row);
  // The localized label of each entry id of the start (flag set) or main entries, in order.
  std::vector<std::string> mainMenuLabels(const std::vector<std::string>& entries, bool startMenu) const;

  // ---- content lookups and clocks the core needs ----
  bool speciesKnown(std::int32_t species) const;
  // Seconds since 1970 from secondsClock when set, else the system clock.
  std::int64_t currentUnixTime() const;

  // ---- time of day and the calendar day (clock_and_calendar.cpp) ----
  // The online period's hour (7, 12 or 22 by period modulo 3), else a fixed clock mode's hour, else the hour
  // clock's answer, else the local hour (12 when unknown).
  std::int32_t currentHour() const;
  // 0 morning (hours 4 to 9), 1 day (10 to 19), 2 night (20 to 3); "Invalid battle hour" outside 0..23.
  std::int32_t dayPeriod() const;
  // From the calendar service in the state's zone, else the day clock unchanged, else the local date.
  CalendarDay today() const;
  // The room of today's swarm from the broadcast rooms in id order; empty without any or for an impossible day.
  std::string todaysSwarm() const;

  // ---- clock modes and the time menu (clock_modes.cpp) ----
  // Answers the period number agreed with the multiplayer room, or nothing.
  using OnlinePeriodSource = std::function<std::optional<std::int64_t>()>;
  // Installed by the multiplayer session while it runs and cleared when it ends; empty otherwise.
  OnlinePeriodSource onlinePeriodSource;
  // Stores clock mode 0..3 and speaks the clock text; std::invalid_argument "Invalid clock mode" otherwise,
  // leaving the mode as it was.
  void setClockMode(std::int32_t mode);
  // "Time of day: {period}, …" naming the online, fixed or local clock, in the game's language.
  std::string clockModeText() const;
  // The debug clock menu "time", focused on the active mode's row; nothing outside debug mode.
  void timeMenu();
  // A confirmed row of the "time" menu: that clock mode, the menu again, then the clock text (debug mode only).
  void timeMenuChoice(int row);

  // ---- sightings (sightings.cpp) ----
  void recordSeen(const Zevuduz& zevuduz);
  // The seen marks and the "dexplace:" flag of a wild sighting; nothing for an Egg or an unknown species,
  // room or method word.
  void recordDexPlace(const Zevuduz& zevuduz, const std::string& room, const std::string& method, std::int32_t period);

  // ---- field activities: field-move help, the League and the water action (field_help.cpp, water_encounters.cpp) ----
  bool leagueChallengeActive() const;
  // Whether the earned field move can be used for a crossing from the room (empty: here).
  bool waterHelpAvailable(const std::string& move, const std::string& room) const;
  bool surfHelpAvailable() const;
  // The slots of a water method in a room at a day period; empty when the room has none. The rods of today's
  // swarm room use its swarm profile. std::out_of_range "array::at" for a period outside 0..2.
  std::vector<WaterEncounterSlot> waterPopulation(const std::string& room, const std::string& method,
                                                  std::int32_t period) const;
  std::vector<WaterEncounterSlot> currentWaterPopulation(const std::string& room, const std::string& method) const;
  // Surfing or fishing with a rod ("old_rod", "good_rod", "super_rod"); true when a wild battle was started.
  bool waterEncounter(const std::string& method, bool rollBite);

  // ---- speech settings and letter shortcuts (speech_settings.cpp, letter_shortcuts.cpp) ----
  // Validates, clamps (the corrected values are written back into `settings`), stores and counts a change;
  // std::invalid_argument with the rendered refusal for a bad voice, output or an unavailable browser voice.
  void setSpeechSettings(SpeechSettings& settings);
  const SpeechSettings& speechSettings() const { return speechSettings_; }
  // Raised by one at every change of the record; 0 at construction.
  std::uint64_t speechSettingsRevision() const { return speechSettingsRevision_; }
  // 0 when the screen reader is available, then 1, then 2 when browser speech is available.
  std::vector<std::int32_t> availableSpeechOutputs() const;
  // Host hooks: whether a screen reader runs and whether browser voices exist.
  void setScreenReaderAvailable(bool available);
  void setBrowserSpeechAvailable(bool available);
  // Re-renders the open speech menu; queued announcements of the focused row take its new text.
  void refreshSpeechMenuQuietly();
  // One typed character: true when it was a shortcut or searched the open menu (the shell then
  // refreshes), false when the shell's key map goes on with it.
  bool menuLetterShortcut(std::string_view text, bool shift, bool repeat);
  // Moves the cursor to the next row that begins with the typed letter; true when consumed.
  bool menuTypeAhead(std::string_view text);

  // ==== members, grouped by owner ====
  // game object
  std::uint64_t dialogueGeneration = 0;
  bool presentBattleSnapshots = false;
  std::optional<bool> oneDriveVisible;
  const Database* database = nullptr;
  Random* random = nullptr;
  GameServices services;
  HourClock hourClock;
  State state;
  BattleState battle;
  Localization localization;
  DayClock dayClock;
  MersenneRandom ambientRandom{0};
  Random* ambientRandomOverride = nullptr;
  SecondsClock secondsClock;
  bool debugMode = false;

  // outputs
  std::vector<GameOutput> outputs;
  std::string lastText;
  std::string lastLanguage;
  std::deque<std::function<void()>> deferredSteps;
  std::deque<GameOutput> pendingOutputs;
  bool waiting = false;
  bool conversationActive = false;
  std::string waitingText;
  std::string waitingLanguage;
  bool waitingBattleCue = false;
  std::function<void(bool)> waitingContinuation;
  int helpMode = 0;

  // menus
  std::map<std::string, std::uint64_t> menuRenderers;
  std::vector<std::string> systemMenuEntries;
  std::vector<std::string> rows;
  std::string menuId;
  std::int32_t selection = 0;
  std::function<std::string(std::size_t, std::size_t)> menuSearchText;
  std::string menuKey;
  std::string nextMenuKey;
  std::optional<std::int32_t> nextSelection;
  std::vector<MenuHistoryEntry> menuHistory;
  bool backNavigation = false;
  // One identifier per row of the current menu, kept by the feature that opened it.
  std::vector<std::string> rowKeys;
  std::vector<std::string> choiceKeys;

  // action entry and dispatch
  std::uint64_t actionCount = 0;
  bool atStartScreen = false;
  std::optional<Action> pendingFrameAction;
  std::optional<Action> deferredFrameAction;
  std::map<std::string, std::string> returnTargets;
  bool movesFromProfile = false;
  bool tableViewOpen = false;
  // 0 none, 1 the journey's player name, 2 renaming the player.
  int nameEntryKind = 0;
  bool onlineScreenActive = false;
  std::string settingsOrigin;
  bool fromMainMenu = false;
  std::int64_t lastActionTime = 0;

  // multiplayer hooks
  std::function<bool()> localPlayAllowed;
  std::function<bool()> remoteRequestRunning;
  std::function<void()> showRemoteWaiting;
  std::function<void(const std::string&)> roomEntryHandler;
  // Installed by the multiplayer session: false while it does not allow saving.
  std::function<bool()> saveGuard;
  // True while a script interaction is still pending.
  std::function<bool()> pendingScriptQuery;

  // session menus
  std::vector<std::string> slotLabels;
  std::int32_t chosenSlot = 0;
  std::int32_t cloudRow = 0;
  std::vector<std::string> backupLabels;
  std::int32_t chosenBackup = 0;
  bool multiplayerEntry = false;

  // members of feature subsystems that the core reads or clears
  TowerRun towerRun;
  std::vector<std::int32_t> towerPicks;
  bool committedOpponentAction = false;
  std::string afterBattleText;
  std::string pendingArrival;
  std::int32_t atlasMarkedRow = 0;
  std::vector<AtlasListRow> atlasList;
  std::int32_t partnerContest = -1;
  std::string partnerContestActor;
  std::int32_t fieldMoveMember = 0;
  std::string bagGroup;
  bool idleAmbience = false;
  bool idleAmbienceScheduled = false;
  std::string lastAmbientSound;

  // ---- operations of features that are not built yet (unbuilt_features.cpp) ----
  // World and navigation
  std::string roomDescription(const std::string& room, bool preferBrief);
  std::string presenceText();
  std::string describeLocation();
  std::string navigationTarget();
  std::string navigationStatus();
  std::string routeGuidance(const std::string& room);
  void showRoom();
  void moveInDirection(int direction, bool flag);
  void openAtlasMenu();
  void atlasNearbyMenu();
  void atlasMarkedDestination(int row);
  void openTowerRoot();
  bool waypointBack();
  bool atlasChoice(const std::string& id, int row);
  bool trainChoice(const std::string& id, int row);
  std::string mapKind(const std::string& map) const;
  std::string mapNeighbour(const std::string& map, int direction) const;
  bool knownMap(const std::string& map) const;
  void describeObjectOfMenu();
  void indexActors();
  // Battle flow and battle rules
  void startBattle(std::vector<Zevuduz> opponents, bool wild, const std::string& trainerId, const std::string& intro,
                   gen4::EncounterOrigin origin);
  void presentBattleTurn();
  void combatTurn(int moveSelection);
  bool processPendingLearning();
  void attackMenu(int partyIndex, const std::string& id);
  bool mustContinueMove() const;
  // Party, storage and team menus
  std::string activeBattleStatusText();
  std::string battleOverviewText();
  void openPartyProfile(int partyIndex);
  void openTeamChoiceMenu(int partyIndex);
  void openPartyMenu();
  void bindTeamOrderLabels();
  void startPlayerRename();
  bool storageBack();
  bool storageChoice(const std::string& id, int row);
  // Bag, items and shops
  void openBag();
  bool stepQuantity(Action a);
  void inventoryEntryHelp();
  bool inventoryAction();
  void fieldMenu(int partyIndex);
  bool shopChoice(const std::string& id, int row);
  bool fieldMenuChoice(const std::string& id, int row);
  // Moves, learning and quiz
  bool moveServiceBack();
  bool tutorBack();
  bool heldItemBack();
  void leaveQuiz();
  bool moveServiceChoice(const std::string& id, int row);
  bool tutorChoice(const std::string& id, int row);
  bool heldOverviewChoice(const std::string& id, int row);
  bool learningChoice(const std::string& id, int row);
  // Field activities
  void quickActionKey();
  bool radioBack();
  bool explorationBack();
  bool leagueChoice(const std::string& id, int row);
  bool explorationChoice(const std::string& id, int row);
  bool radioChoice(const std::string& id, int row);
  void checkWaterTripShore();
  // Records and collections
  bool journalBack();
  bool zareruzBack();
  bool researchBack();
  bool memoryAlbumBack();
  bool alphabetBookBack();
  bool hallRecordsChoice(const std::string& id, int row);
  bool researchChoice(const std::string& id, int row);
  bool memoryChoice(const std::string& id, int row);
  bool alphabetBookChoice(const std::string& id, int row);
  bool journalChoice(const std::string& id, int row);
  // Town services and story
  std::string describeFoe();
  bool practiceBack();
  bool contactMenuAction();
  bool progressRewardBack();
  bool cryQuizBack();
  bool giftStoryBack();
  bool careBack();
  void daycareMenu();
  void phoneTick();
  bool progressRewardChoice(const std::string& id, int row);
  bool cryQuizChoice(const std::string& id, int row);
  bool giftStoryChoice(const std::string& id, int row);
  bool careChoice(const std::string& id, int row);
  bool contactMenuChoice(const std::string& id, int row);
  bool practiceChoice(const std::string& id, int row);
  bool daycareChoice(const std::string& id, int row);
  // Events and calendar
  void openPartnerContestMenu(const std::string& actor);
  bool radioShowBack();
  bool razizChoice(const std::string& id, int row);
  bool eventChoice(const std::string& id, int row);
  std::vector<LocalizedText> eventCalendarEntries();
  // Settings and system menus
  void openMainMenu();
  void openMoreMenu();
  void openSettingsMenu();
  void openGameSettingsMenu();
  void reopenSystemMenu();
  bool systemMenuBack();
  bool systemMenuChoice(const std::string& id, int row);
  // Script interaction and saves
  bool scriptMenuBack();
  bool chooseScriptMenuOption(const std::string& id, int row);
  bool continueScriptAfterSave();
  void endScriptInteraction();
  bool scriptInteractionAllowsSave() const;
  bool menuAllowedDuringScriptSave(const std::string& id) const;
  void notifyCurrentRoom();
  void refreshPersonalView();
  void installOfflinePackageView();
  // The checks of a state of the current save format.
  void validateSaveState(const State& loaded) const;
  void checkTradeCheckpoint(const State& loaded) const;
  void validateFieldActivityRecords(const State& loaded) const;
  // Help texts, table view, debug menu and the core menus of later steps
  bool menuEntryHelp();
  void openControlsHelp();
  bool tableAction(Action a);
  void dropTableView();
  void debugMenu();
  void debugMenuChoice(const std::string& id, int row);
  void coreMenuChoice(const std::string& id, int row);

 private:
  // Presents the refusal of a feature that is not built yet.
  void refuseUnbuilt();
  // For an unbuilt feature's menu handler: refuses when the menu is the feature's own.
  bool unbuiltMenu(bool owned);
  void setPendingFrameAction(Action a);
  void clearMenu();
  void reorder(int direction);
  // The load-time checks and repairs of a state that is not in the current save format.
  void normalizeState(State& loaded) const;
  void openVibrationStrengthMenu();
  void dispatchBack();
  void goToReturnTarget(const std::string& menu, bool allowStart);
  void openSlotsAgain();
  void queueNoEffect(bool positionAnnouncement);

  MenuLanguageRendererRegistry rendererRegistry_;
  SpeechSettings speechSettings_;
  std::uint64_t speechSettingsRevision_ = 0;
  bool screenReaderAvailable_ = true;
  bool browserSpeechAvailable_ = false;
};

}  // namespace yorl
