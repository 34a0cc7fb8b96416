// The listing of the five save slots: display names, dialog labels, entries and their spoken captions.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/localization.h"
#include "saves/slot_files.h"
#include "saves/slot_labels.h"

namespace yorl {

class Database;

struct SaveSlotEntry {
  int slot = 0;
  std::string name;
  bool occupied = false;
  bool hasBackups = false;
  // False when anything failed while the entry was filled.
  bool readable = true;
  // Only with a content database, for an occupied slot whose save could be read.
  std::optional<SaveProgress> preview;
};

// The save's own name; a text save without one falls back to "slot-name.txt". Empty on unreadable
// content; throws only for an unknown slot or a failed existence test.
std::string slotDisplayName(const SaveSlots& slots, unsigned slot);
// "Save slot {slot}" or "{slot}: {name}", for the save actions and file dialogs.
std::string saveSlotLabel(const SaveSlots& slots, unsigned slot, const Localization& localization);
// Five entries, slot 0 first; one slot's trouble only marks that entry unreadable.
std::vector<SaveSlotEntry> listSaveSlots(const SaveSlots& slots, const Database* database);
std::string slotCaption(const SaveSlotEntry& entry, const Localization& localization, const Database* database,
                        bool current);
// Five captions; the entry whose slot equals `currentSlot` is captioned as current.
std::vector<std::string> saveSlotCaptions(const SaveSlots& slots, const Localization& localization, int currentSlot,
                                          const Database* database);

}  // namespace yorl
