// The Glyphet alphabet book: 26 rows, one per letter, each caught or not recorded yet, with its help and way back.
#include <string>
#include <vector>

#include "content/database.h"
#include "core/localization.h"
#include "game/base/feature_groups.h"
#include "game/base/menu_stack.h"
#include "game/base/output_queue.h"
#include "game/base/state.h"
#include "game/zareruz/glyphet_letters.h"
#include "game/zareruz/zareruz_feature.h"

namespace yorl {

namespace {

// Rows and letters correspond by position, row 0 being A and row 25 being Z. The progress and help
// texts spell out "26" and "A to Z" themselves, so they do not follow a change here.
constexpr int kLetters = 26;

// The key of a letter's flag in the state: 'C' gives "glyphet:caught:C". A letter counts as
// recorded exactly when this flag is present.
std::string letterTag(char letter) { return std::string("glyphet:caught:") + letter; }

}  // namespace

void ZareruzFeature::openGlyphetBook(bool recordOwned) {
  // While the player is held, the call ends before any letter is recorded or the menu is opened.
  if (core_.playerHeld()) {
    present(tools_.localize("dex.glyphet.after_battle", "You can open the alphabet book after your battle."));
    return;
  }
  State& state = tools_.state;
  // Runs before the rows are built, so that a letter recorded from the party, storage or daycare
  // already shows as caught in this opening.
  if (recordOwned) {
    for (const auto* list : {&state.party, &state.storage, &state.daycare}) {
      for (const Zevuduz& zevuduz : *list) recordGlyphetLetter(state, zevuduz);
    }
  }
  std::vector<LocalizedText> rows;
  int count = 0;
  // An unrecorded letter still gets its row. Leaving it out would shift the later rows, and the
  // help, which computes 'A' + selection, would name the wrong letter.
  for (int index = 0; index < kLetters; ++index) {
    const char letter = static_cast<char>('A' + index);
    const std::map<std::string, LocalizedText> arguments{{"letter", LocalizedText(std::string(1, letter))}};
    if (state.flags.contains(letterTag(letter))) {
      ++count;
      rows.push_back(localizedText("dex.glyphet.known", "Letter {letter}, caught", arguments));
    } else {
      rows.push_back(localizedText("dex.glyphet.unknown", "Letter {letter}, not recorded yet", arguments));
    }
  }
  openZareruzMenu("glyphet_book", std::move(rows));
  present(tools_.localize("dex.glyphet.progress",
                          "Glyphet alphabet book: {count} out of 26 letters recorded. New catches stay recorded here "
                          "even if you later give the Dizirud away.",
                          {{"count", std::to_string(count)}}));
}

bool ZareruzFeature::glyphetBookChoice(const std::string& menuId, int row) {
  if (menuId != "glyphet_book") return false;
  // The row only decides whether help is given; the letter comes from the menu's selection. A row
  // out of range says nothing but still counts as handled.
  if (row >= 0 && row < kLetters) glyphetBookHelp();
  return true;
}

bool ZareruzFeature::glyphetBookHelp() {
  if (tools_.menus.current() != "glyphet_book") return false;
  const int selection = tools_.menus.selection();
  // Selection 25 gives 'Z'; 26 would run past the alphabet to '['. The result is true because the
  // open menu is still this one.
  if (selection < 0 || selection >= kLetters) return true;
  const char letter = static_cast<char>('A' + selection);
  const std::map<std::string, std::string> arguments{{"letter", std::string(1, letter)}};
  present(tools_.state.flags.contains(letterTag(letter))
              ? tools_.localize("dex.glyphet.known_help",
                                "Letter {letter}. A caught Glyphet with this shape is recorded in the book. The book "
                                "records A to Z; sightings alone are not catches.",
                                arguments)
              : tools_.localize("dex.glyphet.unknown_help",
                                "Letter {letter}. This shape has not been added through a catch or a Glyphet you "
                                "already own. The book records A to Z; sightings alone are not catches.",
                                arguments));
  return true;
}

bool ZareruzFeature::glyphetBookBack() {
  if (tools_.menus.current() != "glyphet_book") return false;
  zareruzRootMenu();
  return true;
}

}  // namespace yorl
