// In-memory sides for the cloud coordinator: an app folder with eTags, scripted refusals and a crash at a chosen
// call, and five working copies; plus saves that the name rules can rewrite and a fixture that wires them up.
#pragma once

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "cloud/cloud_coordinator.h"
#include "cloud/cloud_metadata.h"
#include "cloud/digests.h"
#include "cloud/graph_session.h"
#include "support/temp_folder.h"

namespace yorl::cloudtest {

// Stands for the process ending at that point: nothing after it runs, everything written before it stays.
struct Crash : std::runtime_error {
  Crash() : std::runtime_error("crash") {}
};

// A legacy text save the name rules can rewrite; `tag` makes each one different.
inline std::string saveBytes(const std::string& tag) {
  return "YORL_SAVE 9\n\"" + tag + "\" 3 4 1 500 0 0\n1 1 1 80 1 50 0\n12345 0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n";
}

inline void validateSave(const std::string& bytes) {
  if (!bytes.starts_with("YORL_SAVE 9\n")) throw std::runtime_error("not a save");
}

inline std::string fileText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class MemoryRemote : public CloudRemote {
 public:
  struct Stored {
    CloudRemoteFile file;
    std::string bytes;
  };

  std::vector<CloudRemoteFile> list() override {
    arrive("list");
    ++lists;
    std::vector<CloudRemoteFile> result;
    for (const Stored& stored : files) result.push_back(stored.file);
    return result;
  }
  std::string download(const CloudRemoteFile& file, std::uint64_t maxBytes) override {
    arrive("download");
    downloads.push_back(file.name);
    for (const Stored& stored : files) {
      if (stored.file.id == file.id) {
        if (stored.bytes.size() > maxBytes) throw std::runtime_error("too large");
        return corruptDownloads ? stored.bytes.substr(0, stored.bytes.size() - 1) + "!" : stored.bytes;
      }
    }
    throw std::runtime_error("missing");
  }
  void upload(const std::string& name, const std::string& bytes) override {
    arrive("upload");
    uploads.push_back(name);
    if (retryUploads) throw CloudRetryLater(5000);
    if (failUploads) throw std::runtime_error("network down");
    if (find(name)) throw std::runtime_error("409 nameAlreadyExists");
    put(name, bytes);
    if (name == loseReplyOf) {
      loseReplyOf.clear();
      throw std::runtime_error("connection reset");
    }
  }

  void put(const std::string& name, const std::string& bytes) {
    files.push_back(
        Stored{{"item-" + std::to_string(nextId++), name, bytes.size(), "e1", "2026-12-16T02:00:00Z"}, bytes});
    if (!keptIn.empty()) std::ofstream(keptIn / name, std::ios::binary) << bytes;
  }
  // Keeps every stored file in that folder too, so that the folder outlives a process killed mid-operation.
  void keepIn(const std::filesystem::path& folder) {
    keptIn = folder;
    std::filesystem::create_directories(folder);
  }
  // The files as the killed process left them in the kept folder.
  void reloadKept() {
    files.clear();
    std::vector<std::filesystem::path> names;
    for (const auto& entry : std::filesystem::directory_iterator(keptIn)) names.push_back(entry.path());
    std::sort(names.begin(), names.end());
    const std::filesystem::path folder = keptIn;
    keptIn.clear();
    for (const std::filesystem::path& name : names) put(name.filename().string(), fileText(name));
    keptIn = folder;
  }
  void remove(const std::string& name) {
    std::erase_if(files, [&](const Stored& stored) { return stored.file.name == name; });
  }
  Stored* find(const std::string& name) {
    for (Stored& stored : files) {
      if (stored.file.name == name) return &stored;
    }
    return nullptr;
  }
  // Publishes a revision as another device would.
  CloudRevision publish(std::int32_t slot, const std::string& bytes, std::vector<std::string> parents = {}) {
    const CloudRevision revision{newRevisionId(), slot, std::move(parents), onedrive::sha256(bytes), bytes.size()};
    put(cloudSaveFileName(revision.id), bytes);
    put(cloudManifestFileName(revision.id), writeCloudManifest(revision));
    return revision;
  }
  std::size_t manifestDownloads() const {
    return static_cast<std::size_t>(std::count_if(downloads.begin(), downloads.end(),
                                                  [](const std::string& name) { return name.ends_with(".revision"); }));
  }

  std::vector<Stored> files;
  std::vector<std::string> downloads;
  std::vector<std::string> uploads;
  std::size_t lists = 0;
  std::size_t calls = 0;
  // The call (counted from 1 over list, download and upload) at which the process "ends".
  std::size_t crashAt = 0;
  std::string loseReplyOf;
  bool retryUploads = false;
  bool failUploads = false;
  std::filesystem::path keptIn;
  bool corruptDownloads = false;

 private:
  void arrive(const char*) {
    ++calls;
    if (crashAt != 0 && calls == crashAt) throw Crash();
  }
  std::size_t nextId = 1;
};

class MemoryLocal : public CloudLocal {
 public:
  CloudWorkingCopy read(std::int32_t slot) override {
    if (onRead) {
      const std::function<void()> once = std::move(onRead);
      onRead = nullptr;
      once();
    }
    return slots.at(static_cast<std::size_t>(slot));
  }
  CloudWorkingCopy load(std::int32_t slot, const CloudWorkingCopy&) override { return read(slot); }
  CloudWorkingCopy write(std::int32_t slot, const CloudWorkingCopy& expected, const std::string& bytes) override {
    CloudWorkingCopy& copy = slots.at(static_cast<std::size_t>(slot));
    if (!(copy == expected)) throw std::runtime_error("The save slot has changed.");
    copy = CloudWorkingCopy{true, bytes};
    ++writes;
    if (crashAfterWrite) throw Crash();
    return copy;
  }
  void set(std::int32_t slot, const std::string& bytes) { slots.at(static_cast<std::size_t>(slot)) = {true, bytes}; }

  std::array<CloudWorkingCopy, 5> slots;
  std::size_t writes = 0;
  bool crashAfterWrite = false;
  // Runs once, at the next read: what the game or another writer does meanwhile.
  std::function<void()> onRead;
};

// The file store with its record cache calls counted, failures on demand and a hook before each update.
class ObservedStore : public CloudMetadata {
 public:
  explicit ObservedStore(FileCloudMetadataStore& store) : inner(store) {}
  CloudMetadataRow load(const std::string& space) override { return inner.load(space); }
  CloudMetadataRow update(const std::string& space, std::uint64_t expected, const CloudMetadataRow& row) override {
    if (beforeUpdate) {
      const std::function<void()> once = std::move(beforeUpdate);
      beforeUpdate = nullptr;
      once();
    }
    return inner.update(space, expected, row);
  }
  CloudRecordMap readRecords(const std::string& space) override {
    ++recordReads;
    if (failRecords) throw std::runtime_error("records unreadable");
    return inner.readRecords(space);
  }
  void writeRecords(const std::string& space, const CloudRecordMap& records) override {
    ++recordWrites;
    if (failRecords) throw std::runtime_error("records unwritable");
    inner.writeRecords(space, records);
  }

  FileCloudMetadataStore& inner;
  std::size_t recordReads = 0;
  std::size_t recordWrites = 0;
  bool failRecords = false;
  std::function<void()> beforeUpdate;
};

// One account on one device: the working copies, the metadata folder and a coordinator that a test may replace
// by a new one, as a restart would.
struct Device {
  explicit Device(MemoryRemote& remoteSide) : remote(remoteSide), store(folder.path("metadata")) { restart(); }

  void restart() {
    coordinator = std::make_unique<CloudCoordinator>(
        "client", "drive", "folder", remote, local, observed, onedrive::sha256,
        [this] { return nextId ? nextId() : newRevisionId(); }, validateSave);
  }
  CloudMetadataRow row() { return store.load(coordinator->account()); }

  MemoryRemote& remote;
  MemoryLocal local;
  test::TempFolder folder;
  FileCloudMetadataStore store;
  ObservedStore observed{store};
  std::function<std::string()> nextId;
  std::unique_ptr<CloudCoordinator> coordinator;
};

inline std::string errorOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const std::exception& error) {
    return error.what();
  }
  return {};
}

inline std::vector<CloudSlotState> statesOf(const CloudOverview& overview) {
  std::vector<CloudSlotState> states;
  for (const CloudSlotStatus& status : overview) states.push_back(status.state);
  return states;
}

}  // namespace yorl::cloudtest
