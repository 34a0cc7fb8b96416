// The multiplayer room's answers through the session group's seat, with the single-player answers without one.
#include "game/links/multiplayer_links.h"

#include "game/base/feature_links.h"

namespace yorl {

// Each answer looks up the seat and its holder anew through the links and stores neither, so a
// session that starts or ends between two calls is noticed at the next one. The session questions
// go through room(), which gives null both when no group offers the seat and when the seat is
// empty. Each caller tests for that null before asking and otherwise gives its own single-player
// answer.
MultiplayerQuestions* RoomAnswers::room() const {
  const MultiplayerSeat* seat = links_.find<MultiplayerSeat>();
  return seat != nullptr ? seat->multiplayerQuestions() : nullptr;
}

// Bypasses room(), since the account session can sit in the seat while no multiplayer session
// does.
const OnlineHooks* RoomAnswers::onlineHooks() const {
  const MultiplayerSeat* seat = links_.find<MultiplayerSeat>();
  return seat != nullptr ? seat->onlineHooks() : nullptr;
}

bool RoomAnswers::remoteRequestRunning() const {
  const MultiplayerQuestions* questions = room();
  return questions != nullptr && questions->remoteWaiting();
}

// The one yes-or-no answer that is true without a session: nothing would ever release a held
// arrival in single-player otherwise.
bool RoomAnswers::arrivalReady() const {
  const MultiplayerQuestions* questions = room();
  return questions == nullptr || questions->arrivalReady();
}

bool RoomAnswers::scriptQueryPending() const {
  const MultiplayerQuestions* questions = room();
  return questions != nullptr && questions->scriptQueryPending();
}

bool RoomAnswers::enterRemoteRoomEntry(const std::string& id) const {
  MultiplayerQuestions* questions = room();
  return questions != nullptr && questions->openRoomPlayer(id);
}

// An empty optional means the room does not describe the target at all, which differs from a
// pending result, where the text follows. The served check comes first, so remoteDescription is
// not asked while the room serves no scripts.
std::optional<ScriptDescriptionResult> RoomAnswers::remoteScriptDescription(
    const scriptProtocol::DescriptionTarget& target) const {
  MultiplayerQuestions* questions = room();
  if (questions == nullptr || !questions->remoteScriptsServed()) return std::nullopt;
  return questions->remoteDescription(target);
}

// Not a mere query: true means the session has taken the conversation, so asking twice may act
// twice.
bool RoomAnswers::remoteScriptInteraction(const Actor& character) const {
  MultiplayerQuestions* questions = room();
  return questions != nullptr && questions->remoteInteraction(character);
}

bool RoomAnswers::remoteInteractionActive() const {
  const MultiplayerQuestions* questions = room();
  return questions != nullptr && questions->remoteInteractionActive();
}

bool RoomAnswers::onlineViewConfirmed(const std::string& package) const {
  const MultiplayerQuestions* questions = room();
  return questions != nullptr && questions->remotePackageReady(package);
}

bool RoomAnswers::remoteScriptsServed() const {
  const MultiplayerQuestions* questions = room();
  return questions != nullptr && questions->remoteScriptsServed();
}

bool RoomAnswers::remoteModuleServed(const std::string& package) const {
  const MultiplayerQuestions* questions = room();
  return questions != nullptr && questions->remoteModuleServed(package);
}

void RoomAnswers::refreshPresence() const {
  if (MultiplayerQuestions* questions = room()) questions->afterMove();
}

// On false the line has not been taken and is still the caller's to speak.
bool RoomAnswers::forwardEnvironmentEvent(const EnvironmentEvent& event) const {
  MultiplayerQuestions* questions = room();
  return questions != nullptr && questions->environmentEventSink(event);
}

}  // namespace yorl
