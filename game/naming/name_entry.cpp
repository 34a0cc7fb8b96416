// The name entry: its rows, the character menu, the rename of the player and how an entered name is applied.
#include "game/naming/name_entry.h"

#include <algorithm>
#include <stdexcept>

#include "content/table_files.h"
#include "core/scope_restore.h"
#include "game/base/feature_groups.h"
#include "game/base/menu_stack.h"
#include "game/base/start_menu_words.h"
#include "game/base/state.h"
#include "game/base/terms.h"
#include "game/links/name_text.h"
#include "game/links/naming_links.h"
#include "game/links/party_links.h"
#include "game/links/storage_menu.h"
#include "game/naming/name_rater.h"

namespace yorl {

namespace {

constexpr MenuIdPattern kNameEntryMenus[] = {menuNamed("nickname"), menuNamed("nickname_letters")};

constexpr int kNicknameMode = 0;
constexpr int kJourneyMode = 1;
constexpr int kRenameMode = 2;
// The entry's row that opens the letters.
constexpr int kAddCharacterRow = 2;

// Removes blanks (and only blanks) from both ends; a text of blanks only becomes empty.
std::string trimNameBlanks(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::size_t nameCodePoints(std::string_view text) {
  std::size_t count = 0;
  for (const char byte : text) {
    if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80) ++count;
  }
  return count;
}

// The draft without its last character: the cut moves back over continuation bytes, never before the start.
void dropLastNameCharacter(std::string& draft) {
  if (draft.empty()) return;
  std::size_t cut = draft.size() - 1;
  while (cut > 0 && (static_cast<unsigned char>(draft[cut]) & 0xC0) == 0x80) --cut;
  draft.erase(cut);
}

}  // namespace

const std::array<std::string_view, kNameEntryCharacterCount>& nameEntryCharacters() {
  static const std::array<std::string_view, kNameEntryCharacterCount> characters = [] {
    static const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    static const std::array<std::string_view, 7> umlauts = {"\xC3\x84", "\xC3\x96", "\xC3\x9C", "\xC3\xA4",
                                                            "\xC3\xB6", "\xC3\xBC", "\xC3\x9F"};
    static const std::string digitsAndMarks = "0123456789 -'";
    std::array<std::string_view, kNameEntryCharacterCount> table{};
    std::size_t at = 0;
    for (std::size_t i = 0; i < letters.size(); ++i) table[at++] = std::string_view(letters).substr(i, 1);
    for (const std::string_view umlaut : umlauts) table[at++] = umlaut;
    for (std::size_t i = 0; i < digitsAndMarks.size(); ++i) table[at++] = std::string_view(digitsAndMarks).substr(i, 1);
    return table;
  }();
  return characters;
}

int nameEntryCharacterCase(int row) {
  // The table holds A to Z, a to z, then Ä Ö Ü, ä ö ü and ß, then digits and marks.
  constexpr int kLetters = 26;
  constexpr int kUmlautsAt = 2 * kLetters;
  if (row >= 0 && row < kLetters) return 1;
  if (row >= kLetters && row < kUmlautsAt) return -1;
  if (row >= kUmlautsAt && row < kUmlautsAt + 3) return 1;
  if (row >= kUmlautsAt + 3 && row < kUmlautsAt + 7) return -1;
  return 0;
}

bool isValidNickname(std::string_view name) {
  return isValidUtf8Text(name, 4 * kNameEntryLimit, true) &&
         nameCodePoints(name) <= static_cast<std::size_t>(kNameEntryLimit);
}

bool isValidPlayerName(std::string_view name) {
  return !name.empty() && isValidNickname(name) && name.find_first_not_of(' ') != std::string_view::npos;
}

// ---- the feature that owns the two menus ----

std::span<const MenuIdPattern> NameEntryFeature::menuIds() const { return kNameEntryMenus; }

bool NameEntryFeature::choose(const std::string& menuId, int row) {
  if (menuId == "nickname") {
    chooseEntryRow(row);
  } else {
    chooseCharacter(row);
  }
  return true;
}

bool NameEntryFeature::back(const std::string& menuId) {
  if (menuId == "nickname") {
    finishRename(std::nullopt);
  } else {
    // Back from the letters is back on the row that opened them.
    openNameEntry(kAddCharacterRow);
  }
  return true;
}

bool NameEntryFeature::help(const std::string&, int row) {
  std::string text;
  if (kind == kNicknameMode) {
    const std::vector<std::string>& rows = tools_.menus.rows();
    const std::string entry =
        row >= 0 && static_cast<std::size_t>(row) < rows.size() ? rows[static_cast<std::size_t>(row)] : std::string();
    const std::string name = draft.empty() ? tools_.localize("storage.name.default", "species name") : draft;
    text = tools_.localize(
        "storage.name.help",
        "{entry}. Current draft: {name}. Only Save name applies it. An empty name uses the species name.",
        {{"entry", entry}, {"name", name}});
  } else {
    // The player's name: what is asked and what is typed so far, without the row itself.
    text = nameEntryPrompt() + " " + draft;
  }
  tools_.present(std::move(text), AudioEvent::MenuMove, false);
  return true;
}

void NameEntryFeature::reset() {
  kind = kNicknameMode;
  inBox = false;
  index = -1;
  draft.clear();
  returnMenu.clear();
  screenBelow.reset();
  journeyPrompt.reset();
}

void NameEntryFeature::chooseEntryRow(int row) {
  switch (row) {
    case 0:
      finishRename(draft);
      return;
    case 1:
      if (kind == kJourneyMode) draft.clear();
      core_.requestAction(Action::NameEntry);
      return;
    case kAddCharacterRow: {
      std::vector<LocalizedText> rows;
      for (int i = 0; i < kNameEntryCharacterCount; ++i) {
        if (i == kNameEntrySpace) {
          rows.push_back(localizedText("storage.name.space", "Space", {}));
        } else {
          rows.emplace_back(std::string(nameEntryCharacters()[static_cast<std::size_t>(i)]));
        }
      }
      tools_.menus.focusNext(0);
      // "A" and "a" sound alike: each letter says its case before its position.
      tools_.menus.countNextPositions([this](std::size_t row, std::size_t count) {
        const std::map<std::string, std::string> position = {{"position", std::to_string(row + 1)},
                                                             {"total", std::to_string(count)}};
        switch (nameEntryCharacterCase(static_cast<int>(row))) {
          case 1:
            return tools_.localize("storage.name.upper", "Upper case. {position} of {total}", position);
          case -1:
            return tools_.localize("storage.name.lower", "Lower case. {position} of {total}", position);
          default:
            return tools_.localize("storage.name.position", "{position} of {total}", position);
        }
      });
      tools_.openLocalizedMenu("nickname_letters", std::move(rows));
      // The letter key picks the letter in the case it was typed: i finds "i", Shift and I find "I".
      tools_.menus.matchRowsByCase();
      return;
    }
    case 3:
      dropLastNameCharacter(draft);
      openNameEntry();
      return;
    case 4:
      draft.clear();
      openNameEntry();
      return;
    default:
      finishRename(std::nullopt);
  }
}

void NameEntryFeature::chooseCharacter(int row) {
  if (row >= 0 && row < kNameEntryCharacterCount) {
    std::string candidate = draft + std::string(nameEntryCharacters()[static_cast<std::size_t>(row)]);
    if (!isValidNickname(candidate)) {
      tools_.present(tools_.localize("storage.name.long", "The name can have no more than 24 characters."),
                     AudioEvent::MenuMove, false);
      return;
    }
    draft = std::move(candidate);
  }
  openNameEntry();
}

// ---- the entry itself ----

void NameEntryFeature::startPlayerRename() {
  if (core_.atStartScreen() || !core_.isSafePoint()) {
    tools_.present(tools_.localize("player.rename.busy", "Finish the current activity before changing your name."),
                   AudioEvent::MenuMove, false);
    return;
  }
  const std::string& open = tools_.menus.current();
  // The game settings' own row renames there; from the room the entry goes back to the room.
  const bool overScreen = !open.empty() && open != "settings_game";
  // A package character's conversation would end as the entry opens over it, and be gone when the entry closes; a
  // nickname being entered would lose what it names.
  if (overScreen &&
      (links_.get<ScriptOperations>().scriptInteractionActive() || open == "nickname" || open == "nickname_letters")) {
    tools_.present(tools_.localize("player.rename.busy", "Finish the current activity before changing your name."),
                   AudioEvent::MenuMove, false);
    return;
  }
  kind = kRenameMode;
  index = -1;
  // Started over an open screen (its key pressed there) the entry goes back to that screen; from the game settings
  // to them, and from the room to the room.
  returnMenu = open == "settings_game" ? std::string("settings_game") : std::string();
  screenBelow.reset();
  if (overScreen) screenBelow = tools_.menus.keep();
  draft = core_.playerName();
  openNameEntry();
  core_.requestAction(Action::NameEntry);
}

void NameEntryFeature::startNickname(bool fromBox, int at, const std::string& menuToReturn) {
  const auto say = [this](const std::string& text) { tools_.present(text, AudioEvent::MenuMove, false); };
  if (core_.playerHeld()) {
    say(tools_.localize("storage.name.battle",
                        "Nicknames can be changed outside battles and Vodara Zozuv challenges."));
    return;
  }
  const std::vector<Zevuduz>& list = fromBox ? tools_.state.storage : tools_.state.party;
  if (at < 0 || at >= static_cast<int>(list.size())) {
    say(tools_.localize("storage.mon_missing", "This Dizirud is no longer available."));
    return;
  }
  const Zevuduz& named = list[static_cast<std::size_t>(at)];
  if (named.eggSteps > 0) {
    say(tools_.localize("storage.name.egg", "An Egg can receive a nickname only after it hatches."));
    return;
  }
  kind = kNicknameMode;
  inBox = fromBox;
  index = at;
  returnMenu = menuToReturn;
  draft = named.nickname;
  openNameEntry();
}

void NameEntryFeature::openNameEntry(int focused) {
  const auto shownDraft = textArgument("name", draft);
  std::vector<LocalizedText> entryRows;
  // A player's name cannot be empty: with no draft the row asks for one instead of offering an empty name.
  if (kind == kJourneyMode && draft.empty()) {
    entryRows.push_back(localizedText("intro.name.accept_empty", "Begin journey: enter a name first", {}));
  } else if (kind == kJourneyMode) {
    entryRows.push_back(localizedText("intro.name.accept", "Begin journey as {name}", {shownDraft}));
  } else if (kind == kNicknameMode && draft.empty()) {
    entryRows.push_back(localizedText("storage.name.save_species", "Save name: species name", {}));
  } else if (draft.empty()) {
    entryRows.push_back(localizedText("player.rename.save_empty", "Save name: enter a name first", {}));
  } else {
    entryRows.push_back(localizedText("storage.name.save", "Save name: {name}", {shownDraft}));
  }
  entryRows.push_back(localizedText("storage.name.keyboard", "Enter with the keyboard", {}));
  entryRows.push_back(localizedText("storage.name.add", "Add a character", {}));
  entryRows.push_back(localizedText("storage.name.delete", "Delete the last character", {}));
  if (kind == kNicknameMode) {
    entryRows.push_back(localizedText("storage.name.species", "Use the species name", {}));
    entryRows.push_back(localizedText("storage.cancel", "Cancel", {}));
  } else {
    entryRows.push_back(localizedText("intro.name.clear", "Clear name", {}));
    entryRows.push_back(kind == kJourneyMode ? localizedText("intro.name.cancel", "Return to the start menu", {})
                                             : localizedText("storage.cancel", "Cancel", {}));
  }
  tools_.menus.focusNext(focused);
  tools_.openLocalizedMenu("nickname", std::move(entryRows));
}

std::string NameEntryFeature::nameEntryTitle() const {
  if (kind == kNicknameMode) return tools_.localize("storage.name.title", "Dizirud nickname");
  return tools_.localize("intro.name.title", "Your name");
}

std::string NameEntryFeature::nameEntryPrompt() const {
  if (kind == kNicknameMode) {
    return tools_.localize("storage.name.prompt", "Nickname (blank for the species name, up to 24 characters):");
  }
  if (kind == kJourneyMode && journeyPrompt) return tools_.localization.format(*journeyPrompt);
  return tools_.localize("player.rename.prompt", "Your new name (1 to 24 characters):");
}

void NameEntryFeature::finishRename(const std::optional<std::string>& name) {
  if (tools_.menus.current() != "nickname" || (kind == kNicknameMode && index < 0)) return;
  const auto say = [this](const std::string& text) { tools_.present(text, AudioEvent::MenuMove, false); };
  State& state = tools_.state;

  if (kind == kJourneyMode && !name) {
    kind = kNicknameMode;
    draft.clear();
    core_.cancelFrameAction();
    // Back on the New game row the journey was started from; the rows the start menu adds at times come after it.
    const std::vector<std::string> entries = startMenuEntries(false, false);
    tools_.menus.focusNext(
        static_cast<std::int32_t>(std::find(entries.begin(), entries.end(), "new") - entries.begin()));
    coreMenus_.openStartMenu();
    return;
  }
  if (!name) {
    closeNameEntry();
    say(tools_.localize("storage.name.cancelled", "Renaming cancelled."));
    sayPlaceInRoom();
    return;
  }

  if (kind != kNicknameMode) {
    // A name of blanks only stays as it is, so the check below refuses it.
    std::string playerName = trimNameBlanks(*name);
    if (playerName.empty()) playerName = *name;
    if (!isValidPlayerName(playerName)) {
      say(tools_.localize("intro.name.invalid", "Please enter a name with 1 to 24 visible characters."));
      return;
    }
    state.playerName = playerName;
    if (kind == kRenameMode) {
      closeNameEntry();
      say(tools_.localize("storage.name.saved", "Name saved: {name}.", {{"name", playerName}}));
      sayPlaceInRoom();
      return;
    }
    if (!state.saveName || state.saveName->empty()) state.saveName = playerName;
    kind = kNicknameMode;
    draft.clear();
    tools_.menus.clearRows();
    tools_.menus.close();
    // The name is already the player's: a faulty introduction module must not keep the journey from beginning,
    // so its failure is told and the room follows all the same.
    try {
      if (const std::optional<LocalizedMessage> ready = journeyIntroduction("ready")) {
        tools_.present(tools_.localization.format(*ready), AudioEvent::NPCInteract, true);
      }
    } catch (const std::exception& error) {
      say(exceptionText(error).render(tools_.localization));
    }
    journeyPrompt.reset();
    // The journey's first words name the room it begins in, as every arrival does; a world without the room (a bare
    // tool database) has nothing to describe or name.
    WorldOperations& world = links_.get<WorldOperations>();
    const std::string described = world.roomDescription(state.map, false);
    const std::string heading =
        described.empty() ? std::string() : localizedRoomName(tools_.localization, state.map) + ". ";
    say(heading + described + world.presenceText());
    core_.consumePendingReturn();
    return;
  }

  const std::string nickname = trimNameBlanks(*name);
  if (!isValidNickname(nickname)) {
    say(tools_.localize("storage.name.invalid", "Please use no more than 24 characters, without control characters."));
    return;
  }
  std::vector<Zevuduz>& list = inBox ? state.storage : state.party;
  const bool reachable = index < static_cast<std::int32_t>(list.size());
  if (core_.playerHeld() || !reachable || list[static_cast<std::size_t>(index)].eggSteps > 0) {
    closeNameEntry();
    say(tools_.localize("storage.name.blocked", "This Dizirud cannot be renamed right now."));
    return;
  }
  Zevuduz& named = list[static_cast<std::size_t>(index)];
  named.nickname = nickname;
  const std::string shown = localizedZevuduzName(tools_.localization, named, true);
  closeNameEntry();
  say(tools_.localize("storage.name.saved", "Name saved: {name}.", {{"name", shown}}));
}

void NameEntryFeature::sayPlaceInRoom() {
  if (!tools_.menus.current().empty() || tools_.state.map.empty()) return;
  try {
    tools_.present(localizedRoomName(tools_.localization, tools_.state.map) + ".", AudioEvent::MenuMove, false);
  } catch (const std::invalid_argument&) {
    // A room without a name of its own (a bare tool database): what was said stands alone.
  }
}

void NameEntryFeature::closeNameEntry() {
  // The reopened menu counts as a return, so it gets back the row that was focused when it was left.
  const auto restoreReturn = tools_.menus.backNavigationWhile(true);
  kind = kNicknameMode;
  index = -1;
  draft.clear();
  const std::string menu = std::exchange(returnMenu, {});
  if (std::optional<KeptMenu> below = std::exchange(screenBelow, std::nullopt)) {
    tools_.menus.giveBack(std::move(*below));
    tools_.menus.announceFocused(AudioEvent::MenuCancel, {});
  } else if (menu == "settings_game") {
    links_.get<SystemMenuOperations>().openGameSettingsMenu();
  } else if (menu.starts_with("profile:")) {
    links_.get<PartyOperations>().openPartyProfile(std::stoi(menu.substr(8)));
  } else if (menu == "namerater_party" || menu == "namerater_box") {
    // The list is built again, so the row of the renamed Zevuduz speaks its new name.
    if (auto* rater = links_.find<NameRaterLists>()) rater->nameraterList(menu == "namerater_box");
  } else if (menu == "storage_actions") {
    openStorageMenu(tools_, links_, "storage_actions", storageActionRows());
  }
  // A return menu that could not open leaves no entry behind.
  if (tools_.menus.current() == "nickname" || tools_.menus.current() == "nickname_letters") {
    tools_.menus.clearRows();
    tools_.menus.close();
  }
}

}  // namespace yorl
