// The online session's screen: its menu of spoken rows and the texts it speaks.
#include "online/online_session_view.h"

#include <utility>

#include "core/audio_event.h"
#include "game/base/feature_context.h"
#include "game/base/menu_stack.h"
#include "game/base/output_queue.h"
#include "game/game_parts.h"

namespace yorl {

OnlineSessionView::OnlineSessionView(GameParts& game, FeatureContext& context) : game_(game), context_(context) {}

std::string OnlineSessionView::render(const LocalizedText& text) const {
  return text.render(context_.tools.localization);
}

void OnlineSessionView::present(const LocalizedText& text) {
  game_.outputQueue().present(render(text), AudioEvent::MenuMove, false);
}

// The menu remembers the screen it was built for, and renderMenu and explanationOf ignore it once
// that screen changes. Texts are stored unrendered, so a later refresh can say them in another
// language.
void OnlineSessionView::showMenu(LocalizedText title, std::vector<Row> rows) {
  menuShown = true;
  menuScreen_ = screen;
  menuTitle_ = std::move(title);
  rowLabels_.clear();
  rowExplanations_.clear();
  rowActions.clear();
  for (Row& row : rows) {
    rowLabels_.push_back(std::move(row.label));
    rowExplanations_.push_back(std::move(row.explanation));
    rowActions.push_back(std::move(row.action));
  }
  game_.menus().activateLanguageRenderer(rendererHandle);
  renderMenu(false);
}

void OnlineSessionView::renderMenu(bool refreshOnly) {
  // A menu without rows stops here, after showMenu has already replaced the old labels and actions
  // and set menuShown.
  if (!menuShown || menuScreen_ != screen || !open || rowLabels_.empty()) return;
  std::vector<std::string> rows;
  rows.reserve(rowLabels_.size());
  for (const LocalizedText& label : rowLabels_) rows.push_back(render(label));
  const std::string title = render(menuTitle_);
  if (refreshOnly) {
    // Another menu may be current by now; a refresh must not write these rows into it.
    if (game_.menus().current() != "online") return;
    game_.menus().updateRows(std::move(rows), title, 0);
    return;
  }
  game_.menus().open("online", std::move(rows), AudioEvent::MenuMove);
  // The title is joined to the last queued output, so this has to follow the opening of the menu.
  prefixTitle(title);
}

std::optional<std::string> OnlineSessionView::explanationOf(std::int32_t row) const {
  if (!menuShown || menuScreen_ != screen || !open || row < 0 ||
      static_cast<std::size_t>(row) >= rowExplanations_.size()) {
    return std::nullopt;
  }
  const std::optional<LocalizedText>& explanation = rowExplanations_[static_cast<std::size_t>(row)];
  if (!explanation) return std::nullopt;
  return render(*explanation);
}

void OnlineSessionView::prefixTitle(const std::string& title) {
  OutputQueue& queue = game_.outputQueue();
  // With nothing queued there is no last output to amend, and the title is dropped.
  if (queue.outputs().empty()) return;
  GameOutput& last = queue.last();
  last.text = titledText(title, last.text);
  queue.amendLast(last.text);
}

// Labels, explanations and title stay stored; with menuShown false, renderMenu and explanationOf
// no longer use them, and the next showMenu replaces them.
void OnlineSessionView::clearMenu() {
  menuShown = false;
  rowActions.clear();
  game_.menus().clearRows();
  game_.menus().close();
  game_.menus().select(0);
}

}  // namespace yorl
