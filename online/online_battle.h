// One Link Battle: a private game over the shared content, driven by its own seeded random source, so that both
// players' games build the same battle from the same two team texts and seed and play every turn alike.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/zevuduz.h"
#include "game/battle/rules/usable_moves.h"
#include "online/online_random.h"

namespace yorl {

class Database;
class Game;
class Localization;
class LinkBattleSteps;
struct BattlePresentationState;
struct BattleState;

// One command of one side. Kinds: 0 attack (index the move slot), 1 switch (index the party position), 2 replace
// (index the party position), 3 wait, 4 forfeit.
struct OnlineCommand {
  std::int32_t kind = 0;
  std::int32_t index = 0;

  bool operator==(const OnlineCommand&) const = default;
};

// Side numbers are 0 (a, the game's party) and 1 (b, the battle's opposing party); a larger side given to an
// accessor is std::out_of_range "Kampfseite".
class OnlineBattle {
 public:
  OnlineBattle(const Database& database, std::uint32_t seed);
  OnlineBattle(const OnlineBattle&) = delete;
  OnlineBattle& operator=(const OnlineBattle&) = delete;
  ~OnlineBattle();

  // Every text of the battle renders in this localization's language from now on.
  void setLocalization(const Localization& localization);

  std::vector<Zevuduz>& party(std::uint32_t side);
  const std::vector<Zevuduz>& party(std::uint32_t side) const;
  std::int32_t activeIndex(std::uint32_t side) const;
  Zevuduz& active(std::uint32_t side);
  const Zevuduz& active(std::uint32_t side) const;
  // Whether the side must send in a member now: the request's side of a Healing Wish or a move-caused switch,
  // else a side whose active battler has fainted; never once the battle has a result.
  bool mustReplace(std::uint32_t side) const;
  // The same without the result test; the replacement phase holds while it is true for either side.
  bool replacementDue(std::uint32_t side) const;
  gen4::BattleMoveSelection usableMoves(const Zevuduz& battler, std::uint32_t side) const;
  std::string moveRefusal(const Zevuduz& battler, std::uint64_t slot, std::uint32_t side) const;
  std::string zevuduzText(std::uint32_t side, std::int32_t position, std::int32_t page) const;

  // The steps of a turn.
  void switchIn(std::uint32_t side, std::int32_t index);
  void checkFaint(std::uint32_t side);
  void checkEnd();
  void finish(std::int32_t value);

  Game& game() { return *game_; }
  const Game& game() const { return *game_; }
  LinkBattleSteps& flow() const;
  BattleState& battleState() const;

  const Database* database;
  OnlineRandom random;

 private:
  std::unique_ptr<Game> game_;

 public:
  // The battle as it stood when it was built; released before the game.
  std::shared_ptr<const BattlePresentationState> presentation;
  // Turns played.
  std::uint32_t turn = 0;
  // -1 while running, then 0 side a won, 1 side b won, 2 a draw.
  std::int32_t result = -1;
  // Per side: the fainting of its active battler has been announced.
  std::array<bool, 2> faintHandled{};
  // Per side: the last turn sent in a replacement for a fainted battler.
  std::array<bool, 2> replacementSent{};
};

// The battle of the two team texts and the seed as the given side sees it. std::invalid_argument
// "Ungültige Kampfansicht." for a side above 1, "Ungültiges Online-Kampfteam." for a refused team text.
std::unique_ptr<OnlineBattle> buildOnlineBattle(const Database& database, std::string_view teamA,
                                                std::string_view teamB, std::uint32_t seed, std::uint32_t ownSide,
                                                const Localization* localization = nullptr);
// Empty when the side may give the command now, else the refusal rendered in the battle's language.
std::string validateOnlineCommand(const OnlineBattle& battle, std::uint32_t side, const OnlineCommand& command);
// The slot the battler really uses: a forced slot, else a locked slot (Encore), else the chosen one.
std::uint64_t effectiveMoveSlot(const Zevuduz& battler, std::uint64_t chosen, const BattleState& battle,
                                const Zevuduz& foe);
// The priority of the side's command for the turn order: 100 a switch, 0 a recharge, else its move's priority.
std::int32_t onlineCommandPriority(const std::array<OnlineCommand, 2>& commands, const OnlineBattle& battle,
                                   std::uint32_t side);
// One turn from both sides' commands. A refused command throws std::invalid_argument with its refusal text before
// anything changes.
void playOnlineTurn(OnlineBattle& battle, const OnlineCommand& a, const OnlineCommand& b);

}  // namespace yorl
