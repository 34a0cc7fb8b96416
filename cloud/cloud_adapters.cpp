// The working copies through the save layer and the app folder through the Graph client.
#include "cloud/cloud_adapters.h"

#include <fstream>
#include <stdexcept>
#include <system_error>

#include "cloud/digests.h"
#include "cloud/graph_session.h"
#include "core/calendar/calendar_zone.h"
#include "core/localized_text.h"
#include "saves/file_refusals.h"
#include "saves/migration_journal.h"
#include "saves/save_validation.h"
#include "saves/save_writer.h"
#include "saves/slot_transaction.h"
#include "saves/slot_write.h"

namespace yorl {

namespace {

// An absent version always yields empty bytes, whatever its bytes field held, so two absent copies
// compare alike.
CloudWorkingCopy toCopy(const SaveFileVersion& version) {
  return CloudWorkingCopy{version.present, version.present ? version.bytes : std::string()};
}

// Passes the bytes on as they are, even when present is false; only toCopy clears them.
SaveFileVersion toVersion(const CloudWorkingCopy& copy) { return SaveFileVersion{copy.present, copy.bytes}; }

// Removes the transfer file and its folder when the check leaves, however it leaves.
struct TransferCleanup {
  std::filesystem::path folder;
  std::filesystem::path file;
  // The file goes first because remove deletes a folder only when it is empty. The error_code
  // overloads keep a failed removal from throwing out of the destructor, which would end the
  // program during unwinding.
  ~TransferCleanup() {
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    std::filesystem::remove(folder, ignored);
  }
};

}  // namespace

// The database and the trade payloads are kept as plain pointers, so both must outlive this
// object; the slots and the work folder are its own.
NativeLocal::NativeLocal(const Database& database_, SaveSlots slots_, std::filesystem::path workFolder_,
                         const TradePayloads* tradePayloads_)
    : database(&database_),
      slots(std::move(slots_)),
      workFolder(std::move(workFolder_)),
      tradePayloads(tradePayloads_) {}

std::filesystem::path NativeLocal::slotFile(std::int32_t slot) const {
  // A negative slot becomes a large unsigned one, which the slot arithmetic refuses as unknown.
  return saveSlotPath(slots, static_cast<unsigned>(slot));
}

CloudWorkingCopy NativeLocal::read(std::int32_t slot) { return toCopy(readSaveFileIfPresent(slotFile(slot))); }

// The path is worked out before inPlayerWords is entered, so a refused slot number leaves as
// slotFile threw it.
CloudWorkingCopy NativeLocal::load(std::int32_t slot, const CloudWorkingCopy& expected) {
  const std::filesystem::path file = slotFile(slot);
  return inPlayerWords(SaveFileUse::slotSave, file, [&] {
    return toCopy(loadSlotSave(file, *database, toVersion(expected), systemTimeZone(), kSaveWriter,
                               static_cast<std::int64_t>(kWorldRevision), {}, tradePayloads));
  });
}

// The bytes are validated before the slot is written, so a refusal there leaves the slot file as
// it was. The returned copy is built from the argument, not read back from disk.
CloudWorkingCopy NativeLocal::write(std::int32_t slot, const CloudWorkingCopy& expected, const std::string& bytes) {
  const std::filesystem::path file = slotFile(slot);
  inPlayerWords(SaveFileUse::cloudFile, file, [&] { validateSaveBytes(bytes, *database); });
  inPlayerWords(SaveFileUse::writtenFile, file, [&] { writeSlotSave(file, bytes, toVersion(expected)); });
  return CloudWorkingCopy{true, bytes};
}

void NativeLocal::checkTransfer(const std::string& bytes) const {
  const std::filesystem::path folder = workFolder / ("transfer-" + newRevisionId());
  const std::filesystem::path file = folder / "save.yorl";
  readSaveFileIfPresent(file);
  std::filesystem::create_directories(workFolder);
  // create_directory returns false when the folder already exists. The cleanup is set up only
  // after this test, so a folder that another transfer made is never removed here.
  if (!std::filesystem::create_directory(folder)) {
    throw LocalizedError<std::runtime_error>(
        localizedText("cloud.temporary.busy", "The OneDrive transfer workspace is in use.", {}));
  }
  const TransferCleanup cleanup{folder, file};
  readSaveFileIfPresent(file);
  {
    // The inner block ends the stream's life before the file is read back. The state is tested
    // after close, because buffered bytes may fail to reach the disk only then.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    out.close();
    if (!out) {
      throw LocalizedError<std::runtime_error>(
          localizedText("cloud.temporary.failed", "The OneDrive file could not be stored temporarily.", {}));
    }
  }
  inPlayerWords(SaveFileUse::cloudFile, file, [&] { readValidatedSave(file, *database); });
}

// The session and the cancel flag are borrowed and must outlive this object. The token is kept as
// a function and called anew for every list, download and upload, so no call reuses an earlier
// call's string.
NativeRemote::NativeRemote(onedrive::GraphSession& graph_, std::string appFolderId_,
                           std::function<std::string()> token_, const std::atomic<bool>* cancel_)
    : graph(&graph_), appFolderId(std::move(appFolderId_)), token(std::move(token_)), cancel(cancel_) {}

std::vector<CloudRemoteFile> NativeRemote::list() {
  const std::string accessToken = token();
  std::vector<CloudRemoteFile> files;
  for (const onedrive::DriveItem& item : onedrive::listChildren(*graph, appFolderId, accessToken, cancel)) {
    files.push_back(CloudRemoteFile{item.id, item.name, item.size, item.eTag, item.lastModified});
  }
  return files;
}

// Both the caller's ceiling and the size from the listing are handed on, as separate arguments.
std::string NativeRemote::download(const CloudRemoteFile& file, std::uint64_t maxBytes) {
  const std::string accessToken = token();
  return onedrive::download(*graph, file.id, accessToken, cancel, maxBytes, file.size);
}

void NativeRemote::upload(const std::string& name, const std::string& bytes) {
  const std::string accessToken = token();
  onedrive::upload(*graph, appFolderId, name, bytes, accessToken, cancel);
}

}  // namespace yorl
