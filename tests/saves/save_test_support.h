// Helpers of the save tests: reading files whole, a small text save and a small JSON save, and localized error keys.
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/localization.h"
#include "core/localized_text.h"

namespace yorl::test {

// The shipped English and German catalogs, loaded once.
inline const Localization& shippedCatalogs() {
  static const Localization localization = [] {
    Localization loaded;
    loaded.loadCatalogs(std::filesystem::path(ORVANE_DATA_DIR) / "locales");
    return loaded;
  }();
  return localization;
}

inline std::string fileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The English text of whatever the call throws, or "" when it returns.
inline std::string thrownText(const std::function<void()>& call) {
  try {
    call();
  } catch (const std::exception& error) {
    return error.what();
  }
  return {};
}

// What an English player hears of whatever the call throws (the catalog's text of a refusal that carries one, else
// its what()), or "" when it returns.
inline std::string heardText(const std::function<void()>& call) {
  try {
    call();
  } catch (const std::exception& error) {
    return exceptionText(error).render(shippedCatalogs().fixedLanguage("en"));
  }
  return {};
}

// A text save whose header holds the given progress entries (already quoted) and defeated trainers.
inline std::string textSave(const std::vector<std::string>& quotedEntries,
                            const std::vector<std::string>& defeated = {}, const std::string& map = "fork") {
  std::string save = "YORL_SAVE 9\n\"" + map + "\" 3 4 1 500 0 0\n1 1 1 80 1 50 0\n12345 0\n";
  save += std::to_string(quotedEntries.size()) + "\n";
  for (const std::string& entry : quotedEntries) save += entry + "\n";
  save += std::to_string(defeated.size()) + "\n";
  for (const std::string& trainer : defeated) save += "\"" + trainer + "\"\n";
  save += "0\n0\n0\n0\n0\n0\n0\n";
  return save;
}

// A JSON save with the six known sections; `player` and `journey` are the data objects' members.
inline std::string jsonSave(const std::string& player, const std::string& journey = R"("map":"fork")",
                            const std::string& readCapabilities = R"(["save.core/1"])",
                            const std::string& extraSection = "") {
  const auto section = [](const std::string& data) {
    return R"({"data":{)" + data + R"(},"requires":{"read":[],"write":[]},"version":1})";
  };
  return R"({"format":"yorl-save","generation":10,"requires":{"read":)" + readCapabilities +
         R"(,"write":["save.core/1"]},"sections":{"collection":)" + section("") + R"(,"journey":)" + section(journey) +
         R"(,"player":)" + section(player) + R"(,"scripts":)" + section("") + R"(,"settings":)" + section("") +
         R"(,"transactions":)" + section("") + extraSection + R"(},"worldRevision":1,"writer":"orvane"})";
}

}  // namespace yorl::test
