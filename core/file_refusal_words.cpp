// The player's sentences for the bounded reader's refusals, with the bound said in the unit it was chosen in.
#include "core/file_refusal_words.h"

#include <memory>
#include <string>

namespace yorl {
namespace {

// Builds each refusal as a message key, an English fallback and named arguments. A fault picks the
// sentence in fileRefusalText, and only the too-large sentence uses the bound, which sizeText
// turns into a message of its own, nested under "size".
constexpr std::uintmax_t kKiB = 1024;
constexpr std::uintmax_t kMiB = 1024 * kKiB;

LocalizedMessage message(std::string key, std::string fallback, const std::filesystem::path& file) {
  LocalizedMessage text;
  text.key = std::move(key);
  text.fallback = std::move(fallback);
  text.arguments["file"] = file.string();
  return text;
}

// Bounds are chosen in whole MiB or KiB where they can be; others are said in bytes.
LocalizedMessage sizeText(std::uintmax_t bound) {
  LocalizedMessage size;
  // The lower limit keeps 0 out, since 0 % kMiB is 0 too: a bound of 0 reads "0 bytes". 65536
  // gives "64 KiB", 1572864 is no whole MiB and gives "1536 KiB", and 1500 gives "1500 bytes".
  if (bound >= kMiB && bound % kMiB == 0) {
    size.key = "files.size.mib";
    size.fallback = "{amount} MiB";
    size.arguments["amount"] = std::to_string(bound / kMiB);
  } else if (bound >= kKiB && bound % kKiB == 0) {
    size.key = "files.size.kib";
    size.fallback = "{amount} KiB";
    size.arguments["amount"] = std::to_string(bound / kKiB);
  } else {
    size.key = "files.size.bytes";
    size.fallback = "{amount} bytes";
    size.arguments["amount"] = std::to_string(bound);
  }
  return size;
}

}  // namespace

bool isFileRefusal(platform::FileFault fault) {
  // Must stay in step with the switch in fileRefusalText: these two faults are the ones that get
  // an empty message there.
  return fault != platform::FileFault::none && fault != platform::FileFault::missing;
}

LocalizedMessage fileRefusalText(const std::filesystem::path& file, platform::FileFault fault, std::uintmax_t bound) {
  switch (fault) {
    case platform::FileFault::none:
    case platform::FileFault::missing:
      return {};
    case platform::FileFault::notRegular:
      return message("files.refused.not_regular", "{file} is not a regular file.", file);
    case platform::FileFault::tooLarge: {
      LocalizedMessage text = message("files.refused.too_large", "{file} is larger than {size}.", file);
      text.nestedArguments["size"] = std::make_shared<const LocalizedMessage>(sizeText(bound));
      return text;
    }
    case platform::FileFault::changed:
      return message("files.refused.changed", "{file} changed while it was read.", file);
    case platform::FileFault::quit:
      return message("files.refused.quit", "{file} was not read to its end: the game is closing.", file);
    // Leaves the switch for the general sentence below, which also serves a value that matches no
    // case.
    case platform::FileFault::unreadable:
      break;
  }
  return message("files.refused.unreadable", "{file} cannot be read.", file);
}

LocalizedMessage fileRefusalText(const std::filesystem::path& file, const platform::FileRead& read) {
  return fileRefusalText(file, read.fault, read.bound);
}

}  // namespace yorl
