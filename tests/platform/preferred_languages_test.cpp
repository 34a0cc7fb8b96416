// Tests of the system preferred-languages layer, driven through the environment.
#include "platform/preferred_languages.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Sets the locale variables for one test and puts the old values back afterwards.
class LocaleEnvironment : public ::testing::Test {
 protected:
  static constexpr const char* kNames[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

  void SetUp() override {
    for (const char* name : kNames) {
      const char* value = std::getenv(name);
      saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
      ::unsetenv(name);
    }
  }
  void TearDown() override {
    for (std::size_t i = 0; i < std::size(kNames); ++i) {
      if (saved_[i])
        ::setenv(kNames[i], saved_[i]->c_str(), 1);
      else
        ::unsetenv(kNames[i]);
    }
  }
  static void set(const char* name, const char* value) { ::setenv(name, value, 1); }

 private:
  std::vector<std::optional<std::string>> saved_;
};

using Tags = std::vector<std::string>;

TEST_F(LocaleEnvironment, NothingSetGivesEmptyList) { EXPECT_EQ(yorl::platform::systemPreferredLanguages(), Tags{}); }

TEST_F(LocaleEnvironment, LanguageListComesFirstThenMessagesLocale) {
  set("LANGUAGE", "fr_FR:de:en_GB");
  set("LANG", "it_IT.UTF-8");
  EXPECT_EQ(yorl::platform::systemPreferredLanguages(), (Tags{"fr_FR", "de", "en_GB", "it_IT"}));
}

TEST_F(LocaleEnvironment, FirstSetLocaleVariableWins) {
  set("LANG", "en_US.UTF-8");
  set("LC_MESSAGES", "de_AT.ISO-8859-1");
  EXPECT_EQ(yorl::platform::systemPreferredLanguages(), Tags{"de_AT"});
  set("LC_ALL", "fr_CA");
  EXPECT_EQ(yorl::platform::systemPreferredLanguages(), Tags{"fr_CA"});
}

TEST_F(LocaleEnvironment, CodesetModifierNeutralLocalesAndRepeatsAreDropped) {
  set("LANGUAGE", "de_DE.UTF-8@euro::C:POSIX:de_DE");
  set("LC_ALL", "C.UTF-8");
  EXPECT_EQ(yorl::platform::systemPreferredLanguages(), Tags{"de_DE"});
}

TEST_F(LocaleEnvironment, EmptyVariablesCountAsUnset) {
  set("LANGUAGE", "");
  set("LC_ALL", "");
  set("LANG", "de_CH");
  EXPECT_EQ(yorl::platform::systemPreferredLanguages(), Tags{"de_CH"});
}

}  // namespace
