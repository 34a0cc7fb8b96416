// What the OneDrive tests share: a clock that only moves when slept on, the player's text of an error in either
// language (support/localized_failure.h), and endpoint tables that point at the loopback stand-ins.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "cloud/onedrive_reply.h"
#include "core/localization.h"
#include "core/localized_text.h"
#include "net/http_transport.h"
#include "support/localized_failure.h"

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
      net::throwIfCancelled(cancel);
      sleeps.push_back(time.count());
      nowMs += time.count();
    };
    result.utcNow = [this] { return utc; };
    return result;
  }
};

// The player's text of an error, shared with the other tests of the network's and the cloud's errors.
using ::yorl::testing::catalogs;
using ::yorl::testing::failureOf;
using ::yorl::testing::playerText;

inline net::TransportEndpoints standInEndpoints(const std::string& identityRoot, const std::string& graphRoot) {
  net::TransportEndpoints endpoints = net::productionEndpoints();
  endpoints.identityRoot = identityRoot;
  endpoints.graphRoot = graphRoot;
  return endpoints;
}

}  // namespace yorl::onedrive::testing
