// The running games of the save tests and the game's save calls: the one source of these tests that compiles the
// whole game.
#include "running_save_game.h"

#include <sstream>
#include <utility>

#include "game/game.h"
#include "game_save_support.h"
#include "shipped_save_game.h"

namespace yorl::test {

// The order of the two members matters: the saving game is built first because the played view is
// made from its game. They are destroyed the other way round, so the view never outlives the game
// it refers to.
RunningSaveGame::RunningSaveGame(bool save10)
    : saving_(std::make_unique<SavingGame>(save10)), played_(std::make_unique<PlayedGame>(*saving_->game)) {}

// Defined here because the header only declares SavingGame, and deleting it through its pointer
// needs the complete type.
RunningSaveGame::~RunningSaveGame() = default;

Game& RunningSaveGame::game() const { return *saving_->game; }

PlayedGame& RunningSaveGame::played() const { return *played_; }

State& RunningSaveGame::state() const { return saving_->game->state; }

std::string RunningSaveGame::bytes() const { return saving_->bytes(); }

int RunningSaveGame::readSave(const std::string& bytes) {
  std::istringstream in(bytes);
  return saving_->game->readSave(in);
}

GameOwner::GameOwner(std::unique_ptr<Game> game) : owned_(std::move(game)) {}

GameOwner::~GameOwner() = default;

// Base classes are built in the order they are declared. GameOwner comes first, so the game exists
// before PlayedGame receives a reference to it, and it is released only after PlayedGame is gone.
HeldGame::HeldGame(const Database& database, Random& random, std::function<int()> hourClock,
                   std::function<CalendarDay()> dayClock, std::function<std::int64_t()> secondsClock,
                   GameServices services)
    : GameOwner(std::make_unique<Game>(database, random, std::move(hourClock), std::move(dayClock),
                                       std::move(secondsClock), nullptr, std::move(services))),
      PlayedGame(*owned_) {}

HeldGame::~HeldGame() = default;

// The clocks return fixed values, so no run depends on the real time. The language is chosen
// before the new game starts, and the outputs of that start are taken and dropped, so a test later
// sees only the outputs it caused itself.
std::unique_ptr<HeldGame> shippedSavableGame(Random& random) {
  auto game = std::make_unique<HeldGame>(
      shippedWorld(), random, [] { return 12; },
      [] {
        return CalendarDay{2024, 5, 13, 0};
      },
      [] { return std::int64_t{1700000000}; }, fakeSave10Services("Europe/Berlin"));
  game->localization.setLanguagePreference("en");
  game->newGame();
  (void)game->takeOutputs();
  return game;
}

void writeSave(const Game& game, std::ostream& out) { game.writeSave(out); }

int readSave(Game& game, std::istream& in) { return game.readSave(in); }

void writeSaveFile(const Game& game, const std::filesystem::path& file) { game.writeSaveFile(file); }

void readSaveFromFile(Game& game, const std::filesystem::path& file) { game.readSaveFromFile(file); }

void setSaveName(Game& game, const std::string& name) { game.setSaveName(name); }

void setPlayerName(Game& game, const std::string& name) { game.setPlayerName(name); }

void addFeature(Game& game, std::unique_ptr<Feature> feature) { game.addFeature(std::move(feature)); }

}  // namespace yorl::test
