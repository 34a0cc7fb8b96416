// What a confirmed row of the main, more and settings menus does: open a menu, change a setting and confirm it in
// one sentence, hand an action to the dispatcher or ask the main window to perform one.
#include <algorithm>
#include <stdexcept>

#include "core/localization.h"
#include "core/scope_restore.h"
#include "game/base/feature_groups.h"
#include "game/base/menu_stack.h"
#include "game/base/output_queue.h"
#include "game/links/online_save_links.h"
#include "game/links/party_links.h"
#include "game/links/world_links.h"
#include "game/settings/audio_controls.h"
#include "game/settings/settings_feature.h"

namespace yorl {

namespace {

// Carries out the confirmed row of a system menu: systemMenuChoice compares the menu id with one
// block after another, acts on the row and returns true, or false when no block takes the id. Rows
// of the main, more and settings menus are turned into entry ids first; the other menus go by row
// number and rely on the order in which their rows were built. A switch typically writes its
// value, rebuilds the menu through refreshSystemMenuQuietly and then speaks one sentence. Speech
// values pass through setSpeechSettings instead, which limits them and refreshes the menu itself.
constexpr std::string_view kTravelEntryPrefix = "travel:";

// The entries of the main and more menus that the action dispatcher carries out.
struct DispatchedEntry {
  std::string_view id;
  Action action;
};

// An id listed here is taken before the tests further down in systemMenuChoice, so it does not
// reach openMainMenuDestination.
constexpr DispatchedEntry kDispatchedEntries[] = {
    {"team", Action::Party},          {"atlas", Action::Atlas},
    {"inventory", Action::Bag},       {"import", Action::ImportSlot},
    {"export", Action::ExportSlot},   {"database", Action::OnlineSavesMenu},
    {"account", Action::AccountMenu}, {"onedrive", Action::OneDriveMenu},
    {"backups", Action::Backups},     {"debug", Action::DebugMenu},
    {"help", Action::Help},
};

// The entries whose action only the main window can perform, after its next refresh.
constexpr DispatchedEntry kWindowEntries[] = {
    {"save", Action::Save},
    {"multiplayer", Action::Multiplayer},
};

// A step of 10 down for row 0, up for every other row.
std::int32_t stepOfRow(int row, std::int32_t value) { return row == 0 ? value - 10 : value + 10; }

// An entry this group does not carry itself opens in the first group that knows it; the not-built feature, last in
// the list, answers every entry no landed group opened.
void openMainMenuDestination(const Links& links, const std::string& entry) {
  for (MainMenuDestinations* destinations : links.all<MainMenuDestinations>()) {
    if (destinations->openMainMenuDestination(entry)) return;
  }
  // Reached when no group answered true, which includes an empty list of groups.
  throw std::logic_error("No feature opens the main menu's destination " + entry);
}

bool choiceOffersBrowserSpeech(const std::vector<std::int32_t>& outputs) {
  return std::find(outputs.begin(), outputs.end(), 2) != outputs.end();
}

// The player hears only the focused row of a menu just opened: its opening announcement gives way to the focus.
// A menu that opened without rows keeps its "No entries.".
void announceOnlyFocusedRow(const Toolbox& tools) {
  if (tools.menus.rows().empty()) return;
  // The last output is dropped without a look at what it is, so this has to run straight after an
  // opening that queued its announcement.
  tools.outputs.dropLast();
  tools.menus.announceFocused(AudioEvent::MenuMove, {});
}

}  // namespace

// Returns whether the menu id belongs here, not whether something changed: a row that is refused,
// such as a weekday outside debug mode, still counts as handled.
bool SettingsFeature::systemMenuChoice(const std::string& menuId, int row) {
  // A negative row becomes a very large index, which the at() lookups on the entry lists answer
  // with std::out_of_range.
  const auto index = static_cast<std::size_t>(row);
  const auto presentQuietly = [this](const std::string& text) { tools_.present(text, AudioEvent::MenuMove, false); };
  const auto presentConfirmed = [this](const std::string& text) {
    tools_.present(text, AudioEvent::MenuConfirm, true);
  };
  const auto openSettingsSubmenu = [this](const std::string& id) { openSystemMenu(id, settingsRows(id)); };

  if (menuId == "main" || menuId == "more") {
    // A root menu opened from here returns here; the mark is put back also when the choice fails.
    ScopeRestore<bool> fromMainMenu(menuOrigin_.choosingFromMainMenu, true);
    // Copied, because the branches below can open another menu and so replace the list of entry
    // ids.
    const std::string entry = tools_.menus.menuEntryIds().at(index);
    const auto dispatched = std::find_if(std::begin(kDispatchedEntries), std::end(kDispatchedEntries),
                                         [&entry](const DispatchedEntry& candidate) { return candidate.id == entry; });
    const auto windowEntry = std::find_if(std::begin(kWindowEntries), std::end(kWindowEntries),
                                          [&entry](const DispatchedEntry& candidate) { return candidate.id == entry; });
    if (dispatched != std::end(kDispatchedEntries)) {
      core_.dispatch(dispatched->action);
    } else if (windowEntry != std::end(kWindowEntries)) {
      // A game bound to an online slot saves there; the window only saves to the local slot.
      BoundOnlineSave* online = windowEntry->action == Action::Save ? links_.find<BoundOnlineSave>() : nullptr;
      // Without an online save link, or with one that does not hold the running game, saving is
      // left to the window. Multiplayer takes that path too, since online stays null for it.
      if (online != nullptr && online->holdsRunningGame())
        online->saveRunningGame(quickSaveEnabled());
      else
        core_.requestAction(windowEntry->action);
    } else if (entry == "status") {
      // The table view gets a function, not a finished table, so it can build the card again with
      // the values of that moment.
      coreMenus_.openTableView([this] { return statusTable(); });
    } else if (entry.starts_with(kTravelEntryPrefix)) {
      // For an entry such as "travel:coast" the text handed on is "coast".
      links_.get<RegionTravels>().regionTravelChoice(entry.substr(kTravelEntryPrefix.size()));
    } else if (entry == "settings") {
      openSettingsMenu();
    } else if (entry == "more") {
      openMoreMenu();
    } else if (entry == "load" || entry == "new" || entry == "quit") {
      // Cancel is row 0, where a menu opens, so confirming once more straight away does not
      // discard progress.
      const std::string cancel = tools_.localize("confirm.cancel", "Cancel");
      // Each confirmation says what it asks before its first row.
      if (entry == "load") {
        // The question has to be set before the menu opens, since it belongs to the next opening.
        tools_.menus.askNext(tools_.localize("confirm.load_question", "Load a save?"));
        openSystemMenu("loadconfirm",
                       {cancel, tools_.localize("confirm.load", "Load a save and discard current progress")});
      } else if (entry == "new") {
        tools_.menus.askNext(tools_.localize("confirm.new_question", "Start a new game?"));
        openSystemMenu("newconfirm",
                       {cancel, tools_.localize("confirm.new", "Start a new game and discard current progress")});
      } else {
        tools_.menus.askNext(tools_.localize("confirm.quit_question", "Quit the game?"));
        openSystemMenu("quitconfirm", {cancel, tools_.localize("confirm.quit", "Quit without saving again")});
      }
    } else {
      openMainMenuDestination(links_, entry);
    }
    return true;
  }

  if (menuId == "settings") {
    const std::string entry = settingsEntryIds_.at(index);
    // The entry "audio" opens "settings_audio". Outside debug mode "test" matches no branch, so
    // the choice is taken and nothing opens.
    if (entry == "game" || entry == "audio" || entry == "controller" || entry == "save" ||
        (entry == "test" && core_.debugMode())) {
      openSettingsSubmenu("settings_" + entry);
    } else if (entry == "speech") {
      openSpeechMenu();
    } else if (entry == "language") {
      openLanguageMenu();
    }
    return true;
  }

  if (menuId == "settings_speech") {
    const bool browser = choiceOffersBrowserSpeech(availableSpeechOutputs());
    if (row == 0) {
      openSystemMenu("settings_speech_output", speechOutputRows());
      // The output menu opens on row 0. The focus goes to the output in use before the
      // announcement is replaced, or the wrong row would be spoken.
      tools_.menus.select(static_cast<std::int32_t>(speechOutputPosition()));
      announceOnlyFocusedRow(tools_);
    } else if (row == 4 && browser) {
      openVoiceMenu();
      // openVoiceMenu opens nothing while the browser has no voices. Dropping the last output in
      // that case would take away the message that says so.
      if (tools_.menus.current() == "settings_speech_voice") announceOnlyFocusedRow(tools_);
    } else {
      // With browser speech, rows 1, 2 and 3 lead to the eSpeak rate, the volume and the browser
      // rate; without it row 2 is the last and still means volume.
      const char* valueMenu = row == 1                ? "settings_speech_rate"
                              : (row == 3 && browser) ? "settings_speech_system_rate"
                                                      : "settings_speech_volume";
      openSettingsSubmenu(valueMenu);
      announceOnlyFocusedRow(tools_);
    }
    return true;
  }

  if (menuId == "settings_language") {
    const std::string preference = row == 1 ? "en" : row == 2 ? "de" : "auto";
    const Localization& localization = tools_.localization;
    // The language is set before anything below is localized, so the sentence and the rows of the
    // menu come out in the new one.
    coreSettings_.setLanguage(preference);
    // Position announcements still queued were worded before the change, so they are withdrawn
    // before the menu opens anew.
    tools_.outputs.dropIf([](const GameOutput& output) { return output.positionAnnouncement; });
    openLanguageMenu();
    // Names the language in effect: choosing automatic where that results in German says
    // "Deutsch", not "automatic".
    const std::string changed =
        tools_.localize("settings.language.changed", "Language: {language}.",
                        {{"language", localization.language() == "de" ? "Deutsch" : "English"}});
    OutputQueue& outputs = tools_.outputs;
    if (outputs.outputs().empty()) {
      presentConfirmed(changed);
    } else {
      // One output: the change and the menu's announcement are spoken together.
      GameOutput& announcement = outputs.last();
      // The reference points into the queue, so the assignments change the queued output itself:
      // "Language: English." goes in front of the focused row's announcement. An empty displayText
      // stays empty. amendLast is then given the joined text together with the new language.
      announcement.text = changed + " " + announcement.text;
      if (!announcement.displayText.empty()) announcement.displayText = changed + " " + announcement.displayText;
      outputs.amendLast(announcement.text, localization.language());
    }
    return true;
  }

  if (menuId == "settings_speech_voice") {
    // A copy, because setSpeechSettings can reopen this menu, and rebuildSpeechMenu rewrites the
    // labels in voiceMenuEntries_ before the sentence uses them.
    const BrowserVoice entry = voiceMenuEntries_.at(index);
    SpeechSettings changed = speechSettings();
    changed.voice = entry.id;
    setSpeechSettings(changed);
    // An unavailable voice is saved all the same and the sentence says so. The empty id is left
    // out of the test, as automatic choice is not an entry of browserVoices_.
    const bool missing =
        !entry.id.empty() && std::none_of(browserVoices_.begin(), browserVoices_.end(),
                                          [&entry](const BrowserVoice& voice) { return voice.id == entry.id; });
    presentConfirmed(
        missing ? tools_.localize("speech.voice.missing",
                                  "Browser voice: {voice}. Currently unavailable; using automatic "
                                  "selection for now.",
                                  {{"voice", entry.label}})
                : tools_.localize("speech.voice.selected", "Browser voice: {voice}.", {{"voice", entry.label}}));
    return true;
  }

  if (menuId == "settings_speech_output" || menuId == "settings_speech_rate" || menuId == "settings_speech_volume" ||
      menuId == "settings_speech_system_rate") {
    // The change is made on a copy, since setSpeechSettings compares it with the stored record to
    // see whether anything differs.
    SpeechSettings changed = speechSettings();
    if (menuId == "settings_speech_output") {
      // The row indexes the same list that speechOutputRows was built from: with {1, 2}, row 1
      // chooses output 2.
      changed.output = availableSpeechOutputs().at(index);
    } else if (menuId == "settings_speech_rate") {
      // The step itself may leave the range: 445 plus 10 gives 455, and setSpeechSettings brings
      // it back to 450.
      changed.rate = row == 2 ? 350 : stepOfRow(row, changed.rate);
    } else if (menuId == "settings_speech_system_rate") {
      changed.browserRate = row == 2 ? 150 : stepOfRow(row, changed.browserRate);
    } else {
      changed.volume = row == 2 ? 80 : stepOfRow(row, changed.volume);
    }
    setSpeechSettings(changed);
    // Read back after the call so that the sentence names the value kept. At a limit nothing
    // changes and the call returns early, but the sentence is still spoken: a step up from 450
    // says 450 again.
    const SpeechSettings& held = speechSettings();
    if (menuId == "settings_speech_output") {
      presentConfirmed(tools_.localize("speech.output.result", "Speech output: {output}.",
                                       {{"output", speechOutputLabel(held.output)}}));
    } else if (menuId == "settings_speech_rate") {
      presentConfirmed(tools_.localize("speech.rate.result", "eSpeak rate: {rate} words per minute.",
                                       {{"rate", std::to_string(held.rate)}}));
    } else if (menuId == "settings_speech_system_rate") {
      presentConfirmed(tools_.localize("speech.rate.browser.result", "Browser speech rate: {rate} percent.",
                                       {{"rate", std::to_string(held.browserRate)}}));
    } else {
      presentConfirmed(tools_.localize("speech.volume.result", "Speech volume: {volume} percent.",
                                       {{"volume", std::to_string(held.volume)}}));
    }
    return true;
  }

  if (const AudioControl* control = findAudioControl(menuId)) {
    // A reference into the running state, so the assignment below stores the level directly.
    std::int32_t& level = audioLevel(tools_.state, control->index);
    // The clamp is done here because no setter stands in between: 95 plus 10 becomes 100, and 5
    // minus 10 becomes 0. Row 2 takes the default level as it is.
    level = row == 2 ? control->defaultLevel : std::clamp(stepOfRow(row, level), 0, 100);
    refreshSystemMenuQuietly();
    presentQuietly(
        tools_.localize("settings.audio.changed", "{setting}: {value} percent.",
                        {{"setting", tools_.localize(std::string(control->key), std::string(control->label))},
                         {"value", std::to_string(level)}}));
    return true;
  }

  if (menuId == "settings_audio") {
    // The rows that open a level menu, in the order of audioControls: row 4 is third here and
    // opens audioControls.at(2). The rows left out are the switches handled below, so inserting an
    // audio row shifts numbers in both places.
    constexpr int kControlRows[] = {0, 2, 4, 5, 7};
    const auto controlRow = std::find(std::begin(kControlRows), std::end(kControlRows), row);
    if (controlRow != std::end(kControlRows)) {
      openSettingsSubmenu(std::string(audioControls.at(static_cast<std::size_t>(controlRow - kControlRows)).menuId));
      return true;
    }
    State& state = tools_.state;
    if (row == 1) {
      state.music = !state.music;
      refreshSystemMenuQuietly();
      presentQuietly(state.music ? tools_.localize("settings.music.on", "Music on.")
                                 : tools_.localize("settings.music.off", "Music off."));
    } else if (row == 3) {
      state.audio = !state.audio;
      refreshSystemMenuQuietly();
      presentQuietly(state.audio ? tools_.localize("settings.sounds.on", "Sound effects on.")
                                 : tools_.localize("settings.sounds.off", "Sound effects off."));
    } else if (row == 8) {
      setWildPersonChime(!wildPersonChimeEnabled());
      refreshSystemMenuQuietly();
      // The getter is asked again, so the sentence tells what is now held rather than what was
      // requested.
      presentQuietly(wildPersonChimeEnabled()
                         ? tools_.localize("settings.chime.wild.on", "Chime for people in the wild: on.")
                         : tools_.localize("settings.chime.wild.off", "Chime for people in the wild: off."));
    } else if (row == 9) {
      setPlayerChime(!playerChimeEnabled());
      refreshSystemMenuQuietly();
      presentQuietly(playerChimeEnabled()
                         ? tools_.localize("settings.chime.players.on", "Chime for other players: on.")
                         : tools_.localize("settings.chime.players.off", "Chime for other players: off."));
    } else {
      // Row 6 arrives here, being the one from 0 to 9 that no test above takes.
      state.stereo = !state.stereo;
      refreshSystemMenuQuietly();
      presentQuietly(state.stereo ? tools_.localize("settings.stereo", "Stereo.")
                                  : tools_.localize("settings.mono", "Mono."));
    }
    return true;
  }

  if (menuId == "settings_controller") {
    if (row == 0) {
      tools_.state.vibration = !tools_.state.vibration;
      refreshSystemMenuQuietly();
      presentQuietly(tools_.state.vibration ? tools_.localize("settings.vibration.on", "Vibration on.")
                                            : tools_.localize("settings.vibration.off", "Vibration off."));
    } else if (row == 1) {
      core_.dispatch(Action::VibrationStrength);
      // Set after the dispatch, so this return menu stands whatever the action may have set.
      menuOrigin_.settingsReturnMenu = "settings_controller";
    } else {
      core_.requestAction(Action::SettingsCommand);
    }
    return true;
  }

  if (menuId == "settings_save") {
    // Tested first, because the other branch reads row 1 as quick saving and any other row as slot
    // selection.
    if (row == 2) {
      // An undecided visibility counts as hidden, so the first choice shows OneDrive.
      coreSettings_.setOneDriveVisible(!coreSettings_.oneDriveVisible().value_or(false));
      refreshSystemMenuQuietly();
      presentConfirmed(
          coreSettings_.oneDriveVisible().value_or(false)
              ? tools_.localize("settings.onedrive.shown", "OneDrive is shown.")
              : tools_.localize("settings.onedrive.hidden", "OneDrive is hidden. You can show it again here."));
    } else {
      setQuickSave(row == 1);
      refreshSystemMenuQuietly();
      presentConfirmed(
          quickSaveEnabled()
              ? tools_.localize("settings.save.quick_enabled",
                                "Saving now uses the current slot immediately. Previous saves are "
                                "backed up.")
              : tools_.localize("settings.save.select_enabled", "Saving now opens the save slot selection."));
    }
    return true;
  }

  if (menuId == "settings_game") {
    // On the start screen the rename row is absent, so every row stands one option further on.
    const int option = row + (core_.atStartScreen() ? 1 : 0);
    // On the start screen row 0 becomes option 1, remembering moves; elsewhere row and option are
    // the same number.
    switch (option) {
      case 0:
        links_.get<PartyOperations>().startPlayerRename();
        break;
      case 1:
        setRememberMoves(!rememberMoves());
        refreshSystemMenuQuietly();
        presentQuietly(rememberMoves()
                           ? tools_.localize("settings.moves.remember.on", "Remember the last move: on.")
                           : tools_.localize("settings.moves.remember.off", "Remember the last move: off."));
        break;
      case 2:
        setCaughtHint(!caughtHintEnabled());
        refreshSystemMenuQuietly();
        presentQuietly(caughtHintEnabled() ? tools_.localize("settings.caught.on", "Already-caught hint: on.")
                                           : tools_.localize("settings.caught.off", "Already-caught hint: off."));
        break;
      case 3:
        setAmbientEnabled(!ambientEnabled());
        refreshSystemMenuQuietly();
        presentQuietly(ambientEnabled() ? tools_.localize("settings.ambient.on", "Occasional observations: on.")
                                        : tools_.localize("settings.ambient.off", "Occasional observations: off."));
        break;
      case 4:
        setShiftMenuShortcuts(!shiftMenuShortcuts());
        refreshSystemMenuQuietly();
        presentQuietly(shiftMenuShortcuts()
                           ? tools_.localize("settings.menu.shift.on", "Menu shortcuts with Shift: on.")
                           : tools_.localize("settings.menu.shift.off", "Menu shortcuts with Shift: off."));
        break;
      case 5:
        // While signed out the setting stays as it was. The menu is opened anew either way, and
        // unlike the switches above this case presents no sentence of its own.
        if (accountSignedIn()) setAutomaticMultiplayer(!automaticMultiplayer());
        openGameSettingsMenu();
        break;
      default:
        // A row past the known options is accepted without effect.
        break;
    }
    return true;
  }

  if (menuId == "settings_test") {
    if (!core_.debugMode()) return true;
    // Set before either menu opens, so that both the time menu and the weekday menu have the test
    // settings as their return menu.
    menuOrigin_.settingsReturnMenu = "settings_test";
    if (row == 0) {
      coreMenus_.openTimeMenu();
    } else {
      openSettingsSubmenu("weekday");
    }
    return true;
  }

  if (menuId == "weekday") {
    if (!core_.debugMode()) return true;
    // The row number itself is the override, so the order of the weekday rows carries the meaning.
    coreSettings_.setWeekdayOverride(row);
    refreshSystemMenuQuietly();
    return true;
  }
  return false;
}

// Reopens the current menu for its new row texts, while the queue ends up with the outputs it had
// before. Unlike refreshSpeechMenuQuietly it does not reword an announcement still queued, so such
// an output keeps its old text. Callers with something to say present it afterwards, so the
// restoring does not touch it.
void SettingsFeature::refreshSystemMenuQuietly() {
  OutputQueue& outputs = tools_.outputs;
  std::vector<GameOutput> kept = outputs.outputs();
  const std::string keptText = outputs.lastText();
  const std::string keptLanguage = outputs.lastLanguage();
  try {
    reopenSystemMenu();
  } catch (...) {
    // A failed reopening may have queued outputs of its own, so the queue is put back here as well
    // before the error goes on to the caller.
    outputs.putBack(std::move(kept));
    throw;
  }
  // Whatever the reopening queued is dropped; the repeat key still says what was said before it.
  outputs.putBack(std::move(kept));
  outputs.restoreLast(keptText, keptLanguage);
}

}  // namespace yorl
