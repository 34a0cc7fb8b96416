// The binding of a conversation with a room character: whether it still holds, how it ends, the apology when it
// fails, the still-running notice and the deadlines the session's tick enforces.
#include <utility>

#include "game/base/feature_groups.h"
#include "game/game_parts.h"
#include "game/links/script_links.h"
#include "game/links/world_links.h"
#include "online/multiplayer_session_impl.h"
#include "online/online_session.h"

namespace yorl {

// With no account token only the game generation counts; otherwise the online account must still
// present the same token.
bool MultiplayerSession::Impl::identityHolds() const {
  return identityGeneration == game.flow().stateGeneration && (token.empty() || online.token() == token);
}

bool MultiplayerRemoteConversation::remoteSceneCurrent() const {
  if (!scene) return false;
  if (protocol.state != RoomConnectionState::connected) return false;
  if (protocol.connection != scene->connection || protocol.generation != scene->generation) return false;
  // Both sides must agree: the room joined on the server and the map the player stands on. Walking
  // onto another map is enough to end the binding.
  if (protocol.room != scene->room || game.state.map != scene->room) return false;
  if (online.token() != session.token) return false;
  if (protocol.accountId != scene->accountId) return false;
  if (game.flow().stateGeneration != scene->gameGeneration) return false;
  if (game.state.dailyZone != scene->dailyZone) return false;
  return game.featureContext().links.get<WorldActors>().actorHere(scene->actorId, false) != nullptr;
}

// Tears down locally and sends nothing to the server. A pending close is left alone, so its answer
// can still be matched.
bool MultiplayerRemoteConversation::endRemoteScene() {
  const bool held = scene.has_value();
  const ScriptPresentationContextPtr& context = game.featureContext().links.get<ScriptShopSession>().currentContext();
  // Worked out before the teardown, which changes what it reads. It is false while a scene still
  // waits for its first output; then there is no remote presentation to end, and the local reset
  // suffices.
  const bool presentingRemote = context && context->kind == ScriptPresentationContext::Kind::remote &&
                                game.feature<ScriptOperations>().scriptInteractionActive();
  scene.reset();
  if (presentingRemote) {
    game.feature<ScriptOperations>().endScriptInteraction();
    game.menus().clear();
    game.dropStaleBattleMessages();
  } else if (held) {
    game.feature<RemoteScriptScene>().resetLocalScriptInteraction();
    game.dropStaleBattleMessages();
  }
  return protocol.ready.has_value();
}

// Also works without a scene, for instance when a close goes unanswered. The apology is queued
// last, after the teardown.
void MultiplayerRemoteConversation::failScriptInteraction() {
  if (scene) {
    endRemoteScene();
  } else {
    const ScriptPresentationContextPtr& context = game.featureContext().links.get<ScriptShopSession>().currentContext();
    // Noted before endRemoteScene(), which may end that interaction. Without a scene or a remote
    // presentation that call resets nothing, so the local reset follows here.
    const bool remote = context && game.feature<ScriptOperations>().scriptInteractionActive() &&
                        context->kind == ScriptPresentationContext::Kind::remote;
    endRemoteScene();
    if (!remote) game.feature<RemoteScriptScene>().resetLocalScriptInteraction();
  }
  game.outputQueue().present(
      game.localize("script.interaction_error", "This conversation cannot continue right now. Please visit again."),
      AudioEvent::MenuMove, false);
}

void MultiplayerRemoteConversation::sayRequestRunning() {
  if (!scene || !scene->awaiting || scene->inputSequence == scene->waitNoticeSequence) return;
  // While input 5 waits, the first call speaks and stores 5 and further calls stay silent; input 6
  // may speak again.
  scene->waitNoticeSequence = scene->inputSequence;
  game.outputQueue().present(
      game.localize("account.request.wait", "The request is still running. Please wait a moment."),
      AudioEvent::MenuConfirm, true);
}

void MultiplayerRemoteConversation::tickRemoteScene() {
  // Events come first, so an answer that has already arrived clears its deadline before lateness
  // is judged.
  scriptEvents();
  const TimePoint now = clock();
  const bool answerLate = scene && scene->awaiting && now >= scene->awaitingDeadline;
  const bool closeLate = pendingClose && closeDeadline && now >= *closeDeadline;
  if (answerLate || closeLate) {
    // The server left an input unanswered for too long: the connection is not trusted any more.
    if (protocol.state != RoomConnectionState::idle && protocol.state != RoomConnectionState::closed)
      session.dropConnection(protocol.connection);
    // Cleared so that the next tick does not find the same close late again; the failure below
    // drops the scene and its deadline.
    pendingClose.reset();
    closeDeadline.reset();
    failScriptInteraction();
    return;
  }
  // Catches changes that no server event reports, such as a new map, account or calendar zone.
  if (scene && !remoteSceneCurrent()) endRemoteScene();
  session.personalViews.updatePersonalViews();
}

}  // namespace yorl
