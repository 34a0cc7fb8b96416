// libFuzzer target: arbitrary bytes as a "personal.view.result" message; what is read
// must write back to a text that reads the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "protocol_fuzz.h"
#include "script/protocol/chat_and_views.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace yorl::scriptProtocol;
  static const TextRefPredicate predicate = [](std::string_view key) { return key.size() % 7 != 3; };
  return yorl::fuzz::checkRoundTrip(
      data, size, [](std::string_view text) { return decodePersonalViewResult(text, predicate); },
      [](const PersonalViewResult& record) { return encodePersonalViewResult(record, predicate); });
}
