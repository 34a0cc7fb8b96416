// Back in the settings menus and the more menu, and the help text of the focused row of the system menus.
#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "game/base/menu_stack.h"
#include "game/base/state.h"
#include "game/settings/audio_controls.h"
#include "game/settings/settings_feature.h"

namespace yorl {

namespace {

// Answers two requests for whichever system menu is open, each starting from the current menu id
// in tools_.menus. Going back compares that id with a few groups of ids and opens the parent menu,
// while help turns the id, the focused row and, in menus that have them, the row's entry id into
// one description that is presented with the row's own text. Both return false when the menu is
// not theirs, having opened or presented nothing. Several rows are told apart by index alone, so
// the help depends on the row order of the settings menus.
constexpr std::string_view kTravelHelpPrefix = "travel:";

// Menus one level below the speech menu. Their ids also begin with "settings_", so back has to
// test for them before the general prefix, or they would skip the speech menu and land on the
// settings root.
bool isSpeechValueMenu(const std::string& id) {
  return id == "settings_speech_rate" || id == "settings_speech_voice" || id == "settings_speech_output" ||
         id == "settings_speech_volume" || id == "settings_speech_system_rate";
}

// These ids lack the "settings_" prefix, so the id alone does not tell where they were opened
// from; back also needs the remembered menu in menuOrigin_.
bool isSettingsReturnMenu(const std::string& id) {
  return id == "time" || id == "weekday" || id == "vibrationstrength";
}

// Decides whether help answers at all. "weekday" is listed by name because the prefix test does
// not cover it; "time" and "vibrationstrength" match nothing here and get false.
bool hasSystemMenuHelp(const std::string& id) {
  return id == "main" || id == "more" || id == "start" || id == "slots" || id == "backups" || id == "settings" ||
         id.starts_with("settings_") || id == "weekday";
}

// A row's description by its entry id, with its catalog key and English text.
struct EntryHelpText {
  // Compared whole with the row's entry id, so an empty id, as in menus without entry ids, matches
  // no row of the table.
  std::string_view entry;
  std::string_view key;
  std::string_view english;
};

// Holds only entries whose text is the same in every state. Entries whose text depends on a mode
// or an available output, such as "speech" and "more", are chosen in systemMenuHelp, which
// searches this table after its tests on the menu id.
constexpr EntryHelpText kEntryHelpTexts[] = {
    {"zareruz", "description.zareruz",
     "Known species, their types, appearance and cries. The Zariviv category has its own entry."},
    {"team", "description.team", "Your companions, their stats, moves and held items."},
    {"inventory", "description.inventory", "Inspect and use items, or give one to a Dizirud to hold."},
    {"atlas", "description.atlas", "Choose a destination and mark the way there."},
    {"journal", "description.journal",
     "Read tasks and hints you have heard, check progress and find people you have met."},
    {"radio", "description.radio", "Listen to ranger reports about today's Dizirud swarms and event schedules."},
    {"phone", "description.phone",
     "Saved trainer contacts, rematch invitations, teams and visiting days. You can mark a location as your "
     "destination or delete a number."},
    {"status", "description.status",
     "Your Trainer Card: money, Badges, caught species, completed tasks and your next goal."},
    {"import", "description.import",
     "Choose a destination slot for a .yorl file from Windows or the browser. The previous save is backed up. Your "
     "current game is unchanged; load the slot afterwards."},
    {"export", "description.export",
     "Copy a saved slot to a .yorl file for Windows and the browser. Save first to include your latest progress."},
    {"save", "description.save", "Choose one of five save slots."},
    {"settings", "description.settings",
     "Player name and gameplay, sound and music, speech output, controller, saving preferences and language."},
};

}  // namespace

// Opens the parent of the current menu and returns true, or returns false for a menu without a
// parent here, "main" for example. The order of tests matters: the narrow ones come before the
// "settings_" prefix, which would otherwise claim "settings_speech_rate" and send it to the root.
bool SettingsFeature::systemMenuBack() {
  // Held as a copy because the branches below replace the current menu.
  const std::string id = tools_.menus.current();
  if (findAudioControl(id) != nullptr) {
    openSystemMenu("settings_audio", settingsRows("settings_audio"));
  } else if (isSpeechValueMenu(id)) {
    openSpeechMenu();
  } else if (isSettingsReturnMenu(id) && !menuOrigin_.settingsReturnMenu.empty()) {
    // Taken and cleared in one step, before the next menu opens, so a remembered way back serves
    // once and cannot steer a later visit to one of these menus.
    const std::string target = std::exchange(menuOrigin_.settingsReturnMenu, std::string());
    // The test settings exist only in test mode; without it their way back ends at the settings root.
    if (target == "settings_test" && !core_.debugMode()) {
      openSettingsMenu();
    } else {
      openSystemMenu(target, settingsRows(target));
    }
  } else if (id.starts_with("settings_")) {
    // Reached by the menus directly below the root, such as "settings_game", and by
    // "settings_speech" itself, which is not among the speech value menus.
    openSettingsMenu();
  } else if (id == "settings") {
    coreMenus_.openStartMenu();
  } else if (id == "more") {
    openMainMenu();
  } else {
    // Also the result for "time", "weekday" and "vibrationstrength" when no settings menu was
    // remembered for them.
    return false;
  }
  return true;
}

// Describes the focused row without opening a menu or moving the selection. One long chain picks
// the text, and the first match wins: tests on the menu id come first, then tests on the entry id,
// then a general sentence built from the row's text.
bool SettingsFeature::systemMenuHelp() {
  const MenuStack& menus = tools_.menus;
  const std::string& id = menus.current();
  if (!hasSystemMenuHelp(id)) return false;
  // A negative selection becomes a huge index here, so the checked at() calls below throw
  // std::out_of_range instead of reading outside the lists.
  const auto row = static_cast<std::size_t>(menus.selection());
  const std::string focused = menus.rows().at(row);
  // Stays empty in menus that are described by id and row index alone, such as "settings_audio" or
  // "slots".
  std::string entry;
  // The settings root keeps its ids in settingsEntryIds_, filled by openSettingsMenu, while the
  // entry list menus keep theirs in the menu stack. Either list must run parallel to the rows, or
  // a row gets its neighbour's help.
  if (id == "settings") {
    entry = settingsEntryIds_.at(row);
  } else if (id == "main" || id == "more" || id == "start") {
    entry = menus.menuEntryIds().at(row);
  }
  // Turns the views into the strings localize takes and passes on the values for placeholders such
  // as {rate}; the English text travels with each key.
  const auto text = [this](std::string_view key, std::string_view english,
                           std::map<std::string, std::string> arguments = {}) {
    return tools_.localize(std::string(key), std::string(english), std::move(arguments));
  };
  const State& state = tools_.state;
  const int selection = menus.selection();
  // In the game settings the rename row is absent on the start screen; the option of a row is counted without it.
  const int option = selection + (core_.atStartScreen() ? 1 : 0);
  // Output 2 among the available ones selects the browser wording, whichever output is currently
  // chosen.
  const std::vector<std::int32_t> outputs = availableSpeechOutputs();
  const bool browser = std::find(outputs.begin(), outputs.end(), 2) != outputs.end();
  // Rows of the audio menu that share the levels text. The others are handled one by one below: 1
  // is music, 3 sound effects, 8 and 9 the chimes, and what remains, row 6 for instance, is stereo
  // or mono. Inserting a row in that menu means renumbering all of these.
  constexpr int kAudioLevelRows[] = {0, 2, 4, 5, 7};
  const bool audioLevelRow = id == "settings_audio" && std::find(std::begin(kAudioLevelRows), std::end(kAudioLevelRows),
                                                                 selection) != std::end(kAudioLevelRows);

  std::string description;
  if (id == "settings_language" || entry == "language") {
    description = text("description.language",
                       "Choose automatic system language, English or German. This device keeps your choice "
                       "independently of save slots.");
  } else if (id == "backups") {
    description =
        text("description.backup_restore", "Opens a confirmation before restoring. The main save remains unchanged.");
  } else if (id == "slots") {
    description = text("description.slot_backups",
                       "This save slot has its own automatic backups and backups made before overwriting.");
  } else if (id == "settings_speech_voice") {
    // Tested before the "settings_speech_" prefix, which matches this id too and would read out
    // the speech values instead.
    description = text("description.speech.voice",
                       "Confirm to use this voice. Automatic selection prefers a local voice in the current "
                       "language. The choice is saved only in this browser.");
  } else if (id == "settings_speech" || id.starts_with("settings_speech_")) {
    // The speech menu and its value menus, apart from the voice menu, share this text, so changing
    // the rate still gives output and volume as well.
    const SpeechSettings& speech = speechSettings();
    description = text("description.speech.values",
                       "Output: {output}. eSpeak rate: {rate} words per minute. Speech volume: {volume} percent.",
                       {{"output", speechOutputLabel(speech.output)},
                        {"rate", std::to_string(speech.rate)},
                        {"volume", std::to_string(speech.volume)}});
    // Appended rather than substituted, since the browser has a rate of its own beside the eSpeak
    // one.
    if (browser) {
      description += " " + text("description.speech.browser_values",
                                "Browser rate: {rate} percent of normal voice speed. Set screen reader rate and "
                                "volume in your screen reader.",
                                {{"rate", std::to_string(speech.browserRate)}});
    }
  } else if (findAudioControl(id) != nullptr || audioLevelRow) {
    // Serves both the audio menu's level rows and the menus of single audio controls, where the
    // selected row plays no part.
    description = text("description.audio.levels",
                       "Game audio does not change speech volume. Music includes jingles. Ambience controls wind, "
                       "water and birds. Music attenuation lowers music during speech; zero disables attenuation.");
  } else if (id == "settings_audio" && (selection == 8 || selection == 9)) {
    // Row 8 is the chime for meetings in the wild, row 9 the one for other players. Both share one
    // text when off and have their own when on.
    const bool on = selection == 8 ? wildPersonChimeEnabled() : playerChimeEnabled();
    if (!on) {
      description = text("description.chime.off", "The chime is off.");
    } else if (selection == 8) {
      description = text("description.chime.wild.on",
                         "A soft chime sounds whenever you meet somebody out in the wild, also when they come to "
                         "you. Wild Dizirud you meet there call quietly instead. Towns and villages and trainers who "
                         "challenge you on sight stay quiet.");
    } else {
      description = text("description.chime.players.on",
                         "A soft chime sounds when you enter a place with another player, at most once every two "
                         "minutes.");
    }
  } else if (id == "settings_audio" && selection == 3) {
    description = state.audio ? text("description.sounds.on", "Sound effects are on.")
                              : text("description.sounds.off", "Sound effects are off.");
  } else if (id == "settings_audio" && selection == 1) {
    description =
        state.music ? text("description.music.on", "Music is on.") : text("description.music.off", "Music is off.");
  } else if (id == "settings_audio") {
    // The remainder of the audio menu, so a row added there without a branch of its own would be
    // described as stereo or mono.
    description = state.stereo ? text("description.stereo", "Stereo is on.") : text("description.mono", "Mono is on.");
  } else if (id == "settings_save" && selection == 2) {
    description = text("description.onedrive.visibility",
                       "Show or hide OneDrive in the save menus. Hiding it does not delete saves or change the "
                       "online account. You can show it again here.");
  } else if (id == "settings_save") {
    // Covers the saving rows other than row 2. The mode is localized first and then placed into
    // the sentence, so both parts come from the catalog.
    description = text("description.save.values",
                       "Current: {mode}. Ctrl+F5 or two quick presses of the right stick always save immediately to "
                       "the current slot. Backups remain available.",
                       {{"mode", quickSaveEnabled() ? text("save.mode.quick", "quick save")
                                                    : text("save.mode.select", "slot selection")}});
  } else if (id == "settings_game" && option == 4) {
    // Options count from the rename row, which is 0. On the start screen that row is missing and
    // one is added: selection 3 there gives option 4, the same setting as selection 4 during a
    // journey.
    description = text("description.menu.shift",
                       "In all game menus, use letters to find entries. Hold Shift for letter shortcuts, for example "
                       "Shift+E to describe an entry. Outside menus, controls stay unchanged. Off keeps the usual "
                       "shortcuts.");
  } else if (id == "settings_game" && option == 0) {
    description = text("description.player.rename",
                       "Change your name in this save. Your account and existing Dizirud original-trainer details "
                       "stay unchanged. Multiplayer uses it on your next connection, unless you have set a separate "
                       "nickname. Save afterwards to keep the change.");
  } else if (id == "settings_game" && option == 5) {
    description = text("description.multiplayer.automatic",
                       "Join multiplayer after loading this journey, as soon as you can move freely. An online "
                       "account must be signed in. Leaving multiplayer keeps you offline until you load a journey "
                       "again. This preference is saved with your journey.");
  } else if (id == "settings_game" && option == 1) {
    description = text("description.moves.remember",
                       "When enabled, each Dizirud starts its next battle with its last chosen move selected. "
                       "Unavailable moves fall back to a usable move. Selection is always remembered within a "
                       "battle.");
  } else if (id == "settings_game" && option == 3) {
    description = ambientEnabled()
                      ? text("description.ambient.on",
                             "Occasional short observations are on. They appear at random intervals of one to five "
                             "minutes, when nothing else is happening. They need no confirmation.")
                      : text("description.ambient.off", "Occasional observations are off.");
  } else if (id == "settings_game") {
    // Option 2, and any option without a branch above.
    description = caughtHintEnabled()
                      ? text("description.caught.on", "The short hint for previously caught wild species is on.")
                      : text("description.caught.off", "The hint is off.");
  } else if (id == "settings_controller") {
    // Built once for both texts, because the strength is told even while vibration is off.
    const std::map<std::string, std::string> strength = {{"strength", std::to_string(state.vibrationStrength)}};
    description = state.vibration
                      ? text("description.vibration.on", "Vibration is on. Strength: {strength} percent.", strength)
                      : text("description.vibration.off", "Vibration is off. Strength: {strength} percent.", strength);
  } else if (const auto byEntry = std::find_if(std::begin(kEntryHelpTexts), std::end(kEntryHelpTexts),
                                               [&entry](const EntryHelpText& help) { return help.entry == entry; });
             byEntry != std::end(kEntryHelpTexts)) {
    description = text(byEntry->key, byEntry->english);
  } else if (entry.starts_with(kTravelHelpPrefix)) {
    // Passes on what follows the prefix: "travel:north" would ask for the description of "north".
    // The prefix must stay equal to kTravelPrefix, with which the main menu labels the same
    // entries.
    description = regionTravelDescription(entry.substr(kTravelHelpPrefix.size()));
  } else if (entry == "speech") {
    description =
        browser ? text("description.speech.browser", "Choose eSpeak or browser speech. Adjust speech rate and volume.")
                : text("description.speech.native", "Choose screen reader or eSpeak. Adjust eSpeak rate and volume.");
  } else if (entry == "more") {
    description = core_.debugMode() ? text("description.more", "Load, backups, help, new game, quit and debug menu.")
                                    : text("final_visible.more.standard", "Load, backups, help, new game and quit.");
  } else if (entry == "test" || id == "settings_test" || id == "weekday") {
    // Matches the settings root's "test" row by entry id and the two test menus by menu id, so
    // each of their rows gets the same text.
    description = text("description.test",
                       "Set the time or weekday for testing; the local clock and calendar are also available.");
  } else if (entry == "load") {
    description = text("description.load", "Load after confirmation; unsaved progress will be replaced.");
  } else if (entry == "backups") {
    description = text("description.backups", "Choose a save slot and one of its backups.");
  } else if (entry == "quit" || entry == "new") {
    description = text("description.confirm", "Opens a confirmation first.");
  } else if (entry == "debug") {
    description = text("description.debug",
                       "Receive test items or set a party Dizirud's friendship to 220, optionally evolving it. This "
                       "can change normal progress.");
  } else {
    // Catches entries without a text of their own, such as "help" or "account", and fills in the
    // row as shown: a row reading "Controller" gives "Opens Controller."
    description = text("description.opens", "Opens {entry}.", {{"entry", focused}});
  }
  tools_.present(titledText(focused, description), AudioEvent::MenuMove, false);
  return true;
}

}  // namespace yorl
