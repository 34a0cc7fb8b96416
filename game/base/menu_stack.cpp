// The menu stack: opening menus with their history, re-rendering bound menus and announcing the focused row.
#include "game/base/menu_stack.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <utility>

#include "core/localization.h"
#include "game/base/output_queue.h"
#include "game/base/start_menu_words.h"

namespace yorl {

// Blanks at the end are cut before the last character is judged: "Sure?  " with "Yes" gives "Sure?
// Yes", and "Items" with "Ball" gives "Items. Ball".
std::string titledText(const std::string& title, const std::string& text) {
  // A title that ends in blanks after its sentence (a text written to be followed) still ends that sentence.
  const std::string ended = title.substr(0, title.find_last_not_of(' ') + 1);
  const bool sentenceEnded = !ended.empty() && (ended.back() == '.' || ended.back() == '?' || ended.back() == '!');
  return ended + (sentenceEnded ? " " : ". ") + text;
}

namespace {

// The menus whose history remembers the focused entry's id rather than its row: their entries come and go.
bool remembersFocusedEntry(const std::string& id) { return id == "main" || id == "start" || id == "more"; }

}  // namespace

// This only stores the renderer. It is bound to its menu by activateLanguageRenderer, for which
// the caller needs the returned handle.
std::uint64_t MenuStack::registerLanguageRenderer(const std::string& id, std::function<void()> rerender,
                                                  MenuRowKindFunction rowKind, std::function<int()> horizontalKeys) {
  return rendererRegistry_.add({id, std::move(rerender), std::move(rowKind), std::move(horizontalKeys)});
}

void MenuStack::activateLanguageRenderer(std::uint64_t handle) {
  const MenuLanguageRenderer* renderer = rendererRegistry_.find(handle);
  if (renderer == nullptr) throw std::invalid_argument("Unknown menu language renderer");
  // A renderer bound to this menu before loses the binding but stays registered until its own
  // handle is released.
  menuRenderers_[renderer->menuId] = handle;
}

void MenuStack::releaseLanguageRenderer(std::uint64_t handle) {
  const MenuLanguageRenderer* renderer = rendererRegistry_.find(handle);
  if (renderer == nullptr) return;
  const auto bound = menuRenderers_.find(renderer->menuId);
  // The binding goes only if it still names this handle. If handle 3 was replaced by 4, releasing
  // 3 late leaves 4 bound.
  if (bound != menuRenderers_.end() && bound->second == handle) menuRenderers_.erase(bound);
  rendererRegistry_.remove(handle);
}

const MenuLanguageRenderer* MenuStack::findLanguageRenderer(std::uint64_t handle) const {
  return rendererRegistry_.find(handle);
}

void MenuStack::open(std::string id, std::vector<std::string> menuRows, std::optional<AudioEvent> cue) {
  open_.searchText = nullptr;
  open_.matchCase = false;
  // The position text and the question are taken before the host is called, so those set during
  // menuOpening wait for the following opening. The key, entry ids and focused row are read after
  // that call and still count for this one.
  open_.positionText = std::exchange(nextPositionText_, nullptr);
  const std::string question = std::exchange(nextQuestion_, {});
  // Asked before the opening ends anything: the answer to a question goes back to the row that asked.
  const bool answering = !open_.id.empty() && host_.asksQuestion(open_.id);
  host_.menuOpening(id);

  std::string key = id;
  if (!nextMenuKey_.empty()) {
    key = std::move(nextMenuKey_);
    nextMenuKey_.clear();
  }
  // With no menu open there is no way back, so entries of an earlier chain must not be found as
  // menus to return to.
  if (open_.id.empty()) menuHistory_.clear();

  std::int32_t newSelection = 0;
  // Opening a menu again under the same key leaves the history alone and starts at row 0, unless
  // focusNext named a row.
  if (key != open_.key) {
    const auto found = std::find_if(menuHistory_.rbegin(), menuHistory_.rend(),
                                    [&key](const MenuHistoryEntry& entry) { return entry.key == key; });
    if (found != menuHistory_.rend()) {
      if (backNavigation_ || answering) {
        if (!found->focusedEntryId.empty()) {
          // The entries of the menu being opened, which its opener may have handed over for this opening.
          const std::vector<std::string>& ids = nextMenuEntryIds_ ? *nextMenuEntryIds_ : open_.entryIds;
          // The id finds the entry even if it has moved to another row; an entry that is gone
          // gives row 0.
          const auto entry = std::find(ids.begin(), ids.end(), found->focusedEntryId);
          newSelection = entry == ids.end() ? 0 : static_cast<std::int32_t>(entry - ids.begin());
        } else {
          newSelection = found->selection;
        }
      }
      // The base of a reverse iterator lies one past its element, hence the step back. The found
      // entry and all later ones go: from A, B, C, opening B leaves A. This happens on a forward
      // opening too, which merely starts at row 0.
      menuHistory_.erase(std::prev(found.base()), menuHistory_.end());
    } else if (!open_.id.empty() && open_.id != "details") {
      // The menu left is recorded by its key, not its id. "details" is not recorded, so going back
      // skips it.
      MenuHistoryEntry left{open_.key, open_.selection, {}};
      // The entry ids may be fewer than the rows; a focused row without an id is remembered by its
      // number.
      if (remembersFocusedEntry(open_.id) && open_.selection >= 0 &&
          static_cast<std::size_t>(open_.selection) < open_.entryIds.size()) {
        left.focusedEntryId = open_.entryIds[static_cast<std::size_t>(open_.selection)];
      }
      menuHistory_.push_back(std::move(left));
    }
  }
  open_.key = std::move(key);
  // Only now: the history above remembered the left menu's focused entry among its own entries.
  if (nextMenuEntryIds_) {
    open_.entryIds = std::move(*nextMenuEntryIds_);
    nextMenuEntryIds_.reset();
  }
  // A row set by focusNext wins over the one from the history: with 3 remembered and 1 set, the
  // menu opens on 1.
  if (nextSelection_) {
    newSelection = *nextSelection_;
    nextSelection_.reset();
  }
  // This must come before the moves below: the id is still whole, and open_ still describes the
  // menu being left.
  host_.menuSwitching(id);

  open_.id = std::move(id);
  open_.rows = std::move(menuRows);
  // The row may lie past the end, as when row 5 is remembered and only 3 rows are left.
  // announceFocused then brings it to 2.
  open_.selection = newSelection;
  host_.menuOpened();

  // Checked only after menuOpened, so rows the host changes there count. The question is not said
  // when there are no rows.
  if (open_.rows.empty()) {
    open_.selection = 0;
    outputs_.present(localization_.text("menu.empty", "No entries."), AudioEvent::MenuMove, false);
    open_.id.clear();
    return;
  }
  announceFocused(cue, question);
}

void MenuStack::openLocalized(std::string id, std::vector<LocalizedText> menuRows, MenuRowKindFunction rowKind) {
  // Binding comes first because it reads the id, which the opening then moves away.
  std::vector<std::string> rendered = bindLocalized(id, std::move(menuRows), std::move(rowKind));
  open(std::move(id), std::move(rendered), AudioEvent::MenuMove);
}

std::vector<std::string> MenuStack::bindLocalized(const std::string& id, std::vector<LocalizedText> menuRows,
                                                  MenuRowKindFunction rowKind) {
  // Copies of the renderer function share these texts, which live as long as the renderer does.
  // Each run renders them afresh through localization_.
  auto texts = std::make_shared<const std::vector<LocalizedText>>(std::move(menuRows));
  return bindRenderer(
      id,
      [this, texts] {
        std::vector<std::string> rendered;
        rendered.reserve(texts->size());
        for (const LocalizedText& text : *texts) rendered.push_back(text.render(localization_));
        return rendered;
      },
      std::move(rowKind));
}

std::vector<std::string> MenuStack::bindRenderer(const std::string& id,
                                                 std::function<std::vector<std::string>()> rowsFunction,
                                                 MenuRowKindFunction rowKind) {
  if (const auto bound = menuRenderers_.find(id); bound != menuRenderers_.end()) {
    // Releasing the earlier renderer first keeps a menu that is bound at each opening from piling
    // up renderers in the registry.
    releaseLanguageRenderer(bound->second);
  }
  // Rows of Zevuduz that would read alike say what tells them apart, whichever list shows them.
  auto rowsOf =
      std::make_shared<std::function<std::vector<std::string>()>>([this, rows = std::move(rowsFunction), rowKind] {
        std::vector<std::string> rendered = rows();
        tellZevuduzRowsApart(localization_, rendered, rowKind);
        return rendered;
      });
  // Only the open menu is spoken again; a bound menu that is not open keeps its open_.rows for its next opening.
  const std::uint64_t handle = registerLanguageRenderer(
      id,
      [this, rowsOf, id] {
        // Mode 0 makes updateRows announce the focused row again in the new language.
        if (open_.id == id) updateRows((*rowsOf)(), {}, 0);
      },
      std::move(rowKind));
  activateLanguageRenderer(handle);
  return (*rowsOf)();
}

void MenuStack::updateRows(std::vector<std::string> menuRows, const std::string& prefix, int mode) {
  open_.rows = std::move(menuRows);
  // Without rows even the quiet mode goes on to the end of the function, where the menu is closed
  // and "No entries." is said.
  if (mode == 1 && !open_.rows.empty()) {
    open_.selection = std::clamp<std::int32_t>(open_.selection, 0, static_cast<std::int32_t>(open_.rows.size()) - 1);
    return;
  }
  // This has to precede announceFocused, whose own output is marked as a position announcement.
  outputs_.dropPositionAnnouncements();
  if (!open_.rows.empty()) {
    announceFocused(AudioEvent::MenuMove, prefix);
    return;
  }
  open_.selection = 0;
  open_.id.clear();
  outputs_.present(localization_.text("menu.empty", "No entries."), AudioEvent::MenuMove, false);
}

void MenuStack::announceFocused(std::optional<AudioEvent> cue, const std::string& prefix) {
  if (open_.rows.empty()) return;
  // The corrected row is written back, so callers may leave the selection out of range: -1 becomes
  // 0, and 7 of 3 rows becomes 2.
  open_.selection = std::clamp<std::int32_t>(open_.selection, 0, static_cast<std::int32_t>(open_.rows.size()) - 1);
  const std::string& entry = open_.rows[static_cast<std::size_t>(open_.selection)];
  std::string text =
      open_.positionText
          ? titledText(entry, open_.positionText(static_cast<std::size_t>(open_.selection), open_.rows.size()))
          : menuPositionText(localization_, entry, static_cast<std::size_t>(open_.selection), open_.rows.size());
  if (!prefix.empty()) text = titledText(prefix, text);
  if (cue) {
    outputs_.present(std::move(text), *cue, true);
  } else {
    outputs_.present(std::move(text), AudioEvent::MenuMove, false);
  }
  // Both marks go on the output presented just above, so nothing else may be presented in between.
  outputs_.last().interrupt = true;
  outputs_.last().positionAnnouncement = true;
}

void MenuStack::moveSelection(int step) {
  if (open_.rows.empty()) return;
  const auto count = static_cast<std::int64_t>(open_.rows.size());
  // The second remainder handles steps longer than the list. With 5 rows, row 0 and step -12, the
  // first gives -2, and adding 5 gives row 3. The 64-bit count keeps the sum from overflowing.
  open_.selection = static_cast<std::int32_t>(((step + count + open_.selection) % count + count) % count);
  announceFocused(AudioEvent::MenuMove, {});
}

void MenuStack::moveToEnd(bool last) {
  if (open_.rows.empty()) return;
  open_.selection = last ? static_cast<std::int32_t>(open_.rows.size()) - 1 : 0;
  announceFocused(AudioEvent::MenuMove, {});
}

// The history, the key and the entry ids stay, so a later opening can still use them; closeAfresh
// drops the history and the key too.
void MenuStack::clear() {
  open_.positionText = nullptr;
  open_.rows.clear();
  open_.id.clear();
  open_.selection = 0;
}

// The selection may point past the new rows until announceFocused or a quiet updateRows clamps it.
void MenuStack::replaceRows(std::vector<std::string> menuRows) { open_.rows = std::move(menuRows); }

// Both indexes must be below the row count. The selection and the row keys do not move along.
void MenuStack::swapRows(std::size_t first, std::size_t second) { std::swap(open_.rows[first], open_.rows[second]); }

// An empty result means either no target or a recorded empty one; returnTargets() tells the two
// apart.
std::string MenuStack::returnTargetOf(const std::string& id) const {
  const auto found = returnTargets_.find(id);
  return found == returnTargets_.end() ? std::string() : found->second;
}

void MenuStack::markOpen(std::string id) { open_.id = std::move(id); }

// This is a copy, so menus opened meanwhile do not change it.
KeptMenu MenuStack::keep() const { return open_; }

void MenuStack::giveBack(KeptMenu kept) {
  const auto found = std::find_if(menuHistory_.rbegin(), menuHistory_.rend(),
                                  [&kept](const MenuHistoryEntry& entry) { return entry.key == kept.key; });
  // Opening another screen may have recorded the kept menu. Its entry and those after it go, or
  // the menu would be both open and in its own history. No host call is made.
  if (found != menuHistory_.rend()) menuHistory_.erase(std::prev(found.base()), menuHistory_.end());
  open_ = std::move(kept);
}

void MenuStack::closeAfresh() {
  clear();
  open_.searchText = nullptr;
  open_.matchCase = false;
  menuHistory_.clear();
  // Without this, opening the same menu next would count as opening it again under an unchanged
  // key.
  open_.key.clear();
}

// The open menu keeps its id, rows and selection; only its history key is cleared.
void MenuStack::forgetHistory() {
  returnTargets_.clear();
  menuHistory_.clear();
  open_.key.clear();
  nextMenuKey_.clear();
  nextSelection_.reset();
  nextMenuEntryIds_.reset();
  backNavigation_ = false;
}

}  // namespace yorl
