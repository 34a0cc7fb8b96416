// The property every room protocol fuzz target checks: a text the decoder accepts encodes to a text that decodes
// to the same record and encodes to the same bytes again. Refusals are expected.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

namespace yorl::fuzz {

template <class Decode, class Encode>
int checkRoundTrip(const std::uint8_t* data, std::size_t size, Decode&& decode, Encode&& encode) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const auto record = decode(text);
    const std::string written = encode(record);
    if (!(decode(written) == record) || encode(decode(written)) != written) std::abort();
  } catch (const std::exception&) {
  }
  return 0;
}

}  // namespace yorl::fuzz
