// The local work orders of the online saves session that read and write the player's five local save slots: the
// list the session offers for a copy, reading one slot to copy it online, writing an online save into one, and the
// name form of a rename.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "online/online_working_copies.h"
#include "saves/slot_files.h"

namespace yorl {

class Database;
class Localization;

struct LocalSlotContext {
  SaveSlots slots;
  const Database& database;
  const Localization& localization;
  ActiveSaveFile& active;
  // The running game is bound to an online save.
  bool boundOnline = false;
  SaveProvenance provenance;
  // A modal form; the compact text of its answer, nothing when cancelled.
  std::function<std::optional<std::string>(const nlohmann::json& form)> showForm;
};

// Each answers its result as compact JSON text with its members in ascending order, or throws.
std::string listLocalSlots(const LocalSlotContext& context);
std::string readLocalSlot(const nlohmann::json& order, const LocalSlotContext& context);
std::string askSaveName(const nlohmann::json& order, const LocalSlotContext& context);
std::string writeLocalSlot(const nlohmann::json& order, const LocalSlotContext& context);

}  // namespace yorl
