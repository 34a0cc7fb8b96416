// Small classifiers that sort a move's effect name into its family, plate types and stat-change secondaries.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

namespace yorl {

// Each classifier compares whole names and answers 0 for every other name.
std::int32_t allyMoveKind(std::string_view effect);
struct AllyMoveFlags {
  bool helpingHand = false;
  bool followMe = false;
};
AllyMoveFlags allyMoveFlags(std::int32_t kind);
std::int32_t identificationKind(std::string_view effect);
std::int32_t magicCoatSnatchKind(std::string_view effect);
std::int32_t specialPowerEffectKind(std::string_view effect);
std::int32_t multiHitFamily(std::string_view effect);
std::int32_t confusionMoveKind(std::string_view effect);
// (1, status) for the flinch-and-status hits, status 0 burn, 1 freeze, 2 paralysis; (2, 0) Tri Attack.
std::pair<std::int32_t, std::int32_t> flinchStatusKind(std::string_view effect);
std::int32_t stockpileKind(std::string_view effect);
std::int32_t halveDefenseOrCrashKind(std::string_view effect);
std::int32_t fixedDamageKind(std::string_view effect);
std::int32_t healingKind(std::string_view effect);

// The type of a plate by the item's hold-effect name.
std::optional<std::int32_t> plateType(std::string_view holdEffect);
// The plate's type, normal (0) for any other item.
std::int32_t plateTypeOfItem(std::string_view holdEffect);

struct StatChange {
  // Stage index: 0 Attack, 1 Defense, 2 Sp. Atk, 3 Sp. Def, 4 Speed, 5 accuracy, 6 evasion.
  std::int32_t stat = 0;
  std::int32_t amount = 0;
};

struct StatChangeEffect {
  bool user = false;
  // Applied without a chance roll.
  bool certain = false;
  std::span<const StatChange> changes;
};

std::optional<StatChangeEffect> statChangeEffect(std::string_view effect);

}  // namespace yorl
