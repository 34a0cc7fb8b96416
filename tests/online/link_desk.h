// One Link Battle player without a window, for the scenario tests that put two games against the game-server
// stand-in: the shipped game, its online session and poll, an account signed in at the stand-in, the keys routed
// the window's way, the room prompt answered as the player would type it, and everything the game said.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "content/database.h"
#include "content/zevuduz_creation.h"
#include "doubles/game_server_stand_in.h"
#include "game/played_harness.h"
#include "game/shipped_player.h"
#include "online/online_poll.h"
#include "online/online_session.h"
#include "stand_in_transports.h"

namespace yorl::test {

// The world's Link Battle Counter: its room and its character's name in the player's language.
struct LinkCounter {
  std::string room;
  std::string name;
};

inline std::optional<LinkCounter> findLinkCounter(const GameParts& game) {
  for (const auto& [room, record] : game.database->maps) {
    for (const Actor& actor : record.actors) {
      if (actor.role == "link_battle") return LinkCounter{room, actor.name.render(game.localization)};
    }
  }
  return std::nullopt;
}

// Two members at middling levels: enough for a battle of a few turns.
inline std::vector<Zevuduz> defaultLinkTeam(const Database& database) {
  return {createZevuduz(database, 1, 30, nullptr, 0), createZevuduz(database, 4, 28, nullptr, 0)};
}

class LinkDesk {
 public:
  // The account is added to the stand-in, verified and signed in; the session starts signed in as after a restart.
  LinkDesk(const std::string& language, GameServerStandIn& server, std::string name,
           std::optional<std::vector<Zevuduz>> team = std::nullopt)
      : player(language), session(player.game), account(std::move(name)) {
    player.played.state.party = team ? std::move(*team) : defaultLinkTeam(*player.played.database);
    server.addAccount({account, "secret5", account + "@example.org", true});
    session.restoreSignIn(nlohmann::json{{"token", server.signIn(account)}, {"username", account}}.dump());
    OnlinePollHooks hooks;
    hooks.showForm = [this](const std::string& description) -> std::optional<std::string> {
      forms.push_back(description);
      return std::nullopt;
    };
    hooks.announce = [this](const std::string& text) { notices.push_back(text); };
    hooks.saveSignIn = [](const std::string&) {};
    hooks.removeSignIn = [] {};
    hooks.openBrowser = [this](const std::string& address) { opened.push_back(address); };
    const std::string endpoint = server.endpoint();
    hooks.makeTransport = standInTransports(endpoint);
    hooks.clock = [this] { return clock; };
    poll = std::make_unique<OnlinePoll>(player.game, session, endpoint, std::move(hooks));
  }

  // Walks into the counter's room, talks to the counter and opens the session the way the window answers the
  // game's request.
  void openAtCounter() {
    PlayedGame& game = player.played;
    const std::optional<LinkCounter> counter = findLinkCounter(game);
    ASSERT_TRUE(counter) << "the shipped world has no Link Battle Counter";
    game.setCurrentRoom(counter->room);
    collect();
    (void)player.talkTo(counter->name);
    ASSERT_EQ(game.menus().current(), "link_battle");
    ASSERT_EQ(game.keptRequests().pending(), Action::AccountMenu);
    game.keptRequests().withdraw();
    session.open(0);
    collect();
    ASSERT_TRUE(session.isOpen());
    ASSERT_EQ(game.menus().current(), "online");
  }

  // A key as the window routes it: the open online screen takes it first.
  void press(Action action) {
    if (!session.action(action)) player.played.action(action);
    collect();
  }

  // Moves the focus to the row whose text starts with the given one and confirms it.
  void chooseRow(const std::string& row) {
    const std::vector<std::string>& rows = player.played.menus().rows();
    std::int32_t wanted = -1;
    for (std::size_t i = 0; i < rows.size() && wanted < 0; ++i) {
      if (rows[i].starts_with(row)) wanted = static_cast<std::int32_t>(i);
    }
    ASSERT_GE(wanted, 0) << "no row " << row << " on the screen " << session.screen();
    for (int guard = 0; guard < 200 && player.played.menus().selection() != wanted; ++guard) press(Action::Down);
    ASSERT_EQ(player.played.menus().selection(), wanted);
    press(Action::Confirm);
  }

  // The next room prompt is answered with this text (nothing: cancelled), as the window's dialog would.
  void answerRoomPrompt(std::optional<std::string> text) { roomAnswers.push_back(std::move(text)); }

  // One tick of the window: the room prompt when one is pending and answered, the poll, the clock.
  void pollOnce(std::uint64_t step = 100) {
    if (!session.roomPromptText().empty() && !roomAnswers.empty()) {
      prompts.push_back(session.roomPromptText());
      std::optional<std::string> answer = std::move(roomAnswers.front());
      roomAnswers.pop_front();
      session.submitRoomForm(answer);
    }
    (void)poll->poll();
    clock += step;
    collect();
  }

  // Polls until no request is queued or in flight.
  void settle() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    do {
      pollOnce(20);
      if (!poll->requestInFlight() && !session.isBusy()) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    } while (std::chrono::steady_clock::now() < deadline);
    ASSERT_FALSE(session.isBusy()) << "the stand-in did not answer";
    pollOnce(20);
  }

  // Polls, the clock running `step` ms per poll, until the condition holds; false after ten real seconds.
  bool pollUntil(const std::function<bool()>& done, std::uint64_t step = 100) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() >= deadline) return false;
      pollOnce(step);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  // The texts spoken since the last call; the transcript keeps them all.
  std::vector<std::string> heard() {
    collect();
    return std::exchange(fresh_, {});
  }

  bool heardText(const std::string& wanted) {
    for (const std::string& text : heard()) {
      if (text.find(wanted) != std::string::npos) return true;
    }
    return false;
  }

  bool transcriptHas(const std::string& wanted) const {
    for (const std::string& text : transcript) {
      if (text.find(wanted) != std::string::npos) return true;
    }
    return false;
  }

  ShippedPlayer player;
  OnlineSession session;
  std::string account;
  std::unique_ptr<OnlinePoll> poll;
  std::deque<std::optional<std::string>> roomAnswers;
  // The room prompts asked, in the player's language.
  std::vector<std::string> prompts;
  std::vector<std::string> forms;
  std::vector<std::string> notices;
  std::vector<std::string> opened;
  // Everything the game said, in order.
  std::vector<std::string> transcript;
  std::uint64_t clock = 1000;

 private:
  // Takes what the game said, and runs the steps that wait for it as the window does once it has been spoken.
  void collect() {
    for (int round = 0; round < 50; ++round) {
      for (std::string& text : takeSpokenTexts(player.played)) {
        transcript.push_back(text);
        fresh_.push_back(std::move(text));
      }
      if (player.played.outputQueue().deferredSteps().empty()) break;
      runDeferredSteps(player.played);
    }
  }

  std::vector<std::string> fresh_;
};

// Polls both players, each poll advancing both clocks, until the condition holds; false after thirty real seconds.
inline bool pollBothUntil(LinkDesk& first, LinkDesk& second, const std::function<bool()>& done,
                          std::uint64_t step = 100) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    first.pollOnce(step);
    second.pollOnce(step);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace yorl::test
