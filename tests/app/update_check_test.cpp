// The update check and the installer download against the loopback update host, and the verified installer start.
#include "app/screens/update/update_check.h"

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "cloud/digests.h"
#include "doubles/https_stand_in.h"
#include "doubles/loopback_trust.h"
#include "support/temp_folder.h"

namespace yorl {
namespace {

using namespace std::chrono_literals;
using test::httpAnswer;

// Sixty-four characters, like the 'b' and 'c' releases below, so the identifiers differ in their
// value and not in their shape.
const std::string kLocalRelease(64, 'a');

// The extra text goes in just before the closing brace and must bring its own leading comma. The
// time is written as a bare number.
std::string releaseDocument(const std::string& release, std::uint64_t published, const std::string& extra = "") {
  return R"({"schema":1,"release":")" + release + R"(","publishedAt":)" + std::to_string(published) + extra + "}";
}

std::string withInstaller(std::uint64_t size, const std::string& digest) {
  return releaseDocument(std::string(64, 'b'), 1800000000,
                         R"(,"installer":{"size":)" + std::to_string(size) + R"(,"sha256":")" + digest + R"("})");
}

// Polls until take() gives something other than 0, the value for no result yet. Taking a result
// uses it up, so the loop keeps the value it got. After ten seconds it returns 0, which the
// caller's comparison then reports.
template <class Taker>
auto waitForResult(Taker take) {
  const auto end = std::chrono::steady_clock::now() + 10s;
  decltype(take()) result{};
  while (std::chrono::steady_clock::now() < end && (result = take()) == 0) std::this_thread::sleep_for(5ms);
  return result;
}

// The update host on 127.0.0.1 and the addresses that point at it.
class UpdateHostTest : public ::testing::Test {
 protected:
  // The host starts with a certificate from the test authority and no script. A test that expects
  // an answer sets the script first.
  UpdateHostTest() : host_(test::trustedAuthority().issueServer(), nullptr) {
    addresses_.document = host_.url("/windows-release.json");
    addresses_.transport.installer = host_.url("/downloads/Orvane-Windows-x64-Setup.exe");
    // The temporary stream closes at the end of the statement, so the document is complete on disk
    // before a check reads it. Its time, 1700000000, lies between the 1600000000 and 1800000000
    // used as older and newer.
    std::ofstream(localDocument()) << releaseDocument(kLocalRelease, 1700000000);
  }

  std::filesystem::path localDocument() const { return folder_.path("release.json"); }
  std::filesystem::path destination() const { return folder_.path("updates/Orvane-Setup.exe"); }

  std::vector<std::filesystem::path> partFiles() const {
    std::vector<std::filesystem::path> parts;
    // With the error code, a missing updates folder gives an empty list instead of an exception,
    // as after a download refused before it made the folder.
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.path("updates"), ignored)) {
      if (entry.path().extension() == ".part") parts.push_back(entry.path());
    }
    return parts;
  }

  UpdateCheckResult check() {
    WindowsUpdateCheck updateCheck(addresses_);
    EXPECT_TRUE(updateCheck.start(localDocument()));
    const UpdateCheckResult result = waitForResult([&] { return updateCheck.takeResult(); });
    // A result is handed out once, so a second take must be empty. The release text is copied
    // because the check object ends with this method.
    EXPECT_EQ(updateCheck.takeResult(), kUpdateNone);
    lastReleaseText_ = updateCheck.releaseText();
    return result;
  }

  std::int32_t download(const std::string& releaseText) {
    WindowsInstallerDownload installer(addresses_);
    EXPECT_TRUE(installer.start(releaseText, destination()));
    const std::int32_t result = waitForResult([&] { return installer.takeResult(); });
    lastProgress_ = installer.progress();
    return result;
  }

  test::TempFolder folder_;
  test::HttpsStandIn host_;
  UpdateAddresses addresses_;
  std::string lastReleaseText_;
  std::uint32_t lastProgress_ = 0;
};

TEST_F(UpdateHostTest, CheckResultsFollowTheRemoteDocument) {
  const std::string newer = releaseDocument(std::string(64, 'b'), 1800000000);
  // Spaces before the final brace keep the JSON valid while bringing it to 4097 bytes: all but the
  // brace, 4097 minus the old size in spaces, and the brace again. Size is then the one reason for
  // refusal.
  const std::string oversized = newer.substr(0, newer.size() - 1) + std::string(4097 - newer.size(), ' ') + "}";
  ASSERT_EQ(oversized.size(), 4097u);
  struct Case {
    const char* name;
    std::string answer;
    UpdateCheckResult result;
  };
  // An update needs both a different release and a later time. The first row has a later time but
  // the same release, the second another release but an earlier time, and both count as current.
  const std::vector<Case> cases = {
      {"same release", httpAnswer(200, releaseDocument(kLocalRelease, 1800000000)), kUpdateCurrent},
      {"older", httpAnswer(200, releaseDocument(std::string(64, 'c'), 1600000000)), kUpdateCurrent},
      {"newer", httpAnswer(200, newer), kUpdateAvailable},
      {"4097 bytes", httpAnswer(200, oversized), kUpdateFailed},
      {"invalid", httpAnswer(200, "{\"schema\":1}"), kUpdateFailed},
      {"not found", httpAnswer(404, newer), kUpdateFailed},
  };
  for (const Case& c : cases) {
    host_.setScript(test::fixedReply(c.answer));
    EXPECT_EQ(check(), c.result) << c.name;
    EXPECT_EQ(lastReleaseText_, c.result == kUpdateAvailable ? newer : "") << c.name;
  }
  const auto requests = host_.requests();
  // One request per case also shows that a failed answer is not tried again.
  ASSERT_EQ(requests.size(), cases.size());
  EXPECT_EQ(requests[0].method, "GET");
  EXPECT_EQ(requests[0].target, "/windows-release.json");
  EXPECT_EQ(requests[0].header("cache-control"), "no-cache");
}

TEST_F(UpdateHostTest, InvalidLocalDocumentFailsWithoutARequest) {
  // The host would offer a newer release, so a failure can come only from the local document:
  // first its time of 0, then the missing file. No connection may be made in either case.
  host_.setScript(test::fixedReply(httpAnswer(200, releaseDocument(std::string(64, 'b'), 1800000000))));
  std::ofstream(localDocument(), std::ios::trunc) << releaseDocument(kLocalRelease, 0);
  EXPECT_EQ(check(), kUpdateFailed);
  std::filesystem::remove(localDocument());
  EXPECT_EQ(check(), kUpdateFailed);
  EXPECT_EQ(host_.connections(), 0);
}

TEST_F(UpdateHostTest, SecondStartWhileRunningIsRefused) {
  host_.setScript([](const test::RecordedRequest&, test::ReplyChannel& channel) {
    // The pause keeps the first check running while the second start and the early take happen.
    // Without it the answer could arrive first and both expectations would depend on luck.
    channel.pause(300ms);
    channel.write(httpAnswer(200, releaseDocument(kLocalRelease, 1800000000)));
  });
  WindowsUpdateCheck updateCheck(addresses_);
  EXPECT_TRUE(updateCheck.start(localDocument()));
  EXPECT_FALSE(updateCheck.start(localDocument()));
  EXPECT_EQ(updateCheck.takeResult(), kUpdateNone);
  EXPECT_EQ(waitForResult([&] { return updateCheck.takeResult(); }), kUpdateCurrent);
  EXPECT_EQ(host_.requests().size(), 1u);
}

TEST_F(UpdateHostTest, InstallerIsDownloadedAndVerified) {
  const std::string installer(100000, 'i');
  const std::string digest = onedrive::sha256(installer);
  struct Case {
    const char* name;
    std::string document;
    std::string answer;
    std::int32_t result;
  };
  // Result 1 is success and 2 failure. In the "long" row the document names 99999 bytes and their
  // digest, and the host sends 100000 equal bytes, so the digest of the first 99999 would match
  // and the extra byte alone must cause the refusal. The exact row stays last because the checks
  // after the loop read its file and progress.
  const std::vector<Case> cases = {
      {"short", withInstaller(installer.size(), digest), httpAnswer(200, installer.substr(1)), 2},
      {"long", withInstaller(installer.size() - 1, onedrive::sha256(installer.substr(1))), httpAnswer(200, installer),
       2},
      {"wrong digest", withInstaller(installer.size(), std::string(64, '0')), httpAnswer(200, installer), 2},
      {"not found", withInstaller(installer.size(), digest), httpAnswer(404, installer), 2},
      {"exact", withInstaller(installer.size(), digest), httpAnswer(200, installer), 1},
  };
  for (const Case& c : cases) {
    host_.setScript(test::fixedReply(c.answer));
    EXPECT_EQ(download(c.document), c.result) << c.name;
    EXPECT_TRUE(partFiles().empty()) << c.name;
  }
  EXPECT_EQ(lastProgress_, 100u);
  std::ifstream in(destination(), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), installer);
  EXPECT_EQ(host_.requests().back().target, "/downloads/Orvane-Windows-x64-Setup.exe");

  // The installer is checked again, held open, before the launcher gets it.
  const std::string document = withInstaller(installer.size(), digest);
  std::vector<std::filesystem::path> launched;
  const InstallerLauncher launcher = [&](const std::filesystem::path& path) {
    launched.push_back(path);
    return true;
  };
  EXPECT_TRUE(startVerifiedInstaller(destination(), document, launcher));
  // No launcher is passed here, and the call must return false although file and document match.
  EXPECT_FALSE(startVerifiedInstaller(destination(), document));
  EXPECT_FALSE(startVerifiedInstaller(destination(), "{}", launcher));
  // Same length but other content, so the digest must catch it. The next file has the right
  // content plus one byte.
  std::ofstream(destination(), std::ios::binary | std::ios::trunc) << std::string(100000, 'x');
  EXPECT_FALSE(startVerifiedInstaller(destination(), document, launcher));
  std::ofstream(destination(), std::ios::binary | std::ios::trunc) << installer << "+";
  EXPECT_FALSE(startVerifiedInstaller(destination(), document, launcher));
  // A single entry proves that the refused calls never reached the launcher.
  EXPECT_EQ(launched, std::vector<std::filesystem::path>{destination()});
}

TEST_F(UpdateHostTest, RefusedDocumentsMakeNoRequest) {
  // The sizes 1 and 536870913, one byte over 512 MiB, are refused, and so is a document without an
  // installer. The refusal arrives as result 2 after a start that was accepted.
  const std::string digest(64, 'd');
  for (const std::string& document :
       {withInstaller(1, digest), withInstaller(536870913, digest), releaseDocument(kLocalRelease, 1)}) {
    EXPECT_EQ(download(document), 2);
  }
  EXPECT_EQ(host_.connections(), 0);
  EXPECT_FALSE(std::filesystem::exists(destination()));
}

TEST_F(UpdateHostTest, CancelLeavesNoPartFile) {
  const std::string installer(200000, 'i');
  host_.setScript([&](const test::RecordedRequest&, test::ReplyChannel& channel) {
    // The header promises 200000 bytes but 50000 arrive before the pause, so the download is still
    // unfinished when it is cancelled.
    channel.write("HTTP/1.1 200 OK\r\nContent-Length: 200000\r\n\r\n" + installer.substr(0, 50000));
    channel.pause(10s);
  });
  WindowsInstallerDownload download(addresses_);
  ASSERT_TRUE(download.start(withInstaller(installer.size(), onedrive::sha256(installer)), destination()));
  const auto end = std::chrono::steady_clock::now() + 5s;
  while (download.progress() == 0 && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(2ms);
  EXPECT_GT(download.progress(), 0u);
  // Proves that a part file exists during the download. Otherwise finding none after the cancel
  // would say nothing.
  EXPECT_FALSE(partFiles().empty());
  download.cancel();
  // Cancelling still delivers a result. Waiting for it comes before looking at the folder, because
  // the download ends in its own time and may still hold the part file until then.
  EXPECT_EQ(waitForResult([&] { return download.takeResult(); }), 2);
  EXPECT_TRUE(partFiles().empty());
  EXPECT_FALSE(std::filesystem::exists(destination()));
}

}  // namespace
}  // namespace yorl
