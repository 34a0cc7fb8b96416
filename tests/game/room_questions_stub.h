// A stand-in for the multiplayer session's answers to the game: each question asks its function when one is set and
// otherwise gives the single-player answer. test::roomQuestions(game) seats one in the game's session feature (once
// per game, or per bench game) and returns it, so a test sets only the answers it is about.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "game/links/multiplayer_links.h"

namespace yorl::test {

struct RoomQuestionsStub final : MultiplayerQuestions {
  std::function<bool()> settled;
  std::function<bool()> saving;
  std::function<bool()> waiting;
  std::function<void()> waitingNotice;
  std::function<bool()> queryPending;
  std::function<bool()> active;
  std::function<bool()> arrival;
  std::function<std::optional<std::int64_t>()> phase;
  std::function<void(const std::string&)> roomPlayer;
  std::function<void(const std::string&, const std::optional<PlayerTravel>&)> roomChange;
  std::function<void()> moved;
  std::function<bool(const Actor&)> interaction;
  std::function<bool()> interactionActive;
  std::function<bool()> scriptsServed;
  std::function<bool(const std::string&)> moduleServed;
  std::function<ScriptDescriptionResult(const scriptProtocol::DescriptionTarget&)> description;
  std::function<bool(const std::string&)> packageReady;
  std::function<void(const EnvironmentEvent&)> environmentSink;

  bool multiplayerSettled() const override { return !settled || settled(); }
  bool savingAllowed() const override { return !saving || saving(); }
  bool remoteWaiting() const override { return waiting && waiting(); }
  bool remoteWaitingNotice() override {
    if (!waitingNotice) return false;
    waitingNotice();
    return true;
  }
  bool scriptQueryPending() const override { return queryPending && queryPending(); }
  bool multiplayerActive() const override { return active && active(); }
  bool arrivalReady() const override { return !arrival || arrival(); }
  std::optional<std::int64_t> worldPhase() const override { return phase ? phase() : std::nullopt; }
  bool openRoomPlayer(const std::string& account) override {
    if (!roomPlayer) return false;
    roomPlayer(account);
    return true;
  }
  void roomChanged(const std::string& room, const std::optional<PlayerTravel>& travel) override {
    if (roomChange) roomChange(room, travel);
  }
  void afterMove() override {
    if (moved) moved();
  }
  bool remoteInteraction(const Actor& actor) override { return interaction && interaction(actor); }
  bool remoteInteractionActive() const override { return interactionActive && interactionActive(); }
  bool remoteScriptsServed() const override { return scriptsServed && scriptsServed(); }
  bool remoteModuleServed(const std::string& package) const override { return moduleServed && moduleServed(package); }
  ScriptDescriptionResult remoteDescription(const scriptProtocol::DescriptionTarget& target) override {
    if (!description) throw std::runtime_error("Remote description service unavailable");
    return description(target);
  }
  bool remotePackageReady(const std::string& package) const override { return packageReady && packageReady(package); }
  bool environmentEventSink(const EnvironmentEvent& event) override {
    if (!environmentSink) return false;
    environmentSink(event);
    return true;
  }
};

// The stub seated in the game, made and seated on first use; a game whose seat holds another answers a new one. The
// game is a Game or a bench's BenchGame: anything that offers the multiplayer seat.
template <class GameLike>
RoomQuestionsStub& roomQuestions(GameLike& game) {
  static std::map<const GameLike*, std::unique_ptr<RoomQuestionsStub>> stubs;
  auto& seat = game.template feature<MultiplayerSeat>();
  std::unique_ptr<RoomQuestionsStub>& stub = stubs[&game];
  if (!stub || seat.multiplayerQuestions() != stub.get()) {
    stub = std::make_unique<RoomQuestionsStub>();
    seat.seatMultiplayer(stub.get());
  }
  return *stub;
}

}  // namespace yorl::test
