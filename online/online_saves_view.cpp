// The online saves' menu on display, its rendering in the current language, and the captions of listed slots.
#include "online/online_saves_view.h"

#include <algorithm>
#include <utility>

#include "core/audio_event.h"
#include "game/base/menu_stack.h"
#include "game/base/output_queue.h"
#include "game/game_parts.h"
#include "saves/slot_listing.h"

namespace yorl {

namespace {

using Json = nlohmann::json;

// The progress preview of a listed slot; none when any of its members is missing or malformed.
std::optional<SaveProgress> progressPreview(const Json& progress) {
  if (!progress.is_object()) return std::nullopt;
  const auto room = progress.find("room");
  const auto champion = progress.find("champion");
  const auto badges = progress.find("badge_flags");
  // All three members are checked before any is read, so the get calls below cannot throw. A list
  // of 64 badges still passes; 65 gives no preview.
  if (room == progress.end() || !room->is_string() || champion == progress.end() || !champion->is_boolean() ||
      badges == progress.end() || !badges->is_array() || badges->size() > 64) {
    return std::nullopt;
  }
  SaveProgress preview;
  preview.map = room->get<std::string>();
  preview.hallOfFame = champion->get<bool>();
  for (const Json& badge : *badges) {
    // One entry that is not a string discards the whole preview, including the room and champion
    // flag already read.
    if (!badge.is_string()) return std::nullopt;
    preview.badgeFlags.insert(badge.get<std::string>());
  }
  return preview;
}

}  // namespace

OnlineSavesView::OnlineSavesView(GameParts& game, const Database& database) : game_(game), database_(database) {}

void OnlineSavesView::announce(const LocalizedText& text) {
  game_.outputQueue().present(text.render(game_.localization), AudioEvent::MenuConfirm, true);
}

// The slot, name and exists members are required, and a missing one throws; backups, error and
// progress may be absent.
LocalizedText OnlineSavesView::label(const Json& entry) const {
  SaveSlotEntry slot;
  slot.slot = entry.at("slot").get<int>();
  slot.name = entry.at("name").get<std::string>();
  slot.occupied = entry.at("exists").get<bool>();
  slot.hasBackups = entry.value("backups", false);
  slot.readable = entry.value("error", std::string()).empty();
  // Missing or null progress leaves the slot readable, just without a preview. Progress that is
  // present but malformed, such as an object without a room, marks it unreadable.
  if (const auto progress = entry.find("progress"); progress != entry.end() && !progress->is_null()) {
    if (std::optional<SaveProgress> preview = progressPreview(*progress))
      slot.preview = std::move(preview);
    else
      slot.readable = false;
  }
  // The slot is captured by value and the database by pointer, so the text can be rendered after
  // the entry and this view are gone, but not after the database.
  const Database* db = &database_;
  return LocalizedText(
      [slot, db](const Localization& localization) { return slotCaption(slot, localization, db, false); });
}

void OnlineSavesView::show(LocalizedText title, std::vector<Row> rows, int selected, Action back) {
  // Both flags are cleared for every page, so a caller showing the root or the list must set its
  // flag after this call.
  listShown = false;
  rootShown = false;
  backAction = std::move(back);
  title_ = std::move(title);
  rowLabels_.clear();
  // This destroys the previous page's actions, so an action that opens another page must be run
  // from a copy. Labels and actions are then refilled in step: one index serves both.
  rowActions.clear();
  for (Row& row : rows) {
    rowLabels_.push_back(std::move(row.label));
    rowActions.push_back(std::move(row.action));
  }
  game_.menus().activateLanguageRenderer(menuHandle);
  present(selected, false);
}

void OnlineSavesView::present(int selected, bool refresh) {
  if (refresh && (!open || game_.menus().current() != "database")) return;
  std::vector<std::string> rows;
  rows.reserve(rowLabels_.size());
  for (const LocalizedText& row : rowLabels_) rows.push_back(row.render(game_.localization));
  // With no rows the menu stays as it was; going on would make last -1 and give clamp an upper
  // bound below its lower one.
  if (rows.empty()) return;
  const int last = static_cast<int>(rows.size()) - 1;
  // With five rows, a selection of 9 becomes 4 and -1 becomes 0, so a page that has shrunk still
  // focuses a real row.
  selected = std::clamp(selected, 0, last);
  if (refresh) {
    game_.menus().select(selected);
    game_.menus().updateRows(std::move(rows), title_.render(game_.localization), 0);
    return;
  }
  game_.startScreen().openSelectionMenu("database", std::move(rows), selected, title_.render(game_.localization));
}

}  // namespace yorl
