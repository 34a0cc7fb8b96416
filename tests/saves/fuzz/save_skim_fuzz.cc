// libFuzzer target: arbitrary bytes through the quick pass over a save text. Whatever the pass accepts, the save
// input policy accepts; and the save name and slot preview read through the cut-down text are exactly those of the
// whole read, value or refusal alike. A crash, sanitizer report or a disagreement is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>

#include "core/bounded_json.h"
#include "saves/save_envelope.h"
#include "saves/save_names.h"
#include "saves/save_skim.h"
#include "saves/slot_labels.h"
#include "saves/stored_save_fields.h"

namespace {

using yorl::storedSave::KeptData;

// The value or the kind and text of the refusal, so that two roads compare whole.
std::string outcome(const std::function<std::string()>& call) {
  try {
    return "value " + call();
  } catch (const std::exception& error) {
    return std::string("error ") + typeid(error).name() + " " + error.what();
  }
}

std::string shown(const yorl::storedSave::Progress& stored) {
  const yorl::SaveProgress progress = yorl::saveProgressOf(stored);
  std::string text = progress.map + (progress.hallOfFame ? " hall" : "");
  for (const std::string& flag : progress.badgeFlags) text += " " + flag;
  return text;
}

void require(bool condition, int line) {
  if (condition) return;
  std::fprintf(stderr, "broken rule at line %d of %s\n", line, __FILE__);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (const KeptData kept : {KeptData::none, KeptData::names, KeptData::caption}) {
    if (!yorl::storedSave::skimSaveText(bytes, kept)) continue;
    bool accepted = true;
    try {
      yorl::parseBoundedJson(bytes.begin(), bytes.end(), yorl::kSaveInputPolicy);
    } catch (const std::exception&) {
      accepted = false;
    }
    require(accepted, __LINE__);
  }
  if (!yorl::isJsonSaveBytes(bytes)) return 0;
  const std::string wholeName = outcome([&] {
    return yorl::readDocumentSaveName(yorl::storedSave::parseKnownDocument(bytes), yorl::SaveNameField::playerName)
        .value_or("<none>");
  });
  const std::string skimmedName =
      outcome([&] { return yorl::readSaveNameField(bytes, yorl::SaveNameField::playerName).value_or("<none>"); });
  require(skimmedName == wholeName, __LINE__);
  const std::string wholePreview = outcome([&] { return shown(yorl::storedSave::readProgress(bytes)); });
  const std::string skimmedPreview = outcome([&] {
    return shown(
        yorl::storedSave::readDocumentProgress(yorl::storedSave::parseKnownEnvelope(bytes, KeptData::caption)));
  });
  require(skimmedPreview == wholePreview, __LINE__);
  return 0;
}
