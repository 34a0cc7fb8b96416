// Menus and activity grids from effect tables: options, presentation, back policy and grid layout.
#include "script/script_menu_decoder.h"

#include <lua5.4/lua.hpp>

#include <set>
#include <stdexcept>

#include "core/refuse.h"
#include "script/script_value_readers.h"

namespace yorl {
namespace {

// Turns a menu effect table on the Lua stack into a ScriptMenu and refuses values outside the
// accepted words and ranges. The id, presentation and back policy come first, then the options,
// and the grid last, because decodeGrid compares its layout with the options and presentation
// already decoded. Fields are pushed, copied into C++ values and popped again, so a successful
// decode leaves the stack as it found it.
constexpr std::size_t kMaxMenuOptions = 64;

// Reads an optional non-empty string field; nothing when the field is nil.
std::optional<std::string> optionalWord(lua_State* L, int slot, const char* name) {
  readScriptField(L, slot, name);
  std::optional<std::string> word;
  // The text is copied into the optional here, so it no longer depends on the Lua value once that
  // is popped.
  if (!lua_isnil(L, -1)) word = readScriptString(L, -1, true);
  lua_pop(L, 1);
  return word;
}

// The slot must be an absolute index, because the field reads below push values and would shift a
// negative one.
ScriptMenuOption decodeOption(lua_State* L, int slot) {
  checkScriptTable(L, slot);
  ScriptMenuOption option;
  option.id = readScriptStringField(L, slot, "id");
  option.key = readScriptStringField(L, slot, "key");
  option.descriptionKey = readScriptStringField(L, slot, "descriptionKey");
  option.parameters = readScriptParameters(L, slot, "parameters");
  option.descriptionParameters = readScriptParameters(L, slot, "descriptionParameters");
  readScriptField(L, slot, "zevuduzSlot");
  if (!lua_isnil(L, -1)) {
    // Only Lua's integer subtype passes: the float 3.0 and the string "3" are both refused.
    if (!lua_isinteger(L, -1)) refuse("Expected Zevuduz party slot");
    const lua_Integer partySlot = lua_tointeger(L, -1);
    if (partySlot < 1 || partySlot > 6) refuse("Invalid Zevuduz party slot");
    // Scripts count party slots from 1 and the option stores them from 0, so 6 becomes 5. The
    // range was checked on the wide Lua integer, so the cast loses nothing.
    option.zevuduzSlot = static_cast<std::int32_t>(partySlot - 1);
  }
  lua_pop(L, 1);
  readScriptField(L, slot, "zevuduzSpecies");
  if (!lua_isnil(L, -1)) {
    if (!lua_isinteger(L, -1)) refuse("Expected Zevuduz species");
    const lua_Integer species = lua_tointeger(L, -1);
    if (species < 1 || species > kScriptSpeciesLimit) refuse("Invalid Zevuduz species");
    option.zevuduzSpecies = static_cast<std::int32_t>(species);
  }
  lua_pop(L, 1);
  return option;
}

// Needs the menu's options and presentation filled in already; an absent optional field keeps the
// default of ScriptGrid.
ScriptGrid decodeGrid(lua_State* L, int slot, const ScriptMenu& menu) {
  checkScriptFieldSet(L, slot, {"rows", "columns", "secondaryId", "help"}, {"description", "initialCell", "save"});
  ScriptGrid grid;
  grid.rows = readScriptIntegerField(L, slot, "rows");
  grid.columns = readScriptIntegerField(L, slot, "columns");
  if (grid.rows < 1 || grid.rows > 4 || grid.columns < 1 || grid.columns > 4) {
    refuse("Invalid script grid dimensions");
  }
  if (const auto save = optionalWord(L, slot, "save")) {
    if (*save == "blocked") {
      grid.save = ScriptGrid::Save::blocked;
    } else if (*save == "checkpoint") {
      grid.save = ScriptGrid::Save::checkpoint;
    } else {
      refuse("Invalid grid save policy");
    }
  }
  grid.secondaryId = readScriptStringField(L, slot, "secondaryId");
  readScriptField(L, slot, "help");
  grid.help = readScriptMessage(L, -1);
  lua_pop(L, 1);
  readScriptField(L, slot, "description");
  if (!lua_isnil(L, -1)) grid.description = readStrictScriptMessage(L, -1);
  lua_pop(L, 1);
  const int cells = grid.rows * grid.columns;
  readScriptField(L, slot, "initialCell");
  const bool hasInitialCell = !lua_isnil(L, -1);
  lua_pop(L, 1);
  // Presence is tested apart from the read, so that a missing cell leaves the optional empty. A 3
  // by 4 grid has 12 cells and accepts 0 to 11.
  if (hasInitialCell) {
    const std::int32_t cell = readScriptIntegerField(L, slot, "initialCell");
    if (cell < 0 || cell >= cells) refuse("Invalid script grid initial cell");
    grid.initialCell = cell;
  }
  // One option per cell plus a final one whose id is the secondaryId: 3 by 4 needs 13 options. The
  // size test comes first, so back() is reached only on a list of at least two.
  if (menu.options.size() != static_cast<std::size_t>(cells) + 1 || menu.options.back().id != grid.secondaryId) {
    refuse("Invalid script grid options");
  }
  if (menu.presentation == ScriptMenu::Presentation::details) refuse("Details cannot contain an activity grid");
  return grid;
}

}  // namespace

ScriptMenu decodeScriptMenu(lua_State* L, int slot) {
  // A relative slot such as -1 would name a different value as soon as the first field is pushed.
  slot = lua_absindex(L, slot);
  ScriptMenu menu;
  menu.id = readScriptStringField(L, slot, "id");
  if (const auto presentation = optionalWord(L, slot, "presentation")) {
    if (*presentation == "menu") {
      menu.presentation = ScriptMenu::Presentation::menu;
    } else if (*presentation == "details") {
      menu.presentation = ScriptMenu::Presentation::details;
    } else {
      refuse("Invalid menu presentation");
    }
  }
  if (const auto back = optionalWord(L, slot, "back")) {
    if (*back == "event") {
      menu.back = ScriptMenu::Back::event;
    } else if (*back == "cancel") {
      menu.back = ScriptMenu::Back::cancel;
    } else {
      refuse("Invalid menu back policy");
    }
  }

  readScriptField(L, slot, "options");
  const int options = lua_gettop(L);
  const std::size_t count = readScriptArray(L, options, kMaxMenuOptions);
  if (count == 0) refuse("Empty script menu");
  std::set<std::string> seen;
  for (std::size_t i = 1; i <= count; ++i) {
    lua_rawgeti(L, options, static_cast<lua_Integer>(i));
    ScriptMenuOption option = decodeOption(L, lua_gettop(L));
    lua_pop(L, 1);
    // The set takes its own copy of the id, so the option can still be moved into the menu
    // afterwards.
    if (!seen.insert(option.id).second) refuse("Duplicate script option");
    menu.options.push_back(std::move(option));
  }
  lua_pop(L, 1);

  readScriptField(L, slot, "grid");
  if (!lua_isnil(L, -1)) menu.grid = decodeGrid(L, lua_gettop(L), menu);
  lua_pop(L, 1);
  return menu;
}

}  // namespace yorl
