// libFuzzer target of a whole road (slow; the fast reader target is trade_state): the trade server's replies to one
// trade, fed in turn to the client's side of it. The input is a list of replies separated by the byte 0xFF; a
// reply's first byte chooses its status and what the player does next (offer, confirm, refresh or cancel), the rest
// is its body. Saves the trade asks for succeed at once. Every request the client sends is an object naming its
// action and this trade, and the trade state it keeps stays writable. A crash, sanitizer report, escaped exception
// or a broken rule is a fault.
//
// Only the first 16 replies are read: a whole trade takes about eight, while each reply may cost an offer written
// and checked in full, and a long input of short replies cost hundreds of them.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/sha256.h"
#include "online/trade_progress_support.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

// Every request that goes out names an action of this trade.
void checkRequest(yorl::TradeProgress& progress) {
  const std::string text = progress.takeRequest();
  if (text.empty()) return;
  const nlohmann::json request = nlohmann::json::parse(text);
  check(request.is_object() && request.at("action").is_string() && request.at("id") == yorl::test::kTradeId);
}

// The player's next step; a refused step changes nothing the fuzzer checks.
void act(yorl::TradeProgress& progress, std::uint8_t choice) {
  try {
    switch (choice % 5) {
      case 0:
        progress.offer(choice & 8 ? 1 : 0);
        break;
      case 1:
        if (progress.canConfirm()) progress.confirm();
        break;
      case 2:
        progress.refresh();
        break;
      case 3:
        progress.cancel();
        break;
      default:
        break;
    }
  } catch (const std::exception&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  yorl::test::FakeTradeHost host("Rowan", 1);
  const yorl::TradeDocuments payloads(yorl::test::saveDatabase(), [] { return 12; });
  yorl::TradeProgress progress(host, yorl::test::saveDatabase(), payloads);
  progress.start(yorl::test::kTradeId);
  static constexpr std::int32_t kStatuses[] = {200, 200, 200, 200, 404, 410, 500};
  static constexpr int kReplyLimit = 16;
  std::size_t start = 0;
  for (int replies = 0; start <= input.size() && replies < kReplyLimit; ++replies) {
    const std::size_t end = std::min(input.find('\xFF', start), input.size());
    const std::string_view reply = input.substr(start, end - start);
    start = end + 1;
    const std::uint8_t choice = reply.empty() ? 0 : static_cast<std::uint8_t>(reply[0]);
    checkRequest(progress);
    progress.applyResponse(kStatuses[choice % std::size(kStatuses)],
                           std::string(reply.empty() ? reply : reply.substr(1)));
    // A save the trade asks for is written and reported at once.
    const std::string save = progress.takeCheckpoint();
    if (!save.empty()) progress.checkpointResult(yorl::sha256Hex(save), (choice & 16) == 0, std::string());
    check(progress.stateText().empty() == progress.state().is_null());
    if (!progress.isActive()) break;
    if (!progress.isBusy()) act(progress, static_cast<std::uint8_t>(choice >> 3));
  }
  checkRequest(progress);
  return 0;
}
