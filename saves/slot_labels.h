// Spoken labels of save slots, and the progress preview (room and badges) read from stored save bytes.
#pragma once

#include <set>
#include <string>
#include <string_view>

#include "core/localization.h"

namespace yorl {

class Database;

// What a stored save shows of its progress.
struct SaveProgress {
  std::string map;
  // Flags that are "badge_echo" or begin with "badge:".
  std::set<std::string> badgeFlags;
  // The defeated trainers hold "trainer_champion".
  bool hallOfFame = false;
};

// Reads the bytes without touching the running game; the readers' errors pass through.
SaveProgress saveProgressPreview(const Database& database, std::string_view bytes);

namespace storedSave {
struct Progress;
}
// The preview of progress already read from stored bytes.
SaveProgress saveProgressOf(const storedSave::Progress& stored);

// "{room}, {badges}", with ", Hall of Fame" after a won league.
std::string saveProgressSummary(const Database& database, const Localization& localization,
                                const SaveProgress& progress);

// "Save slot {slot}" with the name, the summary and the slot's state, joined by ", ". A slot
// above 4 throws out_of_range "Unknown save slot"; the name must be a valid save name.
std::string saveSlotEntryText(const Localization& localization, int slot, std::string_view name, bool occupied,
                              bool backupsOnly, std::string_view summary, bool known, bool current);

}  // namespace yorl
