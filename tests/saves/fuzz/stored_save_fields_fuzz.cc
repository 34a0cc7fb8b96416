// libFuzzer target: arbitrary bytes as a stored save of either format, read by the helpers that take single fields
// (room, progress entries, defeated trainers, names) without loading the save. Where the whole reader accepts an
// older text save the helpers must accept it too and agree with it on the defeated trainers and the names; a save
// name the helpers write must read back, leave every other field as it was and keep a loadable save loadable. A
// crash, sanitizer report, escaped non-standard exception or a disagreement is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iomanip>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

#include "saves/legacy_save.h"
#include "saves/save10_document.h"
#include "saves/save_fixture.h"
#include "saves/save_names.h"
#include "saves/stored_save_fields.h"

namespace {

using yorl::State;
using yorl::storedSave::Progress;

constexpr std::string_view kNewName = "Fuzz slot";
constexpr std::string_view kSaveNamePrefix = "metadata:save-name:";

// The call's result, or none when it refused with a standard exception.
template <class Call>
auto attempt(Call call) -> std::optional<decltype(call())> {
  try {
    return call();
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// A broken rule names its line before the fuzzer records the input.
#define require(condition) requireAt((condition), __LINE__)
void requireAt(bool condition, int line) {
  if (condition) return;
  std::fprintf(stderr, "broken rule at line %d of %s\n", line, __FILE__);
  std::abort();
}

State readWhole(std::string_view bytes) {
  if (yorl::isJsonSaveBytes(bytes)) return yorl::readSave10Document(yorl::test::saveDatabase(), bytes);
  std::istringstream in{std::string(bytes)};
  return yorl::readLegacySave(yorl::test::saveDatabase(), in);
}

std::string writeWhole(const State& state, bool json) {
  if (json) return yorl::writeSave10Document(yorl::test::saveDatabase(), state, "orvane", 31);
  std::ostringstream out;
  yorl::writeLegacySave(yorl::test::saveDatabase(), state, out);
  return out.str();
}

std::multiset<std::string> withoutSaveName(const std::vector<std::string>& flags) {
  std::multiset<std::string> kept;
  for (const std::string& flag : flags) {
    if (!flag.starts_with(kSaveNamePrefix)) kept.insert(flag);
  }
  return kept;
}

// The header's offsets lie in order within the bytes, and each entry's raw bytes read back as its text.
void checkHeader(std::string_view bytes) {
  const auto header = attempt([&] { return yorl::scanLegacySaveHeader(bytes); });
  if (!header) return;
  require(header->countOffset <= header->endOffset && header->endOffset <= bytes.size());
  for (const auto& entry : header->entries) {
    std::istringstream raw(entry.raw);
    std::string text;
    require(static_cast<bool>(raw >> std::quoted(text)) && text == entry.text);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const bool json = yorl::isJsonSaveBytes(bytes);
  if (!json) checkHeader(bytes);
  const auto progress = attempt([&] { return yorl::storedSave::readProgress(bytes); });
  const auto saveName = attempt([&] { return yorl::readSaveName(bytes); });
  const auto playerName =
      attempt([&] { return yorl::readSaveNameField(bytes, yorl::SaveNameField::playerName); });
  const auto whole = attempt([&] { return readWhole(bytes); });

  if (whole) {
    // A document may carry sections the helpers refuse on purpose; an older text save has nothing of the kind.
    if (!json) require(progress && saveName && playerName);
    // The room and the progress entries are compared as stored: loading moves a player whose room no longer
    // stands and renames or drops entries of older forms, which the helpers rightly leave alone.
    if (progress) {
      require(std::set<std::string>(progress->defeated.begin(), progress->defeated.end()) == whole->defeated);
    }
    if (saveName) require(*saveName == whole->saveName || (!*saveName && whole->saveName == ""));
    if (playerName) require(playerName->value_or("") == whole->playerName);
  }

  if (!saveName) return 0;
  const auto renamed = attempt([&] { return yorl::writeSaveName(bytes, kNewName); });
  if (!renamed) return 0;
  require(yorl::readSaveName(*renamed) == std::optional<std::string>(kNewName));
  if (progress) {
    const Progress after = yorl::storedSave::readProgress(*renamed);
    require(after.map == progress->map && after.defeated == progress->defeated);
    require(withoutSaveName(after.flags) == withoutSaveName(progress->flags));
  }
  if (whole) {
    State again = readWhole(*renamed);
    require(again.saveName == std::optional<std::string>(kNewName));
    again.saveName = whole->saveName;
    require(writeWhole(again, json) == writeWhole(*whole, json));
  }
  return 0;
}
