// The State checks of the Save10 document.
#include <set>
#include <string_view>

#include "core/calendar/calendar_zone.h"
#include "core/instance_ids.h"
#include "saves/action_receipt.h"
#include "saves/save10_document.h"
#include "saves/save10_fields.h"
#include "saves/state_checks.h"

namespace yorl {
namespace {

// The records of the older text save; a Save10 State carries them in typed fields instead.
constexpr std::string_view kRetainedMetadataPrefixes[] = {
    "metadata:save-name:",    "metadata:player-name:",         "metadata:multiplayer-name:",
    "metadata:audio-mix:",    "metadata:original-trainer:",    "metadata:preferred-move:",
    "metadata:origin:",       "metadata:egg-origin:",          "metadata:feeding:",
    "metadata:growth-queue:", "metadata:calculated-training:", "metadata:trade:"};

}  // namespace

void validateSaveState(const Database& database, const State& state) {
  calendarZoneIndex(state.dailyZone);
  validateState(database, state);
  if (state.personalAction) validatePersonalActionReceipt(*state.personalAction);
  std::set<std::string_view> seen;
  for (const auto* list : {&state.party, &state.storage, &state.daycare, &state.nursery}) {
    for (const Zevuduz& zevuduz : *list) {
      if (!isZevuduzInstanceId(zevuduz.instanceId) || !seen.insert(zevuduz.instanceId).second) {
        throwInvalidSave10Field("invalid or duplicate Zevuduz instanceId");
      }
    }
  }
  // The metadata prefix is shared by all twelve, so only flags from it on need a look.
  for (auto flag = state.flags.lower_bound("metadata:"); flag != state.flags.end() && flag->starts_with("metadata:");
       ++flag) {
    for (const std::string_view prefix : kRetainedMetadataPrefixes) {
      if (flag->starts_with(prefix)) throwInvalidSave10Field("retained typed metadata flag");
    }
  }
}

}  // namespace yorl
