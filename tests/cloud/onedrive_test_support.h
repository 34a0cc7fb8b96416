// What the OneDrive tests share: a clock that only moves when slept on, the player's text of an error in either
// language, and endpoint tables that point at the loopback stand-ins.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "cloud/http_transport.h"
#include "cloud/onedrive_reply.h"
#include "core/localization.h"
#include "core/localized_text.h"

namespace yorl::onedrive::testing {

// Time stands still until the client sleeps; every sleep is recorded and moves the clock on by its length.
struct ManualClock {
  std::int64_t nowMs = 1000000;
  std::vector<std::int64_t> sleeps;
  std::chrono::system_clock::time_point utc = std::chrono::sys_days(std::chrono::year(2026) / 12 / 16);

  Runtime runtime() {
    Runtime result;
    result.now = [this] { return std::chrono::milliseconds(nowMs); };
    result.sleep = [this](std::chrono::milliseconds time, const std::atomic<bool>* cancel) {
      throwIfCancelled(cancel);
      sleeps.push_back(time.count());
      nowMs += time.count();
    };
    result.utcNow = [this] { return utc; };
    return result;
  }
};

inline const Localization& catalogs() {
  static const Localization loaded = [] {
    Localization localization;
    localization.loadCatalogs(std::filesystem::path(ORVANE_DATA_DIR) / "locales");
    return localization;
  }();
  return loaded;
}

// The text a player of that language reads for the error; the plain what() when it carries no catalog key.
inline std::string playerText(const std::exception& error, const char* language) {
  if (const auto* info = dynamic_cast<const LocalizedErrorInfo*>(&error)) {
    return info->text.render(catalogs().fixedLanguage(language));
  }
  return error.what();
}

// The English text of the error a call ends with (empty when it succeeds); the German one through `german`.
inline std::string failureOf(const std::function<void()>& call, std::string* german = nullptr) {
  try {
    call();
  } catch (const std::exception& error) {
    if (german != nullptr) *german = playerText(error, "de");
    return playerText(error, "en");
  }
  return {};
}

inline TransportEndpoints standInEndpoints(const std::string& identityRoot, const std::string& graphRoot) {
  TransportEndpoints endpoints = productionEndpoints();
  endpoints.identityRoot = identityRoot;
  endpoints.graphRoot = graphRoot;
  return endpoints;
}

}  // namespace yorl::onedrive::testing
