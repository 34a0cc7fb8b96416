// The window's update flow with a recording presenter: which checks are shown, the download offer, cancel and the
// installer on close.
#include "app/screens/update/update_flow.h"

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

// Records what the player would hear and see, and answers questions from a script.
struct RecordingPresenter {
  std::vector<std::string> boxes;
  std::vector<std::string> questions;
  // Used up from the front, one per question; once the list is empty, each further question is
  // answered no, which the flow takes as Later.
  std::vector<bool> answers;
  bool cancelProgress = false;
  std::vector<std::filesystem::path> closes;
  // The titles of the dialogs after which the flow ended, said as closed.
  std::vector<std::string> closed;

  // The callbacks hold this recorder by pointer, so it must outlive the flow and stay at its
  // address; overwriting its contents in place is fine. The folder is copied into its callback.
  UpdatePresenter presenter(const std::filesystem::path& userFolder) {
    UpdatePresenter result;
    result.text = [](const std::string&, const std::string& english) { return english; };
    result.closed = [this](const std::string& title) { closed.push_back(title); };
    result.messageBox = [this](const std::string& message, const std::string&, UpdatePresenter::Icon) {
      boxes.push_back(message);
    };
    result.question = [this](const std::string& message, const std::string&, UpdatePresenter::Icon, const std::string&,
                             const std::string&) {
      questions.push_back(message);
      const bool answer = !answers.empty() && answers.front();
      if (!answers.empty()) answers.erase(answers.begin());
      return answer;
    };
    // Stands in for the progress dialog. A negative value from step(false) means the work has
    // ended and gives true, which says nothing about success: a download that fails its check
    // comes through here too. False stands for a cancel.
    result.progress = [this](const std::string&, const std::string&, const std::function<int(bool)>& step) {
      const auto end = std::chrono::steady_clock::now() + 10s;
      while (std::chrono::steady_clock::now() < end) {
        if (cancelProgress) {
          // The work has to be told to stop before the dialog reports the cancel; step(false) is
          // not called at all on this path.
          step(true);
          return false;
        }
        if (step(false) < 0) return true;
        std::this_thread::sleep_for(5ms);
      }
      return false;
    };
    result.closeForInstaller = [this](const std::filesystem::path& installer) { closes.push_back(installer); };
    result.userFolder = [userFolder] { return userFolder; };
    return result;
  }
};

// The flows are locals of the test bodies, so the recorder and the host outlive them. The host's
// script reads installer_ through the fixture, so installer_ stays declared before host_ and is
// destroyed after it.
class UpdateFlowTest : public ::testing::Test {
 protected:
  UpdateFlowTest() : host_(test::trustedAuthority().issueServer(), nullptr) {
    addresses_.document = host_.url("/windows-release.json");
    addresses_.transport.installer = host_.url("/downloads/Orvane-Windows-x64-Setup.exe");
    // The installed release, 64 times 'a'. The stream is a temporary, so the file is closed and
    // complete before a check reads it.
    std::ofstream(folder_.path("release.json"))
        << R"({"schema":1,"release":")" << std::string(64, 'a') << R"(","publishedAt":1700000000})";
  }

  // Size and digest are computed from installer_, 50000 bytes, so the bytes that serve() sends
  // match what the document promises.
  std::string newerDocument() const {
    return R"({"schema":1,"release":")" + std::string(64, 'b') + R"(","publishedAt":1800000000,"installer":{"size":)" +
           std::to_string(installer_.size()) + R"(,"sha256":")" + onedrive::sha256(installer_) + R"("}})";
  }

  void serve(const std::string& document) {
    // The document is captured by copy because the script runs after this call has returned. Any
    // target but the release document gets the installer.
    host_.setScript([this, document](const test::RecordedRequest& request, test::ReplyChannel& channel) {
      channel.write(httpAnswer(200, request.target == "/windows-release.json" ? document : installer_));
    });
  }

  // Starts a check and shows its result once it is ready.
  bool runCheck(UpdateFlow& flow, bool manual) {
    flow.start(folder_.path("release.json"));
    // The result arrives after start() returns, so it is polled for; the ten seconds only keep a
    // lost answer from hanging the test.
    const auto end = std::chrono::steady_clock::now() + 10s;
    while (!flow.resultReady() && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(5ms);
    return flow.showResult(manual);
  }

  const std::string installer_ = std::string(50000, 'i');
  test::TempFolder folder_;
  test::HttpsStandIn host_;
  UpdateAddresses addresses_;
  RecordingPresenter recorder_;
};

// The result is said by its box alone, and the flow's end is told as the box closes.
TEST_F(UpdateFlowTest, UpToDateIsShownOnlyWhenAskedFor) {
  // The same release as the installed one with a later time: the time alone does not make it an
  // update.
  serve(R"({"schema":1,"release":")" + std::string(64, 'a') + R"(","publishedAt":1800000000})");
  UpdateFlow flow(recorder_.presenter(folder_.path()), addresses_);
  EXPECT_FALSE(runCheck(flow, false));
  EXPECT_TRUE(recorder_.boxes.empty());
  EXPECT_TRUE(recorder_.closed.empty());
  EXPECT_TRUE(runCheck(flow, true));
  EXPECT_EQ(recorder_.boxes, std::vector<std::string>{"You are using the latest available version."});
  EXPECT_EQ(recorder_.closed, std::vector<std::string>{"Update check"});
}

// An offer answered Later and the installer's question answered Later each end the flow and say so once.
TEST_F(UpdateFlowTest, EveryWayOutOfTheOfferSaysThatTheCheckClosed) {
  serve(newerDocument());
  struct Case {
    const char* name;
    std::vector<bool> answers;
    std::size_t questions;
  };
  // {false} ends the flow at the offer, after one question; {true, false} accepts the offer,
  // downloads, and declines at the second question.
  const Case cases[] = {{"offer answered Later", {false}, 1},
                        {"installer's question answered Later", {true, false}, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Reset in place, so that the second case does not count the questions and closings of the
    // first.
    recorder_ = RecordingPresenter{};
    recorder_.answers = c.answers;
    UpdateFlow flow(recorder_.presenter(folder_.path()), addresses_);
    EXPECT_TRUE(runCheck(flow, true));
    EXPECT_EQ(recorder_.questions.size(), c.questions);
    EXPECT_EQ(recorder_.closed, std::vector<std::string>{"Update check"});
    EXPECT_TRUE(recorder_.closes.empty());
  }
}

TEST_F(UpdateFlowTest, AcceptedUpdateIsDownloadedVerifiedAndStartedOnClose) {
  serve(newerDocument());
  UpdateFlow flow(recorder_.presenter(folder_.path()), addresses_);
  std::vector<std::filesystem::path> launched;
  // Records the path in place of running an installer; the returned true counts as a successful
  // launch.
  flow.launcher = [&](const std::filesystem::path& path) {
    launched.push_back(path);
    return true;
  };
  recorder_.answers = {true, true};
  // Not asked for by the player, yet the offer is shown: only a check without an update stays
  // quiet.
  EXPECT_TRUE(runCheck(flow, false));
  ASSERT_EQ(recorder_.questions.size(), 2u);
  EXPECT_EQ(recorder_.questions[0], "A new Windows version is available on the game website.");
  // The download is stored below the presenter's user folder under this fixed name, not under the
  // name in the download address.
  const std::filesystem::path destination = folder_.path("updates/Orvane-Setup.exe");
  EXPECT_EQ(recorder_.closes, std::vector<std::filesystem::path>{destination});
  EXPECT_TRUE(recorder_.boxes.empty());
  EXPECT_TRUE(recorder_.closed.empty()) << "the window closes for the installer";
  EXPECT_TRUE(flow.startVerifiedInstaller(destination));
  EXPECT_EQ(launched, std::vector<std::filesystem::path>{destination});
  // Without a launcher this system starts nothing.
  flow.launcher = refuseInstallerLaunch;
  EXPECT_FALSE(flow.startVerifiedInstaller(destination));
}

TEST_F(UpdateFlowTest, CancelledDownloadShowsNoBox) {
  host_.setScript([this](const test::RecordedRequest& request, test::ReplyChannel& channel) {
    if (request.target == "/windows-release.json") {
      channel.write(httpAnswer(200, newerDocument()));
      return;
    }
    // Holds the installer's answer back, so the download cannot finish before the cancel reaches
    // it.
    channel.pause(10s);
  });
  UpdateFlow flow(recorder_.presenter(folder_.path()), addresses_);
  recorder_.answers = {true};
  recorder_.cancelProgress = true;
  EXPECT_TRUE(runCheck(flow, true));
  // Only the offer was asked; a cancelled download never gets to the installer's question.
  EXPECT_EQ(recorder_.questions.size(), 1u);
  EXPECT_TRUE(recorder_.boxes.empty());
  EXPECT_EQ(recorder_.closed, std::vector<std::string>{"Update check"});
  EXPECT_TRUE(recorder_.closes.empty());
}

TEST_F(UpdateFlowTest, FailedDownloadIsReported) {
  serve(newerDocument());
  host_.setScript([this](const test::RecordedRequest& request, test::ReplyChannel& channel) {
    // One byte too many: 50001 arrive where the document names 50000, and the digest differs as
    // well.
    channel.write(httpAnswer(200, request.target == "/windows-release.json" ? newerDocument() : installer_ + "x"));
  });
  UpdateFlow flow(recorder_.presenter(folder_.path()), addresses_);
  recorder_.answers = {true};
  // Even in a check the player did not ask for, the failure gets a box, since the offer was
  // accepted.
  EXPECT_TRUE(runCheck(flow, false));
  EXPECT_EQ(recorder_.boxes,
            std::vector<std::string>{"The installer could not be downloaded and verified. Your current installation is "
                                     "unchanged. Please try again later."});
  EXPECT_EQ(recorder_.closed, std::vector<std::string>{"Update check"});
  EXPECT_TRUE(recorder_.closes.empty());
}

}  // namespace
}  // namespace yorl
