// Where the eSpeak NG program is found: a copy shipped beside the game, else the system's.
#pragma once

#include <filesystem>

namespace yorl::platform {

// The bundled program (programFolder/speech/espeak-ng/ and the system's program name) when it is
// a regular file; otherwise the system-wide program (on Linux "/usr/bin/espeak-ng"). Always an
// absolute path; whether it exists is for the caller to check.
std::filesystem::path espeakExecutable(const std::filesystem::path& programFolder);

}  // namespace yorl::platform
