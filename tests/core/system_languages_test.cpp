// Tests of the replaceable source of the system's preferred languages.
#include <gtest/gtest.h>

#include "core/localization.h"
#include "core/system_languages.h"

namespace {

// The list puts fr_FR before de_CH, yet "de" must win: the first entry is passed over and the
// second matches without its region.
TEST(SystemLanguages, ReplacedSourceDecidesTheAutomaticLanguage) {
  const auto previous = yorl::replaceSystemLanguagesSource([] { return std::vector<std::string>{"fr_FR", "de_CH"}; });
  yorl::Localization localization;
  localization.setPreferredLanguages(yorl::systemPreferredLanguages());
  EXPECT_EQ(localization.language(), "de");
  // EXPECT_EQ does not abort, so the earlier source is put back even after a mismatch.
  const auto replaced = yorl::replaceSystemLanguagesSource(previous);
  EXPECT_TRUE(static_cast<bool>(replaced));
}

}  // namespace
