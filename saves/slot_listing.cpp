// The listing of the five save slots: display names, dialog labels, entries and their spoken captions.
#include "saves/slot_listing.h"

#include <exception>

#include "saves/backup_files.h"
#include "saves/save_envelope.h"
#include "saves/save_names.h"
#include "saves/stored_save_fields.h"

namespace yorl {

// Turns what lies on disk for the save slots into names, entries and captions. The listing builds
// one SlotSave per occupied slot, takes the name and then the preview from that single read, and
// the caption functions put the finished entry into words. The display name and the dialog label
// take a separate, shorter way that reads the file themselves. Nothing is kept between calls, so
// each call shows the files as they are at that moment.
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
  // Slots count from 0 in code but from 1 for the player: slot 0 reads "Save slot 1".
  std::string label = localization.text("save.slot.number", "Save slot {slot}", {{"slot", std::to_string(slot + 1)}});
  if (name.empty()) return label;
  // The numbered label is itself the {slot} of this text, so slot 2 named "Run" gives "Save slot
  // 3: Run".
  return localization.text("save.slot.named", "{slot}: {name}", {{"slot", label}, {"name", name}});
}

namespace {

// One occupied slot's save, read and (for a JSON save) parsed once, cut down to its caption, for both its name and
// its preview;
// each failure is kept and reported where the step that meets it would have met it.
struct SlotSave {
  std::string bytes;
  std::exception_ptr readFailure;
  // Empty for a text save, but also after either failure, so the failures must be tested before
  // emptiness is taken to mean text.
  std::optional<SaveEnvelope> document;
  std::exception_ptr parseFailure;

  explicit SlotSave(const std::filesystem::path& file) {
    try {
      bytes = readSaveBytes(file);
    } catch (const std::exception&) {
      readFailure = std::current_exception();
      return;
    }
    if (!isJsonSaveBytes(bytes)) return;
    try {
      document = storedSave::parseKnownEnvelope(bytes, storedSave::KeptData::caption);
    } catch (const std::exception&) {
      parseFailure = std::current_exception();
    }
  }

  // A kept failure only gives an empty name here; preview() is the step that throws it.
  std::string displayName(const std::filesystem::path& file) const {
    if (readFailure || parseFailure) return {};
    try {
      // A document without a name ends here as unnamed and does not go on to the slot's name file,
      // as in slotDisplayName.
      if (document) return readDocumentSaveName(*document, SaveNameField::saveName).value_or("");
      if (auto name = readSaveName(bytes)) return *name;
      return readSlotNameFile(file);
    } catch (const std::exception&) {
      return {};
    }
  }

  SaveProgress preview() const {
    if (readFailure) std::rethrow_exception(readFailure);
    if (parseFailure) std::rethrow_exception(parseFailure);
    return saveProgressOf(document ? storedSave::readDocumentProgress(*document) : storedSave::readProgress(bytes));
  }
};

}  // namespace

std::vector<SaveSlotEntry> listSaveSlots(const SaveSlots& slots, const Database* database) {
  std::vector<SaveSlotEntry> entries;
  for (unsigned slot = 0; slot < kSaveSlotCount; ++slot) {
    SaveSlotEntry entry;
    entry.slot = static_cast<int>(slot);
    try {
      const std::filesystem::path file = saveSlotPath(slots, slot);
      // symlink_status looks at a link itself, so a link whose target is gone still counts as
      // occupied.
      entry.occupied = std::filesystem::exists(std::filesystem::symlink_status(file));
      entry.hasBackups = !listBackups(file).empty();
      if (entry.occupied) {
        const SlotSave save(file);
        entry.name = save.displayName(file);
        // This comes after the name because it may throw, and the name found so far then stays in
        // the entry.
        if (database != nullptr) entry.preview = save.preview();
      }
    } catch (const std::exception&) {
      entry.readable = false;
      entry.preview.reset();
    }
    // Outside the try, so a failed slot still gets its entry and an entry's index equals its slot.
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
    // A current slot outside the range, such as -1, marks no entry as current.
    captions.push_back(slotCaption(entry, localization, database, entry.slot == currentSlot));
  }
  return captions;
}

}  // namespace yorl
