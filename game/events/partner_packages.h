// The four scenes of the partner contest and the rules that tie a partner's moves to their tasks.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/localized_text.h"

namespace yorl {

struct Move;
class Zevuduz;
class Localization;

struct PartnerEventTask {
  std::string id;
  LocalizedText scene;
  LocalizedText use;
  std::int32_t firstType = 0;
  std::int32_t secondType = 0;
};

struct PartnerEventPackage {
  std::string id;
  LocalizedText name;
  std::array<PartnerEventTask, 3> tasks;
};

// The four packages in playing order, built once.
const std::vector<PartnerEventPackage>& partnerEventPackages();
// The package a contest plays on the day (a date text) at the event character's room: 0 to 3.
std::uint32_t partnerPackageOfDay(const std::string& dateText, const std::string& room);
// 35 for a suitable type, 10 otherwise; halved (rounded down) for a move already shown.
std::int32_t partnerTaskPoints(const PartnerEventTask& task, std::int32_t type, bool repeated);
// The type the judges assess; Hidden Power takes its type from two individual values of the partner.
std::int32_t partnerMoveType(const Move& move, const Zevuduz& partner);
// "{first} or {second}" in the localization's language.
std::string partnerTypesText(const Localization& localization, const PartnerEventTask& task);

}  // namespace yorl
