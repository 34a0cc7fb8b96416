// The smoke run's OneDrive stand-in, met through the game's own OneDrive client over real HTTPS: one token document
// for every grant, the fixed app folder, a listing with the fixed entity tag and byte sizes, uploads that never
// replace a stored name, the outage that fails an upload but still records it, a seeded revision that lists and
// downloads with its manifest, and a request outside the table that is answered as a failure and remembered.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/smoke/cloud_fixture.h"
#include "cloud/cloud_front.h"
#include "cloud/cloud_revision.h"
#include "cloud/digests.h"
#include "cloud/graph_session.h"
#include "cloud/onedrive_reply.h"
#include "cloud/onedrive_sign_in.h"
#include "cloud/onedrive_test_support.h"
#include "cloud/sign_in_store.h"
#include "doubles/onedrive_stand_in.h"
#include "support/temp_folder.h"

namespace yorl {
namespace {

using test::OneDriveFixture;
using Uploads = std::vector<std::pair<std::string, std::string>>;

// Runs the game's OneDrive client code against a local fixture and checks both what the client
// gets back and what the fixture holds afterwards. The usual path is a sign-in, an access token
// passed to the graph calls, then a comparison with the fixture's stored files, upload attempts
// and note of an unexpected request. gtest builds a new object for each test, so this state starts
// afresh. Members are built in declaration order, so the fixture and the clock must stay ahead of
// the session, and the endpoints ahead of the transport. The last test instead reads a seeded
// folder back from disk.
class SmokeOneDrive : public ::testing::Test {
 protected:
  SmokeOneDrive()
      : endpoints(smoke::smokeGraphEndpoints(oneDrive)),
        transport(net::kOneDriveMode, endpoints),
        session(transport, clock.runtime(), endpoints) {}

  // Each call makes a new client and trades the refresh token for an access token, so a test needs
  // no sign-in step before its first graph call.
  std::string signIn() {
    onedrive::Client client(transport, smoke::kSmokeClientId, clock.runtime(), endpoints);
    return client.refresh(OneDriveFixture::kRefreshToken, nullptr).accessToken;
  }

  // Uploads in two steps: the POST opens an upload session, and the uploadUrl in its reply takes
  // the PUT with the bytes. Working below onedrive::upload lets a test read the raw status and
  // body. The name goes into the path unescaped, so pass only names that need no encoding.
  net::HttpResponse upload(const std::string& name, const std::string& bytes) {
    net::HttpRequest put;
    put.method = "PUT";
    put.url = onedrive::jsonText(onedrive::graphRequest(session, "POST",
                                                        endpoints.graphRoot + "/me/drive/items/fixture-folder:/" +
                                                            name + ":/createUploadSession",
                                                        signIn(), "{}", nullptr)
                                     .body)
                  .at("uploadUrl")
                  .get<std::string>();
    put.body = bytes;
    put.responseLimit = 4096;
    return transport.request(put, nullptr);
  }

  OneDriveFixture oneDrive;
  onedrive::testing::ManualClock clock;
  net::TransportEndpoints endpoints;
  net::HttpsTransport transport;
  onedrive::GraphSession session;
};

TEST_F(SmokeOneDrive, EveryGrantGetsTheSameTokenAndTheFixedAppFolder) {
  onedrive::Client client(transport, smoke::kSmokeClientId, clock.runtime(), endpoints);
  const onedrive::Token token = client.refresh(OneDriveFixture::kRefreshToken, nullptr);
  EXPECT_EQ(token.accessToken, OneDriveFixture::kAccessToken);
  EXPECT_EQ(token.refreshToken, OneDriveFixture::kRefreshToken);
  // The expiry is in milliseconds on the manual clock: expires_in 3600 becomes nowMs + 3,600,000.
  // The exact comparison needs a clock that does not run on by itself.
  EXPECT_EQ(token.expiresAt, clock.nowMs + 3600 * 1000);

  // Compared byte for byte below, so the order of the keys and the missing spaces matter.
  const std::string expected = R"({"token_type":"Bearer","access_token":"fixture-access-token",)"
                               R"("refresh_token":"fixture-refresh-token","expires_in":3600})";
  // These strings are appended raw after "grant_type=", so they must already be form-encoded. The
  // first one also smuggles in a second field with a different refresh token, which must not
  // change the answer.
  for (const char* grant : {"refresh_token&refresh_token=other",
                            "urn%3Aietf%3Aparams%3Aoauth%3Agrant-type%3Adevice_code", "client_credentials"}) {
    SCOPED_TRACE(grant);
    net::HttpRequest request = onedrive::postForm(endpoints, "token", std::string("grant_type=") + grant);
    request.responseLimit = 4096;
    const net::HttpResponse answer = transport.request(request, nullptr);
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.body, expected);
  }

  const onedrive::AppFolder folder = onedrive::appFolder(session, signIn(), nullptr);
  EXPECT_EQ(folder.id, "fixture-folder");
  EXPECT_EQ(folder.driveId, "fixture-drive");
  EXPECT_TRUE(onedrive::listChildren(session, folder.id, signIn(), nullptr).empty());
  // Checked last because it covers all the requests made above.
  EXPECT_FALSE(oneDrive.unexpectedRequest());
}

TEST_F(SmokeOneDrive, AStoredNameIsNeverReplacedAndEveryAttemptIsRecorded) {
  EXPECT_EQ(upload("a", "first").status, 201);
  // The helper reads an uploadUrl for the taken name too, so opening the session still succeeds
  // and the conflict shows only at the PUT.
  const net::HttpResponse again = upload("a", "second");
  EXPECT_EQ(again.status, 409);
  EXPECT_EQ(again.body, "{}");
  EXPECT_EQ(oneDrive.files(), (std::map<std::string, std::string>{{"a", "first"}}));
  EXPECT_EQ(oneDrive.uploads(), (Uploads{{"a", "first"}, {"a", "second"}}));

  // The client's own upload refuses the second name the same way.
  const onedrive::DriveItem stored = onedrive::upload(session, "fixture-folder", "b", "bytes", signIn(), nullptr);
  EXPECT_EQ(stored.id, "b");
  EXPECT_EQ(stored.eTag, "fixture");
  EXPECT_EQ(stored.size, 5u);
  EXPECT_FALSE(onedrive::testing::failureOf([&] {
                 onedrive::upload(session, "fixture-folder", "b", "other", signIn(), nullptr);
               }).empty());
  EXPECT_EQ(oneDrive.files().at("b"), "bytes");
  // Two attempts for "a" and two for "b", the refused ones included.
  EXPECT_EQ(oneDrive.uploads().size(), 4u);
}

TEST_F(SmokeOneDrive, AnOutageFailsEveryUploadButStillRecordsIt) {
  // putFile stores the file directly and leaves no upload entry, so the list below holds only the
  // client's own attempt.
  oneDrive.putFile("kept", "kept bytes");
  oneDrive.outage = true;
  const std::string failure = onedrive::testing::failureOf(
      [&] { onedrive::upload(session, "fixture-folder", "new", "new bytes", signIn(), nullptr); });
  EXPECT_FALSE(failure.empty());
  EXPECT_EQ(oneDrive.files(), (std::map<std::string, std::string>{{"kept", "kept bytes"}}));
  EXPECT_EQ(oneDrive.uploads(), (Uploads{{"new", "new bytes"}}));

  // The failed attempt stored nothing, so the same name is still free and the retry meets no
  // conflict.
  oneDrive.outage = false;
  EXPECT_EQ(onedrive::upload(session, "fixture-folder", "new", "new bytes", signIn(), nullptr).name, "new");
  EXPECT_EQ(oneDrive.uploads().size(), 2u);
}

TEST_F(SmokeOneDrive, ASeededRevisionListsAndDownloadsWithItsManifest) {
  const std::string save = "a save text of some length";
  // The returned identifier is the key to both stored files: the save's name and the manifest's
  // name are built from it.
  const std::string id = smoke::seedCloudRevision(oneDrive, save, 0);
  const std::string token = signIn();
  const std::vector<onedrive::DriveItem> listed = onedrive::listChildren(session, "fixture-folder", token, nullptr);
  // Stops the test on a wrong count, since the loop below would pass without checking anything if
  // the list were empty.
  ASSERT_EQ(listed.size(), 2u);
  for (const onedrive::DriveItem& item : listed) {
    SCOPED_TRACE(item.name);
    // The fixture uses the file name as the item's identifier, which is why the downloads below
    // can pass a file name.
    EXPECT_EQ(item.id, item.name);
    EXPECT_EQ(item.eTag, "fixture");
    const std::string bytes = onedrive::download(session, item.id, token, nullptr, 1 << 20, item.size);
    EXPECT_EQ(bytes.size(), item.size);
    EXPECT_EQ(bytes, oneDrive.files().at(item.name));
  }
  EXPECT_EQ(onedrive::download(session, cloudSaveFileName(id), token, nullptr, 1 << 20, std::nullopt), save);
  const CloudRevision manifest =
      readCloudManifest(onedrive::download(session, cloudManifestFileName(id), token, nullptr, 1 << 20, std::nullopt));
  EXPECT_EQ(manifest.id, id);
  EXPECT_EQ(manifest.slot, 0);
  EXPECT_TRUE(manifest.parents.empty());
  // Digest and size are worked out from the save text here, so the manifest is held against the
  // content and not against itself.
  EXPECT_EQ(manifest.digest, onedrive::sha256(save));
  EXPECT_EQ(manifest.size, save.size());

  // A missing file fails for the client but is still a known request to the fixture, so
  // unexpectedRequest stays empty below.
  EXPECT_FALSE(onedrive::testing::failureOf([&] {
                 onedrive::download(session, "missing", token, nullptr, 1 << 20, std::nullopt);
               }).empty());
  EXPECT_FALSE(oneDrive.unexpectedRequest());
}

TEST_F(SmokeOneDrive, ARequestOutsideTheTableIsRefusedAndRemembered) {
  net::HttpRequest request = onedrive::postForm(endpoints, "devicecode?mkt=de-DE", "client_id=x");
  request.responseLimit = 4096;
  // The refusal comes back as an ordinary response with status 500; the transport does not throw
  // for it.
  EXPECT_EQ(transport.request(request, nullptr).status, 500);
  // The remembered text is the method and the path with its query, without host or form body.
  EXPECT_EQ(oneDrive.unexpectedRequest(),
            std::optional<std::string>("POST /consumers/oauth2/v2.0/devicecode?mkt=de-DE"));
  EXPECT_TRUE(oneDrive.uploads().empty());
}

TEST(SmokeCloudFolder, ThePersonalFolderHoldsTheClientIdAndTheStandInsRefreshToken) {
  test::TempFolder temp;
  const smoke::PersonalCloudFolder folder = smoke::seedPersonalCloud(temp.path());
  EXPECT_EQ(folder.clientIdFile, temp.path("personal-cloud/client.txt"));
  EXPECT_EQ(readOneDriveClientId(folder.clientIdFile), smoke::kSmokeClientId);
  // A new store over the written file must give the token back under the same client identifier; a
  // store that yields nothing compares unequal to the expected value.
  EXPECT_EQ(onedrive::SignInStore(folder.settings / "auth.bin", smoke::kSmokeClientId).load(),
            std::optional<std::string>(OneDriveFixture::kRefreshToken));
}

}  // namespace
}  // namespace yorl
