// Scenario: a player signs in to OneDrive with a device code, the sign-in is kept in the protected file, the game
// starts again and refreshes it, uploads a save with its revision manifest, lists the app folder, downloads both
// files and finds the downloaded save equal to the working copy. Ends with one clean head in slot 0 and no token
// sent anywhere it must not go.
#include <gtest/gtest.h>

#include "cloud/cloud_revision.h"
#include "cloud/digests.h"
#include "cloud/graph_session.h"
#include "cloud/onedrive_sign_in.h"
#include "cloud/onedrive_test_support.h"
#include "cloud/sign_in_store.h"
#include "doubles/onedrive_stand_in.h"
#include "support/temp_folder.h"

namespace yorl::onedrive {
namespace {

using test::IdentityStandIn;

TEST(OneDriveScenarioTest, SignInKeepRefreshUploadListDownloadCompare) {
  IdentityStandIn identity;
  test::GraphStandIn graph("access-2");
  test::TempFolder user;
  testing::ManualClock clock;
  const net::TransportEndpoints endpoints = testing::standInEndpoints(identity.root(), graph.root());
  net::HttpsTransport transport(net::kOneDriveMode, endpoints);
  const std::filesystem::path authFile = user.path("cloud/auth.bin");

  identity.queueDeviceCode(200, IdentityStandIn::deviceCode(900));
  identity.queueToken(400, IdentityStandIn::error("authorization_pending"));
  identity.queueToken(200, IdentityStandIn::token("access-1", "refresh-1"));
  identity.queueToken(200, IdentityStandIn::token("access-2", "refresh-2"));
  {
    Client client(transport, "client-1", clock.runtime(), endpoints);
    std::string shownCode;
    const Token token = client.signIn([&](const DevicePrompt& prompt) { shownCode = prompt.userCode; }, nullptr);
    EXPECT_EQ(shownCode, "ABCD-EFGH");
    SignInStore(authFile, "client-1").save(token.refreshToken);
  }

  // The game starts again: only the protected file remembers the sign-in.
  const SignInStore store(authFile, "client-1");
  const std::optional<std::string> kept = store.load();
  ASSERT_EQ(kept, std::optional<std::string>("refresh-1"));
  Client client(transport, "client-1", clock.runtime(), endpoints);
  const Token token = client.refresh(*kept, nullptr);
  store.save(token.refreshToken);
  EXPECT_EQ(store.load(), std::optional<std::string>("refresh-2"));
  EXPECT_EQ(test::formFields(identity.requests().back().body).at("refresh_token"), "refresh-1");

  GraphSession session(transport, clock.runtime(), endpoints);
  const AppFolder folder = appFolder(session, token.accessToken, nullptr);
  const std::string save = "{\"format\":\"yorl-save\",\"generation\":10,\"slot\":0}";
  const CloudRevision revision{newRevisionId(), 0, {}, sha256(save), save.size()};
  upload(session, folder.id, cloudSaveFileName(revision.id), save, token.accessToken, nullptr);
  upload(session, folder.id, cloudManifestFileName(revision.id), writeCloudManifest(revision), token.accessToken,
         nullptr);

  const std::vector<DriveItem> files = listChildren(session, folder.id, token.accessToken, nullptr);
  ASSERT_EQ(files.size(), 2u);
  std::vector<CloudRevision> listed;
  std::string downloadedSave;
  for (const DriveItem& file : files) {
    const std::string bytes = download(session, file.id, token.accessToken, nullptr, 16777216, file.size);
    if (file.name == cloudManifestFileName(revision.id)) listed.push_back(readCloudManifest(bytes));
    if (file.name == cloudSaveFileName(revision.id)) downloadedSave = bytes;
  }
  EXPECT_EQ(downloadedSave, save);
  const CloudHeads heads = indexCloudRevisions(listed);
  ASSERT_EQ(heads[0].size(), 1u);
  EXPECT_EQ(heads[0][0].digest, sha256(downloadedSave));
  EXPECT_EQ(classifyCloudSlot(sha256(save), std::nullopt, heads[0]), CloudSlotState::equal);

  EXPECT_EQ(identity.credentialLeaks(), 0u);
  EXPECT_EQ(graph.credentialLeaks(), 0u);
}

}  // namespace
}  // namespace yorl::onedrive
