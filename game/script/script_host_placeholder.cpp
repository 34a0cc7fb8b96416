// Temporary definitions of the presentation helpers this branch calls, until the presentation lands.
#include "game/game.h"
#include "game/script/script_feature.h"
#include "game/script/script_messages.h"

namespace yorl {

// Turns script messages into texts, picks the language a conversation is shown in, and ends a
// failed conversation by dropping its save and context, clearing its menu and presenting an
// apology.
LocalizedText scriptMessageText(const ScriptMessage& message) { return LocalizedText(localizedScriptMessage(message)); }

Localization ScriptFeature::presentationLocalization(const ScriptPresentationContextPtr& context) const {
  if (context && context->packageView) return context->localization.fixedLanguage(game_.localization.language());
  return game_.localization;
}

void ScriptFeature::failScriptInteraction(const std::string& reason) {
  saveContinuation_.reset();
  // Moved out first, so the context outlives its own error callback, which already finds no
  // current conversation.
  const ScriptPresentationContextPtr context = std::move(currentContext_);
  currentContext_.reset();
  if (context && context->usable() && context->error) context->error(reason);
  game_.menus().menuId.clear();
  game_.menus().rows.clear();
  // Tables that are not script grids stay open.
  if (game_.tableView && game_.tableView->scriptGrid == 1) game_.tableView.reset();
  game_.present(game_.localize("script.interaction_error",
                               "This conversation cannot continue right now. Please visit again."),
                AudioEvent::MenuMove, false);
}

}  // namespace yorl
