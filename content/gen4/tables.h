// Built-in fourth-generation tables (species, moves, items, machines, tutors, incense babies, type chart) and their
// lookups.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

namespace yorl::gen4 {

// Every table below is constant data compiled into the program: no initialisation, safe from any thread.
// Text fields view static text; list fields view static arrays.

struct LevelUpMove {
  std::int32_t level = 0;
  std::string_view move;
};

struct SpeciesData {
  std::int32_t nationalNumber = 0;
  std::array<std::int32_t, 6> baseStats{};    // HP, Attack, Defense, Sp. Atk, Sp. Def, Speed
  std::array<std::int32_t, 6> effortYield{};  // same order
  std::int32_t firstAbility = 0;
  std::int32_t secondAbility = 0;  // 0 when the species has one ability
  std::int32_t genderRatio = 0;    // 0 always male, 254 always female, 255 genderless
  std::int32_t baseExperience = 0;
  std::int32_t baseFriendship = 0;
  std::int32_t catchRate = 0;
  std::int32_t eggCycles = 0;
  std::string_view growthRate;  // "EXP_RATE_..."
  std::span<const LevelUpMove> levelUpMoves;
  std::span<const std::string_view> eggMoves;
  std::span<const std::string_view> machineMoves;  // TM moves in machine order, then HM moves
  std::span<const std::string_view> tutorMoves;
  std::uint32_t preEvolution = 0;  // 0 when the species evolves from none
  std::string_view commonItem;     // "ITEM_NONE" when none
  std::string_view rareItem;
};

// Targets of a move; the values are single bits so that callers can test sets of them.
enum class MoveRange : std::uint32_t {
  SelectedTarget = 1,
  DecidedByMove = 2,
  RandomFoe = 4,
  BothFoes = 8,
  AllOthers = 16,
  User = 32,
  UserSide = 64,
  Field = 128,
  FoeSide = 256,
  Ally = 512,
  UserOrAlly = 1024,
  FoeAboutToMove = 2048,
};

struct MoveData {
  std::string_view name;
  std::int32_t damageClass = 0;  // 0 physical, 1 special, 2 status
  std::int32_t number = 0;       // published move number 1..467
  std::int32_t power = 0;        // 0 status move, 1 computed power
  std::int32_t accuracy = 0;     // percent, 0 when never checked
  std::int32_t pp = 0;
  std::int32_t priority = 0;
  std::string_view effect;  // "BATTLE_EFFECT_..."
  std::int32_t effectChance = 0;
  bool contact = false;
  bool sound = false;
  bool punch = false;
  bool spare = false;
  std::int32_t recoil = 0;
  std::int32_t recoilDivisor = 1;
  std::int32_t recoilBasis = 0;  // 0 none, 1 damage dealt, 2 user's maximum HP
  MoveRange range = MoveRange::SelectedTarget;
  bool kingsRock = false;
  bool protectable = false;
  bool mirrorable = false;
  bool snatchable = false;
  bool magicCoat = false;
};

struct ItemData {
  std::string_view name;
  std::uint32_t kind = 0;  // 0 item, 1 old berry name, 2 borrowed effect, 3 own item, 4 remake ball
  std::uint32_t number = 0;
  bool hasData = false;
  std::string_view constant;
  std::optional<std::uint32_t> aliasNumber;
  std::string_view aliasConstant;
  std::int32_t flingPower = 0;
  std::string_view flingEffect;
  std::int32_t naturalGiftPower = 0;
  std::uint32_t naturalGiftType = 0;
  bool naturalGift = false;
  std::string_view pluckEffect;
  std::int32_t holdParameter = 0;
  std::string_view holdEffect;
  bool keyItem = false;
  bool holdable = false;
  bool berry = false;
  bool unmovable = false;
  std::uint32_t dataClass = 0;  // 0 published data, 1 borrowed effect, 2 own item
  std::string_view source;      // "gen4", "remake" or "project"
};

struct MachineData {
  std::string_view id;  // "pt_tm01".."pt_tm92", "pt_hm01".."pt_hm08"
  std::int32_t itemNumber = 0;
  std::int32_t machineNumber = 0;
  std::string_view move;
  std::uint32_t price = 0;
  bool hm = false;
};

struct TutorMoveData {
  std::string_view id;  // "pt_tutor_..." or "pt_special_..."
  std::string_view move;
  std::int32_t tutorGroup = 0;
  std::int32_t redShards = 0;
  std::int32_t blueShards = 0;
  std::int32_t yellowShards = 0;
  std::int32_t greenShards = 0;
  std::int32_t minimumFriendship = 0;
};

struct IncenseBaby {
  std::int32_t baby = 0;
  std::int32_t incenseItemNumber = 0;
  std::int32_t withoutIncense = 0;
};

// One row of the sparse type chart: a pair that is not neutral, with its multiplier in tenths.
struct TypeChartRow {
  std::int32_t attacking = 0;
  std::int32_t defending = 0;
  std::int32_t multiplier = 0;
};

// Species compatibility of one machine or tutor: bit (species - 1), least significant bit of word 0 first.
using CompatibilityBits = std::array<std::uint64_t, 8>;

const SpeciesData* findSpeciesData(std::int32_t nationalNumber) noexcept;
std::span<const SpeciesData> allSpeciesData() noexcept;
const MoveData* findMoveData(std::string_view name) noexcept;
const ItemData* findItemData(std::string_view name) noexcept;
std::span<const ItemData> allItemData() noexcept;
const MachineData* findMachineData(std::string_view id) noexcept;
bool machineCompatible(std::int32_t species, std::string_view machineId) noexcept;
const TutorMoveData* findTutorMoveData(std::string_view id) noexcept;
bool tutorCompatible(std::int32_t species, std::string_view tutorId) noexcept;
std::span<const IncenseBaby> incenseBabies() noexcept;

// Multipliers in tenths for an attacking type against one or two defending types (types 0..17);
// a missing second type counts as the first. Throws std::invalid_argument "Invalid Gen4 type".
std::pair<std::int32_t, std::int32_t> typeMultipliers(std::int32_t attacking, std::int32_t defending,
                                                      std::optional<std::int32_t> secondDefending = std::nullopt);

}  // namespace yorl::gen4
