// What the main window is built over: its folders, devices, readers, services and the start's callbacks.
#pragma once

#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/database.h"
#include "core/localization.h"
#include "io/audio/audio_thread.h"
#include "platform/game_controller.h"
#include "platform/screen_reader.h"
#include "shell/shell_services.h"

class wxWindow;

namespace yorl {

// Where the window finds its files and devices; tests replace the parts they watch.
struct WindowEnvironment {
  // The folder of the program: "data" beside it is the content folder.
  std::filesystem::path programFolder;
  // The per-user data folder of a normal run.
  std::function<std::filesystem::path()> userDataFolder;
  std::function<std::unique_ptr<SpeechBackend>()> primaryReader;
  std::function<std::unique_ptr<SpeechBackend>()> secondaryReader;
  std::filesystem::path espeakExecutable;
  // Opens the sound device for the audio thread (the system's by default).
  AudioThread::OutputFactory audioOutput;
  // Reads the files of the sound and music packs for the audio thread (the system's when empty).
  std::shared_ptr<PackFiles> audioPackFiles;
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
  // Catalogs holding at least the start menu's words, or none: with them the window says the start menu's first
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
WindowEnvironment systemWindowEnvironment();

}  // namespace yorl
