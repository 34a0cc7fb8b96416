// Linux preferred languages: the LANGUAGE list, then the locale that governs messages.
#include "platform/preferred_languages.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace yorl::platform {

namespace {

// "de_DE.UTF-8@euro" names the language "de_DE"; the codeset and modifier say nothing about it.
void appendTag(std::vector<std::string>& tags, std::string_view locale) {
  locale = locale.substr(0, locale.find_first_of(".@"));
  if (locale.empty() || locale == "C" || locale == "POSIX") return;
  if (std::find(tags.begin(), tags.end(), locale) != tags.end()) return;
  tags.emplace_back(locale);
}

const char* nonEmptyVariable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : nullptr;
}

}  // namespace

std::vector<std::string> systemPreferredLanguages() {
  std::vector<std::string> tags;
  if (const char* list = nonEmptyVariable("LANGUAGE")) {
    std::string_view rest(list);
    while (true) {
      const auto colon = rest.find(':');
      appendTag(tags, rest.substr(0, colon));
      if (colon == std::string_view::npos) break;
      rest.remove_prefix(colon + 1);
    }
  }
  // The first of these that is set decides the messages locale, as the C library does.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (const char* value = nonEmptyVariable(name)) {
      appendTag(tags, value);
      break;
    }
  }
  return tags;
}

}  // namespace yorl::platform
