// Linux location of the eSpeak NG program.
#include "platform/espeak_location.h"

namespace yorl::platform {

std::filesystem::path espeakExecutable(const std::filesystem::path& programFolder) {
  std::error_code error;
  const std::filesystem::path bundled =
      std::filesystem::absolute(programFolder / "speech" / "espeak-ng" / "espeak-ng", error);
  if (!error && std::filesystem::is_regular_file(bundled, error)) return bundled;
  return "/usr/bin/espeak-ng";
}

}  // namespace yorl::platform
