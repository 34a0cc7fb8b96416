// Loading a slot's save to play it: one read of the file and one parse of a Save10 document on the way to the State.
#include "saves/slot_load.h"

#include "saves/save10_document.h"
#include "saves/save_envelope.h"
#include "saves/save_names.h"
#include "saves/save_validation.h"
#include "saves/stored_save_fields.h"

namespace yorl {

SlotLoadRead readSlotForLoad(const std::filesystem::path& slot, const Database& database) {
  SlotLoadRead read;
  read.version = readSaveFileIfPresent(slot);
  const std::string& bytes = read.version.bytes;
  if (!read.version.present) {
    // Gone since it was chosen: the whole check meets it as it always did.
    readValidatedSave(slot, database);
    return read;
  }
  checkSaveBytesForm(bytes);
  if (!isJsonSaveBytes(bytes)) {
    validateSaveBytes(bytes, database);
    return read;
  }
  SaveEnvelope envelope = parseSaveJson(bytes);
  SlotDocumentRead document;
  // What readSaveName gives for these bytes, kept for the load that asks for it after the document's own checks.
  try {
    storedSave::requireKnownDocument(envelope);
    document.name = readDocumentSaveName(envelope, SaveNameField::saveName);
    // The first save over this slot names the backup of these bytes from here.
    rememberSaveNames(bytes, envelope);
  } catch (const std::exception&) {
    document.nameFailure = std::current_exception();
  }
  document.state = readSave10Envelope(database, std::move(envelope));
  read.document = std::move(document);
  return read;
}

SlotLoad loadReadSlot(const std::filesystem::path& slot, const Database& database, SlotLoadRead read,
                      const std::string& dailyZone, std::string_view writer, std::int64_t worldRevision,
                      const MigrationProgress& progress, const TradePayloads* tradePayloads) {
  if (!read.document) {
    SaveFileVersion loaded =
        loadSlotSave(slot, database, read.version, dailyZone, writer, worldRevision, progress, tradePayloads);
    State state = readSave10Document(database, loaded.bytes);
    return {std::move(loaded), std::move(state)};
  }
  SaveFileVersion loaded = loadSlotSave(slot, database, read.version, *read.document, dailyZone, writer, worldRevision,
                                        progress, tradePayloads);
  // A pending migration journal may have completed another document into the slot.
  if (loaded.bytes != read.version.bytes) {
    State state = readSave10Document(database, loaded.bytes);
    return {std::move(loaded), std::move(state)};
  }
  return {std::move(loaded), std::move(read.document->state)};
}

}  // namespace yorl
