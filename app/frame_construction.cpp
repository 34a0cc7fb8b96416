// Building the main window in its fixed order, binding its events, closing it, and tearing it down in the reverse
// order; the maker its drivers build it with.
#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>
#include <system_error>
#include <utility>

#include <wx/clipbrd.h>
#include <wx/utils.h>

#include <nlohmann/json.hpp>

#include "app/build_info.h"
#include "app/early_content.h"
#include "app/frame_menu_host.h"
#include "app/frame_screen_host.h"
#include "app/game_frame.h"
#include "app/inert_services.h"
#include "app/menu_bar/frame_menu_bar.h"
#include "app/native_services.h"
#include "app/screens/account/account_screen.h"
#include "app/screens/account/online_account_service.h"
#include "app/screens/cloud/cloud_screen.h"
#include "app/screens/multiplayer/chat_window.h"
#include "app/screens/multiplayer/multiplayer_rooms.h"
#include "app/screens/multiplayer/multiplayer_screen.h"
#include "app/screens/online_saves/online_saves_screen.h"
#include "app/screens/screen_list.h"
#include "app/screens/slots/slots_screen.h"
#include "app/screens/trade/trade_screen.h"
#include "app/screens/update/update_flow.h"
#include "app/screens/update/update_screen.h"
#include "app/session_log.h"
#include "app/slot_backups.h"
#include "app/startup.h"
#include "content/database_load.h"
#include "core/localization.h"
#include "game/base/start_menu_words.h"
#include "game/game.h"
#include "game/game_parts.h"
#include "game/links/battle_links.h"
#include "game/links/session_links.h"
#include "game/links/tower_links.h"
#include "io/speech/native_speech_config.h"
#include "net/http_transport.h"
#include "online/database_saves.h"
#include "online/online_saves_poll.h"
#include "online/trade_progress.h"
#include "online/trade_save_route.h"
#include "online/trade_session.h"
#include "platform/program_folders.h"
#include "platform/tick_count.h"
#include "saves/slot_files.h"
#include "saves/stale_leftovers.h"
#include "script/script_log.h"

namespace yorl {

namespace {

constexpr const char* kWindowTitle = "Orvane \xE2\x80\x93 Brindlewake";

bool writeClipboard(const std::u16string& text) {
  if (text.empty() || !wxTheClipboard->Open()) return false;
  wxString value;
  for (const char16_t unit : text) value += static_cast<wchar_t>(unit);
  const bool placed = wxTheClipboard->SetData(new wxTextDataObject(value));
  wxTheClipboard->Close();
  return placed;
}

// The service from its factory, or its inert form when the environment names none.
template <class Inert, class Service, class... Arguments>
std::unique_ptr<Service> make(const std::function<std::unique_ptr<Service>(Arguments...)>& factory,
                              const std::remove_cvref_t<Arguments>&... arguments) {
  if (factory) return factory(arguments...);
  return std::make_unique<Inert>();
}

}  // namespace

WindowEnvironment systemWindowEnvironment() {
  WindowEnvironment environment;
  environment.programFolder = platform::programFolder();
  environment.userDataFolder = [] { return platform::userDataFolder(kApplicationName); };
  const std::filesystem::path programFolder = environment.programFolder;
  environment.primaryReader = [programFolder] { return std::make_unique<NvdaSpeech>(programFolder); };
  environment.secondaryReader = [] { return std::make_unique<JawsSpeech>(); };
  environment.espeakExecutable = espeakExecutablePath(programFolder);
  environment.controllerDevices = [] { return platform::systemControllerDevices(); };
  environment.preferredLanguages = preferredUiLanguages;
  environment.loadDatabase = [](const std::filesystem::path& dataFolder) {
    if (std::unique_ptr<Database> early = EarlyContent::take(dataFolder)) return std::move(*early);
    return Database::load(dataFolder);
  };
  environment.earlyCatalogs = EarlyContent::takeCatalogs;
  environment.awaitContent = EarlyContent::whenLoaded;
  // The later subsystems' services stay empty here: the window then holds their inert forms.
  return environment;
}

GameFrame::GameFrame(const std::filesystem::path& storage, bool debug, Environment environment)
    : wxFrame(nullptr, wxID_ANY, wxString::FromUTF8(kWindowTitle), wxDefaultPosition, wxSize(760, 500),
              wxDEFAULT_FRAME_STYLE, "frame"),
      environment_(std::move(environment)),
      early_([this] { return run_.started(); }),
      timer_(this),
      close_(*this),
      server_(environment_.gameServerEndpoint) {
  clipboardWriter_ = writeClipboard;
  activeCheck_ = [this] { return IsActive(); };
  helpBrowserLauncher_ = [](const wxString& address) {
    wxBusyCursor busy;
    return wxLaunchDefaultBrowser(address, 0);
  };
  setUpSlotDialogs();
  setUpSpokenDialogs();
  const std::filesystem::path dataFolder = environment_.programFolder / "data";
  std::error_code dataError;
  if (!std::filesystem::is_directory(dataFolder, dataError)) {
    throw LocalizedError<std::runtime_error>(localizedText("windows.start.missing_folder",
                                                           "The game's folder {folder} is missing. Reinstall the game.",
                                                           {{"folder", LocalizedText(dataFolder.string())}}));
  }
  panel_ = new EmblemPanel(this);
  panel_->SetName(GetTitle());
  panel_->SetFocus();
  // The toolkit's mapping of the window is a good part of the time to the first words; it goes on beside the rest.
  if (environment_.showBeforeContent) Show(true);

  // The voice needs nothing of the content: it starts while the content's load, begun before the toolkit, may still
  // be running.
  speech_ = std::make_unique<SpeechOutput>(environment_.primaryReader ? environment_.primaryReader() : nullptr,
                                           environment_.secondaryReader ? environment_.secondaryReader() : nullptr,
                                           environment_.espeakExecutable);
  speech_->setLog([](const std::string& line, bool error) {
    SessionLog::write(line);
    if (error) std::cerr << "Orvane: " << line << std::endl;
  });

  if (environment_.earlyCatalogs) {
    if (std::optional<Localization> catalogs = environment_.earlyCatalogs(dataFolder)) {
      // The panel's own handlers come with the game; until then its events are only held. The frame's go through
      // TryBefore, ahead of every handler bound to it.
      early_.begin(*panel_, prepareEarlyWords(storage, *catalogs), debug);
      auto build = [this, storage, debug] {
        early_.stopWaiting();
        try {
          finishStart(storage, debug);
        } catch (const std::exception& error) {
          early_.abandon();
          if (!environment_.startFailed) throw;
          environment_.startFailed(error);
          Destroy();
        }
      };
      // The main loop keeps running while the content loads: the window is mapped, takes the focus and says the
      // early words meanwhile. The call comes from the load's thread; the window withdraws it when it goes first.
      if (environment_.awaitContent) {
        early_.awaitContent(environment_.awaitContent(dataFolder, [this, build] { CallAfter(build); }));
      } else {
        CallAfter(build);
      }
      return;
    }
  }
  finishStart(storage, debug);
}

void GameFrame::makeDevices(bool debug) {
  if (audio_) return;
  const std::filesystem::path dataFolder = environment_.programFolder / "data";
  audio_ = std::make_unique<AudioThread>(
      dataFolder / "audio", [](const std::string& line) { SessionLog::write(line); }, environment_.audioOutput,
      environment_.audioPackFiles);

  controller_ = std::make_unique<WindowController>(environment_.controllerDevices
                                                       ? createControllerInput(environment_.controllerDevices())
                                                       : createControllerInput());
  menuBar_ = std::make_unique<FrameMenuBar>(std::make_unique<MenuHost>(*this), debug);
}

void GameFrame::afterStart(std::function<void()> action) {
  if (run_.started())
    CallAfter(std::move(action));
  else
    early_.afterStart(std::move(action));
}

void GameFrame::finishStart(const std::filesystem::path& storage, bool debug) {
  const std::filesystem::path dataFolder = environment_.programFolder / "data";
  // The sound, the controller and the menu bar need nothing of the content either, but take the toolkit a while: a
  // window with early words says them first, and makes them while the content's load may still be running (the menu
  // bar takes the game's language once it is there). Without the early words said, they are made here.
  makeDevices(debug);

  std::optional<Database> content;
  try {
    content.emplace(environment_.loadDatabase ? environment_.loadDatabase(dataFolder) : Database::load(dataFolder));
  } catch (const ContentLoadError& error) {
    // A damaged file already names itself in the game's words.
    if (carriesPlayerText(error)) throw;
    // The start-up box must say which file is wrong, also when the loader's text does not.
    const std::string reason = error.what();
    if (reason.find(error.file().filename().string()) != std::string::npos) throw std::runtime_error(reason);
    throw std::runtime_error(error.file().string() + ": " + reason);
  }

  run_.start(std::move(*content), debug);

  server_.choose(!storage.empty());
  // A broken battle rule must reach the diagnostics log even though the player only hears the plain refusal.
  if (auto* battle = run_.parts().findFeature<BattleErrorLog>()) {
    battle->setAttackErrorLog([](const std::string& line) { SessionLog::write(line); });
  }
  if (auto* tower = run_.parts().findFeature<TowerDiagnostics>()) {
    tower->setTowerDiagnosticLog([](const std::string& line) { SessionLog::write(line); });
  }
  // A script call stopped by its CPU-time backstop is a fault of the module worth finding afterwards.
  setScriptLog([](std::string_view line) { SessionLog::write(line); });

  std::filesystem::path userFolder = storage.empty() ? environment_.userDataFolder() : storage;
  const std::string folderProblem =
      userFolder.empty() ? "the system names no home folder" : userFolderProblem(userFolder);
  if (!folderProblem.empty()) {
    if (!storage.empty()) {
      throw std::runtime_error("Cannot create isolated GUI test storage: " + storage.string() + ": " + folderProblem);
    }
    reportUnusableUserFolder(userFolder, folderProblem);
    userFolder = environment_.programFolder;
  }
  run_.setUserFolder(userFolder);
  if (!storage.empty() && environment_.seedStorage) environment_.seedStorage(userFolder);
  // A game stopped in the middle of a save leaves locks and staging folders beside its slots and backups; they
  // go before the first slot is read. A lock another running game holds stays with its staging folder.
  clearStaleSaveLeftovers(SaveSlots{userFolder});

  screenHost_ = std::make_unique<FrameScreenHost>(*this);
  screens_ = std::make_unique<ScreenList>(*screenHost_);
  // The game hands its requests to the window, which walks each to the screen or command that owns it.
  run_.parts().receiveRequestsIn(this);
  // A row chosen in a menu a screen opened goes back to that screen.
  run_.game().startScreen().setWindowRows(
      [this](std::string_view menu, int row) { return screens_->takeRow(menu, row); });
  screens_->slots().selectSlot(0, false);
  screens_->update().install(environment_.updateCheck ? environment_.updateCheck() : makeUpdateFlow(screens_->update()),
                             environment_.programFolder / "release.json");
  run_.game().startScreen().startMenu();

  setUpSpeechPreferences();
  if (speech_->preferences().onedrive) run_.game().startScreen().setOneDriveVisible(*speech_->preferences().onedrive);
  setUpLanguages(environment_.preferredLanguages ? environment_.preferredLanguages() : preferredUiLanguages());
  writeSpeechStateToGame();

  if (std::optional<LocalizedMessage> refusal =
          screens_->account().install(environment_.onlineAccount ? environment_.onlineAccount() : makeOnlineAccount(),
                                      environment_.programFolder / "release.json")) {
    addStartNotice(std::move(*refusal));
  }
  screens_->trade().install(environment_.tradeScreens ? environment_.tradeScreens() : makeTradeScreens());
  std::unique_ptr<shell::MultiplayerRooms> rooms = makeMultiplayerRooms();
  // The controls card lists the room keys whenever real rooms stand behind the window.
  const bool realRooms = dynamic_cast<shell::InertMultiplayerRooms*>(rooms.get()) == nullptr;
  // Without a factory of the environment the window's own chat window, over the multiplayer session.
  screens_->multiplayer().install(
      std::move(rooms), [this](shell::MultiplayerRooms& chatRooms, shell::ChatCallbacks callbacks) {
        return environment_.chatWindow ? environment_.chatWindow(this, chatRooms, std::move(callbacks))
                                       : makeChatWindow(this, chatRooms, std::move(callbacks));
      });
  run_.game().feature<SessionMenuRecord>().menus().multiplayerEntry = true;
  run_.game().feature<SessionMenuRecord>().menus().multiplayerRooms = realRooms;
  run_.game().startScreen().startMenu();

  screens_->account().useSignInStore(
      environment_.signInStore ? environment_.signInStore(userFolder / "online" / "account.bin")
                               : std::make_unique<shell::FileSignInStore>(userFolder / "online" / "account.bin"));

  screens_->onlineSaves().install(environment_.onlineSaves ? environment_.onlineSaves() : makeOnlineSaves(),
                                  userFolder);

  screens_->cloud().install(environment_.cloudSaves ? environment_.cloudSaves() : makeCloudSaves());
  screens_->slots().installBackups(
      environment_.slotBackups
          ? environment_.slotBackups()
          : std::make_unique<shell::TimedSlotBackups>(
                [this]() -> AutomaticBackupTimer& { return *activeSave().backupTimer; }, run_.game()));

  menuBar_->updateMenuTitles();
  bindWindowEvents();
  timer_.Start(20);
  close_.listen();
  // The first screen is said as soon as the window first holds the focus, without waiting for the paint and the
  // other events before the queued refresh; whichever of the two comes first refreshes, once.
  auto firstRefreshPending = std::make_shared<bool>(true);
  Bind(wxEVT_ACTIVATE, [this, firstRefreshPending](wxActivateEvent& event) {
    event.Skip();
    if (!event.GetActive() || !*firstRefreshPending) return;
    *firstRefreshPending = false;
    refresh();
  });
  CallAfter([this, firstRefreshPending] {
    if (!*firstRefreshPending) return;
    *firstRefreshPending = false;
    refresh();
  });
  if (storage.empty()) screens_->update().startCheck();
  early_.replay();
  // The keys reach the game as they come from now on, and the focus changes held until now have been told: a driver
  // from outside (a test's scene) waits for this line and a settled focus before its first key.
  SessionLog::write(std::string("START ready, FOCUS ") + (isActive() ? "in" : "out"));
  for (std::function<void()>& action : early_.takeAfterStart()) CallAfter(std::move(action));
}

SpeechItem GameFrame::prepareEarlyWords(const std::filesystem::path& storage, const Localization& catalogs) {
  // The same folder, preferences and languages the game takes below, read ahead for the first words only.
  std::filesystem::path userFolder = storage.empty() ? environment_.userDataFolder() : storage;
  if (storage.empty() && (userFolder.empty() || !userFolderProblem(userFolder).empty())) {
    userFolder = environment_.programFolder;
  }
  const NativeSpeechConfig preferences = readNativeSpeechConfig(userFolder / "native-speech.cfg");
  const std::vector<std::string> preferred =
      environment_.preferredLanguages ? environment_.preferredLanguages() : preferredUiLanguages();
  const auto kept = static_cast<std::ptrdiff_t>(std::min(preferred.size(), kPreferredLanguageLimit));
  Localization localization = catalogs;
  localization.setPreferredLanguages({preferred.begin(), preferred.begin() + kept});
  localization.setLanguagePreference(preferences.language);
  return {startMenuFirstWords(localization, true, preferences.onedrive.value_or(false)), localization.language()};
}

bool GameFrame::TryBefore(wxEvent& event) {
  const wxEventType type = event.GetEventType();
  if (run_.started() || !early_.holding() ||
      (type != wxEVT_CHAR_HOOK && type != wxEVT_KEY_UP && type != wxEVT_MENU && type != wxEVT_MENU_OPEN &&
       type != wxEVT_MENU_CLOSE && type != wxEVT_ACTIVATE && type != wxEVT_CLOSE_WINDOW)) {
    return wxFrame::TryBefore(event);
  }
  if (type == wxEVT_CLOSE_WINDOW && !static_cast<wxCloseEvent&>(event).CanVeto()) {
    // A close that cannot wait ends the window now.
    return wxFrame::TryBefore(event);
  }
  early_.hold(*this, event);
  if (type == wxEVT_ACTIVATE && static_cast<wxActivateEvent&>(event).GetActive()) {
    // The first words, said once the window holds the focus as the game's own first screen would be.
    if (const std::optional<SpeechItem> words = early_.wordsToSay()) {
      speech_->setLanguage(words->language);
      speech_->speak({*words}, true, "");
      // The devices wait no longer than the words: made next, while the content's load may still be running.
      CallAfter([this] { makeDevices(early_.debug()); });
    }
  }
  if (type == wxEVT_CLOSE_WINDOW) static_cast<wxCloseEvent&>(event).Veto();
  // A key-down goes on to the toolkit, which makes its character (held on the panel); the toolkit's own handling of
  // the focus and of the menus goes on as well. Everything else waits for the game.
  return type != wxEVT_CHAR_HOOK && type != wxEVT_ACTIVATE && type != wxEVT_MENU_OPEN && type != wxEVT_MENU_CLOSE;
}

GameFrame::~GameFrame() {
  // The toolkit destroys the panel in the base class, after this frame's members: a focus change while the window
  // goes away must not reach a handler that reads them.
  if (panel_ != nullptr) {
    panel_->Unbind(wxEVT_KILL_FOCUS, &GameFrame::onFocusLost, this);
    panel_->Unbind(wxEVT_CHAR, &GameFrame::onChar, this);
    panel_->Unbind(wxEVT_KEY_UP, &GameFrame::onKeyUp, this);
  }
  // A request asked while the window's parts go (a session closing) stays with the game.
  if (run_.started()) run_.parts().receiveRequestsIn(nullptr);
  // A game not built yet is built by no call from the content's load any more.
  early_.stopWaiting();
  timer_.Stop();
  close_.stop();
  early_.release();
  // The multiplayer session (after its chat window) holds the trade session as its neighbour: it goes before the
  // trade session does.
  if (screens_) screens_->multiplayer().close();
  if (screens_) screens_->cloud().close();
  // The online saves and the Trade Center read the window's trade payloads, declared after them: both go first, in
  // their reverse declaration order.
  if (screens_) screens_->onlineSaves().close();
  if (screens_) screens_->trade().close();
  // The rest goes in reverse declaration order: sessions, timer, controller, the audio thread
  // (joined), speech (eSpeak NG worker joined), then the game and last the content it reads.
}

void GameFrame::reportUnusableUserFolder(const std::filesystem::path& folder, const std::string& problem) {
  const std::string line = "USER FOLDER ERROR: " + folder.string() + ": " + problem + "; settings and saves go to " +
                           environment_.programFolder.string();
  SessionLog::write(line);
  std::cerr << "Orvane: " << line << std::endl;
  // Spoken once the window has the focus; the catalogs are loaded by then.
  LocalizedMessage notice;
  notice.key = "windows.start.user_folder";
  notice.fallback =
      "Your user folder cannot be used: {folder}. Settings and saves are kept in {fallback} until this is fixed.";
  notice.arguments = {{"folder", folder.string()}, {"fallback", environment_.programFolder.string()}};
  record_.setStartNotice(std::move(notice));
}

void GameFrame::addStartNotice(LocalizedMessage notice) {
  // A notice already waiting is said first: both go with the first screen.
  if (std::optional<LocalizedMessage> earlier = record_.takeStartNotice()) {
    LocalizedMessage both;
    both.key = "windows.start.notices";
    both.fallback = "{first} {second}";
    both.nestedArguments["first"] = std::make_shared<const LocalizedMessage>(std::move(*earlier));
    both.nestedArguments["second"] = std::make_shared<const LocalizedMessage>(std::move(notice));
    notice = std::move(both);
  }
  record_.setStartNotice(std::move(notice));
}

void GameFrame::setUpSpeechPreferences() {
  const std::filesystem::path path = run_.userFolder() / "native-speech.cfg";
  speech_->setPreferencesPath(path);
  std::optional<LocalizedMessage> refusal;
  speech_->preferences() = readNativeSpeechConfig(path, &refusal);
  if (refusal) addStartNotice(std::move(*refusal));
  if (speech_->preferences().espeak && !speech_->espeakExecutableExists()) {
    speech_->preferences().espeak = false;
    LocalizedMessage notice;
    notice.key = "windows.speech.package_missing";
    notice.fallback = "The optional eSpeak NG voice package is missing. Screen reader output remains active.";
    speech_->setNotice(std::move(notice));
  }
}

std::unique_ptr<shell::OnlineAccount> GameFrame::makeOnlineAccount() {
  OnlinePollHooks hooks;
  hooks.showForm = [this](const std::string& description) {
    nlohmann::json parsed;
    try {
      parsed = nlohmann::json::parse(description);
    } catch (const nlohmann::json::exception&) {
      // The parser quotes the text it stopped at, and a form description carries what the player typed.
      throw std::runtime_error("Invalid account form description");
    }
    return screens_->account().forms().showForm(parsed);
  };
  hooks.askRoomPrompt = [this](const std::string& message, const std::string& value, bool masked) {
    return screens_->account().forms().askRoomPrompt(message, value, masked);
  };
  hooks.dialogOpen = [this] { return busy_; };
  hooks.openBrowser = [this](const std::string& address) { openBrowser(address); };
  hooks.announce = [this](const std::string& line) { announce(line); };
  hooks.saveSignIn = [this](const std::string& credentials) { screens_->account().signInStore().save(credentials); };
  hooks.removeSignIn = [this] { screens_->account().signInStore().remove(); };
  std::string endpoint = server_.endpoint();
  hooks.makeTransport = server_.transport();
  hooks.clock = [] { return platform::tickCountMs(); };
  return std::make_unique<shell::SessionOnlineAccount>(run_.game(), std::move(endpoint), std::move(hooks),
                                                       [this] { refresh(); });
}

// The online saves over the window's online account; without that account's session they stay inert.
std::unique_ptr<shell::OnlineSaves> GameFrame::makeOnlineSaves() {
  auto* account = dynamic_cast<shell::SessionOnlineAccount*>(onlineAccount());
  if (account == nullptr) return std::make_unique<shell::InertOnlineSaves>();
  auto saves = std::make_unique<DatabaseSaves>(run_.game(), run_.content(), account->session());
  OnlineSavesPollHooks hooks;
  hooks.endpoint = server_.endpoint();
  hooks.makeTransport = server_.transport();
  hooks.announce = [this](const std::string& line) { announce(line); };
  hooks.refresh = [this] { refresh(); };
  // The name of an online save is asked in the same accessible form as the account's; its answer goes back as it is.
  hooks.showForm = [this](const std::string& description) -> std::optional<std::string> {
    nlohmann::json parsed;
    try {
      parsed = nlohmann::json::parse(description);
    } catch (const nlohmann::json::exception&) {
      throw std::runtime_error("Invalid save name form description");
    }
    return screens_->account().forms().showForm(parsed);
  };
  hooks.saveRoot = run_.userFolder();
  hooks.activeSave = &screens_->onlineSaves().activeSaveFile();
  hooks.clock = [] { return platform::tickCountMs(); };
  hooks.timeZone = [] { return systemTimeZone(); };
  hooks.tradePayloads = &tradePayloads();
  saves->attachDriver(hooks);
  return saves;
}

// The Trade Center over the window's online account; without that account's session it stays inert. Its saves go
// where the running game lives, and only while the running game still writes exactly the bytes the trade asked for.
std::unique_ptr<shell::TradeScreens> GameFrame::makeTradeScreens() {
  auto* account = dynamic_cast<shell::SessionOnlineAccount*>(onlineAccount());
  if (account == nullptr) return std::make_unique<shell::InertTradeScreens>();
  auto trade = std::make_unique<TradeSession>(run_.game(), run_.content(), account->session(), tradePayloads());
  TradeSessionHooks hooks;
  hooks.poll.endpoint = server_.endpoint();
  hooks.poll.makeTransport = server_.transport();
  hooks.poll.token = [account] { return account->session().token(); };
  hooks.poll.currentSave = [this] {
    std::ostringstream out;
    run_.game().writeSave(out);
    return std::move(out).str();
  };
  hooks.poll.announce = [this](const LocalizedText& line) { announce(line.render(run_.game().localization)); };
  // The save goes where the running game lives: an online slot and a OneDrive working copy confirm it later.
  hooks.poll.beginCheckpoint = [this](const std::string& bytes) {
    return screens_->onlineSaves().beginTradeCheckpoint(bytes);
  };
  hooks.poll.checkpointOutcome = [this]() -> std::optional<LocalizedText> {
    std::optional<LocalizedText> outcome;
    screens_->onlineSaves().finishTradeCheckpoint(
        [&outcome](const std::string&, bool, const LocalizedText& text) { outcome = text; });
    return outcome;
  };
  hooks.askText = [this](const std::string& question, const std::string& preset, bool password) {
    return screens_->account().forms().askRoomPrompt(question, preset, password);
  };
  hooks.modalOpen = [this] { return busy_; };
  hooks.now = [] { return platform::tickCountMs(); };
  hooks.refresh = [this] { refresh(); };
  trade->attachDriver(std::move(hooks));
  return trade;
}

// The multiplayer rooms: the multiplayer session over the window's online account, its realtime requests sent to the
// run's game server and its room connection driven by the window's tick.
std::unique_ptr<shell::MultiplayerRooms> GameFrame::makeMultiplayerRooms() {
  if (environment_.multiplayerRooms) return environment_.multiplayerRooms();
  auto* account = dynamic_cast<shell::SessionOnlineAccount*>(onlineAccount());
  if (!environment_.sharedWorld || account == nullptr) return std::make_unique<shell::InertMultiplayerRooms>();
  MultiplayerDriverHooks hooks;
  hooks.endpoint = server_.endpoint();
  hooks.makeTransport = server_.transport();
  hooks.dialogOpen = [this] { return busy_; };
  // The session's nickname and report prompts: the window's modal text entry, the prompt as message and caption.
  hooks.askText = [this](const std::string& prompt, const std::string& value) {
    return askText(prompt, prompt, value, 2000);
  };
  // The window's Trade Center, built before the rooms: a confirmed trade encounter opens it on the agreed trade, and
  // a lost room connection abandons the trade it runs.
  MultiplayerNeighbours neighbours;
  if (auto* trade = dynamic_cast<TradeSession*>(screens_->trade().center())) {
    neighbours.tradeActive = [trade] { return trade->isTradeActive(); };
    neighbours.tradeBusy = [trade] { return trade->isOpen() || trade->isBusy(); };
    neighbours.abandonTrade = [trade] { trade->progress().abandon(); };
    neighbours.openEncounterTrade = [trade](const std::string& id, bool backToTheRoom) {
      trade->openEncounterTrade(id, backToTheRoom ? 2 : 1);
    };
  }
  return std::make_unique<shell::SessionMultiplayerRooms>(
      run_.game(), account->session(), std::move(hooks), [this] { refresh(); }, std::move(neighbours));
}

void GameFrame::setUpLanguages(const std::vector<std::string>& preferredLanguages) {
  // A longer LANGUAGE list would stop the start; its most preferred entries are the ones that decide.
  const auto kept = static_cast<std::ptrdiff_t>(std::min(preferredLanguages.size(), kPreferredLanguageLimit));
  run_.game().language().setLanguagePreferences({preferredLanguages.begin(), preferredLanguages.begin() + kept});
  run_.game().language().setLanguage(speech_->preferences().language);
  speech_->setLanguage(run_.game().localization.language());
  run_.game().startScreen().startMenu();
}

void GameFrame::bindWindowEvents() {
  Bind(wxEVT_CLOSE_WINDOW, &GameFrame::onClose, this);
  Bind(wxEVT_MENU_OPEN, &GameFrame::onMenuOpen, this);
  Bind(wxEVT_MENU_CLOSE, &GameFrame::onMenuClose, this);
  Bind(wxEVT_MENU_HIGHLIGHT, &GameFrame::onMenuHighlight, this);
  Bind(wxEVT_ACTIVATE, &GameFrame::onActivate, this);
  panel_->Bind(wxEVT_CHAR, &GameFrame::onChar, this);
  Bind(wxEVT_CHAR_HOOK, &GameFrame::onCharHook, this);
  // Key-ups go to the focused window only: the panel normally, the frame itself otherwise.
  panel_->Bind(wxEVT_KEY_UP, &GameFrame::onKeyUp, this);
  Bind(wxEVT_KEY_UP, &GameFrame::onKeyUp, this);
  panel_->Bind(wxEVT_KILL_FOCUS, &GameFrame::onFocusLost, this);
  Bind(wxEVT_TIMER, &GameFrame::onTimer, this, timer_.GetId());
}

void GameFrame::onTimer(wxTimerEvent&) { tick(); }

void GameFrame::onClose(wxCloseEvent& event) {
  const bool transferPending =
      screens_ && (screens_->onlineSaves().transferPending() || screens_->cloud().savesPending());
  if (event.CanVeto() && transferPending) {
    const std::string question =
        text("windows.close.pending",
             "A save is stored on this device, but its online transfer has not been confirmed yet. Close anyway?");
    // The question says itself as it opens, with its title and the button the focus is on.
    busy_ = true;
    const bool closeAnyway =
        questionBox_(question, text("windows.close.pending_title", "Online transfer pending"),
                     text("windows.close.yes", "Close game"), text("windows.close.no", "Keep game open"));
    busy_ = false;
    if (!closeAnyway) {
      // A game kept open must not start the installer at a later close.
      if (screens_) screens_->update().dropPendingInstaller();
      event.Veto();
      return;
    }
  }
  if (screens_ && !screens_->update().startPendingInstaller()) {
    if (event.CanVeto()) event.Veto();
    return;
  }
  if (close_.byPlayer()) announce(text("windows.quit.goodbye", "Goodbye."));
  SessionLog::write("CLOSE window closes");
  event.Skip();
}

WindowFace& openGameWindow(const std::filesystem::path& storage, bool debug, WindowEnvironment environment) {
  return *new GameFrame(storage, debug, std::move(environment));
}

void GameFrame::reapplyPreferences() {
  startNewJourney();
  applyGameSpeechSettings();
  applyAudioSettings();
  applyControllerSettings();
}

}  // namespace yorl
