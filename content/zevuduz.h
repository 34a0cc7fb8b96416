// One Zevuduz: its stored facts, the whole battle-only state of a battler, and the record's own operations.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/optional_json.h"

namespace yorl {

// The gender of a Zevuduz; the numbers are the ones records store.
enum class Gender : std::int32_t { Male = 0, Female = 1, Genderless = 2 };

// The weather over a battle field; the numbers are the ones battle records and rules use.
enum class Weather : std::int32_t { None = 0, Sun = 1, Rain = 2, Sandstorm = 3, Hail = 4 };

// One known move: identifier, PP left and PP-ups applied (0..3).
struct ZevuduzMove {
  std::string id;
  std::int32_t pp = 0;
  std::int32_t ppUps = 0;
  // Saved members beyond the three known ones, written back unchanged.
  OptionalJson extraMembers;

  bool operator==(const ZevuduzMove&) const = default;
};

struct FeedingDay {
  std::string date;
  std::int32_t portions = 0;
  OptionalJson extraMembers;

  bool operator==(const FeedingDay&) const = default;
};

struct EggOrigin {
  // 0 none, 1 day care, 2 link trade.
  std::int32_t receivedAt = 0;
  std::string receivedDate;
  std::optional<std::string> lastTradeDate;
  OptionalJson extraMembers;

  bool operator==(const EggOrigin&) const = default;
};

// The move a battler is locked into continuing.
struct LockedMove {
  std::string move;
  std::uint64_t slot = 0;
  std::int32_t selectionValue = 0;

  bool operator==(const LockedMove&) const = default;
};

// Stats other than hp are never stored: they are computed from species, level, genes and nature.
// Fields marked "battle" live only during battles and are cleared by the resets below.
class Zevuduz {
 public:
  std::array<std::int32_t, 6> iv{15, 15, 15, 15, 15, 15};
  std::array<std::int32_t, 6> ev{};
  // The training values the stats are computed with; they catch up with ev on recalculation.
  std::array<std::int32_t, 6> appliedEV{};
  std::uint32_t personality = 0;
  std::uint32_t trainerId = 65535;
  std::int32_t form = 0;
  std::string instanceId;
  // Saved members other than the known keys, kept and written back unchanged.
  OptionalJson extraMembers;
  std::optional<FeedingDay> feedingDay;
  std::optional<LockedMove> lockedMove;         // battle
  std::optional<std::int32_t> copiedMoveRound;  // battle
  std::int32_t species = 1;
  std::int32_t level = 5;
  std::int32_t experience = 0;
  std::int32_t hp = 1;
  // Above 0 the record is an Egg.
  std::int32_t eggSteps = 0;
  std::int32_t daycareLevel = 0;
  std::int32_t abilityOverride = 0;                  // battle; counts only while abilityOverridden
  bool abilityOverridden = false;                    // battle
  bool abilitySuppressed = false;                    // battle
  std::uint32_t usedEntryAbilities = 0;              // battle
  bool flashFireBoost = false;                       // battle
  bool itemLost = false;                             // battle
  std::int32_t enteredRound = 0;                     // battle
  std::int32_t choiceLockedMove = 0;                 // battle
  std::int32_t embargoTurns = 0;                     // battle
  bool quickClawActed = false;                       // battle
  bool destinyBond = false;                          // battle
  bool rage = false;                                 // battle
  bool grudge = false;                               // battle
  bool powerTrick = false;                           // battle
  bool perishSong = false;                           // battle
  std::int32_t perishCount = 0;                      // battle
  std::int32_t rampageTurns = 0;                     // battle
  std::string rampageMove;                           // battle
  bool lockInterrupted = false;                      // battle
  std::int32_t uproarTurns = 0;                      // battle
  std::string uproarMove;                            // battle
  std::int32_t bideTurns = 0;                        // battle
  std::string bideMove;                              // battle
  std::int32_t bideDamage = 0;                       // battle
  std::optional<std::int32_t> bideTarget;            // battle
  std::int32_t lockOnTurns = 0;                      // battle
  std::optional<std::int32_t> lockOnSource;          // battle
  std::string lastUsedMove;                          // battle
  std::int32_t firstActionRound = -1;                // battle
  std::vector<std::int32_t> usedMoveSlots;           // battle
  bool waterSport = false;                           // battle
  bool mudSport = false;                             // battle
  std::int32_t substituteHp = 0;                     // battle
  std::int32_t chargeTurns = 0;                      // battle
  std::int32_t physicalDamageTaken = 0;              // battle
  std::optional<std::int32_t> physicalDamageSource;  // battle
  std::int32_t specialDamageTaken = 0;               // battle
  std::optional<std::int32_t> specialDamageSource;   // battle
  std::int32_t damageTaken = 0;                      // battle
  std::optional<std::int32_t> damageSource;          // battle
  bool hitThisRound = false;                         // battle
  std::int32_t friendship = 70;
  std::string caughtPlace;
  std::string caughtBall;
  std::string metDate;
  std::optional<EggOrigin> eggOrigin;
  std::int32_t toxicCounter = 0;                // battle
  std::int32_t bindTurns = 0;                   // battle
  std::int32_t critStageBonus = 0;              // battle
  std::int32_t rechargeTurns = 0;               // battle
  std::int32_t consecutiveHits = 0;             // battle
  std::int32_t protectCount = 0;                // battle
  std::uint32_t repeatedMove = 0;               // battle
  std::int32_t repeatedMoveCount = 0;           // battle
  std::optional<std::int32_t> rechargeRound;    // battle
  std::string rechargeMove;                     // battle
  std::int32_t stockpileCount = 0;              // battle
  std::int32_t stockpileDefense = 0;            // battle
  std::int32_t stockpileSpecialDefense = 0;     // battle
  std::int32_t healBlockTurns = 0;              // battle
  std::int32_t magnetRiseTurns = 0;             // battle
  std::int32_t yawnTurns = 0;                   // battle
  bool magicCoat = false;                       // battle
  bool snatch = false;                          // battle
  std::string tormentLastMove;                  // battle
  std::string disabledMove;                     // battle
  std::string encoredMove;                      // battle
  std::int32_t disableTurns = 0;                // battle
  std::int32_t encoreTurns = 0;                 // battle
  std::int32_t tauntTurns = 0;                  // battle
  std::optional<std::uint64_t> encoreSlot;      // battle
  bool torment = false;                         // battle
  bool imprison = false;                        // battle
  bool foresight = false;                       // battle
  bool miracleEye = false;                      // battle
  bool ingrain = false;                         // battle
  bool aquaRing = false;                        // battle
  bool roosted = false;                         // battle
  std::optional<std::int32_t> leechSeedSource;  // battle
  std::optional<std::int32_t> trappedBy;        // battle
  bool protecting = false;                      // battle
  bool enduring = false;                        // battle
  bool nightmare = false;                       // battle
  bool cursed = false;                          // battle
  bool infatuated = false;                      // battle
  bool defenseCurl = false;                     // battle
  bool minimized = false;                       // battle
  bool freezeStarted = false;                   // battle
  std::string chargingMove;                     // battle
  std::string rollingMove;                      // battle
  // The held item as it stands in battle; absent means the held item itself.
  std::optional<std::string> battleItem;       // battle
  std::optional<std::int32_t> itemLedgerSide;  // battle
  std::optional<std::int32_t> itemLedgerSlot;  // battle
  bool accuracyBoostNextMove = false;          // battle
  std::string nickname;
  std::string heldItem;
  std::string lastMove;
  std::string preferredMove;
  std::string originalTrainer;
  // The move list in use; at most five entries.
  std::vector<ZevuduzMove> moves;
  // The permanent list, kept while a battle changes `moves`.
  std::optional<std::vector<ZevuduzMove>> savedMoves;  // battle
  // One mark per slot of `moves` while savedMoves is engaged: set for a battle-only slot.
  std::vector<bool> temporarySlots;              // battle
  std::int32_t transformSpecies = 0;             // battle; the transform values count only while transformed
  std::int32_t transformWeight = 0;              // battle
  std::int32_t transformForm = 0;                // battle
  Gender transformGender = Gender::Male;         // battle
  bool transformShiny = false;                   // battle
  std::uint32_t transformPersonality = 0;        // battle
  std::array<std::int32_t, 5> transformStats{};  // battle: Attack, Defense, Sp. Atk, Sp. Def, Speed
  std::array<std::int32_t, 6> transformIv{};     // battle
  bool transformed = false;                      // battle
  std::array<std::int32_t, 2> overrideTypes{};   // battle; count only while typeOverridden
  bool typeOverridden = false;                   // battle
  std::string lastHitMove;                       // battle
  std::int32_t lastHitType = 0;                  // battle
  std::optional<std::int32_t> lastHitSide;       // battle
  std::string pendingMove;
  std::vector<std::string> pendingMoves;
  bool pendingEvolution = false;
  // 0 healthy, 1 poison, 2 burn, 3 paralysis, 4 sleep, 5 freeze.
  std::int32_t status = 0;
  std::int32_t statusTurns = 0;
  std::int32_t confusionTurns = 0;  // battle
  bool flinched = false;            // battle
  // Attack, Defense, Sp. Atk, Sp. Def, Speed, accuracy, evasion; each -6..6.
  std::array<std::int32_t, 7> stages{};

  // The permanent move list: the saved list while one exists, else the list in use.
  const std::vector<ZevuduzMove>& permanentMoves() const;
  // Whether the move is one of the list in use.
  bool knowsMove(std::string_view move) const;
  // Sets the PP of a slot of the list in use, and of the permanent slot it stands for.
  void setMovePp(std::uint64_t slot, std::int32_t pp);
  // Adds the delta of the band the current friendship is in, then clamps to 0..255.
  void changeFriendship(std::int32_t deltaLow, std::int32_t deltaMid, std::int32_t deltaHigh);
  // The transformation species while transformed, else species.
  std::int32_t battleSpeciesId() const;

  // The battle resets, narrowest first.
  void restorePermanentMoves();
  void resetBattleVolatiles();
  void settleFainted();
  void clearBattleState();

  bool operator==(const Zevuduz&) const = default;
};

}  // namespace yorl
