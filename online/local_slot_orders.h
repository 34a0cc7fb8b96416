// The local work orders of the online saves session that read and write the player's five local save slots: the
// list the session offers for a copy, reading one slot to copy it online, writing an online save into one, and the
// name form of a rename.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "online/online_working_copies.h"
#include "saves/slot_files.h"
#include "saves/slot_labels.h"

namespace yorl {

class Database;
class Localization;

// The digests of save texts that a whole read against one content database accepted, with the progress preview read
// from each. The same text read against the same database is accepted again and previews the same, so a listing that
// finds a slot's digest here skips only the repeated reads; a text never accepted, or refused, is read in full every
// time. Holds the newest few, enough for five slots.
class AcceptedSaveTexts {
 public:
  // The preview of an accepted text, none when the text was not accepted (or its preview not yet read).
  const SaveProgress* find(const std::string& digest) const;
  void add(const std::string& digest, SaveProgress progress);

 private:
  std::deque<std::pair<std::string, SaveProgress>> texts_;
};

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
  // Kept by whoever lists repeatedly over the same database; none reads every slot in full.
  AcceptedSaveTexts* accepted = nullptr;
};

// Each answers its result as compact JSON text with its members in ascending order, or throws.
std::string listLocalSlots(const LocalSlotContext& context);
std::string readLocalSlot(const nlohmann::json& order, const LocalSlotContext& context);
std::string askSaveName(const nlohmann::json& order, const LocalSlotContext& context);
std::string writeLocalSlot(const nlohmann::json& order, const LocalSlotContext& context);

}  // namespace yorl
