// The main window: owns the content, the game, speech, audio, controller, timers and the sessions. Whatever drives it
// from outside (the program's start, the built-in smoke run, the window tests) sees only its face (window_face.h).
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/timer.h>

#include "app/action_walk.h"
#include "app/early_start.h"
#include "app/emblem_panel.h"
#include "app/game_run.h"
#include "app/game_server_link.h"
#include "app/key_input.h"
#include "app/press_memory.h"
#include "app/screens/screen_host.h"
#include "app/spoken_dialogs.h"
#include "app/spoken_form.h"
#include "app/spoken_record.h"
#include "app/window_close.h"
#include "app/window_environment.h"
#include "app/window_face.h"
#include "content/database.h"
#include "core/localized_message.h"
#include "core/localized_text.h"
#include "game/base/action.h"
#include "game/base/request_receiver.h"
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
}  // namespace net
class WindowsCloudUi;
class FrameMenuBar;
class FrameScreenHost;
class ScreenList;
struct ActiveSave;
struct WalkedAction;

// The window receives the game's requests itself: each is walked once the words of the action that asked for it are
// said (answerRequests, at the end of a refresh).
class GameFrame : public wxFrame, public WindowFace, private RequestReceiver {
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
  const std::string& earlyWords() const override { return early_.words().text; }
  bool started() const override { return run_.started(); }
  void afterStart(std::function<void()> action) override;
  void fire(Action action, InputSource source) override;
  void refresh() override;
  void tick() override;
  bool handleKey(const KeyPress& press) override;
  bool handleChar(char32_t character) override;
  const HeldKeys& heldKeys() const override { return presses_.held(); }
  void forgetRepeatedPress() override;
  void guardDialogue(const std::string& command) override;
  bool busy() const override { return busy_; }
  void setBusy(bool busy) override { busy_ = busy; }
  wxTimer& tickTimer() override { return timer_; }
  const std::string& transcript() const override { return record_.transcript(); }
  const std::string& lastSpokenText() const override { return record_.lastText(); }
  void announce(const std::string& text) override;
  std::string text(const std::string& key, const std::string& english,
                   std::map<std::string, std::string> arguments = {}) const override;
  wxString wxText(const std::string& key, const std::string& english) const override;
  std::string failureText(const std::exception& error) const override;
  FrameMenuBar& menuBar() override { return *menuBar_; }
  bool openBrowser(const std::string& address) override;
  GameParts& parts() override { return run_.parts(); }
  const Database& database() const override { return run_.content(); }
  Database& editableContent() override { return run_.content(); }
  SpeechOutput& speech() override { return *speech_; }
  AudioThread& audio() override { return *audio_; }
  WindowController& controller() override { return *controller_; }
  EmblemPanel* panel() override { return panel_; }
  const std::filesystem::path& userFolder() const override { return run_.userFolder(); }
  const std::string& apiUrl() const override { return server_.apiUrl(); }
  ScreenList& screens() override { return *screens_; }
  shell::OnlineAccount* onlineAccount() override;
  const TradePayloads& tradePayloads() override { return run_.tradePayloads(); }
  void copySignInCode(const std::string& code) override;
  bool showSignInCode(const onedrive::DevicePrompt& prompt) override;
  std::unique_ptr<WindowsCloudUi> makeCloudFront(const std::filesystem::path& clientIdFile,
                                                 const std::filesystem::path& cloudFolder,
                                                 const net::TransportEndpoints& endpoints) override;
  void reapplyPreferences() override;
  std::string gameServerAddress() const override { return server_.endpoint(); }
  void observeGameServer(GameServerObserver observer) override { server_.observe(std::move(observer)); }

  // ---- the window's own steps ----
  Game& game() { return run_.game(); }
  std::string text(const LocalizedMessage& message) const;
  // chat: the items are the room's chat, which the chat window speaks while it holds the focus; anything else said
  // while this window is not active waits for the player's return.
  void speak(const std::vector<SpeechItem>& items, bool interrupt, bool transientOnly, const std::string& braille,
             bool chat = false);
  // The name of a personal destination the game's destination menu asks for.
  void askDestinationName();
  // The name the game's name entry asks for: OK applies the typed name, Cancel ends the entry.
  void askGameName();
  // What a dialog says as it opens, so that the player hears what it asks with or without a screen reader: its
  // title, the question (or the error of the last attempt) and the focused field with its value, never a password's;
  // with more fields, that Tab reaches them.
  std::string dialogOpening(const std::string& title, const std::string& prompt, DialogField field,
                            const std::string& value, bool moreFields) const;
  // The modal text entry behind both prompts: busy while it is open, the focus back on the panel afterwards. Its
  // opening is said at once while the window is heard, else by the dialog once it holds the focus.
  std::optional<std::string> askText(const std::string& prompt, const std::string& caption, const std::string& current,
                                     int limit);
  // The voice of the window's dialogs and of the chat window: a line said at once while one of them holds the focus
  // (the focus moved, a character was typed), heard although this window lacks the focus, and never kept as the
  // screen the player hears again.
  FormVoice dialogVoice();
  void sayInOwnWindow(const std::string& line);
  // A modal dialog of the window is open: the focus given to the window goes on to it, where the keys work. True when
  // there was one.
  bool handFocusToOpenDialog();
  // Back from the chat window by its own keys: says where the focus went, the window's name with the focused row of
  // the open menu, else with the room; a waiting message or a battle with the last text.
  void speakReturnFromChat();
  // Says the line (may be empty) and where the player stands: the focused row of the open menu with its place, else
  // the room; a waiting message or a battle with the last text. What the game queued meanwhile goes first. What the
  // player hears again on return is where they stand, with the line only when it is heard again (the window's name).
  void sayWithGameFocus(const std::string& line, bool lineHeardAgain = false);
  // A second press of the same key within 450 ms on the same text copies that text.
  bool copyRepeatedPress(Action action, std::uint64_t time, const std::string& text);
  void localizeDialogButtons(wxWindow* dialog);

  using SlotContent = SaveFileVersion;

  // Construction steps that need several members.
  void setUpSpeechPreferences();
  // A notice said with the first screen, after any notice already waiting for it.
  void addStartNotice(LocalizedMessage notice);
  void setUpLanguages(const std::vector<std::string>& preferredLanguages);
  // The online account over the online session, the window's form dialog and the game server.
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

  // Routing steps: a key and a request of the game take the one walk of app/action_walk.h.
  void walk(Action action, ActionOrigin origin);
  // One stop of the walk: true when it took the action; a stop may change the action on its way on.
  bool stopAt(ActionStop stop, WalkedAction& walked);
  bool routeTableView(Action action);
  void refuseWhileCloudInstalls(Action action);
  // The save the player's choice makes of a save: the quick save when they chose that.
  Action saveForm(Action action) const;
  Action guidanceOrAtlas(Action action, std::uint64_t now);
  // A key that speaks a text, pressed twice at once, copies that text; true when it did.
  bool copySecondPress(WalkedAction& walked);
  void logInput(Action action) const;
  bool routeRepeat(Action action);
  // The window's own commands; true when the action was one.
  bool runWindowCommand(Action action);
  // Walks the requests the game handed over during its last action, in their order; a refusal is spoken.
  void answerRequests();
  // The game's requests as the window receives them: each waits its turn, none takes another's place.
  void receive(Action request) override { requests_.push_back(request); }
  std::vector<Action> requestsWaiting() const override { return {requests_.begin(), requests_.end()}; }
  void quitRequested();
  // Speaks "Action unavailable: <reason>" and logs the refusal.
  void refuseUnavailable(const std::string& reason);
  // The default file dialog and text entry of the slot commands.
  void setUpSlotDialogs();
  // The window's message, question, number and file dialogs, said by the game's speech.
  void setUpSpokenDialogs();
  // How a spoken dialog opens over this window: at once while the window is heard, else on the dialog's focus.
  DialogIntroduction dialogIntroduction();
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
  // `saidByDialog`: a queued text the dialog about to open says itself, left out here.
  void speakOutputs(const std::string& saidByDialog = {});
  // The no-effect sound of a key without use, as the game plays it for its own such keys.
  void playNoEffect();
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
  // Says a failure's words at once; until the player's next input, whatever the window says after them waits behind
  // them in speech instead of cutting them off (the next screen follows a failure within milliseconds).
  void announceFailure(const std::string& line);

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
  void onMenuHighlight(wxMenuEvent& event);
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
  SpeechItem prepareEarlyWords(const std::filesystem::path& storage, const Localization& catalogs);
  // Until the game exists the player's events are held and given to the window afterwards, in their order.
  bool TryBefore(wxEvent& event) override;

  Environment environment_;
  EarlyStart early_;
  PressMemory presses_;
  // The game, its content and the user folder; declared before everything that reads them.
  GameRun run_;
  EmblemPanel* panel_ = nullptr;
  std::unique_ptr<SpeechOutput> speech_;
  std::unique_ptr<AudioThread> audio_;
  std::unique_ptr<WindowController> controller_;
  wxTimer timer_;
  // The game's state generation at which an error switched the environment's step off; a new journey or a load
  // starts it again.
  std::optional<std::uint64_t> environmentOffAt_;
  // Failure words were said and no input of the player's has come since: nothing said now cuts them off.
  bool failureHeld_ = false;
  bool busy_ = false;
  // A return to the window waits to be said once the toolkit's events about it have run.
  bool returnWaits_ = false;
  // The focus came back while a menu or dialog still held the window: the return is said once the window is free.
  bool returnDeferred_ = false;
  // The opening of the text entry about to be shown, when it was not said yet: its dialog says it once it holds the
  // focus.
  std::string textEntryOpening_;
  // The lines the window's dialogs have said so far: a key that adds none is answered by the dialog itself.
  std::uint64_t dialogLinesSaid_ = 0;
  // The player's Quit, a quit signal or the window manager's close, also while dialogs are open.
  WindowClose close_;
  // The game's day period (0 morning, 1 day, 2 night) that the current audio scene was built for.
  std::int32_t clockPhase_ = 1;
  int tickCount_ = 0;
  SpokenRecord record_;
  // The revision of the game's speech settings that the window last applied.
  std::uint64_t speechRevision_ = 0;
  // The game's requests not walked yet, the oldest first.
  std::deque<Action> requests_;
  std::unique_ptr<FrameMenuBar> menuBar_;
  GameServerLink server_;

  // ---- the screens (frame_screens.cpp) ----
  friend class FrameScreenHost;
  std::unique_ptr<FrameScreenHost> screenHost_;
  std::unique_ptr<ScreenList> screens_;
};

}  // namespace yorl
