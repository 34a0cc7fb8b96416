// The common rules of every OneDrive exchange: the clock and sleep hooks, sending with cancel checks, the status
// mapping, JSON under a depth limit and the required fields of a reply.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "net/http_transport.h"

namespace yorl::onedrive {

// The clock and sleep hooks of the OneDrive client, injected so that tests control time.
struct Runtime {
  // A monotonic clock in milliseconds.
  std::function<std::chrono::milliseconds()> now;
  // Waits that long; throws the cancellation error when the flag is set.
  std::function<void(std::chrono::milliseconds, const std::atomic<bool>*)> sleep;
  // The wall clock in UTC, read only to turn a "retry-after" date into a pause.
  std::function<std::chrono::system_clock::time_point()> utcNow;

  // The steady clock, a sleep that notices a cancel within 100 ms, and the system's wall clock.
  static Runtime system();
  bool complete() const { return now && sleep && utcNow; }
};

// Throws the localized error with that key and English text (no arguments).
[[noreturn]] void throwOneDrive(const char* key, const char* english);

// Sends with a cancel check before and after; a body over the request's limit is refused.
net::HttpResponse send(net::HttpTransport& transport, const net::HttpRequest& request, const std::atomic<bool>* cancel);
// Returns for a 2xx status; every other status throws the player's error for it.
void checkStatus(const net::HttpResponse& response);
// The body as JSON; no value may be enclosed by more than 64 arrays or objects.
nlohmann::json json(const net::HttpResponse& response);
nlohmann::json jsonText(const std::string& text);
// The same for a text that holds a secret: what the reader copies of it is wiped before it is freed (the values
// parsed are the caller's to wipe).
nlohmann::json secretJsonText(const std::string& text);
// The non-empty string member `key` of an object.
std::string requireString(const nlohmann::json& value, const std::string& key);
// The member `key` as whole seconds from 1 to 86,400; when absent, the default unless it is 0.
std::uint64_t requireSeconds(const nlohmann::json& value, const std::string& key, std::uint64_t fallback);

}  // namespace yorl::onedrive
