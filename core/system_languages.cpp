// The preferred system languages: the platform's list unless a test has put in its own.
#include "core/system_languages.h"

#include <mutex>
#include <utility>

#include "platform/preferred_languages.h"

namespace yorl {

namespace {

std::mutex languagesMutex;
SystemLanguagesSource& languagesSource() {
  static SystemLanguagesSource source;
  return source;
}

}  // namespace

std::vector<std::string> systemPreferredLanguages() {
  SystemLanguagesSource source;
  {
    const std::lock_guard lock(languagesMutex);
    source = languagesSource();
  }
  return source ? source() : platform::systemPreferredLanguages();
}

SystemLanguagesSource replaceSystemLanguagesSource(SystemLanguagesSource source) {
  const std::lock_guard lock(languagesMutex);
  return std::exchange(languagesSource(), std::move(source));
}

}  // namespace yorl
