// libFuzzer target: arbitrary bytes as a "script.event" message; what is read
// must write back to a text that reads the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "protocol_fuzz.h"
#include "script/protocol/script_event.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace yorl::scriptProtocol;
  // Keys of a few letters are known, so both answers of the predicate are met.
  static const TextRefPredicate predicate = [](std::string_view key) { return key.size() % 7 != 3; };
  return yorl::fuzz::checkRoundTrip(
      data, size, [](std::string_view text) { return decodeScriptEvent(text, predicate); },
      [](const ScriptEventMessage& message) { return encodeScriptEvent(message, predicate); });
}
