// The name entry: its rows, the character menu, the rename of the player and how an entered name is applied.
#include "game/naming/name_entry.h"

#include "content/table_files.h"
#include "core/scope_restore.h"
#include "game/game.h"
#include "game/terms.h"
#include "game/tower/tower_run.h"

namespace yorl {

namespace {

constexpr MenuIdPattern kNameEntryMenus[] = {menuNamed("nickname"), menuNamed("nickname_letters")};

constexpr int kNicknameMode = 0;
constexpr int kJourneyMode = 1;
constexpr int kRenameMode = 2;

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
    game_.finishRename(std::nullopt);
  } else {
    game_.openNameEntry();
  }
  return true;
}

void NameEntryFeature::reset() {
  game_.nameEntryKind = kNicknameMode;
  game_.nameEntryInBox = false;
  game_.nameEntryIndex = -1;
  game_.nameDraft.clear();
  game_.nameEntryReturnMenu.clear();
}

void NameEntryFeature::chooseEntryRow(int row) {
  switch (row) {
    case 0:
      game_.finishRename(game_.nameDraft);
      return;
    case 1:
      if (game_.nameEntryKind == kJourneyMode) game_.nameDraft.clear();
      game_.pendingFrameAction = Action::NameEntry;
      return;
    case 2: {
      std::vector<LocalizedText> rows;
      for (int i = 0; i < kNameEntryCharacterCount; ++i) {
        if (i == kNameEntrySpace) {
          rows.push_back(localizedText("storage.name.space", "Space", {}));
        } else {
          rows.emplace_back(std::string(nameEntryCharacters()[static_cast<std::size_t>(i)]));
        }
      }
      game_.nextSelection = 0;
      game_.openLocalizedMenu("nickname_letters", std::move(rows));
      return;
    }
    case 3:
      dropLastNameCharacter(game_.nameDraft);
      game_.openNameEntry();
      return;
    case 4:
      game_.nameDraft.clear();
      game_.openNameEntry();
      return;
    default:
      game_.finishRename(std::nullopt);
  }
}

void NameEntryFeature::chooseCharacter(int row) {
  if (row >= 0 && row < kNameEntryCharacterCount) {
    std::string candidate = game_.nameDraft + std::string(nameEntryCharacters()[static_cast<std::size_t>(row)]);
    if (!isValidNickname(candidate)) {
      game_.present(game_.localize("storage.name.long", "The name can have no more than 24 characters."),
                    AudioEvent::MenuMove, false);
      return;
    }
    game_.nameDraft = std::move(candidate);
  }
  game_.openNameEntry();
}

// ---- the game's side of the entry ----

void Game::startPlayerRename() {
  if (atStartScreen || !isSafePoint()) {
    present(localize("player.rename.busy", "Finish the current activity before changing your name."),
            AudioEvent::MenuMove, false);
    return;
  }
  nameEntryKind = kRenameMode;
  nameEntryIndex = -1;
  nameEntryReturnMenu = "settings_game";
  nameDraft = !state.playerName.empty()        ? state.playerName
              : !state.multiplayerName.empty() ? state.multiplayerName
                                               : std::string("Yorl");
  openNameEntry();
  setPendingFrameAction(Action::NameEntry);
}

void Game::startNickname(bool inBox, int index, const std::string& returnMenu) {
  const auto say = [this](const std::string& text) { present(text, AudioEvent::MenuMove, false); };
  if (battle.running || towerRun().active) {
    say(localize("storage.name.battle", "Nicknames can be changed outside battles and Vodara Zozuv challenges."));
    return;
  }
  const std::vector<Zevuduz>& list = inBox ? state.storage : state.party;
  if (index < 0 || index >= static_cast<int>(list.size())) {
    say(localize("storage.mon_missing", "This Dizirud is no longer available."));
    return;
  }
  const Zevuduz& named = list[static_cast<std::size_t>(index)];
  if (named.eggSteps > 0) {
    say(localize("storage.name.egg", "An Egg can receive a nickname only after it hatches."));
    return;
  }
  nameEntryKind = kNicknameMode;
  nameEntryInBox = inBox;
  nameEntryIndex = index;
  nameEntryReturnMenu = returnMenu;
  nameDraft = named.nickname;
  openNameEntry();
}

void Game::openNameEntry() {
  const LocalizedText draft(nameDraft);
  std::vector<LocalizedText> entryRows;
  if (nameEntryKind == kJourneyMode) {
    entryRows.push_back(localizedText("intro.name.accept", "Begin journey as {name}", {{"name", draft}}));
  } else if (nameEntryKind == kNicknameMode && nameDraft.empty()) {
    entryRows.push_back(localizedText("storage.name.save_species", "Save name: species name", {}));
  } else {
    entryRows.push_back(localizedText("storage.name.save", "Save name: {name}", {{"name", draft}}));
  }
  entryRows.push_back(localizedText("storage.name.keyboard", "Enter with the keyboard", {}));
  entryRows.push_back(localizedText("storage.name.add", "Add a character", {}));
  entryRows.push_back(localizedText("storage.name.delete", "Delete the last character", {}));
  if (nameEntryKind == kNicknameMode) {
    entryRows.push_back(localizedText("storage.name.species", "Use the species name", {}));
    entryRows.push_back(localizedText("storage.cancel", "Cancel", {}));
  } else {
    entryRows.push_back(localizedText("intro.name.clear", "Clear name", {}));
    entryRows.push_back(nameEntryKind == kJourneyMode
                            ? localizedText("intro.name.cancel", "Return to the start menu", {})
                            : localizedText("storage.cancel", "Cancel", {}));
  }
  nextSelection = 0;
  openLocalizedMenu("nickname", std::move(entryRows));
}

std::string Game::nameEntryTitle() const {
  if (nameEntryKind == kNicknameMode) return localize("storage.name.title", "Dizirud nickname");
  return localize("intro.name.title", "Your name");
}

std::string Game::nameEntryPrompt() const {
  if (nameEntryKind == kNicknameMode) {
    return localize("storage.name.prompt", "Nickname (blank for the species name, up to 24 characters):");
  }
  return localize("player.rename.prompt", "Your new name (1 to 24 characters):");
}

void Game::finishRename(const std::optional<std::string>& name) {
  if (menuId != "nickname" || (nameEntryKind == kNicknameMode && nameEntryIndex < 0)) return;
  const auto say = [this](const std::string& text) { present(text, AudioEvent::MenuMove, false); };

  if (nameEntryKind == kJourneyMode && !name) {
    nameEntryKind = kNicknameMode;
    nameDraft.clear();
    deferredFrameAction.reset();
    startMenu();
    return;
  }
  if (!name) {
    closeNameEntry();
    say(localize("storage.name.cancelled", "Renaming cancelled."));
    return;
  }

  if (nameEntryKind != kNicknameMode) {
    // A name of blanks only stays as it is, so the check below refuses it.
    std::string playerName = trimNameBlanks(*name);
    if (playerName.empty()) playerName = *name;
    if (!isValidPlayerName(playerName)) {
      say(localize("intro.name.invalid", "Please enter a name with 1 to 24 visible characters."));
      return;
    }
    state.playerName = playerName;
    if (nameEntryKind == kRenameMode) {
      closeNameEntry();
      say(localize("storage.name.saved", "Name saved: {name}.", {{"name", playerName}}));
      return;
    }
    if (!state.saveName || state.saveName->empty()) state.saveName = playerName;
    nameEntryKind = kNicknameMode;
    nameDraft.clear();
    rows.clear();
    menuId.clear();
    say(world().roomDescription(state.map, false) + world().presenceText());
    consumePendingReturn();
    return;
  }

  const std::string nickname = trimNameBlanks(*name);
  if (!isValidNickname(nickname)) {
    say(localize("storage.name.invalid", "Please use no more than 24 characters, without control characters."));
    return;
  }
  std::vector<Zevuduz>& list = nameEntryInBox ? state.storage : state.party;
  const bool reachable = nameEntryIndex < static_cast<std::int32_t>(list.size());
  if (battle.running || towerRun().active || !reachable ||
      list[static_cast<std::size_t>(nameEntryIndex)].eggSteps > 0) {
    closeNameEntry();
    say(localize("storage.name.blocked", "This Dizirud cannot be renamed right now."));
    return;
  }
  Zevuduz& named = list[static_cast<std::size_t>(nameEntryIndex)];
  named.nickname = nickname;
  const std::string shown = localizedZevuduzName(localization, named, true);
  closeNameEntry();
  say(localize("storage.name.saved", "Name saved: {name}.", {{"name", shown}}));
}

void Game::closeNameEntry() {
  // The reopened menu counts as a return, so it gets back the row that was focused when it was left.
  ScopeRestore<bool> restoreReturn(backNavigation, true);
  nameEntryKind = kNicknameMode;
  nameEntryIndex = -1;
  nameDraft.clear();
  const std::string returnMenu = std::exchange(nameEntryReturnMenu, {});
  if (returnMenu == "settings_game") {
    systemMenus().openGameSettingsMenu();
  } else if (returnMenu.starts_with("profile:")) {
    party().openPartyProfile(std::stoi(returnMenu.substr(8)));
  }
  // A return menu that could not open (or the storage menus, which have not landed) leaves no entry behind.
  if (menuId == "nickname" || menuId == "nickname_letters") {
    rows.clear();
    menuId.clear();
  }
}

}  // namespace yorl
