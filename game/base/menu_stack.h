// The menu stack: the open menu with its rows and selection, the history of menus left, return targets and the
// renderers that speak bound menus again in the current language.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/audio_event.h"
#include "core/localized_text.h"
#include "core/scope_restore.h"
#include "game/base/menu_types.h"

namespace yorl {

class Localization;
class OutputQueue;

// A spoken title before the text: "Title. Text"; a title that already ends a sentence (".", "?", "!") is not given a
// second full stop.
std::string titledText(const std::string& title, const std::string& text);

// The open menu as one object: its identifier and history key, its rows and focus, the keys and entry ids of its
// rows and the ways its rows are said and found. A screen opened over it keeps the whole object (MenuStack::keep) and
// gives it back as it was, so whatever a menu comes to hold is never lost on the way back.
struct OpenMenu {
  // Empty when no menu is open.
  std::string id;
  // The history key: the identifier unless the opening was given another.
  std::string key;
  std::vector<std::string> rows;
  std::int32_t selection = 0;
  // One identifier per row (per choice of a choice list), kept by the feature that opened it.
  std::vector<std::string> rowKeys;
  std::vector<std::string> choiceKeys;
  // The entry ids of the rows of the "main", "start" or "more" menu.
  std::vector<std::string> entryIds;
  // How the focused row's position is said (row, row count); none: "{position} of {total}". A menu whose rows are of
  // different kinds counts each kind as the player hears it.
  std::function<std::string(std::size_t, std::size_t)> positionText;
  // The text that type-ahead matches for a row (index, row count); none: the row itself.
  std::function<std::string(std::size_t, std::size_t)> searchText;
  // Type-ahead tells "a" from "A".
  bool matchCase = false;
};

// The open menu as a screen opened over it keeps it.
using KeptMenu = OpenMenu;

class MenuStack {
 public:
  // What the game does around the opening of every menu.
  class Host {
   public:
    virtual ~Host() = default;
    // Before anything of the menus changes: what opening this menu ends.
    virtual void menuOpening(const std::string& id) = 0;
    // The history is recorded and the menu left is still the current one.
    virtual void menuSwitching(const std::string& id) = 0;
    // The new menu and its rows are current; its first row is not announced yet.
    virtual void menuOpened() = 0;
    // Whether the menu asks a question to confirm or decline: whichever way it is answered, a menu the answer goes
    // back to opens on the row that asked, as back opens it.
    virtual bool asksQuestion(const std::string& id) const = 0;
  };

  // All three are referred to and must outlive the stack.
  MenuStack(Host& host, OutputQueue& outputs, const Localization& localization)
      : host_(host), outputs_(outputs), localization_(localization) {}
  MenuStack(const MenuStack&) = delete;
  MenuStack& operator=(const MenuStack&) = delete;

  // Opens a menu on its rows and announces the focused row. A menu met again in the history is returned to (on its
  // old row when going back or answering a question); "No entries." for no rows, and no menu stays open.
  void open(std::string id, std::vector<std::string> menuRows, std::optional<AudioEvent> cue = std::nullopt);
  // Binds the rows to the menu so that a change of language renders them again, then opens it.
  void openLocalized(std::string id, std::vector<LocalizedText> menuRows, MenuRowKindFunction rowKind = {});
  // Binds the rows to the menu and returns them rendered; the menu is not opened.
  std::vector<std::string> bindLocalized(const std::string& id, std::vector<LocalizedText> menuRows,
                                         MenuRowKindFunction rowKind = {});
  std::vector<std::string> bindRenderer(const std::string& id, std::function<std::vector<std::string>()> rowsFunction,
                                        MenuRowKindFunction rowKind = {});
  // New rows for the open menu: mode 1 keeps quiet and clamps the selection (unless no rows are left), any other
  // mode announces the focused row after the prefix, or "No entries." and closes the menu.
  void updateRows(std::vector<std::string> menuRows, const std::string& prefix, int mode);
  // Presents the focused row with its position, after the prefix when there is one.
  void announceFocused(std::optional<AudioEvent> cue, const std::string& prefix);
  // Moves the selection by step rows, wrapping at both ends, and announces it.
  void moveSelection(int step);
  // Moves the selection to the first or the last row and announces it.
  void moveToEnd(bool last);
  // The language renderers of the menus (one registry per stack).
  std::uint64_t registerLanguageRenderer(const std::string& id, std::function<void()> rerender,
                                         MenuRowKindFunction rowKind, std::function<int()> horizontalKeys = {});
  // Binds the renderer to its menu; std::invalid_argument "Unknown menu language renderer" for an unknown handle.
  void activateLanguageRenderer(std::uint64_t handle);
  void releaseLanguageRenderer(std::uint64_t handle);
  const MenuLanguageRenderer* findLanguageRenderer(std::uint64_t handle) const;
  // The identifier of the open menu; empty when no menu is open.
  const std::string& current() const { return open_.id; }
  // No menu is open any more; its rows and selection stay until the next opening, for whoever still reads them.
  void close() { open_.id.clear(); }
  // The rows of the open menu (or of the menu last closed, until the next opening) and the focused row among them.
  const std::vector<std::string>& rows() const { return open_.rows; }
  std::int32_t selection() const { return open_.selection; }
  // Focuses a row without announcing it.
  void select(std::int32_t row) { open_.selection = row; }
  // New rows under the same menu, nothing announced and the selection as it is (updateRows announces).
  void replaceRows(std::vector<std::string> menuRows);
  void clearRows() { open_.rows.clear(); }
  // Two rows change places, as the things they show just did.
  void swapRows(std::size_t first, std::size_t second);
  // One identifier per row of the current menu (per choice of a choice list), kept by the feature that opened it.
  const std::vector<std::string>& rowKeys() const { return open_.rowKeys; }
  void keyRows(std::vector<std::string> keys) { open_.rowKeys = std::move(keys); }
  const std::vector<std::string>& choiceKeys() const { return open_.choiceKeys; }
  void keyChoices(std::vector<std::string> keys) { open_.choiceKeys = std::move(keys); }
  // Closes the open menu and forgets it: no identifier, no rows, the first row selected.
  void clear();
  // Takes the identifier as the open menu's without an opening: no history, no announcement, rows and selection as
  // they are (a view that hands the menu back, a menu run by another screen).
  void markOpen(std::string id);
  // Closes the open menu as a fresh start finds it: no type-ahead text, no history, no history key.
  void closeAfresh();
  // The open menu as it stands, and the same menu given back (open again with nothing announced, the menus opened
  // over it since gone from the history); a screen opened over it keeps it meanwhile.
  KeptMenu keep() const;
  void giveBack(KeptMenu kept);
  // What the next opening takes over: the entry ids of its rows (once it has remembered the focused entry of the menu
  // it leaves), how it says a row's position, the question said before its focused row, its history key instead of
  // its id, and the row it focuses.
  void handNextEntryIds(std::vector<std::string> ids) { nextMenuEntryIds_ = std::move(ids); }
  void countNextPositions(std::function<std::string(std::size_t, std::size_t)> text) {
    nextPositionText_ = std::move(text);
  }
  void askNext(std::string question) { nextQuestion_ = std::move(question); }
  void keyNext(std::string key) { nextMenuKey_ = std::move(key); }
  void focusNext(std::int32_t row) { nextSelection_ = row; }
  const std::optional<std::int32_t>& nextSelection() const { return nextSelection_; }
  // The text that type-ahead matches for a row (index, row count) of the open menu; none: the row itself.
  void matchRowsBy(std::function<std::string(std::size_t, std::size_t)> text) { open_.searchText = std::move(text); }
  const std::function<std::string(std::size_t, std::size_t)>& searchText() const { return open_.searchText; }
  // Type-ahead of the open menu tells "a" from "A": a typed letter finds only a row that begins with it in the same
  // case (a list of letters to pick from). Until the next opening.
  void matchRowsByCase() { open_.matchCase = true; }
  bool matchesCase() const { return open_.matchCase; }
  // The history key of the open menu and the menus left on the way to it.
  const std::string& key() const { return open_.key; }
  const std::vector<MenuHistoryEntry>& history() const { return menuHistory_; }
  void clearHistory() { menuHistory_.clear(); }
  // Forgets the history, the return targets and what the next opening was told.
  void forgetHistory();

  // The renderer handle bound to each menu identifier.
  const std::map<std::string, std::uint64_t>& menuRenderers() const { return menuRenderers_; }
  // The entry ids of the rows of the open "main", "start" or "more" menu.
  const std::vector<std::string>& menuEntryIds() const { return open_.entryIds; }
  void setMenuEntryIds(std::vector<std::string> ids) { open_.entryIds = std::move(ids); }
  // True while a back action runs: a menu met again in the history opens on its old row.
  bool backNavigation() const { return backNavigation_; }
  void setBackNavigation(bool navigating) { backNavigation_ = navigating; }
  // Back navigation as given for the length of the scope; what it was comes back after.
  [[nodiscard]] ScopeRestore<bool> backNavigationWhile(bool navigating) {
    return ScopeRestore<bool>(backNavigation_, navigating);
  }
  // Where back leads from a menu, recorded when it opened; an empty target leads back to no menu.
  const std::map<std::string, std::string>& returnTargets() const { return returnTargets_; }
  // The target recorded for the menu; empty when none is.
  std::string returnTargetOf(const std::string& id) const;
  void setReturnTarget(const std::string& id, std::string target) { returnTargets_[id] = std::move(target); }
  void forgetReturnTarget(const std::string& id) { returnTargets_.erase(id); }
  void clearReturnTargets() { returnTargets_.clear(); }

 private:
  std::map<std::string, std::uint64_t> menuRenderers_;
  bool backNavigation_ = false;
  std::map<std::string, std::string> returnTargets_;
  OpenMenu open_;
  std::optional<std::vector<std::string>> nextMenuEntryIds_;
  // The next opening takes it as its positionText.
  std::function<std::string(std::size_t, std::size_t)> nextPositionText_;
  std::string nextQuestion_;
  std::string nextMenuKey_;
  std::optional<std::int32_t> nextSelection_;
  std::vector<MenuHistoryEntry> menuHistory_;
  Host& host_;
  OutputQueue& outputs_;
  const Localization& localization_;
  MenuLanguageRendererRegistry rendererRegistry_;
};

}  // namespace yorl
