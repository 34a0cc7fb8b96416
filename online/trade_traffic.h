// The exchange between a trade and its driver: one request at a time, its reply or failure, and the saves the
// trade asks for.
#pragma once

#include <cstdint>
#include <string>

#include "core/localized_text.h"

namespace yorl {

// What the poll drives: one request at a time out, its reply or failure back, and the saves a trade asks for.
class TradeTraffic {
 public:
  virtual ~TradeTraffic() = default;
  virtual std::string takeRequest() = 0;
  virtual void applyResponse(std::int32_t status, const std::string& body) = 0;
  virtual void requestFailed(const LocalizedText& detail) = 0;
  virtual std::string takeCheckpoint() = 0;
  virtual void checkpointResult(const std::string& digest, bool success, const LocalizedText& error) = 0;
};

}  // namespace yorl
