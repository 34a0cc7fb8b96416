// The toolkit environment: OpenGL off unless the user chose otherwise.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/toolkit_environment.h"

namespace yorl::platform {
namespace {

TEST(ToolkitEnvironment, SwitchesOpenGlOffUnlessTheUserChose) {
  const char* before = std::getenv("GDK_GL");
  // The value is copied into a string because the pointer from getenv may no longer be valid once
  // the variable is changed below.
  const std::optional<std::string> saved = before ? std::optional<std::string>(before) : std::nullopt;

  ::unsetenv("GDK_GL");
  prepareToolkitEnvironment();
  ASSERT_NE(std::getenv("GDK_GL"), nullptr);
  EXPECT_STREQ(std::getenv("GDK_GL"), "disable");

  ::setenv("GDK_GL", "always", 1);
  prepareToolkitEnvironment();
  EXPECT_STREQ(std::getenv("GDK_GL"), "always");

  // The environment belongs to the whole process, so later tests must find it as it was. A
  // variable that was unset is removed again, not set to an empty text.
  if (saved) {
    ::setenv("GDK_GL", saved->c_str(), 1);
  } else {
    ::unsetenv("GDK_GL");
  }
}

}  // namespace
}  // namespace yorl::platform
