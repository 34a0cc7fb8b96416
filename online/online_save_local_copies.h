// Copies between the local save slots and the online ones: the local slot list to choose from, the check of a local
// save read for upload, the local slot an online save is written into with its confirmation, and the save bytes held
// on the way. The online saves session owns one; its orders go out through the session's local work, and their
// results come back here.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "online/database_saves.h"

namespace yorl {

class OnlineSaveLocalCopies {
 public:
  // The copies of the session; the session outlives them.
  explicit OnlineSaveLocalCopies(DatabaseSaves::Impl& session);
  OnlineSaveLocalCopies(const OnlineSaveLocalCopies&) = delete;
  OnlineSaveLocalCopies& operator=(const OnlineSaveLocalCopies&) = delete;

  // Asks for the local slot list: to choose the local save to copy online, or with the online save's bytes, the local
  // slot to copy it into.
  void copyOnline();
  void copyToLocal(std::string onlineBytes);

  // ---- the local work's results ----
  void listed(const std::string& result);
  void read(const std::string& result);
  void written(const std::string& result);

  // The checked save bytes that go online next; empty when none is prepared.
  const std::string& preparedBytes() const { return preparedBytes_; }
  // A discarded transfer takes the bytes prepared for it along.
  void dropPrepared();

 private:
  void chooseSource(int slot, const nlohmann::json& entry);
  void chooseTarget(const nlohmann::json& entry, int slot);
  void writeCopy(int slot, const std::string& digest);

  DatabaseSaves::Impl& s_;
  std::string preparedBytes_;
  std::string expectedDigest_;
  // "copy-online" or "copy-local" while a copy runs.
  std::string operation_;
};

}  // namespace yorl
