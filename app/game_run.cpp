/*
 * Builds the game over its content and random source, then its parts over the game, while the
 * trade formats wait for their first use.
 */
#include "app/game_run.h"

#include <cstdint>
#include <random>
#include <utility>

#include "app/native_services.h"
#include "core/start_step.h"
#include "game/game.h"
#include "game/game_parts.h"
#include "online/trade_documents.h"

namespace yorl {

GameRun::GameRun() = default;

// Defaulted here, where Game and GameParts are complete types, as unique_ptr needs to delete them.
GameRun::~GameRun() = default;

void GameRun::start(Database content, bool debug) {
  startStep(StartStep::game);
  content_ = std::make_unique<Database>(std::move(content));
  std::random_device device;
  random_ = std::make_unique<MersenneRandom>(static_cast<std::uint32_t>(device()));
  game_ = std::make_unique<Game>(*content_, *random_, Game::HourClock{}, Game::DayClock{}, Game::SecondsClock{},
                                 nullptr, nativeGameServices());
  parts_ = std::make_unique<GameParts>(*game_);
  game_->debugMode = debug;
}

const TradePayloads& GameRun::tradePayloads() {
  if (!tradePayloads_) {
    // Needs a finished start: content_ is null before it, and the hour callback reads parts_ when
    // called.
    tradePayloads_ = std::make_unique<TradeDocuments>(*content_, [this] { return parts_->clock().hour(); });
  }
  return *tradePayloads_;
}

}  // namespace yorl
