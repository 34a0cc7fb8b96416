// libFuzzer target: arbitrary bytes as a localization catalog document next to a valid one, then messages
// formatted from whatever was added. A crash, sanitizer report, hang or escaped non-standard exception is a fault.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/localization.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  yorl::Localization localization;
  try {
    localization.addCatalog({{"fuzz", std::vector<std::string_view>{text}}});
  } catch (const std::exception&) {
    return 0;
  }
  for (const char* language : {"en", "de"}) {
    const yorl::Localization fixed = localization.fixedLanguage(language);
    for (const char* code : {"en", "de"}) {
      for (const auto& [key, entry] : fixed.catalogs()->catalog(code)) {
        try {
          fixed.text(key, entry.source, {{"name", "Ada"}, {"count", "3"}});
        } catch (const std::exception&) {
        }
      }
    }
  }
  return 0;
}
