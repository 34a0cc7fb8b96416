// The journal's menus: the root with the four lists and the album, a list of people with their places, and the
// two actions on one entry; their choices, help and back actions.
#include <stdexcept>

#include "content/database.h"
#include "core/localization.h"
#include "game/base/feature_groups.h"
#include "game/base/menu_stack.h"
#include "game/base/output_queue.h"
#include "game/base/state.h"
#include "game/base/terms.h"
#include "game/journal/journal_feature.h"
#include "game/links/records_links.h"
#include "game/links/script_links.h"
#include "game/links/world_links.h"

namespace yorl {

namespace {

// These ids are compared in choose, help and back, so a menu opened under one of them finds its
// way back here. The root's id has the same text as the main menu entry, but mainMenuEntries and
// openMainMenuDestination spell it out on their own, so changing this constant does not change the
// entry.
constexpr std::string_view kRootMenu = "journal";
constexpr std::string_view kListMenu = "journal_list";
constexpr std::string_view kEntryMenu = "journal_entry";
// Index of the album in kRootRows. choose hands the other rows to journalList as category numbers,
// so this row has to be caught first.
constexpr std::int32_t kAlbumRow = 4;

constexpr MenuIdPattern kJournalMenus[] = {
    menuNamed(kRootMenu, MenuRole::Root),
    menuNamed(kListMenu),
    menuNamed(kEntryMenu),
};

struct RootRow {
  const char* key;
  const char* english;
  const char* helpKey;
  const char* help;
};

// The position of a row is its meaning: choose passes rows 0 to 3 to journalList, which casts the
// number to JournalCategory. Reordering or inserting rows therefore also means adjusting that
// enumeration and kAlbumRow. The help method reads its text by the same index.
constexpr RootRow kRootRows[] = {
    {"journal.menu.open", "Open tasks", "journal.help.open",
     "Open tasks from your conversations, with needed items and research progress."},
    {"journal.menu.done", "Completed tasks", "journal.help.done",
     "Tasks and research results you have already handed in."},
    {"journal.menu.hints", "Received hints", "journal.help.hints",
     "Hints from your conversations about finds and Dizirud."},
    {"journal.menu.story", "Story notes", "journal.help.story",
     "Previous conversations about events in the towns; completed steps can still be read."},
    {"journal.menu.memories", "Memory album", "journal.help.memories",
     "Your saved Dizirud portraits as described memories of your journey."},
};

// A room's name in whatever language the row is spoken.
LocalizedText roomNameText(const std::string& room) {
  // The id is captured by value, so the text can still be rendered after the JournalRow it came
  // from is gone.
  return LocalizedText([room](const Localization& localization) { return localizedRoomName(localization, room); });
}

}  // namespace

std::span<const MenuIdPattern> JournalFeature::menuIds() const { return kJournalMenus; }

void JournalFeature::present(const std::string& text) { tools_.present(text, AudioEvent::MenuMove, false); }

void JournalFeature::reset() {
  journalCategory = 0;
  journalEntryId.clear();
  journalEntryIds.clear();
}

void JournalFeature::journalMenu() {
  // Package entries are read from the personal view, so it is brought up to date each time the journal opens.
  links_.get<ScriptOperations>().refreshPersonalView();
  // The callback goes through localize for each row whenever it runs, so its result follows the
  // language in force at that moment. The order of kRootRows is kept, because choose and help work
  // with row numbers alone.
  std::vector<std::string> rows = tools_.bindMenuRenderer(std::string(kRootMenu), [this] {
    std::vector<std::string> rendered;
    for (const RootRow& row : kRootRows) rendered.push_back(tools_.localize(row.key, row.english));
    return rendered;
  });
  tools_.openMenu(std::string(kRootMenu), std::move(rows), AudioEvent::MenuMove);
}

// Fills journalEntryIds in step with the spoken rows, so that a row number given later to choose
// or help can be turned back into an entry id. The category is stored first because back from an
// entry rebuilds the list from it.
void JournalFeature::journalList(std::int32_t category) {
  journalCategory = category;
  journalEntryIds.clear();
  std::vector<LocalizedText> rows;
  for (JournalRow& row : journalRows(static_cast<JournalCategory>(category))) {
    journalEntryIds.push_back(row.id);
    // The name can be moved out because journalRows returns a fresh vector that lives just for
    // this loop. The id was copied the line before and stays intact.
    std::map<std::string, LocalizedText> arguments{{"person", std::move(row.name)},
                                                   {"location", roomNameText(row.room)}};
    // In the open and completed lists every row has the same state, so this choice matters for
    // hints and story notes, where finished and unfinished entries stand side by side.
    rows.push_back(
        row.done ? localizedText("journal.list.completed", "{person} – {location}, completed", std::move(arguments))
                 : localizedText("journal.list.entry", "{person} – {location}", std::move(arguments)));
  }
  // This return leaves journalEntryIds empty and opens no list menu, so there is no row that could
  // be chosen from it.
  if (rows.empty()) {
    // An empty list is said as a list of its own: Enter or Escape closes it, back on the row that asked for it.
    std::string empty;
    switch (static_cast<JournalCategory>(category)) {
      case JournalCategory::Open:
        empty = tools_.localize("journal.empty.open", "You have no open tasks recorded at the moment.");
        break;
      case JournalCategory::Completed:
        empty = tools_.localize("journal.empty.done", "Your completed tasks will appear here.");
        break;
      case JournalCategory::Story:
        empty = tools_.localize("journal.empty.story", "You have no story notes yet.");
        break;
      // Hints are the remaining category, and a number outside the enumeration would end up with
      // the same sentence.
      default:
        empty = tools_.localize("journal.empty.hints", "This is where hints from your previous conversations appear.");
        break;
    }
    tools_.outputs.presentClosable(std::move(empty), AudioEvent::MenuMove, false);
    return;
  }
  links_.get<WorldActors>().openActorListMenu(std::string(kListMenu), std::move(rows));
}

// Returns true once the menu is one of the three handled here, even if the choice had no effect,
// and false for a foreign menu id.
bool JournalFeature::choose(const std::string& menuId, int row) {
  if (menuId == kRootMenu) {
    if (row == kAlbumRow) {
      // Back from the album returns to this menu.
      links_.get<MemoryAlbum>().openMemoryAlbum("journal");
    } else {
      journalList(row);
    }
    return true;
  }
  if (menuId == kListMenu) {
    // The test for a negative row comes before the cast, since -1 would turn into a huge unsigned
    // number. With three ids stored, rows 0 to 2 pass and row 3 throws.
    if (row < 0 || static_cast<std::size_t>(row) >= journalEntryIds.size()) {
      throw std::out_of_range("Journal row outside the list of " + std::string(kListMenu));
    }
    // The entry menu reports just a row number, so the id has to be remembered here for its two
    // actions, for its help and for nothing to depend on the list still being open.
    journalEntryId = journalEntryIds[static_cast<std::size_t>(row)];
    std::vector<std::string> rows = tools_.bindMenuRenderer(std::string(kEntryMenu), [this] {
      return std::vector<std::string>{tools_.localize("journal.entry.read", "Read the conversation and progress"),
                                      tools_.localize("journal.entry.mark", "Mark the way to this person")};
    });
    tools_.openMenu(std::string(kEntryMenu), std::move(rows), AudioEvent::MenuMove);
    return true;
  }
  if (menuId == kEntryMenu) {
    if (row == 0) {
      present(journalEntryText(journalEntryId));
      return true;
    }
    std::string room;
    // journalActor fills the room as a side result. If the person cannot be found, no target is
    // set, yet the choice still counts as handled.
    if (journalActor(journalEntryId, &room) != nullptr) links_.get<NavigationTargets>().setNavigationTarget(room);
    return true;
  }
  return false;
}

bool JournalFeature::help(const std::string& menuId, int row) {
  if (menuId == kRootMenu) {
    // Unlike the list below, the root answers a row outside its table with false instead of
    // throwing.
    if (row < 0 || static_cast<std::size_t>(row) >= std::size(kRootRows)) return false;
    const RootRow& root = kRootRows[row];
    present(tools_.localize(root.helpKey, root.help));
    return true;
  }
  if (menuId == kListMenu) {
    if (row < 0 || static_cast<std::size_t>(row) >= journalEntryIds.size()) {
      throw std::out_of_range("Journal row outside the list of " + std::string(kListMenu));
    }
    // Reads the entry straight from the list, without opening its menu and without changing
    // journalEntryId.
    present(journalEntryText(journalEntryIds[static_cast<std::size_t>(row)]));
    return true;
  }
  if (menuId == kEntryMenu) {
    present(row == 0
                ? journalEntryText(journalEntryId)
                : tools_.localize("journal.help.mark", "Marks this person’s known location as a travel destination."));
    return true;
  }
  return false;
}

bool JournalFeature::back(const std::string& menuId) {
  if (menuId == kRootMenu) {
    links_.get<SystemMenuOperations>().openMainMenu();
  } else if (menuId == kListMenu) {
    journalMenu();
  } else if (menuId == kEntryMenu) {
    // The list is built anew, so an entry finished meanwhile moves to its new list.
    journalList(journalCategory);
  } else {
    return false;
  }
  return true;
}

std::vector<MainMenuEntry> JournalFeature::mainMenuEntries() const {
  // The key has to match the one openMainMenuDestination compares with.
  return {{"journal", tools_.localize("menu.journal", "Journal"), "status", false}};
}

bool JournalFeature::openMainMenuDestination(const std::string& entry) {
  if (entry != "journal") return false;
  // A package whose view's code stopped has no entries to show: each time the journal is opened it first says why,
  // heard whole before the journal's rows.
  links_.get<ScriptOperations>().refreshPersonalView();
  std::string stopped;
  for (const LocalizedText& sentence : links_.get<PersonalJournal>().stoppedPersonalViews()) {
    // Joins the sentences with one space between them and none in front of the first, so two
    // stopped packages give one message with two sentences.
    stopped += (stopped.empty() ? "" : " ") + sentence.render(tools_.localization);
  }
  if (!stopped.empty()) tools_.outputs.presentClosable(std::move(stopped), AudioEvent::MenuMove, false);
  journalMenu();
  return true;
}

}  // namespace yorl
