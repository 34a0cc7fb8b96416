// What a load of the game's own sign-in file leaves in memory: while the caller holds the text it got, that is the
// only copy of the session token in the process; once the caller wipes it, nothing of the token is left.
// Built in the normal build too (the build keeps there the test sources that name __SANITIZE_ADDRESS__): the system's
// allocator and the sanitizer's keep freed memory in different ways, and no copy may outlast either.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "online/sign_in_file.h"
#include "platform/protected_data.h"
#include "support/secret_copies.h"
#include "support/temp_folder.h"

namespace yorl {
namespace {

// Saves the text with the token in it; the test's own spellings of it are wiped at once.
void saveToken(const SignInFile& file, const test::PlantedSecret& token) {
  constexpr std::string_view kHead = R"({"token":")";
  constexpr std::string_view kTail = R"(","username":"Rowan"})";
  std::string spelled = token.spell();
  std::string text;
  text.reserve(kHead.size() + spelled.size() + kTail.size());
  text.append(kHead).append(spelled).append(kTail);
  platform::wipeBytes(spelled);
  file.save(text);
  platform::wipeBytes(text);
}

TEST(SignInFileCopies, NoPieceOfTheTokenOutlivesALoadAndAWipe) {
  constexpr std::size_t kPieces = 4;
  test::TempFolder folder;
  const SignInFile file(folder.path("online/account.bin"));
  const test::PlantedSecret token(kPieces, 7);
  saveToken(file, token);
  ASSERT_EQ(token.piecesInMemory(), 0u) << "the save left a copy";

  std::optional<std::string> loaded = file.load();
  ASSERT_TRUE(loaded.has_value());
  EXPECT_TRUE(loaded->ends_with(R"(","username":"Rowan"})"));
  EXPECT_EQ(token.piecesInMemory(), kPieces) << "the text returned is the only copy";
  platform::wipeBytes(*loaded);
  EXPECT_EQ(token.piecesInMemory(), 0u);
}

}  // namespace
}  // namespace yorl
