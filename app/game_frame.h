// The main window: owns the content, the game, speech, audio, controller, timers and the sessions. Whatever drives it
// from outside (the program's start, the built-in smoke run, the window tests) sees only its face (window_face.h).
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
#include "app/window_environment.h"
#include "app/window_face.h"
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
class FrameMenuBar;
class FrameScreenHost;
class ScreenList;
struct ActiveSave;
// The window owns the game object; a source that reaches into it includes game/game.h.
class Game;
class GameParts;

class GameFrame : public wxFrame, public WindowFace {
 public:
  using Environment = WindowEnvironment;
  // The kind of the field a dialog opens on.
  using DialogField = yorl::DialogField;

  // Builds the window; throws when the content cannot be loaded, a thread cannot be started, or
  // in isolated mode (non-empty storage) when the storage folder cannot be created.
  GameFrame(const std::filesystem::path& storage, bool debug, Environment environment = systemWindowEnvironment());
  ~GameFrame() override;

 private:
  // ---- the face its drivers see (window_face.h) ----
  wxFrame& window() override { return *this; }
  const std::string& earlyWords() const override { return earlyWords_.text; }
  bool started() const override { return game_ != nullptr; }
  void afterStart(std::function<void()> action) override;
  void fire(Action action, InputSource source) override;
  void refresh() override;
  void tick() override;
  bool handleKey(const KeyPress& press) override;
  bool handleChar(char32_t character) override;
  const HeldKeys& heldKeys() const override { return heldKeys_; }
  void forgetRepeatedPress() override;
  void guardDialogue(const std::string& command) override;
  bool busy() const override { return busy_; }
  void setBusy(bool busy) override { busy_ = busy; }
  wxTimer& tickTimer() override { return timer_; }
  const std::string& transcript() const override { return transcript_; }
  const std::string& lastSpokenText() const override { return lastSpokenText_; }
  void announce(const std::string& text) override;
  std::string text(const std::string& key, const std::string& english,
                   std::map<std::string, std::string> arguments = {}) const override;
  wxString wxText(const std::string& key, const std::string& english) const override;
  std::string failureText(const std::exception& error) const override;
  FrameMenuBar& menuBar() override { return *menuBar_; }
  void openBrowser(const std::string& address) override;
  GameParts& parts() override { return *parts_; }
  const Database& database() const override { return *database_; }
  Database& editableContent() override { return *database_; }
  SpeechOutput& speech() override { return *speech_; }
  AudioThread& audio() override { return *audio_; }
  WindowController& controller() override { return *controller_; }
  EmblemPanel* panel() override { return panel_; }
  const std::filesystem::path& userFolder() const override { return *saveRoot_; }
  const std::string& apiUrl() const override { return apiUrl_; }
  ScreenList& screens() override { return *screens_; }
  shell::OnlineAccount* onlineAccount() override;
  const TradePayloads& tradePayloads() override;
  void copySignInCode(const std::string& code) override;
  bool showSignInCode(const onedrive::DevicePrompt& prompt) override;
  std::unique_ptr<WindowsCloudUi> makeCloudFront(const std::filesystem::path& clientIdFile,
                                                 const std::filesystem::path& cloudFolder,
                                                 const net::TransportEndpoints& endpoints) override;
  void reapplyPreferences() override;
  std::string gameServerAddress() const override { return gameServerEndpoint(); }
  void observeGameServer(GameServerObserver observer) override;

  // ---- the window's own steps ----
  Game& game() { return *game_; }
  std::string text(const LocalizedMessage& message) const;
  // chat: the items are the room's chat, which the chat window speaks while it holds the focus; anything else said
  // while this window is not active waits for the player's return.
  void speak(const std::vector<SpeechItem>& items, bool interrupt, bool transientOnly, const std::string& braille,
             bool chat = false);
  // The name of a personal destination the game's destination menu asks for.
  void askDestinationName();
  // The name the game's name entry asks for: OK applies the typed name, Cancel ends the entry.
  void askGameName();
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
  void localizeDialogButtons(wxWindow* dialog);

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

  // The window as its menu bar reaches it.
  class MenuHost;
  // Shows the multiplayer chat window (F8, the menu's chat command); refused without rooms that have a chat.
  void openChatWindow();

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
  std::unique_ptr<FrameMenuBar> menuBar_;
  std::string apiUrl_;
  // ---- the game's trade payload formats ----
  // The one set of the game's trade payload formats, bound to its content and clock service: every conversion of an
  // older save that this window starts (slot load, recovery, import, export, online saves, OneDrive) proves a stored
  // link trade with it. Made on first use, on the user-interface thread.
  std::unique_ptr<TradePayloads> tradePayloads_;

  // ---- the game server's traffic as an observer sees it (frame_face.cpp) ----
  struct GameServerObserverSeat;
  // Wraps the made transports while an observer is seated; shared with the transport makers of every session.
  std::function<std::unique_ptr<net::HttpTransport>()> observedTransport(
      std::function<std::unique_ptr<net::HttpsTransport>()> make) const;
  static std::shared_ptr<GameServerObserverSeat> emptyObserverSeat();
  std::shared_ptr<GameServerObserverSeat> gameServerObserver_ = emptyObserverSeat();

  // ---- the screens (frame_screens.cpp) ----
  friend class FrameScreenHost;
  std::unique_ptr<FrameScreenHost> screenHost_;
  std::unique_ptr<ScreenList> screens_;
};

}  // namespace yorl
