// The main window: owns the content, the game, speech, audio, controller, timers and the sessions.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/timer.h>

class wxDialog;

#include "app/emblem_panel.h"
#include "app/key_input.h"
#include "app/screens/screen_host.h"
#include "content/database.h"
#include "core/localized_message.h"
#include "core/localized_text.h"
#include "game/base/action.h"
#include "game/base/mersenne_random.h"
#include "game/base/repeated_press.h"
#include "io/audio/audio_thread.h"
#include "io/audio/music_scene.h"
#include "io/controller/window_controller.h"
#include "io/speech/speech_item.h"
#include "io/speech/speech_output.h"
#include "platform/game_controller.h"
#include "saves/backup_files.h"
#include "saves/recovery_backups.h"
#include "saves/slot_transaction.h"
#include "saves/trade_payloads.h"
#include "shell/shell_services.h"

namespace yorl {

namespace onedrive {
struct DevicePrompt;
}  // namespace onedrive
namespace net {
struct TransportEndpoints;
class HttpsTransport;
class HttpTransport;
struct HttpRequest;
struct HttpResponse;
}  // namespace net
class WindowsCloudUi;
class FrameScreenHost;
class ScreenList;
struct ActiveSave;
// The window owns the game object; a source that reaches into it includes game/game.h.
class Game;
class GameParts;

class GameFrame : public wxFrame {
 public:
  enum class InputSource : std::int32_t { Keyboard = 0, Controller = 1 };

  // Where the window finds its files and devices; tests replace the parts they watch.
  struct Environment {
    // The folder of the program: "data" beside it is the content folder.
    std::filesystem::path programFolder;
    // The per-user data folder of a normal run.
    std::function<std::filesystem::path()> userDataFolder;
    std::function<std::unique_ptr<SpeechBackend>()> primaryReader;
    std::function<std::unique_ptr<SpeechBackend>()> secondaryReader;
    std::filesystem::path espeakExecutable;
    // Opens the sound device for the audio thread (the system's by default).
    AudioThread::OutputFactory audioOutput;
    std::function<std::unique_ptr<platform::ControllerDevices>()> controllerDevices;
    std::function<std::vector<std::string>()> preferredLanguages;
    // Loads the content database from the data folder (Database::load by default).
    std::function<Database(const std::filesystem::path&)> loadDatabase;
    // The services of later subsystems; their inert forms when a factory is empty.
    std::function<std::unique_ptr<shell::OnlineAccount>()> onlineAccount;
    // Over the sign-in file (user folder / "online" / "account.bin").
    std::function<std::unique_ptr<shell::SignInStore>(const std::filesystem::path&)> signInStore;
    std::function<std::unique_ptr<shell::TradeScreens>()> tradeScreens;
    std::function<std::unique_ptr<shell::MultiplayerRooms>()> multiplayerRooms;
    // Without a rooms factory: true builds the multiplayer session over the window's online account, false keeps
    // the rooms inert.
    bool sharedWorld = false;
    std::function<std::unique_ptr<shell::OnlineSaves>()> onlineSaves;
    std::function<std::unique_ptr<shell::CloudSaves>()> cloudSaves;
    std::function<std::unique_ptr<shell::SlotBackups>()> slotBackups;
    std::function<std::unique_ptr<shell::UpdateCheck>()> updateCheck;
    // The multiplayer chat window over the main window, the rooms and the callbacks; none
    // while the multiplayer rooms are not part of the build (the chat is then refused).
    std::function<std::unique_ptr<shell::ChatWindow>(wxWindow*, shell::MultiplayerRooms&, shell::ChatCallbacks)>
        chatWindow;
    // A stand-in for the game server's request address, reached like the local test server of an isolated run (a
    // credential only on the loopback interface); when empty the run's own endpoint (`apiUrl`).
    std::string gameServerEndpoint;
    // Stand-ins of the identity platform and of Graph (their roots, without the final "/") for the OneDrive front of
    // an isolated window; a window without a storage folder never uses them and talks to the services themselves.
    std::string oneDriveIdentityRoot;
    std::string oneDriveGraphRoot;
    // Called once in an isolated window, when its storage folder exists and before any service reads it: a test run
    // lays its files there (the OneDrive client id among them).
    std::function<void(const std::filesystem::path& storage)> seedStorage;
    // Shows the window before the content is taken, so that the toolkit maps it while the content's load may still
    // run (the program's own start). Nothing of it is handled meanwhile: its events, the player's keys among them,
    // wait in the toolkit's queue until the window is built and the main loop takes them in their order.
    bool showBeforeContent = false;
    // The content's catalogs as soon as they are read, or none: with them the window says the start menu's first
    // words the moment it holds the focus and builds the game in a queued call afterwards, holding the events that
    // come meanwhile. Empty: the game is built before the constructor returns.
    std::function<std::optional<Localization>(const std::filesystem::path&)> earlyCatalogs;
    // Told when the game could not be built after the first words were prepared; the window closes then.
    std::function<void(const std::exception&)> startFailed;
    // Calls its second argument, from any thread, once taking the content of the folder (loadDatabase) no longer
    // waits for its load; dropping the returned handle withdraws the call. A window with early words builds its game
    // only then and goes on answering the toolkit meanwhile, so the first words need not wait for the content. Empty:
    // the game is built in the first queued call.
    std::function<std::shared_ptr<void>(const std::filesystem::path&, std::function<void()>)> awaitContent;
  };
  // The running system's folders and devices.
  static Environment systemEnvironment();

  // The start menu's first words made from the catalogs before the game exists; empty once the game is built or when
  // the window was built without early catalogs.
  const std::string& earlyWords() const { return earlyWords_.text; }
  // Whether the game is built (a window started with early catalogs builds it in a queued call).
  bool started() const { return game_ != nullptr; }
  // Runs the action in a queued call once the game is built (at once queued when it is).
  void afterStart(std::function<void()> action);

  // Builds the window; throws when the content cannot be loaded, a thread cannot be started, or
  // in isolated mode (non-empty storage) when the storage folder cannot be created.
  GameFrame(const std::filesystem::path& storage, bool debug, Environment environment = systemEnvironment());
  ~GameFrame() override;

  // The one road of every input action; never lets a standard exception escape.
  void fire(Action action, InputSource source);
  // Speaks what the game queued and brings the window's devices in line with the game.
  void refresh();
  // The 20 ms background step.
  void tick();

  // chat: the items are the room's chat, which the chat window speaks while it holds the focus; anything else said
  // while this window is not active waits for the player's return.
  void speak(const std::vector<SpeechItem>& items, bool interrupt, bool transientOnly, const std::string& braille,
             bool chat = false);
  void announce(const std::string& text);
  std::string text(const std::string& key, const std::string& english,
                   std::map<std::string, std::string> arguments = {}) const;
  std::string text(const LocalizedMessage& message) const;
  std::string failureText(const std::exception& error) const;

  // The key handler's decision for one key: true when consumed.
  bool handleKey(const KeyPress& press);
  // The character handler of the client panel: true when consumed.
  bool handleChar(char32_t character);
  // Whether a key is held down now, as the key-down and key-up events told.
  const HeldKeys& heldKeys() const { return heldKeys_; }

  // The name of a personal destination the game's destination menu asks for.
  void askDestinationName();
  // The name the game's name entry asks for: OK applies the typed name, Cancel ends the entry.
  void askGameName();
  // The kind of the field a dialog opens on.
  using DialogField = yorl::DialogField;
  // Says a dialog as it opens, before it takes the focus, so that the player hears what it asks with or without a
  // screen reader: its title, the question (or the error of the last attempt) and the focused field with its value,
  // never a password's; with more fields, that Tab reaches them.
  void announceDialog(const std::string& title, const std::string& prompt, DialogField field, const std::string& value,
                      bool moreFields);
  // The modal text entry behind both prompts: busy while it is open, the focus back on the panel afterwards.
  std::optional<std::string> askText(const std::string& prompt, const std::string& caption, const std::string& current,
                                     int limit);
  // A second press of the same key within 450 ms on the same text copies that text.
  bool copyRepeatedPress(Action action, std::uint64_t time, const std::string& text);
  // Disarms the remembered press and empties its text, so that the next press starts a new gesture.
  void forgetRepeatedPress();

  // ---- the menu bar and its commands ----
  struct MenuLabel {
    std::string key;
    std::string english;
  };
  // Relabels the menu bar after a change of the game's language.
  void updateMenuTitles();
  // The rate, volume and vibration strength items with their current values.
  void updateValueMenuLabels();
  void valueMenuLabel(int id, const std::string& entry, const std::string& value);
  // "{value} percent" in the game's language.
  std::string percentText(int value) const;
  // "load", "quit" or "new": the start menu's action, else the main menu's entry; refused while a
  // text waits for confirmation.
  void guardDialogue(const std::string& command);
  // A help page of the data folder in the game's language, in the browser.
  void openHelpInBrowser(const wxString& page);
  // A web address in the browser, or the notice to open it by hand.
  void openBrowser(const std::string& address);
  void localizeDialogButtons(wxWindow* dialog);
  wxString wxText(const std::string& key, const std::string& english) const;
  // The speech router's diagnostics in the game's language.
  std::string speechDiagnostics();
  std::string controllerDiagnostics();
  // The About dialog and the two summaries it builds.
  void showBuildInfo();
  std::string buildSummary(const wxString& date) const;
  // What the About dialog's copy button puts on the clipboard; false when it could not.
  bool copyBuildInformation();
  const std::map<int, MenuLabel>& menuLabels() const { return menuLabels_; }

  // ---- read by tests and the diagnostics ----
  Game& game() { return *game_; }
  // The running game's parts by the game's names, for the checks and tests that read and drive it without the
  // game's whole header.
  GameParts& parts() { return *parts_; }
  const Database& database() const { return *database_; }
  SpeechOutput& speech() { return *speech_; }
  AudioThread& audio() { return *audio_; }
  WindowController& controller() { return *controller_; }
  const std::string& transcript() const { return transcript_; }
  const std::string& lastSpokenText() const { return lastSpokenText_; }
  const std::filesystem::path& userFolder() const { return *saveRoot_; }
  const std::string& apiUrl() const { return apiUrl_; }
  bool busy() const { return busy_; }
  void setBusy(bool busy) { busy_ = busy; }
  wxTimer& tickTimer() { return timer_; }
  EmblemPanel* panel() { return panel_; }
  // The online account behind the online screens.
  shell::OnlineAccount* onlineAccount();

  // ---- replaceable outside effects (working defaults) ----
  // Puts the text on the system clipboard; true when it is there.
  std::function<bool(const std::u16string&)> clipboardWriter_;
  // Whether the keyboard focus is inside the window.
  std::function<bool()> activeCheck_;
  // A modal Yes/No question (message, title, yes label, no label); true for Yes.
  std::function<bool(const std::string&, const std::string&, const std::string&, const std::string&)> questionBox_;
  // Opens an address in the default browser; true when the browser started.
  std::function<bool(const wxString&)> helpBrowserLauncher_;
  // The "HTML help" error box.
  std::function<void(const wxString&)> helpErrorReporter_;
  // A modal number dialog (message, prompt, title, value, minimum, maximum); negative when cancelled.
  std::function<long(const std::string&, const std::string&, const std::string&, long, long, long)> numberDialog_;
  // A modal message box with an OK button (message, title).
  std::function<void(const std::string&, const std::string&)> messageBox_;
  // The file dialog of import (true) or export (false) for a slot; nothing when cancelled.
  std::function<std::optional<std::filesystem::path>(bool, int)> transferFileChooser_;
  // A modal text entry (prompt, title, value, maximum length); nothing when cancelled.
  std::function<std::optional<std::string>(const std::string&, const std::string&, const std::string&, int)>
      textEntryDialog_;

  // ---- the OneDrive front's side of the window (frame_cloud.cpp) ----
  // Runs the OneDrive sign-in dialog modally and answers its return code (ShowModal when empty).
  std::function<int(wxDialog&)> signInDialogRunner_;
  // Puts the sign-in code on the clipboard and says whether it is there.
  void copySignInCode(const std::string& code);
  // Says the device code, shows the sign-in dialog and opens the sign-in page when asked; false when cancelled.
  bool showSignInCode(const onedrive::DevicePrompt& prompt);
  // A OneDrive front over this window's callbacks and local slots, with its own client id file, folder and endpoints.
  std::unique_ptr<WindowsCloudUi> makeCloudFront(const std::filesystem::path& clientIdFile,
                                                 const std::filesystem::path& cloudFolder,
                                                 const net::TransportEndpoints& endpoints);

 private:
  using SlotContent = SaveFileVersion;

  // Construction steps that need several members.
  void setUpSpeechPreferences();
  void setUpLanguages(const std::vector<std::string>& preferredLanguages);
  // The online account over the online session, the window's form dialog and the game server.
  // The game server's address for this run (a stand-in's when the environment names one) and a maker of the HTTPS
  // transport that trusts it.
  std::string gameServerEndpoint() const;
  std::function<std::unique_ptr<net::HttpTransport>()> gameServerTransport() const;
  std::unique_ptr<shell::OnlineAccount> makeOnlineAccount();
  // The online saves over that account and the game server; inert without the account's session.
  std::unique_ptr<shell::OnlineSaves> makeOnlineSaves();
  std::unique_ptr<shell::MultiplayerRooms> makeMultiplayerRooms();
  std::unique_ptr<shell::TradeScreens> makeTradeScreens();
  // The OneDrive front over the window's callbacks.
  std::unique_ptr<shell::CloudSaves> makeCloudSaves();
  void bindWindowEvents();
  // Logs the problem (and writes it to standard error) and keeps a notice for the player.
  void reportUnusableUserFolder(const std::filesystem::path& folder, const std::string& problem);

  // Routing steps.
  void fireGuarded(Action action, InputSource source);
  bool routeTableView(Action action);
  // The screens that take an action ahead of the window's own steps.
  bool routeScreensAhead(Action action);
  void refuseWhileCloudInstalls(Action action);
  // The save the player's choice makes of a save: the quick save when they chose that.
  Action saveForm(Action action) const;
  void routeToGame(Action action);
  Action guidanceOrAtlas(Action action, std::uint64_t now);
  void logInput(Action action) const;
  bool routeOnlineScreens(Action action);
  bool routeRepeat(Action action);
  void runWindowAction(Action action);
  // The window's own commands; true when the action was one.
  bool runWindowCommand(Action action);
  // Answers the requests the game asked for during its last action; a refusal is spoken.
  void answerRequests();
  void quitRequested();
  // Speaks "Action unavailable: <reason>" and logs the refusal.
  void refuseUnavailable(const std::string& reason);
  // The default file dialog and text entry of the slot commands.
  void setUpSlotDialogs();
  void startNewJourney();
  // The save file the running game belongs to, kept by the slots screen.
  ActiveSave& activeSave();
  // Speaks an action's failure as "Action unavailable" and logs it.
  void reportActionError(const std::exception& error);

  // Refresh steps.
  BattleSnapshot battleSnapshot() const;
  SceneRoom currentRoom() const;
  void applyAudioSettings();
  void applyScene(bool waiting);
  void applyControllerSettings();
  void speakOutputs();
  // Hands the router's actual speech state to the game and takes over its revision.
  void writeSpeechStateToGame();
  // Applies a changed speech settings record of the game to the router and its file.
  void applyGameSpeechSettings();

  // Tick steps.
  void tickOncePerSecond();
  void tickEnvironment(bool attentive);
  void tickController(bool attentive);
  bool isActive() const;
  bool isAttentive() const;
  void announceNotice(const LocalizedMessage& message);

  // The menu bar.
  wxString menuLabel(int id, const std::string& key, const std::string& english);
  void appendSubMenu(wxMenu* parent, wxMenu* sub, int id, const std::string& key, const std::string& english);
  void appendItem(wxMenu* menu, int id, const std::string& key, const std::string& english, wxItemKind kind);
  // Built while the content loads (labels in English until the game relabels them in its language).
  void buildMenuBar(bool debug);
  void updateMenuMarks();
  void onSettingsCommand(wxCommandEvent& event);
  void onLanguageCommand(wxCommandEvent& event);
  void onClockCommand(wxCommandEvent& event);
  void onHelpCommand(wxCommandEvent& event);
  void onWeekdayCommand(wxCommandEvent& event);
  void onSlotFileCommand(wxCommandEvent& event);
  void onSpeechCommand(wxCommandEvent& event);
  void onCaughtHintCommand(wxCommandEvent& event);
  void onFeedbackCommand(wxCommandEvent& event);
  void onUpdateCommand(wxCommandEvent& event);
  // The end of every speech command: the preferences to the game, labels and the radio mark.
  void finishSpeechCommand();
  // Shows the multiplayer chat window (F8, the menu's chat command); refused without rooms that have a chat.
  void openChatWindow();
  void showReport(const std::string& report, const std::string& titleKey, const std::string& titleEnglish);

  // Events.
  void onCharHook(wxKeyEvent& event);
  void onChar(wxKeyEvent& event);
  void onKeyUp(wxKeyEvent& event);
  void onFocusLost(wxFocusEvent& event);
  void onMenuOpen(wxMenuEvent& event);
  void onMenuClose(wxMenuEvent& event);
  void onActivate(wxActivateEvent& event);
  // The window has the focus again: says the last text when it went by unheard or the player had gone elsewhere.
  void speakOnReturn();
  void onClose(wxCloseEvent& event);
  void onTimer(wxTimerEvent& event);
  // The second half of the start: the content, the game and the services over them.
  void finishStart(const std::filesystem::path& storage, bool debug);
  // The sound, the controller and the menu bar, which need nothing of the content; made once.
  void makeDevices(bool debug);
  void prepareEarlyWords(const std::filesystem::path& storage, const Localization& catalogs);
  // Until the game exists the player's events are held here and given to the window afterwards, in their order.
  void holdEarlyEvents();
  void holdPanelEvent(wxEvent& event);
  void releasePanelHold();
  void replayHeldEvents();
  bool TryBefore(wxEvent& event) override;

  Environment environment_;
  // An event that came before the game existed, and the handler it was meant for.
  struct HeldEvent {
    wxEvtHandler* target = nullptr;
    std::unique_ptr<wxEvent> event;
  };
  std::vector<HeldEvent> heldEvents_;
  // The game is built after the first words; until then the player's events are held.
  bool earlyStart_ = false;
  SpeechItem earlyWords_;
  // The early words once said: the game's first words equal to them are recorded but not said again.
  std::string earlyWordsHeard_;
  // The pending call that builds the game once the content is in, and what waits for the game.
  std::shared_ptr<void> contentWait_;
  std::vector<std::function<void()>> afterStart_;
  bool debugStart_ = false;
  HeldKeys heldKeys_;
  // A start-up problem, spoken before the first text the player hears (or alone by the tick).
  std::optional<LocalizedMessage> startNotice_;
  RepeatedPress pressRecord_;
  std::uint64_t guidancePressTime_ = 0;
  bool guidancePressSet_ = false;
  std::unique_ptr<std::filesystem::path> saveRoot_;
  EmblemPanel* panel_ = nullptr;
  std::unique_ptr<Database> database_;
  std::unique_ptr<MersenneRandom> random_;
  std::unique_ptr<Game> game_;
  std::unique_ptr<GameParts> parts_;
  std::unique_ptr<SpeechOutput> speech_;
  std::unique_ptr<AudioThread> audio_;
  std::unique_ptr<WindowController> controller_;
  wxTimer timer_;
  std::unique_ptr<shell::SlotBackups> backups_;
  bool environmentFailureAnnounced_ = false;
  bool busy_ = false;
  // The player chose Quit: the close says goodbye once it is certain.
  bool quitByPlayer_ = false;
  // The game's day period (0 morning, 1 day, 2 night) that the current audio scene was built for.
  std::int32_t clockPhase_ = 1;
  int tickCount_ = 0;
  std::string transcript_;
  std::string lastSpokenText_;
  std::vector<SpeechItem> lastSpokenItems_;
  // Text went by while the window had no focus, or the player switched to another window: the window's return
  // says the last text again, so the player hears where they are.
  bool spokenWhileAway_ = false;
  bool leftByPlayer_ = false;
  std::uint64_t speechDeadline_ = 0;
  // The revision of the game's speech settings that the window last applied.
  std::uint64_t speechRevision_ = 0;
  // The revision whose output the speech radio items last showed.
  std::optional<std::uint64_t> menuSpeechRevision_;
  std::map<int, MenuLabel> menuLabels_;
  std::string menuLanguage_;
  std::string apiUrl_;
  // ---- what the built-in smoke test drives and reads (app/smoke/, frame_smoke.cpp) ----
 public:
  // Begins a new journey as "New game" does (under the signed-in account's name) and applies the preferences again.
  void reapplyPreferences();
  // The game-server address the online sessions of this window talk to.
  std::string gameServerAddress() const { return gameServerEndpoint(); }
  // The loaded content, for a smoke group's edits in memory: some put a record back before the next group, others
  // (a raised encounter rate, a trainer's team) hold for the rest of the run.
  Database& editableContent() { return *database_; }
  // Sees every text as it joins the transcript: the transcript keeps only the tail of a long run. Empty by default.
  std::function<void(std::string_view)> transcriptWatcher_;

  // ---- the game's trade payload formats (frame_slots.cpp) ----
 public:
  // The one set of the game's trade payload formats, bound to its content and clock service: every conversion of an
  // older save that this window starts (slot load, recovery, import, export, online saves, OneDrive) proves a stored
  // link trade with it. Made on first use, on the user-interface thread.
  const TradePayloads& tradePayloads();

 private:
  std::unique_ptr<TradePayloads> tradePayloads_;

  // ---- the game server's traffic as an observer sees it (game_frame_observer.cpp) ----
 public:
  // Sees each request the window's online sessions send to the game server as it goes (reply null) and again with
  // the reply that came back, on the thread that sends it. While none is set the transports are made and used
  // exactly as without one.
  using GameServerObserver = std::function<void(const net::HttpRequest&, const net::HttpResponse*)>;
  void observeGameServer(GameServerObserver observer);

 private:
  struct GameServerObserverSeat;
  // Wraps the made transports while an observer is seated; shared with the transport makers of every session.
  std::function<std::unique_ptr<net::HttpTransport>()> observedTransport(
      std::function<std::unique_ptr<net::HttpsTransport>()> make) const;
  static std::shared_ptr<GameServerObserverSeat> emptyObserverSeat();
  std::shared_ptr<GameServerObserverSeat> gameServerObserver_ = emptyObserverSeat();

  // ---- the screens (frame_screens.cpp) ----
 public:
  // The window's screens in their order; the smoke run and the tests read and drive the save screens through them.
  ScreenList& screens() { return *screens_; }

 private:
  friend class FrameScreenHost;
  std::unique_ptr<FrameScreenHost> screenHost_;
  std::unique_ptr<ScreenList> screens_;
};

}  // namespace yorl
