// The rows of the controls and help card, each shown in the contexts it names, and the builder of the table.
#include "game/tables/controls_table.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/localization.h"
#include "game/base/key_table.h"

namespace yorl {

namespace {

// Holds one constant list of control rows and derives three results from it: the localized help
// table, the chords its rows name, and the key bindings for those chords followed by the rest of
// the key table. All three go through the same filter, so a row hidden from the card adds neither
// text nor a chord. The display path renders the four text cells of each row, while the key path
// splits the separate chord string and looks each chord up by name. The list is constant and the
// functions keep nothing between calls, so they can be called in any order.
constexpr unsigned kGame = 1;
// The context constants are single bits so that one row can belong to several contexts: kGame |
// kOnline gives 3 and matches either. A new one needs an unused power of two, because the two
// requirement flags share the same number.
constexpr unsigned kOnline = 2;
// Rows with this bit carry no requirement flag, so the trade card has the same rows whatever the
// options say.
constexpr unsigned kTrade = 4;
// Rows shown only when the build offers what they need.
constexpr unsigned kNeedsMultiplayer = 8;
// Requirement bits restrict a row but never place it in a context. A row with only this bit would
// appear nowhere, so it is combined with a context bit.
constexpr unsigned kNeedsWindows = 16;

// A catalog text with its English fallback, or (without a key) a fixed text shown unchanged in every language.
struct ControlsCell {
  // An empty key is the marker that render tests to skip the catalog. A translatable cell
  // therefore has to have a key, or it would stay in English without any error.
  std::string_view key;
  // With a key this is the fallback handed to the catalog lookup; without one it is the final
  // text. Both members are views that own nothing, which works here because the rows are built
  // from string literals, and those live as long as the program.
  std::string_view english;
};

// Cells may share a key: the two multiplayer chat rows use the same note key. Their English texts
// should then stay identical too, since each row passes its own copy as the fallback.
constexpr ControlsCell text(std::string_view key, std::string_view english) { return {key, english}; }
// The braces leave the key as an empty view, which is what selects the unchanged path in render.
// It suits key names such as F8 and the dash for a missing key or button.
constexpr ControlsCell fixed(std::string_view shown) { return {{}, shown}; }

// The rows are filled by position, not by member name. Four members in a row have the same type,
// so swapping two of them, here or in an entry, still compiles and puts the texts in the wrong
// columns.
struct ControlsRow {
  // Context bits and requirement bits in one mask. For example, kGame | kNeedsMultiplayer is 1 + 8
  // = 9: shown in ordinary play, and there only when the multiplayer option is set. Several
  // context bits mean "any of these", whereas each requirement bit must be met.
  unsigned contexts;
  // The keys the keyboard cell names, as chords separated by spaces ("Alt+Up", "Shift+F1"); empty for a row the
  // keyboard has no key of its own for.
  std::string_view keys;
  // Becomes the row header and not a cell of the row, which is why the table has three column
  // headers for four texts.
  ControlsCell action;
  // Text for the reader only; no key is parsed from it. The confirm row shows "Enter / Space"
  // while its chord string says "Return Space", so a changed key has to be edited in both places.
  ControlsCell keyboard;
  // Controller buttons exist only as text here. Nothing in this file derives a binding from them,
  // so the chord list covers the keyboard alone.
  ControlsCell controller;
  // Variants of a control for different contexts usually share the action key and differ in this
  // note, as the two party rows do.
  ControlsCell notes;
};

// In the order shown. A row that reads differently in one context has one entry per variant, side by side.
constexpr ControlsRow kRows[] = {
    // navigate
    {kGame | kOnline | kTrade, "Up Down Left Right Home End", text("controls.table.navigate.action", "Move and select"),
     text("controls.table.navigate.key", "Arrow keys; Home / End"),
     text("controls.table.navigate.pad", "D-pad / left stick"),
     text("controls.table.navigate.note",
          "Use Up/Down in lists and all directions in the world or tables. Home and End go to the first and last entry "
          "of a list. Direction keys reread a message waiting for confirmation.")},
    // confirm
    {kGame | kOnline | kTrade, "Return Space", text("controls.table.confirm.action", "Confirm"),
     text("controls.table.confirm.key", "Enter / Space"), text("controls.table.confirm.pad", "A"),
     text("controls.table.confirm.note",
          "Choose an action or continue a message. Information cells do not trigger actions.")},
    // back
    {kGame | kOnline | kTrade, "Escape", text("controls.table.back.action", "Back"),
     text("controls.table.back.key", "Escape"), text("controls.table.back.pad", "B"),
     text("controls.table.back.note",
          "Return to the previous menu and its selected entry. Close help without continuing a pending message. "
          "Stop an evolution after a level-up.")},
    // describe
    {kGame | kOnline | kTrade, "E", text("controls.table.describe.action", "Describe"),
     text("controls.table.describe.key", "E"), text("controls.table.describe.pad", "X"),
     text("controls.table.describe.note",
          "Describe the selected entry or location. In the main battle menu and during battle messages: describe the "
          "opponent.")},
    // repeat
    {kGame, "R N", text("controls.table.repeat.action", "Repeat and orient"),
     text("controls.table.repeat.key", "R / N"), text("controls.table.repeat.pad", "LT in battle or dialogue"),
     text("controls.table.repeat.note",
          "R repeats the last output or battle status. N describes the location or repeats the waiting message.")},
    // repeat
    {kOnline, "R N", text("controls.table.repeat.action", "Repeat and orient"),
     text("controls.table.repeat.key", "R / N"), text("controls.table.repeat.pad", "LT in battle or dialogue"),
     text("controls.table.repeat_link.note",
          "R reads both battling Dizirud. N repeats a waiting battle message or reads battle status.")},
    // repeat
    {kTrade, "R", text("controls.table.repeat.action", "Repeat and orient"),
     text("controls.table.repeat_trade.key", "R"), text("controls.table.repeat_trade.pad", "—"),
     text("controls.table.repeat_trade.note", "Repeat the last output.")},
    // cry
    {kGame | kOnline | kTrade, "Right C", text("controls.table.cry.action", "Hear the selected Dizirud"),
     text("controls.table.cry.key", "Right / C"), text("controls.table.cry.pad", "D-pad right / left stick right"),
     text("controls.table.cry.note",
          "On a Dizirud entry, Right or C plays its cry without selecting it. Eggs do not cry. Other entries keep "
          "first-letter navigation. With Shift menu shortcuts enabled, use Shift+C.")},
    // trade
    {kTrade, "Return Space", text("controls.table.trade.action", "Review and confirm a trade"),
     text("controls.table.trade.key", "Enter / Space"), text("controls.table.trade.pad", "A"),
     text("controls.table.trade.note",
          "Inspect both offers before confirming. Back cancels only while cancellation is still available.")},
    // multiplayer.interact
    {kGame | kNeedsMultiplayer, "Return Space", text("controls.multiplayer.interact", "Meet other players"),
     text("controls.table.confirm.key", "Enter / Space"), text("controls.table.confirm.pad", "A"),
     text("controls.multiplayer.interact.note",
          "In a room, choose a person from the shared list. Available players can be challenged or offered a trade. "
          "Incoming invitations appear when you are free to respond.")},
    // chat.room
    {kGame | kNeedsMultiplayer, "C Ctrl+Return", text("controls.chat.room", "Chat in the current room"),
     text("controls.chat.room.key", "C / Ctrl+Enter"), fixed("—"),
     text("controls.chat.note",
          "Type directly in the game. Enter sends and keeps chat open; Escape closes it and keeps your draft. "
          "Left/Right and Home/End move the cursor; Backspace/Delete edit. Multiplayer connection required.")},
    // chat.general
    {kGame | kNeedsMultiplayer, "Shift+C Ctrl+Shift+Return", text("controls.chat.general", "Chat with all players"),
     text("controls.chat.general.key", "Shift+C / Ctrl+Shift+Enter"), fixed("—"),
     text("controls.chat.note",
          "Type directly in the game. Enter sends and keeps chat open; Escape closes it and keeps your draft. "
          "Left/Right and Home/End move the cursor; Backspace/Delete edit. Multiplayer connection required.")},
    // chat.history
    {kGame | kNeedsMultiplayer, "Alt+Left Alt+Right Alt+1 Alt+2 Alt+3 Alt+4 Alt+5 Alt+6 Alt+7 Alt+8 Alt+9",
     text("controls.chat.history", "Read chat history"), text("controls.chat.history.key", "Alt+Left / Right; Alt+1–9"),
     fixed("—"),
     text("controls.chat.history.note",
          "Choose a channel, then read its latest messages: 1 is the newest. Press the same Alt+number twice quickly "
          "to copy that message to the clipboard.")},
    // chat.players
    {kGame | kNeedsMultiplayer, "", text("controls.chat.players", "Show or hide connected players"), fixed("—"),
     text("controls.chat.players.pad", "Press LB twice quickly"),
     text("controls.chat.shortcuts.note",
          "Press the same combination again to close. A single LB opens the party; a single RB opens the Bag after the "
          "double-press interval.")},
    // chat.history_toggle
    {kGame | kNeedsMultiplayer, "", text("controls.chat.history_toggle", "Show or hide in-game chat history"),
     fixed("—"), text("controls.chat.history.pad", "Press RB twice quickly"),
     text("controls.chat.shortcuts.note",
          "Press the same combination again to close. A single LB opens the party; a single RB opens the Bag after the "
          "double-press interval.")},
    // chat.commands
    {kGame | kNeedsMultiplayer, "", text("controls.chat.commands", "Private chat commands"),
     fixed("/help, /t, /translate, /who"), fixed("—"),
     text("controls.chat.commands.note",
          "/help lists commands. /t or /translate followed by a Dizirud name shows its names in supported game "
          "languages, regardless of case. /who lists connected players. Results remain private in chat history.")},
    // chat.mute
    {kGame | kNeedsMultiplayer, "F4", text("controls.chat.mute", "Mute or unmute general chat"), fixed("F4"),
     fixed("—"),
     text("controls.chat.mute.note",
          "Toggle automatic general-chat announcements for this session. Messages remain in history. You can also "
          "change this in the Multiplayer menu.")},
    // chat.switch
    {kGame | kNeedsWindows, "F6", text("controls.chat.switch", "Windows: switch game/chat window"),
     fixed("F6 / Alt+Tab / Win+Tab"), fixed("—"),
     text("controls.chat.switch.note",
          "F6 switches between the game and the visible chat window without hiding either. The focused window owns "
          "output; chat history continues updating in the background.")},
    // feedback
    {kGame | kNeedsMultiplayer, "Shift+F1", text("controls.feedback", "Send feedback"),
     text("controls.feedback.key", "Shift+F1"), fixed("—"),
     text("controls.feedback.note",
          "Open the standard feedback form. Choose Room feedback to read and copy the room description and visible "
          "names. Ctrl+C copies a selected name. Requires an online account.")},
    // chat.window
    {kGame | kNeedsMultiplayer, "F8", text("controls.chat.window", "Chat window and history"), fixed("F8"), fixed("—"),
     text(
         "controls.chat.window.note",
         "Open the optional chat view. Tab moves between message, history and channel controls. Alt+Left/Right changes "
         "channel; Alt+1–9 recalls messages. Escape or F8 returns to the game. Drafts and messages remain available.")},
    // objects
    {kGame, "O", text("controls.table.objects.action", "People and objects"), text("controls.table.objects.key", "O"),
     text("controls.table.objects.pad", "Y"),
     text("controls.table.objects.note", "Open nearby people and objects, then choose an interaction.")},
    // menu
    {kGame, "M", text("controls.table.menu.action", "Game menu"), text("controls.table.menu.key", "M"),
     text("controls.table.menu.pad", "RT / Start"),
     text("controls.table.menu.note",
          "Open Zariviv, party, Bag, map, phone, radio, status, journal, saving and settings.")},
    // party
    {kGame, "T", text("controls.table.party.action", "Party"), text("controls.table.party.key", "T"),
     text("controls.table.party.pad", "LB"),
     text("controls.table.party.note",
          "Inspect Dizirud, stats, moves and held items. To switch during battle, use the battle menu.")},
    // party
    {kOnline, "T", text("controls.table.party.action", "Party"), text("controls.table.party.key", "T"),
     text("controls.table.party.pad", "LB"),
     text("controls.table.party_link.note",
          "Choose a Dizirud to switch in. Describe it before confirming to inspect its status.")},
    // bag
    {kGame, "I", text("controls.table.bag.action", "Bag"), text("controls.table.bag.key", "I"),
     text("controls.table.bag.pad", "RB"),
     text("controls.table.bag.note",
          "Choose an item and its action. Large lists use categories. The selected item is remembered within the "
          "current battle.")},
    // save
    {kGame, "F5", text("controls.table.save.action", "Save"), text("controls.table.save.key", "F5"),
     text("controls.table.save.pad", "Press right stick"),
     text("controls.table.save.note", "Choose a save slot. Saving is unavailable during battles and dialogues.")},
    // map
    {kGame, "K", text("controls.table.map.action", "Regional map"), text("controls.table.map.key", "K"),
     text("controls.table.map.pad", "Game menu → Regional map"),
     text("controls.table.map.note",
          "Find towns, buildings and nearby destinations. Confirm a destination to mark it or read directions.")},
    // guide
    {kGame, "V", text("controls.table.guide.action", "Route guidance"), text("controls.table.guide.key", "V"),
     text("controls.table.guide.pad", "LT"),
     text("controls.table.guide.note",
          "Read the next route section. Without a destination, open the map. Press twice quickly to open the map "
          "despite an active route, outside battles and dialogues.")},
    // battle
    {kGame | kOnline, "Up Down Left Right Return Space", text("controls.table.battle.action", "Choose moves"),
     text("controls.table.battle.key", "Arrow keys, Enter / Space"),
     text("controls.table.battle.pad", "D-pad / left stick, A"),
     text("controls.table.battle.note",
          "By default, a new battle starts with the first available move. Settings can remember the last confirmed "
          "move per Dizirud across battles. Choices are always remembered within a battle. Confirm battle messages "
          "separately.")},
    // foe
    {kGame | kOnline, "G O", text("controls.table.foe.action", "Opponent status"),
     text("controls.table.foe.key", "G / O"), text("controls.table.foe.pad", "Y"),
     text("controls.table.foe.note",
          "Read the opponent’s status without using a turn. LT or R reads both battling Dizirud.")},
    // link
    {kOnline, "M", text("controls.table.link.action", "Link Battle rules"), text("controls.table.link.key", "M"),
     text("controls.table.link.pad", "RT / Start"),
     text("controls.table.link.note",
          "Bag items cannot be used. Held items work normally. Giving up requires confirmation.")},
    // run
    {kGame, "Escape", text("controls.table.run.action", "Run from a wild battle"),
     text("controls.table.run.key", "Escape in the main battle menu"),
     text("controls.table.run.pad", "B in the main battle menu"),
     text("controls.table.run.note",
          "Attempts to flee. In Trainer battles, Back only closes the selection. Required switches and continuation "
          "turns remain pending.")},
    // sort
    {kGame | kOnline, "Alt+Up Alt+Down", text("controls.table.sort.action", "Reorder moves or party"),
     text("controls.table.sort.key", "Alt+Up / Alt+Down"), text("controls.table.sort.pad", "Left / Right"),
     text("controls.table.sort.note",
          "In move lists or Sort party, move the selected entry. The travelling party cannot be reordered during a "
          "battle.")},
    // quick_save
    {kGame, "Ctrl+F5", text("controls.table.quick_save.action", "Quick save"),
     text("controls.table.quick_save.key", "Ctrl+F5"),
     text("controls.table.quick_save.pad", "Press right stick twice quickly"),
     text("controls.table.quick_save.note",
          "Save immediately to the current slot, without confirmation. Settings → Saving can make this the default.")},
    // load
    {kGame, "F9", text("controls.table.load.action", "Load and backups"), text("controls.table.load.key", "F9"),
     text("controls.table.load.pad", "Press left stick"),
     text("controls.table.load.note",
          "Open Load. Each slot has its own backups. Restore them through Backups in the start menu or More "
          "functions.")},
    // rename_slot
    {kGame, "F2", text("controls.table.rename_slot.action", "Rename save"), fixed("F2"), fixed("—"),
     text("controls.table.rename_slot.note",
          "Change the label of the selected stored save. Outside slot lists, choose a local slot first.")},
    // rename_player
    {kGame, "F3", text("controls.table.rename_player.action", "Change player name"), fixed("F3"), fixed("—"),
     text("controls.table.rename_player.note",
          "In a slot list: change the selected stored player name. Elsewhere: change the name of the running journey "
          "and save afterwards.")},
    // shortcut
    {kGame, "J", text("controls.table.shortcut.action", "Assigned travel item"),
     text("controls.table.shortcut.key", "J"), text("controls.table.shortcut.pad", "View / Back button"),
     text("controls.table.shortcut.note",
          "Use the item assigned through the Bag’s shortcut option. Travel shortcuts are unavailable in battle.")},
    // quantity
    {kGame, "Up Down Left Right", text("controls.table.quantity.action", "Shop quantity"),
     text("controls.table.quantity.key", "Up / Down; Left / Right"),
     text("controls.table.quantity.pad", "Up / Down; Left / Right"),
     text("controls.table.quantity.note",
          "Change quantity by one vertically or ten horizontally. Confirm to review the total price or proceeds before "
          "buying or selling.")},
    // letters
    {kGame, "A Ctrl+M", text("controls.table.letters.action", "Find a menu entry"),
     text("controls.table.letters.key", "First letter; Ctrl+shortcut"), text("controls.table.letters.pad", "—"),
     text(
         "controls.table.letters.note",
         "Letters focus matching entries. E still describes, R repeats, N describes the location and V remains route "
         "guidance; in battle, G and O read the opponent’s status. Hold Ctrl to use other game shortcuts from menus. "
         "With Menu shortcuts with Shift enabled, plain letters find entries and Shift calls letter shortcuts in every "
         "menu.")},
    // braille
    {kGame | kOnline, "R", text("controls.table.braille.action", "Braille"), text("controls.table.braille.key", "R"),
     text("controls.table.braille.pad", "—"),
     text("controls.table.braille.note",
          "Tables show headers, value and position. Set display duration and Braille translation in your screen "
          "reader.")},
    // help
    {kGame, "H F1", text("controls.table.help.action", "Help and settings"), text("controls.table.help.key", "H / F1"),
     text("controls.table.help.pad", "Game menu → More functions → Help"),
     text("controls.table.help.note",
          "Read these controls. Audio, controller, speech and saving preferences are in Settings.")},
    // copy
    {kGame | kNeedsWindows, "R N", text("controls.table.copy.action", "Copy repeated text (Windows)"),
     text("controls.table.copy.key", "Press R or N twice quickly"),
     text("controls.table.copy.pad", "Press LT twice quickly in battle or dialogue"),
     text("controls.table.copy.note",
          "Copy the repeated output to the clipboard. Holding a button does not count as a double press.")},
};

// Translates the caller's context, numbered 0, 1, 2, into the row masks' bits 1, 2, 4. The enum
// values can't be used as masks directly: Game is 0 and would match no row.
unsigned contextBit(ControlsTableContext context) {
  switch (context) {
    case ControlsTableContext::Game:
      return kGame;
    case ControlsTableContext::Online:
      return kOnline;
    case ControlsTableContext::Trade:
      return kTrade;
  }
  // Reached only by a value outside the enumerators, for instance one cast from an integer. A zero
  // bit matches no row, so such a context gives a table with headers but no rows, and no chords.
  // The switch has no default, which lets compilers that check enum switches report a newly added
  // context.
  return 0;
}

// The single filter for both the table and the chord list. Keeping the test in one place is what
// makes the keys agree with the visible rows. For the mask 9, Game with multiplayer passes, Game
// without it fails at the second test, and Trade fails at the first.
bool shown(const ControlsRow& row, ControlsTableContext context, const ControlsTableOptions& options) {
  // contextBit never returns a requirement bit, so those flags can't make this test succeed by
  // accident.
  if ((row.contexts & contextBit(context)) == 0) return false;
  if ((row.contexts & kNeedsMultiplayer) != 0 && !options.multiplayer) return false;
  // Reads as "needs no Windows, or Windows is there". It comes last, so a row carrying both
  // requirement flags would need both options.
  return (row.contexts & kNeedsWindows) == 0 || options.windows;
}

// Takes the language from the localization at the time of the call and returns an owned string, so
// the finished table doesn't depend on the row list or change when the language does.
std::string render(const Localization& localization, const ControlsCell& cell) {
  // This has to come before the lookup, because a fixed cell has no key to look up.
  if (cell.key.empty()) return std::string(cell.english);
  // The views are copied into strings for the call, key first and English fallback second.
  return localization.text(std::string(cell.key), std::string(cell.english));
}

}  // namespace

// Walks the rows in list order and keeps those the filter accepts, so reordering the list reorders
// the card. The exchange flags of the new table stay at their default of false, and toggleMark
// therefore answers Nothing on it.
TableData controlsHelpTable(const Localization& localization, ControlsTableContext context,
                            ControlsTableOptions options) {
  TableData table;
  // The title fills the corner cell, above the actions that form the header column, so the actions
  // need no column header of their own.
  table.title = localization.text("controls.table.title", "Controls and help");
  // The number and order of these headers must match the cells pushed for each row below.
  // TableData::validate rejects a table whose header count differs from the width of its first
  // row.
  table.columnHeaders = {localization.text("controls.table.keyboard", "Keyboard"),
                         localization.text("controls.table.controller", "Controller"),
                         localization.text("controls.table.notes", "Notes")};
  for (const ControlsRow& row : kRows) {
    if (!shown(row, context, options)) continue;
    // The header and its cells are added in the same pass, after the filter. Skipping a row
    // between the two pushes would leave the lists unequal in length, which validate refuses, or
    // attach an action to the wrong cells.
    table.rowHeaders.push_back(render(localization, row.action));
    // Same order as the column headers: keyboard, controller, notes.
    table.rows.push_back(
        {render(localization, row.keyboard), render(localization, row.controller), render(localization, row.notes)});
  }
  // Not validated here. The check happens when a TableView adopts the table. With no accepted rows
  // it would still pass, since the width is then taken from the three column headers.
  return table;
}

// Collects the chords of the visible rows by splitting at single spaces and keeping the first
// occurrence of each. On the trade card the row for hearing a cry names "Right C", but Right is
// already known from navigation, so only C is added; the later "Return Space" adds nothing. The
// result is twelve chords, from Up to C.
std::vector<std::string> controlsCardKeys(ControlsTableContext context, ControlsTableOptions options) {
  std::vector<std::string> keys;
  for (const ControlsRow& row : kRows) {
    if (!shown(row, context, options)) continue;
    // A row with an empty chord string never enters the loop, so controls without a key of their
    // own add nothing. The step is in the body because it depends on where the chord ended.
    for (std::size_t start = 0; start < row.keys.size();) {
      // The last chord has no space after it, and find then returns npos. Limiting it to the size
      // matters for the step below as well: npos + 1 wraps around to 0 and would restart the same
      // string forever.
      const std::size_t end = std::min(row.keys.find(' ', start), row.keys.size());
      // For "R N", of size 3, the first pass has start 0 and end 1 and takes "R". The second has
      // start 2 and end 3 and takes "N", and start becomes 4, which ends the loop.
      std::string chord(row.keys.substr(start, end - start));
      // A linear search keeps the card's order, which a sorted set would lose. The chord is moved
      // only after the search has finished with it. Comparison is by exact text, so the same
      // combination spelled in two ways would count as two chords.
      if (std::find(keys.begin(), keys.end(), chord) == keys.end()) keys.push_back(std::move(chord));
      // Skips exactly one separator. Two spaces in a row would produce an empty chord, which goes
      // into the list like any other and is then looked up as a key name.
      start = end + 1;
    }
  }
  return keys;
}

// Works in two passes: first it gathers candidates, the card's bindings before the whole key
// table, then it filters and removes repeats. The order of gathering decides the order of the
// result. The pointers refer to bindings owned elsewhere and must not be used after those are
// gone.
std::vector<const KeyBinding*> controlsKeyBindings(ControlsTableContext context, ControlsTableOptions options) {
  std::vector<const KeyBinding*> rows;
  for (const std::string& chord : controlsCardKeys(context, options)) {
    const KeyBinding* row = keyBindingNamed(chord);
    // An unknown chord stops the whole call, so a misspelled or unbound key in the row list shows
    // up as an error naming it instead of a silent gap. Only chords visible under the given
    // context and options are checked, so covering the full list takes calls with different
    // contexts and both options set.
    if (row == nullptr) throw std::invalid_argument("the controls card names the key " + chord + ", which has no row");
    rows.push_back(row);
  }
  // Adds the complete table, including rows already found through the card; the second pass drops
  // the repeats. The loop variable must stay a reference, since a copy would leave pointers to an
  // object that ends with each step.
  for (const KeyBinding& row : keyBindings()) rows.push_back(&row);
  std::vector<const KeyBinding*> once;
  for (const KeyBinding* row : rows) {
    // Repeats are recognised by address, not by content, and the first occurrence wins, which
    // keeps a card key at its place in the card. The likeBefore test applies to card keys too, so
    // a key the card names can still be absent from the result.
    if (!row->likeBefore && std::find(once.begin(), once.end(), row) == once.end()) once.push_back(row);
  }
  return once;
}

}  // namespace yorl
