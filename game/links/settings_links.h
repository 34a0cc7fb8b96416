// What the settings group offers the other feature groups and the core: the player's preferences, the back and help
// of the system menus, the labels of the menus' entries, where the system menus opened a menu from and the
// speech services.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace yorl {

struct BrowserVoice;
struct SpeechSettings;
struct SystemMenuOrigin;

// The option flags the player sets in the settings menus, and the speech settings.
class Preferences {
 public:
  virtual ~Preferences() = default;
  virtual bool shiftMenuShortcuts() const = 0;
  virtual bool automaticMultiplayer() const = 0;
  virtual bool rememberMoves() const = 0;
  virtual bool quickSaveEnabled() const = 0;
  virtual bool wildPersonChimeEnabled() const = 0;
  virtual bool playerChimeEnabled() const = 0;
  virtual bool caughtHintEnabled() const = 0;
  virtual bool ambientEnabled() const = 0;
  // Each inserts or erases exactly its own flag.
  virtual void setShiftMenuShortcuts(bool enabled) = 0;
  virtual void setAutomaticMultiplayer(bool enabled) = 0;
  virtual void setRememberMoves(bool enabled) = 0;
  virtual void setQuickSave(bool enabled) = 0;
  virtual void setWildPersonChime(bool enabled) = 0;
  virtual void setPlayerChime(bool enabled) = 0;
  virtual void setCaughtHint(bool enabled) = 0;
  // Also drops the queued transient outputs, so the quiet period starts again.
  virtual void setAmbientEnabled(bool enabled) = 0;
  virtual const SpeechSettings& speechSettings() const = 0;
};

// The back and help rules of the system and settings menus, which the session's and the settings group's smaller
// menus share.
class SystemMenuNavigation {
 public:
  virtual ~SystemMenuNavigation() = default;
  // The back action in the settings menus and "more"; true when it opened a menu.
  virtual bool systemMenuBack() = 0;
  // The help text of the focused row of the main, more, start, slot, backup and settings menus; true when spoken.
  virtual bool systemMenuHelp() = 0;
};

// The labels of the start, main and more menus' entries, which the core's start menu shows as well.
class MainMenuLabels {
 public:
  virtual ~MainMenuLabels() = default;
  // The localized label of each entry id, as the start menu (startMenu) or the main and more menus name it, in order.
  virtual std::vector<std::string> mainMenuLabels(const std::vector<std::string>& entries, bool startMenu) const = 0;
};

// Where the system menus opened the current menu from (game/settings/system_menu_origin.h), which the core's shared
// back rules read and reset.
class SystemMenuOrigins {
 public:
  virtual ~SystemMenuOrigins() = default;
  virtual SystemMenuOrigin& menuOrigin() = 0;
};

// The speech settings record and the host's speech services, which the window reaches through the game.
class SpeechServices {
 public:
  virtual ~SpeechServices() = default;
  // Validates, clamps (the corrected values are written back into `settings`), stores and counts a change.
  virtual void setSpeechSettings(SpeechSettings& settings) = 0;
  // Raised by one at every change of the record.
  virtual std::uint64_t speechSettingsRevision() const = 0;
  virtual std::vector<std::int32_t> availableSpeechOutputs() const = 0;
  virtual void setScreenReaderAvailable(bool available) = 0;
  virtual void setBrowserSpeechAvailable(bool available) = 0;
  virtual void setBrowserVoices(std::vector<BrowserVoice> voices) = 0;
  virtual void refreshSpeechMenuQuietly() = 0;
};

}  // namespace yorl
