// A file the bounded reader refused, told in the player's words: which file and what is wrong with it.
#pragma once

#include <cstdint>
#include <filesystem>

#include "core/localized_message.h"
#include "platform/bounded_file.h"

namespace yorl {

// The sentence for the fault ("{file} is not a regular file.", "{file} is larger than 64 KiB.", ...); an empty
// message for no fault and for a missing file, which each reader tells in its own way. The file is named by its path.
LocalizedMessage fileRefusalText(const std::filesystem::path& file, platform::FileFault fault, std::uintmax_t bound);

// The same for a whole read's outcome.
LocalizedMessage fileRefusalText(const std::filesystem::path& file, const platform::FileRead& read);

// Whether the fault is one the player hears (any fault but none and missing).
bool isFileRefusal(platform::FileFault fault);

}  // namespace yorl
