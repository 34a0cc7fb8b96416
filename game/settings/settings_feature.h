// The settings and system menus as one feature: the main, more and settings menus with their current values, the
// speech and language menus, the trainer card, and what a choice, back and help do in all of them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/base/feature.h"
#include "game/base/feature_context.h"
#include "game/base/feature_groups.h"
#include "game/base/speech_settings.h"
#include "game/links/settings_links.h"
#include "game/settings/system_menu_origin.h"
#include "game/tables/table_model.h"

namespace yorl {

class SettingsFeature final : public Feature,
                              public SystemMenuOperations,
                              public Preferences,
                              public SystemMenuNavigation,
                              public MainMenuLabels,
                              public SystemMenuOrigins,
                              public SpeechServices {
 public:
  // Preferences (settings_preferences.cpp)
  bool shiftMenuShortcuts() const override;
  bool automaticMultiplayer() const override;
  bool rememberMoves() const override;
  bool quickSaveEnabled() const override;
  bool wildPersonChimeEnabled() const override;
  bool playerChimeEnabled() const override;
  bool caughtHintEnabled() const override;
  bool ambientEnabled() const override;
  void setShiftMenuShortcuts(bool enabled) override;
  void setAutomaticMultiplayer(bool enabled) override;
  void setRememberMoves(bool enabled) override;
  void setQuickSave(bool enabled) override;
  void setWildPersonChime(bool enabled) override;
  void setPlayerChime(bool enabled) override;
  void setCaughtHint(bool enabled) override;
  void setAmbientEnabled(bool enabled) override;
  const SpeechSettings& speechSettings() const override;

  // ==== the speech settings record and the host's speech services ====
  // speech_record.cpp

  // Validates, clamps (the corrected values are written back into `settings`), stores and counts a change;
  // std::invalid_argument with the rendered refusal for a bad voice, output or an unavailable browser voice.
  void setSpeechSettings(SpeechSettings& settings) override;
  // Raised by one at every change of the record; 0 at construction.
  std::uint64_t speechSettingsRevision() const override { return speechSettingsRevision_; }
  // 0 when the screen reader is available, then 1, then 2 when browser speech is available.
  std::vector<std::int32_t> availableSpeechOutputs() const override;
  // Host hooks: whether a screen reader runs and whether browser voices exist.
  void setScreenReaderAvailable(bool available) override;
  void setBrowserSpeechAvailable(bool available) override;
  // Re-renders the open speech menu; queued announcements of the focused row take its new text.
  void refreshSpeechMenuQuietly() override;

  // ==== wiring, menu ids and the row texts of the system menus ====
  // settings_feature.cpp, settings_menus.cpp, system_menus.cpp, region_travel_text.cpp

  // The debug menus, which the debug feature answers in front of this one, are handed on to `fallback`.
  SettingsFeature(FeatureContext& context, SystemMenuOperations& fallback);

  // Feature: "main", "more", "settings", every "settings_" menu and "weekday".
  std::span<const MenuIdPattern> menuIds() const override;
  // The settings menus' current-value marks follow at a dispatched action (while no message waits) and a typed
  // letter.
  void refreshRows(const std::string& menuId, MenuRefresh moment) override;
  // A confirmed row of its menus; always true for its own ids (systemMenuChoice).
  bool choose(const std::string& menuId, int row) override;
  // The help of the focused row of its menus (systemMenuHelp).
  bool help(const std::string& menuId, int row) override;
  // The shared back rules first, then the settings' own back (systemMenuBack).
  bool back(const std::string& menuId) override;
  // Forgets where the open menus came from.
  void reset() override;

  // SystemMenuOperations
  // Opens "main": the fixed entries, multiplayer after save when available, the travel entries before save.
  void openMainMenu() override;
  // Opens "more": the rarer entries, the challenge endings, OneDrive only while shown, debug only in test mode.
  void openMoreMenu() override;
  // Opens the settings root; its entry ids go to settingsEntryIds, "test" only in test mode.
  void openSettingsMenu() override;
  // Opens "settings_game" with its rows and current values.
  bool openGameSettingsMenu() override;
  // Rebuilds the open system menu in place with its current values, keeping the cursor on its entry; false when no
  // menu is open, a narration waits for the player, or the menu has no rows to rebuild. Nothing is handed to the
  // window, and a return that waits for the next menu keeps waiting.
  bool reopenSystemMenu() override;
  // The debug menus go to the fallback.
  void debugMenu() override;
  void debugMenuChoice(const std::string& id, int row) override;
  bool debugMenuHelp(const std::string& id, int row) override;

  // The rendered label of each entry id of the main, more or start menu; the start menu's "load" reads "Load game".
  // std::logic_error "Unknown main menu entry: " and the id for an id it does not know.
  std::vector<std::string> mainMenuLabels(const std::vector<std::string>& entries, bool startMenu) const override;
  // The entry id of each row of the settings root, rebuilt each time it opens.
  const std::vector<std::string>& settingsEntryIds() const { return settingsEntryIds_; }
  // The rows of a settings menu rendered now, without current values; empty for an id it does not know.
  std::vector<std::string> settingsRows(const std::string& menuId) const;
  // Appends the current value of every setting row, then opens the menu with the MenuMove sound.
  void openSystemMenu(const std::string& menuId, std::vector<std::string> rows);
  // The main-menu label of a travel entry ("back" or a region id); std::logic_error "Unknown region travel: " and
  // the argument when no region answers it.
  std::string regionTravelLabel(const std::string& region) const;
  // The help description of a travel entry; fails like regionTravelLabel.
  std::string regionTravelDescription(const std::string& region) const;
  // Where the open menu came from, read by the shared back rules.
  SystemMenuOrigin& menuOrigin() override { return menuOrigin_; }

  // ==== speech and language menus ====
  // speech_language.cpp

  // Position of the current speech output among the available outputs (their count when absent).
  std::size_t speechOutputPosition() const;
  // The rendered name of a speech output; any value other than 1 and 2 names the screen reader.
  std::string speechOutputLabel(std::int32_t output) const;
  // The rows of "settings_speech_output": the names of the available outputs.
  std::vector<std::string> speechOutputRows() const;
  // The name of the current browser voice: automatic, the voice's label, or the saved voice that is missing.
  std::string currentVoiceLabel() const;
  // Builds and opens "settings_speech".
  void openSpeechMenu();
  // Builds and opens "settings_language" focused on the current preference, announcing only that row.
  void openLanguageMenu();
  // Opens "settings_speech_voice" focused on the current voice; without browser voices says so and opens nothing.
  void openVoiceMenu();
  // Replaces the browser voice list; std::invalid_argument "Too many voices." or "Invalid voice list.", keeping the
  // old list.
  void setBrowserVoices(std::vector<BrowserVoice> voices) override;
  const std::vector<BrowserVoice>& browserVoices() const { return browserVoices_; }
  // The entries the voice menu shows, one per row, built when it opens.
  const std::vector<BrowserVoice>& voiceMenuEntries() const { return voiceMenuEntries_; }
  // The rows of "settings_speech_rate", "settings_speech_volume" and "settings_speech_system_rate"; empty otherwise.
  std::vector<std::string> speechValueRows(const std::string& menuId) const;
  // Adds the current-value marks of the settings root, the language menu and the speech menus; false for other ids.
  bool markSpeechRows(const std::string& menuId, std::vector<std::string>& rows) const;
  // Opens the language or a speech menu again while it is rebuilt in place: none for other ids, false when nothing
  // could be opened (a voice menu without entries).
  std::optional<bool> rebuildSpeechMenu(const std::string& menuId);

  // ==== trainer card ====
  // status_table.cpp

  // The trainer card: money, badges, caught species, completed tasks, next goal, story and the Hall of Fame.
  TableData statusTable() const;
  // The distinct tasks the journal counts as completed.
  std::int32_t completedTaskCount() const;
  // The travel journal line of the first story chapter whose condition does not hold.
  std::string journeyText() const;

  // ==== choices ====
  // system_menu_choice.cpp

  // Carries out the confirmed row of a system or settings menu; false for a menu id it does not handle.
  bool systemMenuChoice(const std::string& menuId, int row);
  // Renders the open system menu again with its new values, without new speech.
  void refreshSystemMenuQuietly();

  // ==== back and help ====
  // system_menu_help.cpp

  // SystemMenuNavigation
  bool systemMenuBack() override;
  bool systemMenuHelp() override;

 private:
  // Whether the online account session reports a signed-in account; the automatic-multiplayer setting is offered
  // only then.
  bool accountSignedIn() const;
  // Builds and opens "main" as it stands, a return that waits for the next menu left waiting.
  void showMainMenu();

  Toolbox tools_;
  Links links_;
  CoreFlow& core_;
  CoreMenus& coreMenus_;
  CoreSettings& coreSettings_;
  SystemMenuOperations& fallback_;
  SpeechSettings speechSettings_;
  std::uint64_t speechSettingsRevision_ = 0;
  bool screenReaderAvailable_ = true;
  bool browserSpeechAvailable_ = false;
  std::vector<std::string> settingsEntryIds_;
  SystemMenuOrigin menuOrigin_;
  std::vector<BrowserVoice> browserVoices_;
  std::vector<BrowserVoice> voiceMenuEntries_;
};

}  // namespace yorl
