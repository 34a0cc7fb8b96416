// What a load of the OneDrive sign-in leaves in memory: while the caller holds the refresh token it got, that is the
// only copy in the process; once the caller wipes it, nothing of the token is left, freed memory included, and a load
// that refuses the sign-in leaves nothing either.
// Built in the normal build too (the build keeps there the test sources that name __SANITIZE_ADDRESS__): the system's
// allocator and the sanitizer's keep freed memory in different ways, and no copy may outlast either.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "cloud/onedrive_test_support.h"
#include "cloud/sign_in_store.h"
#include "platform/protected_data.h"
#include "support/secret_copies.h"
#include "support/temp_folder.h"

namespace yorl::onedrive {
namespace {

constexpr std::size_t kPieces = 6;

// Saves the token under that registration; the test's own spelling of it is wiped at once.
void saveToken(const SignInStore& store, const test::PlantedSecret& token) {
  std::string secret = token.spell();
  store.save(secret);
  platform::wipeBytes(secret);
}

TEST(SignInStoreCopies, TheCountFindsACopyLeftInFreedMemory) {
  const test::PlantedSecret token(kPieces, 1);
  std::string spelled = token.spell();
  EXPECT_EQ(token.piecesInMemory(), kPieces);
  {
    // A document that ends with the token, freed without a wipe.
    std::string careless;
    careless.reserve(16384 + spelled.size());
    careless.append(16384, ' ');
    careless += spelled;
    EXPECT_EQ(token.piecesInMemory(), 2 * kPieces);
  }
  platform::wipeBytes(spelled);
  EXPECT_EQ(token.piecesInMemory(), kPieces) << "the freed copy is counted";
}

// Tokens from 96 bytes to 4000 bytes (a refresh token's usual lengths and the longest the service gives).
TEST(SignInStoreCopies, NoPieceOfTheTokenOutlivesALoadAndAWipe) {
  const struct {
    const char* name;
    const char* loadingRegistration;
    const char* refusal;
  } cases[] = {
      {"the sign-in of this registration", "client-1", nullptr},
      {"the sign-in of another registration", "client-2",
       "The saved OneDrive sign-in belongs to another app registration."},
  };
  std::uint32_t seed = 140;
  for (const std::size_t pieces : {kPieces, std::size_t{8}, std::size_t{16}, std::size_t{32}, std::size_t{250}})
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(pieces * test::PlantedSecret::kPiece) + " bytes");
      test::TempFolder folder;
      const test::PlantedSecret token(pieces, ++seed);
      saveToken(SignInStore(folder.path("onedrive/auth.bin"), "client-1"), token);
      ASSERT_EQ(token.piecesInMemory(), 0u) << "the save left a copy";

      const SignInStore store(folder.path("onedrive/auth.bin"), c.loadingRegistration);
      if (c.refusal != nullptr) {
        EXPECT_EQ(testing::failureOf([&] { store.load(); }), c.refusal);
      } else {
        std::optional<std::string> loaded = store.load();
        ASSERT_TRUE(loaded.has_value());
        EXPECT_EQ(loaded->size(), token.size());
        EXPECT_EQ(token.piecesInMemory(), pieces) << "the value returned is the only copy";
        platform::wipeBytes(*loaded);
      }
      EXPECT_EQ(token.piecesInMemory(), 0u);
    }
}

}  // namespace
}  // namespace yorl::onedrive
