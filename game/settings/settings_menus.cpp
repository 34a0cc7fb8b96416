// The rows of the settings menus and the current values every system menu speaks with its rows when it opens.
#include <stdexcept>

#include "game/base/menu_stack.h"
#include "game/base/state.h"
#include "game/settings/audio_controls.h"
#include "game/settings/settings_feature.h"

namespace yorl {

namespace {

// A row's catalog key and English text.
struct RowText {
  // Both views point at text they do not own. The tables below fill them from string literals,
  // which live as long as the program; a temporary string would leave them dangling.
  std::string_view key;
  std::string_view english;
};

// The order is fixed by openSystemMenu, which marks these four rows by position. Moving a row here
// without moving its mark there would speak the value of another setting.
constexpr RowText kGameRows[] = {
    {"settings.moves.remember", "Remember the last move per Dizirud across battles"},
    {"settings.caught.toggle", "Toggle already-caught hint"},
    {"settings.ambient.toggle", "Toggle occasional observations"},
    {"settings.menu.shift", "Menu shortcuts with Shift"},
};

// Rows 0, 2, 4, 5 and 7 are the audio controls 0 to 4 and take their texts from the controls' table.
constexpr RowText kAudioSwitchRows[] = {
    {"settings.music.toggle", "Toggle music"},
    {"settings.sounds.toggle", "Toggle sound effects"},
    {"settings.stereo.toggle", "Stereo or mono"},
    {"settings.chime.wild.toggle", "Chime for people in the wild"},
    {"settings.chime.players.toggle", "Chime for other players"},
};

// Rows 0 and 1 get a current value when the menu opens; the test row is an action and stays
// unmarked.
constexpr RowText kControllerRows[] = {
    {"settings.vibration.toggle", "Toggle vibration"},
    {"settings.vibration.strength", "Adjust vibration strength"},
    {"settings.vibration.test", "Test vibration"},
};

// The first two rows are the two sides of one flag, so their values are always opposite.
constexpr RowText kSaveRows[] = {
    {"settings.save.select", "Choose save slot by default"},
    {"settings.save.quick", "Quick save to current slot by default"},
    {"settings.onedrive.toggle", "Show or hide OneDrive"},
};

constexpr RowText kTestRows[] = {
    {"settings.time.choose", "Set time of day"},
    {"settings.weekday.choose", "Set day of week"},
};

// Row n stands for the test weekday value n: the local calendar, then Monday to Sunday.
constexpr RowText kWeekdayRows[] = {
    {"settings.weekday.auto", "Use local calendar"},
    {"weekday.monday", "Monday"},
    {"weekday.tuesday", "Tuesday"},
    {"weekday.wednesday", "Wednesday"},
    {"weekday.thursday", "Thursday"},
    {"weekday.friday", "Friday"},
    {"weekday.saturday", "Saturday"},
    {"weekday.sunday", "Sunday"},
};

// settingsRows adds a third row with the default level behind these two.
constexpr RowText kControlRows[] = {
    {"settings.audio.lower", "Decrease by 10 percentage points"},
    {"settings.audio.higher", "Increase by 10 percentage points"},
};

}  // namespace

// Gives the plain texts only; openSystemMenu adds the values by row index, so a change of order or
// number here needs the same change there.
std::vector<std::string> SettingsFeature::settingsRows(const std::string& menuId) const {
  const auto render = [this](const RowText& row) {
    return tools_.localize(std::string(row.key), std::string(row.english));
  };
  const auto renderAll = [&render](std::span<const RowText> table) {
    std::vector<std::string> rows;
    for (const RowText& row : table) rows.push_back(render(row));
    return rows;
  };
  // The index is a position in the audio control table, not a row of the menu; at() throws
  // std::out_of_range for one outside the table.
  const auto controlName = [this](std::int32_t index) {
    const AudioControl& control = audioControls.at(static_cast<std::size_t>(index));
    return tools_.localize(std::string(control.key), std::string(control.label));
  };

  if (menuId == "settings_game") {
    std::vector<std::string> rows;
    // At the start screen the rename row is left out, so the switches begin at row 0 instead of
    // row 1. openSystemMenu asks the same question to find them.
    if (!core_.atStartScreen()) {
      rows.push_back(
          tools_.localize("settings.player.rename", "Change player name: {name}", {{"name", core_.playerName()}}));
    }
    for (const RowText& row : kGameRows) rows.push_back(render(row));
    // Kept last so that its absence shifts no other row.
    if (accountSignedIn()) {
      rows.push_back(tools_.localize("settings.multiplayer.automatic", "Join multiplayer automatically"));
    }
    return rows;
  }
  if (menuId == "settings_audio") {
    // The level controls and the switches alternate unevenly, which is why openSystemMenu needs a
    // table to find the controls: control 3 stands in row 5, for example.
    return {controlName(0),
            render(kAudioSwitchRows[0]),
            controlName(1),
            render(kAudioSwitchRows[1]),
            controlName(2),
            controlName(3),
            render(kAudioSwitchRows[2]),
            controlName(4),
            render(kAudioSwitchRows[3]),
            render(kAudioSwitchRows[4])};
  }
  if (const AudioControl* control = findAudioControl(menuId)) {
    std::vector<std::string> rows = renderAll(kControlRows);
    rows.push_back(tools_.localize("settings.audio.default", "Default: {value} percent",
                                   {{"value", std::to_string(control->defaultLevel)}}));
    return rows;
  }
  if (menuId == "settings_controller") return renderAll(kControllerRows);
  if (menuId == "settings_save") return renderAll(kSaveRows);
  if (menuId == "settings_test") return renderAll(kTestRows);
  if (menuId == "weekday") return renderAll(kWeekdayRows);
  // Any id not matched above is left to the speech menus, which answer with no rows for an id they
  // do not know.
  return speechValueRows(menuId);
}

// Expects rows fresh from settingsRows or a similar builder, because each value is added to the
// text itself: "Toggle music" becomes "Toggle music. Current: on". Rows that already carry a value
// would get a second one.
void SettingsFeature::openSystemMenu(const std::string& menuId, std::vector<std::string> rows) {
  const auto withValue = [this](std::string& entry, const std::string& value) {
    entry = tools_.localize("settings.entry.value", "{entry}. Current: {value}", {{"entry", entry}, {"value", value}});
  };
  const auto onOff = [this](bool on) {
    return on ? tools_.localize("settings.value.on", "on") : tools_.localize("settings.value.off", "off");
  };
  const auto percent = [this](std::int32_t value) {
    return tools_.localize("settings.value.percent", "{value} percent", {{"value", std::to_string(value)}});
  };
  // Checked access: a menu with fewer rows than its marks expect throws std::out_of_range before
  // anything is opened.
  const auto row = [&rows](std::size_t index) -> std::string& { return rows.at(index); };
  const State& state = tools_.state;

  if (const AudioControl* control = findAudioControl(menuId)) {
    // One level is spoken with all rows of the control, the default row included, so at 70 the
    // first row reads "Decrease by 10 percentage points. Current: 70 percent".
    const std::string value = percent(audioLevel(state, control->index));
    for (std::string& entry : rows) withValue(entry, value);
  } else if (menuId == "settings_game") {
    // The rename row, when present, is not marked and moves the switches one row down.
    const std::size_t first = core_.atStartScreen() ? 0 : 1;
    withValue(row(first), onOff(rememberMoves()));
    withValue(row(first + 1), onOff(caughtHintEnabled()));
    withValue(row(first + 2), onOff(ambientEnabled()));
    withValue(row(first + 3), onOff(shiftMenuShortcuts()));
    // The number of rows tells whether the multiplayer row is there. With the rename row, first is
    // 1: six rows pass the test (6 > 5) and row 5 is marked, while five rows do not.
    if (rows.size() > first + 4) withValue(row(first + 4), onOff(automaticMultiplayer()));
  } else if (menuId == "settings_save") {
    withValue(row(0), onOff(!quickSaveEnabled()));
    withValue(row(1), onOff(quickSaveEnabled()));
    // Without an answer about OneDrive the row says "off".
    withValue(row(2), onOff(coreSettings_.oneDriveVisible().value_or(false)));
  } else if (menuId == "settings_test") {
    withValue(row(0), coreSettings_.clockModeText());
    // The weekday menu's texts serve as value names: override 3 reads "Wednesday" and 0 reads "Use
    // local calendar". A value outside 0 to 7 throws std::out_of_range.
    withValue(row(1), settingsRows("weekday").at(static_cast<std::size_t>(tools_.clock.weekdayOverride())));
  } else if (menuId == "settings_controller") {
    withValue(row(0), onOff(state.vibration));
    withValue(row(1), percent(state.vibrationStrength));
  } else if (menuId == "settings_audio") {
    // Position n holds the row of audio control n and must follow the order settingsRows builds;
    // the rows in between are the switches marked below.
    constexpr std::size_t kControlRowsOfAudio[] = {0, 2, 4, 5, 7};
    for (std::int32_t index = 0; index < 5; ++index) {
      withValue(row(kControlRowsOfAudio[index]), percent(audioLevel(state, index)));
    }
    withValue(row(1), onOff(state.music));
    withValue(row(3), onOff(state.audio));
    withValue(row(6),
              state.stereo ? tools_.localize("settings.stereo", "Stereo.") : tools_.localize("settings.mono", "Mono."));
    withValue(row(8), onOff(wildPersonChimeEnabled()));
    withValue(row(9), onOff(playerChimeEnabled()));
  } else if (menuId == "weekday") {
    // Here the rows are the values themselves, so the active one is marked as selected instead of
    // each row getting a current value.
    std::string& chosen = row(static_cast<std::size_t>(tools_.clock.weekdayOverride()));
    chosen = tools_.localize("settings.entry.selected", "{entry}, selected", {{"entry", chosen}});
  } else {
    // The result is not needed: for an id without speech marks the menu opens with its rows as
    // they came.
    markSpeechRows(menuId, rows);
  }
  tools_.openMenu(menuId, std::move(rows), AudioEvent::MenuMove);
}

bool SettingsFeature::openGameSettingsMenu() {
  openSystemMenu("settings_game", settingsRows("settings_game"));
  // openSystemMenu reports nothing, so success is read from the menu stack: true only if this menu
  // is now the current one.
  return tools_.menus.current() == "settings_game";
}

}  // namespace yorl
