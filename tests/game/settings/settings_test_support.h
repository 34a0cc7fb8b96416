// Helpers of the settings tests: the shipped content loaded once, a game over it in English with fixed clocks, and
// the texts a game presented.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/database.h"
#include "game/base/online_hooks.h"
#include "game/heard.h"
#include "game/links/multiplayer_links.h"
#include "game/played_harness.h"
#include "game/shipped_world.h"

namespace yorl::test {

// A game over a database, in the given language, on Monday 13 May 2024 at noon.
struct SettingsGame {
  ScriptedRandom random;

 private:
  std::unique_ptr<KeptGame> kept_;

 public:
  PlayedGame* game;

  explicit SettingsGame(const Database& database = shippedWorld(), const std::string& language = "en")
      : kept_(std::make_unique<KeptGame>(database, random)), game(&kept_->played) {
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
inline void setAccountSignedIn(GameParts& game, bool signedIn) {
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
