// Helpers of the settings tests: the shipped content loaded once, a game over it in English with fixed clocks, and
// the texts a game presented.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/database.h"
#include "game/base/online_hooks.h"
#include "game/game.h"
#include "game/game_test_support.h"
#include "game/shipped_world.h"

namespace yorl::test {

// A game over a database, in the given language, on Monday 13 May 2024 at noon.
struct SettingsGame {
  ScriptedRandom random;
  std::unique_ptr<Game> game;

  explicit SettingsGame(const Database& database = shippedWorld(), const std::string& language = "en") {
    game = std::make_unique<Game>(
        database, random, [] { return 12; },
        [] {
          return CalendarDay{2024, 5, 13, 0};
        },
        [] { return std::int64_t{1700000000}; }, nullptr, GameServices{});
    game->localization.setLanguagePreference(language);
    game->takeOutputs();
  }

  // Every text of the taken outputs, in order, empty texts left out.
  std::vector<std::string> texts() {
    std::vector<std::string> taken;
    for (const GameOutput& output : game->takeOutputs()) {
      if (!output.text.empty()) taken.push_back(output.text);
    }
    return taken;
  }
};

// Seats an online account session that answers whether an account is signed in, as the online session would.
inline void setAccountSignedIn(Game& game, bool signedIn) {
  struct Account final : OnlineHooks {
    explicit Account(bool answer) : answer(answer) {}
    bool accountSignedIn() const override { return answer; }
    bool answer;
  };
  static const Account signedInAccount(true);
  static const Account signedOutAccount(false);
  game.feature<MultiplayerSeat>().seatOnline(signedIn ? &signedInAccount : &signedOutAccount);
}

}  // namespace yorl::test
