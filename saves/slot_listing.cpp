// The listing of the five save slots: display names, dialog labels, entries and their spoken captions.
#include "saves/slot_listing.h"

#include "saves/backup_files.h"
#include "saves/save_names.h"
#include "saves/stored_save_fields.h"

namespace yorl {

std::string slotDisplayName(const SaveSlots& slots, unsigned slot) {
  const std::filesystem::path file = saveSlotPath(slots, slot);
  if (!std::filesystem::exists(file)) return {};
  try {
    const std::string bytes = readSaveBytes(file);
    if (auto name = readSaveName(bytes)) return *name;
    if (isJsonSaveBytes(bytes)) return {};
    return readSlotNameFile(file);
  } catch (const std::exception&) {
    return {};
  }
}

std::string saveSlotLabel(const SaveSlots& slots, unsigned slot, const Localization& localization) {
  const std::string name = slotDisplayName(slots, slot);
  std::string label = localization.text("save.slot.number", "Save slot {slot}", {{"slot", std::to_string(slot + 1)}});
  if (name.empty()) return label;
  return localization.text("save.slot.named", "{slot}: {name}", {{"slot", label}, {"name", name}});
}

std::vector<SaveSlotEntry> listSaveSlots(const SaveSlots& slots, const Database* database) {
  std::vector<SaveSlotEntry> entries;
  for (unsigned slot = 0; slot < kSaveSlotCount; ++slot) {
    SaveSlotEntry entry;
    entry.slot = static_cast<int>(slot);
    try {
      const std::filesystem::path file = saveSlotPath(slots, slot);
      entry.occupied = std::filesystem::exists(std::filesystem::symlink_status(file));
      entry.hasBackups = !listBackups(file).empty();
      entry.name = slotDisplayName(slots, slot);
      if (database != nullptr && entry.occupied) entry.preview = saveProgressPreview(*database, readSaveBytes(file));
    } catch (const std::exception&) {
      entry.readable = false;
      entry.preview.reset();
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

std::string slotCaption(const SaveSlotEntry& entry, const Localization& localization, const Database* database,
                        bool current) {
  const std::string summary = database != nullptr && entry.preview
                                  ? saveProgressSummary(*database, localization, *entry.preview)
                                  : std::string();
  return saveSlotEntryText(localization, entry.slot, entry.name, entry.occupied, entry.hasBackups, summary,
                           entry.readable, current);
}

std::vector<std::string> saveSlotCaptions(const SaveSlots& slots, const Localization& localization, int currentSlot,
                                          const Database* database) {
  std::vector<std::string> captions;
  for (const SaveSlotEntry& entry : listSaveSlots(slots, database)) {
    captions.push_back(slotCaption(entry, localization, database, entry.slot == currentSlot));
  }
  return captions;
}

}  // namespace yorl
