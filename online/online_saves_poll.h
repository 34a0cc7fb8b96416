// The window-free driver of the online saves session: each step collects a finished reply, performs one local work
// order on the stored transfer file, and sends the next game-API request on a worker of its own.
#pragma once

#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <string>

#include "cloud/http_transport.h"

namespace yorl {

class DatabaseSaves;

struct OnlineSavesPollHooks {
  // The game server's request address.
  std::string endpoint;
  // A transport of the worker's own in game-server mode.
  std::function<std::unique_ptr<onedrive::HttpTransport>()> makeTransport;
  // Speaks a notice at once (already in the player's language).
  std::function<void(const std::string& text)> announce;
  // Shows a one-field name form (its description as JSON text) and answers the entered text, nothing when
  // cancelled; empty while the caller runs no dialogs (a rename then fails as local work).
  std::function<std::optional<std::string>(const std::string& description)> showForm;
  // Redraws after a step that changed something.
  std::function<void()> refresh;
};

class OnlineSavesPoll {
 public:
  OnlineSavesPoll(DatabaseSaves& saves, OnlineSavesPollHooks hooks);
  // Waits for a request still in flight: its worker is bounded by the transport's own time limits.
  ~OnlineSavesPoll();
  OnlineSavesPoll(const OnlineSavesPoll&) = delete;
  OnlineSavesPoll& operator=(const OnlineSavesPoll&) = delete;

  // The stored transfer file and the content last read from it; every change replaces exactly that content.
  void useJournal(std::filesystem::path journal, std::string content);
  // One step; true when the screen should be refreshed.
  bool poll();
  bool requestInFlight() const { return pending_.valid(); }

 private:
  bool collect();
  bool work();
  bool send();
  std::string perform(const std::string& order);
  void replaceJournal(const std::string& content, bool archive);
  void announce(const std::string& text);

  DatabaseSaves& saves_;
  OnlineSavesPollHooks hooks_;
  std::filesystem::path journal_;
  std::string journalContent_;
  std::future<onedrive::HttpResponse> pending_;
};

}  // namespace yorl
