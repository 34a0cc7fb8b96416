// The services of later subsystems that the main window owns, reached through small interfaces: a floor below the
// window, the sessions and the cloud side, so that each of them implements or calls a service without the window.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "game/base/action.h"

namespace yorl::shell {

// Each service is used on the user-interface thread only. Until a subsystem is part of the build
// the window holds its inert form (inert_services.h): it answers "nothing open, nothing pending"
// and refuses every request of the player with a localized error that the window speaks as
// "Action unavailable: …".

// The online account and link battles.
class OnlineAccount {
 public:
  virtual ~OnlineAccount() = default;
  virtual bool isOpen() const = 0;
  virtual void open(int mode) = 0;
  virtual void action(Action action) = 0;
  virtual void poll() = 0;
  virtual void setReleaseText(const std::string& text) = 0;
  // Applies a sign-in read from the protected store; throws when it cannot be applied.
  virtual void restoreSignIn(const std::string& credentials) = 0;
  // The current sign-in as the store keeps it (empty when signed out).
  virtual std::string credentialsJson() const = 0;
  // The signed-in account's user name; empty when signed out.
  virtual std::string userName() const = 0;
  virtual bool linkBattleActive() const = 0;
  virtual bool narrationHasCue() const = 0;
  // Opens a form of the account ("report": the problem report); false when it cannot be opened now.
  virtual bool formCommand(const std::string& form) = 0;
  // A request of the account (a form sent) is on its way: its answer will say what became of it and where the
  // player stands.
  virtual bool requestRunning() const = 0;
  // The client metadata document of this program in the given language.
  virtual std::string clientMetadata(const std::string& language) const = 0;
};

// The protected file that keeps the online sign-in between runs.
class SignInStore {
 public:
  virtual ~SignInStore() = default;
  // The stored sign-in, none when nothing is stored; throws when the file cannot be read or decrypted.
  virtual std::optional<std::string> load() = 0;
  // Keeps the sign-in text; throws when it cannot be kept on this device.
  virtual void save(const std::string& credentials);
  // Forgets the kept sign-in; a store holding nothing is no failure. Throws when it stays.
  virtual void remove();
};

// The Trade Center screens.
class TradeScreens {
 public:
  virtual ~TradeScreens() = default;
  virtual bool isOpen() const = 0;
  virtual void open() = 0;
  virtual void action(Action action) = 0;
  virtual void poll() = 0;
};

// Multiplayer rooms and chat.
class MultiplayerRooms {
 public:
  virtual ~MultiplayerRooms() = default;
  virtual bool isOpen() const = 0;
  // An open text prompt takes the next action.
  virtual bool wantsAction() const = 0;
  virtual void action(Action action) = 0;
  virtual void runDeferredOpen() = 0;
  virtual std::optional<std::string> recentChatMessage(int n) const = 0;
  // What the history key n answers: that message, or why there is none.
  virtual std::string recentChatAnswer(int n) const = 0;
  virtual void editText(int code) = 0;
  virtual void insertText(const std::string& text) = 0;
  virtual void poll() = 0;
  // Stops and joins the room connection.
  virtual void closeConnection() = 0;
  // Switches the chat between the general channel and the current room.
  virtual void switchChatChannel() = 0;
  // Whether the chat shows the current room's channel (else the general one).
  virtual bool chatChannelIsRoom() const = 0;
};

// How the chat window reaches the main window.
struct ChatCallbacks {
  std::function<std::string(const std::string& key, const std::string& english)> text;
  // A text with its arguments filled in, in the player's language of the moment.
  std::function<std::string(const std::string& key, const std::string& english,
                            std::map<std::string, std::string> arguments)>
      words;
  // A counted text in the player's language of the moment: the count chooses the singular or the plural.
  std::function<std::string(const std::string& key, const std::string& singular, const std::string& plural,
                            std::size_t count)>
      counted;
  // Says a line of the chat window while it holds the focus (the focus moved, a character was typed): at once,
  // cutting off the line before.
  std::function<void(const std::string& line)> say;
  std::function<void(Action)> action;
  std::function<void()> refresh;
  // Brings the main window to the front with the keyboard focus on its panel.
  std::function<void()> returnToGame;
};

// The multiplayer chat window, a child of the main window that only hides when closed.
class ChatWindow {
 public:
  virtual ~ChatWindow() = default;
  // Restores, shows, raises and focuses the window.
  virtual void present() = 0;
  // Brings the window in line with the chat after every refresh and tick of the main window; nothing while it is
  // hidden.
  virtual void refresh() {}
  // Whether the keyboard focus is inside the window: what the game says is then spoken there.
  virtual bool holdsFocus() const { return false; }
  // Whether the window is on screen (F6 in the main window switches to it only then).
  virtual bool isShown() const { return false; }
};

// The online save slots.
class OnlineSaves {
 public:
  virtual ~OnlineSaves() = default;
  // Reads the local journal of online transfers and takes up a transfer that was pending when
  // the game last ended; throws when the journal cannot be read or the transfer is damaged.
  virtual void restorePendingTransfer(const std::filesystem::path& journal) = 0;
  virtual bool isOpen() const = 0;
  virtual void open(const std::string& menu) = 0;
  virtual void back() = 0;
  virtual void repeatFocusedRow() = 0;
  // False when nothing was done: no slot list is shown, or a request still runs.
  virtual bool requestSelectedSlot(bool purpose) = 0;
  virtual void choose(int row) = 0;
  virtual bool hasBoundSave() const = 0;
  virtual void saveToBoundSlot(bool quick) = 0;
  virtual bool hasUnconfirmedTransfer() const = 0;
  virtual void unbindLoadedSave() = 0;
  virtual void poll() = 0;
};

// The OneDrive screens.
class CloudSaves {
 public:
  virtual ~CloudSaves() = default;
  virtual bool isInstalling() const = 0;
  virtual bool hasUnsyncedSaves() const = 0;
  virtual void poll() = 0;
  virtual void show() = 0;
  virtual void select(int row) = 0;
  virtual void back() = 0;
  // False when nothing was done: no OneDrive slot is focused, or the front is busy.
  virtual bool rename(bool playerName) = 0;
  // Lets the player choose where a load or a new game comes from and calls the matching callback.
  virtual void chooseSource(bool newGame, const std::function<void()>& local, const std::function<void()>& online,
                            bool offerOneDrive) = 0;
  virtual void noteSaved(const std::filesystem::path& path) = 0;
};

// The automatic backup of the active save slot.
class SlotBackups {
 public:
  virtual ~SlotBackups() = default;
  // Writes the backup when it is due; true when one was written. Throws when writing failed.
  virtual bool tickAutomaticBackup(std::uint64_t now) = 0;
};

// The check for a newer release and the installer it may leave behind.
class UpdateCheck {
 public:
  virtual ~UpdateCheck() = default;
  // Starts the check in the background against the release document beside the program.
  virtual void start(const std::filesystem::path& releaseDocument) = 0;
  // Whether a finished check waits to be handled.
  virtual bool resultReady() const = 0;
  // Takes the finished result and, when it is to be shown (every result of a check the player
  // asked for, of an automatic check only a found update), announces and shows it; true then.
  virtual bool showResult(bool manual) = 0;
  // Starts a downloaded installer after checking it against the release document; false when
  // it could not be started.
  virtual bool startVerifiedInstaller(const std::filesystem::path& installer) = 0;
};

// The start report sent once per normal run.
class StartReport {
 public:
  virtual ~StartReport() = default;
  virtual void start(bool skip) = 0;
  virtual void stop() = 0;
};

// Moves the player data of the legacy title into the user data folder once.
class LegacyMigration {
 public:
  virtual ~LegacyMigration() = default;
  // True when something was moved; throws when a migration was refused or failed.
  virtual bool migrate(const std::filesystem::path& legacyFolder, const std::filesystem::path& userFolder) = 0;
};

}  // namespace yorl::shell
