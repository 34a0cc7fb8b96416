// The coordinator's two sides on this device: the working copies as ordinary save slots through the save layer, and
// the OneDrive app folder through the Graph client.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "cloud/cloud_coordinator.h"
#include "saves/slot_files.h"

namespace yorl {

class Database;
class TradePayloads;

namespace onedrive {
class GraphSession;
}

// The working copies of one account, laid out like the local save slots under `slots`.
class NativeLocal final : public CloudLocal {
 public:
  // An older save holding a stored link trade loads only with the trade payloads that prove it; they are used on the
  // operation thread and only read.
  NativeLocal(const Database& database, SaveSlots slots, std::filesystem::path workFolder,
              const TradePayloads* tradePayloads = nullptr);

  CloudWorkingCopy read(std::int32_t slot) override;
  CloudWorkingCopy load(std::int32_t slot, const CloudWorkingCopy& expected) override;
  CloudWorkingCopy write(std::int32_t slot, const CloudWorkingCopy& expected, const std::string& bytes) override;
  // Returns when the bytes form a save the save layer reads back and accepts; throws otherwise. The bytes pass
  // through a folder of their own under the work folder, which is removed again whatever the outcome.
  void checkTransfer(const std::string& bytes) const;

  const Database* database;
  SaveSlots slots;
  std::filesystem::path workFolder;
  const TradePayloads* tradePayloads = nullptr;

 private:
  std::filesystem::path slotFile(std::int32_t slot) const;
};

// The app folder of one account; every request asks `token` for the access token to send.
class NativeRemote final : public CloudRemote {
 public:
  NativeRemote(onedrive::GraphSession& graph, std::string appFolderId, std::function<std::string()> token,
               const std::atomic<bool>* cancel);

  std::vector<CloudRemoteFile> list() override;
  std::string download(const CloudRemoteFile& file, std::uint64_t maxBytes) override;
  void upload(const std::string& name, const std::string& bytes) override;

  onedrive::GraphSession* graph;
  std::string appFolderId;
  std::function<std::string()> token;
  const std::atomic<bool>* cancel;
};

}  // namespace yorl
