// The player's text of an error in either language, for the tests of the errors a player reads.
#pragma once

#include <exception>
#include <filesystem>
#include <functional>
#include <string>

#include "core/localization.h"
#include "core/localized_text.h"

namespace yorl::testing {

inline const Localization& catalogs() {
  static const Localization loaded = [] {
    Localization localization;
    localization.loadCatalogs(std::filesystem::path(ORVANE_DATA_DIR) / "locales");
    return localization;
  }();
  return loaded;
}

// The text a player of that language reads for the error; the plain what() when it carries no catalog key.
inline std::string playerText(const std::exception& error, const char* language) {
  if (const auto* info = dynamic_cast<const LocalizedErrorInfo*>(&error)) {
    return info->text.render(catalogs().fixedLanguage(language));
  }
  return error.what();
}

// The English text of the error a call ends with (empty when it succeeds); the German one through `german`.
inline std::string failureOf(const std::function<void()>& call, std::string* german = nullptr) {
  try {
    call();
  } catch (const std::exception& error) {
    if (german != nullptr) *german = playerText(error, "de");
    return playerText(error, "en");
  }
  return {};
}

}  // namespace yorl::testing
