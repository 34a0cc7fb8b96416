// libFuzzer target: arbitrary bytes as an "environment.encounter" message; what is read
// must write back to a text that reads the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "protocol_fuzz.h"
#include "script/protocol/environment_messages.h"
#include "script/protocol/protocol_fixture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace yorl::scriptProtocol;
  static const test::ProtocolRegistry fixture;
  return yorl::fuzz::checkRoundTrip(
      data, size, [](std::string_view text) { return decodeEnvironmentEncounter(fixture.packages(), text); },
      [](const EnvironmentEncounter& record) { return encodeEnvironmentEncounter(fixture.packages(), record); });
}
