// Writes the "release.json" of a package for the program file it ships with.
#include <charconv>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "app/build_record_text.h"
#include "platform/file_replace.h"

namespace {

// Exactly 16 or 64 digits pass; an empty text, a "0x" prefix or a capital such as "A" fails.
bool lowerHex(const std::string& text) {
  if (text.size() != 16 && text.size() != 64) return false;
  for (const char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

int fail(const std::string& message) {
  std::cerr << "orvane_release_json: " << message << '\n';
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: orvane_release_json <program file> <release: 16 or 64 lower-case hex digits> "
                 "<publishedAt: seconds since 1970> <output release.json>\n";
    return 2;
  }
  const std::string release = argv[2];
  if (!lowerHex(release)) return fail("the release must be 16 or 64 lower-case hexadecimal digits");
  const std::string publishedText = argv[3];
  std::uint64_t published = 0;
  // from_chars skips no blanks and takes no sign for an unsigned value, and a number too large for
  // 64 bits comes back as an error. It stops quietly at the first other character, so "12x" yields
  // 12 with end at the "x"; comparing end with the end of the text rejects that.
  const auto [end, error] =
      std::from_chars(publishedText.data(), publishedText.data() + publishedText.size(), published);
  if (error != std::errc() || end != publishedText.data() + publishedText.size() || published >= 253402300800ULL) {
    return fail("publishedAt must be a whole number of seconds before the year 10000");
  }
  std::ifstream program(argv[1], std::ios::binary);
  if (!program) return fail(std::string("cannot read ") + argv[1]);
  // The extra parentheses around the first iterator keep this from being read as a function
  // declaration.
  const std::string bytes((std::istreambuf_iterator<char>(program)), std::istreambuf_iterator<char>());
  const std::string record = yorl::buildInfoFromBytes(bytes);
  if (record.empty()) return fail(std::string("no build record in ") + argv[1]);
  // With false as the last argument, bad JSON gives a discarded value instead of an exception,
  // which main would not catch; is_object() then rejects it.
  const nlohmann::json build = nlohmann::json::parse(record, nullptr, false);
  // contains() must come before the lookup, since [] on a const object requires the key to exist.
  if (!build.is_object() || !build.contains("coreId") || !build["coreId"].is_string()) {
    return fail("the build record has no core identity");
  }
  const nlohmann::json document = {
      {"schema", 1}, {"coreId", build["coreId"]}, {"release", release}, {"publishedAt", published}};
  const std::filesystem::path target = argv[4];
  const std::filesystem::path temporary = target.string() + ".tmp";
  // A true result from writeWholeFile counts as failure and skips the replacement, leaving the
  // target as it was.
  if (yorl::platform::writeWholeFile(temporary, document.dump()) ||
      !yorl::platform::replaceFileDurably(temporary, target)) {
    return fail("cannot write " + target.string());
  }
  return 0;
}
