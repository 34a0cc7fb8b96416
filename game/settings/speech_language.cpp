// The speech and language menus: the speech settings menu, the output, rate, volume and voice menus, the language
// menu, their current-value marks, the browser voice list and the rebuilding of these menus in place.
#include <algorithm>
#include <stdexcept>
#include <unordered_set>

#include "core/localization.h"
#include "core/localized_text.h"
#include "game/base/menu_stack.h"
#include "game/base/output_queue.h"
#include "game/settings/settings_feature.h"

namespace yorl {

namespace {

// Opens the speech and language menus, adds the values in force to their rows and reopens them in
// place when the voices or the language change. Row numbers tie the parts together: the opening
// methods fix the order, markSpeechRows writes to rows by number, and systemMenuChoice acts on the
// same numbers, so a row moved in one place has to move in the others. The host's voices arrive
// through setBrowserVoices in browserVoices_, while voiceMenuEntries_ holds the list the voice
// menu was built from.
constexpr std::size_t kVoiceTextLimit = 4096;
constexpr std::size_t kVoiceListLimit = 1000;

// A row of a speech value menu: its catalog key and English text.
struct SpeechRow {
  std::string_view key;
  std::string_view english;
};

// systemMenuChoice goes by position: row 0 takes 10 off the rate, row 1 adds 10 and row 2 sets
// 350. The order and the figures in these texts have to follow the arithmetic there.
constexpr SpeechRow kRateRows[] = {
    {"speech.rate.espeak.lower", "Decrease rate by 10 words per minute"},
    {"speech.rate.espeak.higher", "Increase rate by 10 words per minute"},
    {"speech.rate.espeak.default", "Default rate: 350 words per minute"},
};

// Same order as the rate rows; row 2 sets 80. Steps stop at 1 and 100, because setSpeechSettings
// clamps the volume.
constexpr SpeechRow kVolumeRows[] = {
    {"speech.volume.lower", "Decrease volume by 10 percent"},
    {"speech.volume.higher", "Increase volume by 10 percent"},
    {"speech.volume.default", "Default volume: 80 percent"},
};

constexpr SpeechRow kBrowserRateRows[] = {
    {"speech.rate.browser.lower", "Decrease rate by 10 percentage points"},
    {"speech.rate.browser.higher", "Increase rate by 10 percentage points"},
    {"speech.rate.browser.default", "Default rate: 150 percent"},
};

// The language names are the same in every language, so that each player finds their own.
constexpr std::string_view kEnglishName = "English";
constexpr std::string_view kGermanName = "Deutsch";

// The row of the language menu that stands for a preference: "en" 1, "de" 2, anything else (automatic) 0.
std::size_t languageRow(const std::string& preference) {
  if (preference == "en") return 1;
  if (preference == "de") return 2;
  return 0;
}

std::string effectiveLanguageName(const Localization& localization) {
  return std::string(localization.language() == "de" ? kGermanName : kEnglishName);
}

bool browserSpeechOffered(const std::vector<std::int32_t>& outputs) {
  return std::find(outputs.begin(), outputs.end(), 2) != outputs.end();
}

// After an opening focused on row 0: moves the focus to the row, withdraws the opening's announcement and announces
// the focused row alone.
void focusOpenedRow(const Toolbox& tools, std::size_t row) {
  MenuStack& menus = tools.menus;
  const std::vector<GameOutput>& queued = tools.outputs.outputs();
  // The last output is dropped only if it is a position announcement, so another message at the
  // end of the queue stays. Emptiness is tested first because back() needs an element.
  if (!queued.empty() && queued.back().positionAnnouncement) tools.outputs.dropLast();
  menus.select(static_cast<std::int32_t>(row));
  menus.announceFocused(AudioEvent::MenuMove, {});
}

}  // namespace

// Gives a row of the output menu, not an output number: with no screen reader the list is {1, 2},
// so output 2 stands on row 1. An output that is not offered gives the size of the list, one past
// its last row.
std::size_t SettingsFeature::speechOutputPosition() const {
  const std::vector<std::int32_t> outputs = availableSpeechOutputs();
  const auto found = std::find(outputs.begin(), outputs.end(), speechSettings().output);
  return static_cast<std::size_t>(found - outputs.begin());
}

std::string SettingsFeature::speechOutputLabel(std::int32_t output) const {
  if (output == 1) return tools_.localize("speech.output.espeak", "eSpeak");
  if (output == 2) return tools_.localize("speech.output.browser", "Browser voice");
  return tools_.localize("speech.output.screenreader", "Screen reader");
}

// Keeps the order of availableSpeechOutputs, because systemMenuChoice turns the chosen row back
// into an output by indexing that list again.
std::vector<std::string> SettingsFeature::speechOutputRows() const {
  std::vector<std::string> rows;
  for (const std::int32_t output : availableSpeechOutputs()) rows.push_back(speechOutputLabel(output));
  return rows;
}

std::string SettingsFeature::currentVoiceLabel() const {
  const std::string& voice = speechSettings().voice;
  if (voice.empty()) return tools_.localize("speech.voice.auto", "Automatic: current language, local voice preferred");
  const auto found = std::find_if(browserVoices_.begin(), browserVoices_.end(),
                                  [&voice](const BrowserVoice& offered) { return offered.id == voice; });
  if (found != browserVoices_.end()) return found->label;
  return tools_.localize("speech.voices.saved_missing", "Saved voice, currently unavailable");
}

// Volume stays on row 2 with and without browser speech; the two rows that need the browser follow
// it as 3 and 4. markSpeechRows and systemMenuChoice repeat the same test before they use those
// two.
void SettingsFeature::openSpeechMenu() {
  std::vector<std::string> rows = {tools_.localize("speech.output.choose", "Output method"),
                                   tools_.localize("speech.rate.espeak", "eSpeak rate")};
  if (browserSpeechOffered(availableSpeechOutputs())) {
    rows.push_back(tools_.localize("speech.volume", "Speech volume"));
    rows.push_back(tools_.localize("speech.rate.browser", "Browser speech rate"));
    rows.push_back(tools_.localize("speech.voice.choose", "Choose browser voice"));
  } else {
    rows.push_back(tools_.localize("speech.volume.espeak", "eSpeak volume"));
  }
  openSystemMenu("settings_speech", std::move(rows));
}

void SettingsFeature::openLanguageMenu() {
  std::vector<std::string> rows = {tools_.localize("settings.language.auto", "Automatic (system language)"),
                                   std::string(kEnglishName), std::string(kGermanName)};
  openSystemMenu("settings_language", std::move(rows));
  focusOpenedRow(tools_, languageRow(tools_.localization.preference()));
}

void SettingsFeature::openVoiceMenu() {
  // Without voices no menu opens and voiceMenuEntries_ stays as it was, so a caller has to check
  // the current menu before it treats the voice menu as open.
  if (browserVoices_.empty()) {
    tools_.present(tools_.localize("speech.voices.empty",
                                   "The browser has not provided any voices yet. Try again after enabling audio. "
                                   "Your saved choice is kept."),
                   AudioEvent::MenuMove, false);
    return;
  }
  const std::string& voice = speechSettings().voice;
  std::vector<BrowserVoice> entries;
  entries.push_back({"", tools_.localize("speech.voice.auto", "Automatic: current language, local voice preferred")});
  entries.insert(entries.end(), browserVoices_.begin(), browserVoices_.end());
  const bool offered = std::any_of(browserVoices_.begin(), browserVoices_.end(),
                                   [&voice](const BrowserVoice& entry) { return entry.id == voice; });
  // A saved voice that is missing gets an extra last row, so it can still be focused and
  // confirmed. With 3 voices offered it stands on row 4, after automatic choice and the three.
  if (!voice.empty() && !offered) {
    entries.push_back({voice, tools_.localize("speech.voices.saved_missing", "Saved voice, currently unavailable")});
  }
  // Rows and entries share one index: systemMenuChoice looks up the confirmed row in this list.
  voiceMenuEntries_ = std::move(entries);
  std::vector<std::string> rows;
  for (const BrowserVoice& entry : voiceMenuEntries_) rows.push_back(entry.label);
  openSystemMenu("settings_speech_voice", std::move(rows));
  const auto chosen = std::find_if(voiceMenuEntries_.begin(), voiceMenuEntries_.end(),
                                   [&voice](const BrowserVoice& entry) { return entry.id == voice; });
  focusOpenedRow(tools_,
                 chosen == voiceMenuEntries_.end() ? 0 : static_cast<std::size_t>(chosen - voiceMenuEntries_.begin()));
}

// Takes over the list as a whole or not at all: the checks run before the assignment, so a throw
// leaves the earlier voices in place.
void SettingsFeature::setBrowserVoices(std::vector<BrowserVoice> voices) {
  if (voices.size() > kVoiceListLimit)
    throw LocalizedError<std::invalid_argument>(localizedText("speech.error.too_many", "Too many voices.", {}));
  std::unordered_set<std::string> ids;
  for (const BrowserVoice& voice : voices) {
    // An empty id is refused because it means automatic choice. The text limit counts bytes and
    // equals the one setSpeechSettings puts on a voice, so an id accepted here is not too long to
    // be saved.
    const bool badText = voice.id.empty() || voice.id.size() > kVoiceTextLimit || voice.label.empty() ||
                         voice.label.size() > kVoiceTextLimit;
    // insert reports false for an id already seen; ids have to be unique since voices are looked
    // up by id alone.
    if (badText || !ids.insert(voice.id).second) {
      throw LocalizedError<std::invalid_argument>(localizedText("speech.error.list", "Invalid voice list.", {}));
    }
  }
  browserVoices_ = std::move(voices);
  const std::string& menuId = tools_.menus.current();
  // Both menus show voice names, one in its row for the current voice and the other in its list,
  // so they are reopened to match the new voices.
  if ((menuId == "settings_speech" || menuId == "settings_speech_voice") && !tools_.outputs.waiting()) {
    refreshSpeechMenuQuietly();
  }
}

std::vector<std::string> SettingsFeature::speechValueRows(const std::string& menuId) const {
  std::span<const SpeechRow> table;
  if (menuId == "settings_speech_rate") {
    table = kRateRows;
  } else if (menuId == "settings_speech_volume") {
    table = kVolumeRows;
  } else if (menuId == "settings_speech_system_rate") {
    table = kBrowserRateRows;
  }
  std::vector<std::string> rows;
  for (const SpeechRow& row : table) rows.push_back(tools_.localize(std::string(row.key), std::string(row.english)));
  return rows;
}

// Changes the rows in place and returns whether it knows the menu, even if no row was marked.
// Fixed rows are reached with at(), so a list too short for the layout throws std::out_of_range.
bool SettingsFeature::markSpeechRows(const std::string& menuId, std::vector<std::string>& rows) const {
  const auto withValue = [this](std::string& entry, const std::string& value) {
    entry = tools_.localize("settings.entry.value", "{entry}. Current: {value}", {{"entry", entry}, {"value", value}});
  };
  const auto selected = [this](std::string& entry) {
    entry = tools_.localize("settings.entry.selected", "{entry}, selected", {{"entry", entry}});
  };
  const auto percent = [this](std::int32_t value) {
    return tools_.localize("settings.value.percent", "{value} percent", {{"value", std::to_string(value)}});
  };
  const auto wordsPerMinute = [this](std::int32_t value) {
    return tools_.localize("settings.value.rate", "{value} words per minute", {{"value", std::to_string(value)}});
  };
  const SpeechSettings& speech = speechSettings();

  if (menuId == "settings") {
    const auto found = std::find(settingsEntryIds_.begin(), settingsEntryIds_.end(), "language");
    if (found == settingsEntryIds_.end()) return true;
    std::string value = effectiveLanguageName(tools_.localization);
    // An automatic preference shows both parts, as in "Automatic (system language): Deutsch"; a
    // fixed one shows the name alone.
    if (languageRow(tools_.localization.preference()) == 0) {
      value = tools_.localize("settings.language.auto", "Automatic (system language)") + ": " + value;
    }
    // settingsEntryIds_ runs parallel to the rows, so the entry's place in it is the row number.
    withValue(rows.at(static_cast<std::size_t>(found - settingsEntryIds_.begin())), value);
  } else if (menuId == "settings_language") {
    // Row 0 can get both marks, and the value has to come first: "Automatic (system language).
    // Current: English, selected".
    withValue(rows.at(0), effectiveLanguageName(tools_.localization));
    selected(rows.at(languageRow(tools_.localization.preference())));
  } else if (menuId == "settings_speech") {
    withValue(rows.at(0), speechOutputLabel(speech.output));
    withValue(rows.at(1), wordsPerMinute(speech.rate));
    withValue(rows.at(2), percent(speech.volume));
    if (browserSpeechOffered(availableSpeechOutputs())) {
      withValue(rows.at(3), percent(speech.browserRate));
      withValue(rows.at(4), currentVoiceLabel());
    }
  } else if (menuId == "settings_speech_output") {
    selected(rows.at(speechOutputPosition()));
  } else if (menuId == "settings_speech_voice") {
    // The ids decide, not the labels, and an unset voice matches the empty id on row 0. The loop
    // stops at the end of the shorter list.
    for (std::size_t row = 0; row < voiceMenuEntries_.size() && row < rows.size(); ++row) {
      if (voiceMenuEntries_[row].id == speech.voice) selected(rows[row]);
    }
  } else if (menuId == "settings_speech_rate") {
    for (std::string& entry : rows) withValue(entry, wordsPerMinute(speech.rate));
  } else if (menuId == "settings_speech_volume") {
    for (std::string& entry : rows) withValue(entry, percent(speech.volume));
  } else if (menuId == "settings_speech_system_rate") {
    for (std::string& entry : rows) withValue(entry, percent(speech.browserRate));
  } else {
    return false;
  }
  return true;
}

// The result has three meanings: true for a menu reopened, false for a voice menu that has no
// entries to show, and no value for a menu this method does not rebuild, such as the rate and
// volume menus.
std::optional<bool> SettingsFeature::rebuildSpeechMenu(const std::string& menuId) {
  if (menuId == "settings_language") {
    openLanguageMenu();
  } else if (menuId == "settings_speech") {
    openSpeechMenu();
  } else if (menuId == "settings_speech_output") {
    openSystemMenu(menuId, speechOutputRows());
  } else if (menuId == "settings_speech_voice") {
    if (voiceMenuEntries_.empty()) return false;
    // The same entries stay; only their names follow the voices and the language of now.
    std::vector<std::string> rows;
    // A row thus stands for the same id after the browser sends a new list; a voice added since
    // then appears when openVoiceMenu builds the entries anew.
    for (BrowserVoice& entry : voiceMenuEntries_) {
      const auto offered = std::find_if(browserVoices_.begin(), browserVoices_.end(),
                                        [&entry](const BrowserVoice& voice) { return voice.id == entry.id; });
      // The empty id is tested first: setBrowserVoices lets none into browserVoices_, so the
      // search alone would call automatic choice unavailable.
      if (entry.id.empty()) {
        entry.label = tools_.localize("speech.voice.auto", "Automatic: current language, local voice preferred");
      } else if (offered != browserVoices_.end()) {
        entry.label = offered->label;
      } else {
        entry.label = tools_.localize("speech.voices.saved_missing", "Saved voice, currently unavailable");
      }
      rows.push_back(entry.label);
    }
    openSystemMenu(menuId, std::move(rows));
  } else {
    return std::nullopt;
  }
  return true;
}

}  // namespace yorl
