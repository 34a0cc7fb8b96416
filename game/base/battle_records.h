// The value records a battle keeps per side and per battler between rounds: the hazards on a side, a delayed hit
// waiting for it, Follow Me's draw, and what a Baton Pass hands over.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace yorl {

struct EntryHazards {
  std::uint32_t spikes = 0;
  std::uint32_t toxicSpikes = 0;
  bool stealthRock = false;

  bool operator==(const EntryHazards&) const = default;
};

// The hit waiting for one side: inactive is (0, 0, -1, 0).
struct FutureHitQueue {
  std::int32_t turns = 0;
  std::int32_t moveNumber = 0;
  // The side that used the move.
  std::int32_t side = -1;
  std::int32_t amount = 0;

  bool operator==(const FutureHitQueue&) const = default;
};

// Follow Me's draw on a side: the battler slot that draws the moves.
struct AttentionRecord {
  bool active = false;
  std::uint32_t slot = 0;

  bool operator==(const AttentionRecord&) const = default;
};

// What a leaving battler hands to the battler that replaces it.
struct BatonPassState {
  std::array<std::int32_t, 7> stages{};
  std::int32_t criticalStage = 0;
  std::int32_t confusionTurns = 0;
  std::int32_t substituteHp = 0;
  std::int32_t lockOnTurns = 0;
  std::optional<std::int32_t> lockOnSide{};
  std::int32_t magnetRiseTurns = 0;
  std::int32_t embargoTurns = 0;
  std::int32_t healBlockTurns = 0;
  bool cursed = false;
  bool rooted = false;
  bool aquaRing = false;
  bool waterSport = false;
  bool mudSport = false;
  bool abilitySuppressed = false;
  bool powerTrick = false;
  bool perishSong = false;
  std::int32_t perishCount = 0;
  std::optional<std::int32_t> leechSeedSide{};
  std::optional<std::int32_t> trappingSide{};
};

}  // namespace yorl
