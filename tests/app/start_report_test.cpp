// The start report against the loopback game server: its one request, skipping, the checked values and giving up at
// exit.
#include "app/start_report.h"

#include <gtest/gtest.h>

#include <thread>

#include "doubles/https_stand_in.h"
#include "doubles/loopback_trust.h"
#include "support/wait_until.h"

namespace yorl {
namespace {

using namespace std::chrono_literals;

TEST(StartReportValuesTest, ZoneNamesAndLanguageTagsAreChecked) {
  const std::vector<std::pair<std::string, std::string>> zones = {
      {"W. Europe Standard Time", "W. Europe Standard Time"},
      {"Europe/Berlin", "Europe/Berlin"},
      {"UTC+12 (x)_y-z", "UTC+12 (x)_y-z"},
      {std::string(80, 'z'), std::string(80, 'z')},
      {std::string(81, 'z'), "unknown"},
      {"", "unknown"},
      {"   ", "unknown"},
      {"Mitteleurop\xC3\xA4ische Zeit", "unknown"},
      {"O'Higgins", "unknown"},
      {"a\"b", "unknown"},
  };
  for (const auto& [name, expected] : zones) EXPECT_EQ(checkedTimeZoneName(name), expected) << name;
  const std::vector<std::pair<std::string, std::string>> languages = {
      {"de_DE", "de"}, {"EN-us", "en"}, {"fil", "fil"}, {"gsw_CH", "gsw"},    {"abcd_EF", "und"},
      {"d", "und"},    {"", "und"},     {"d3", "und"},  {"\xC3\xA4n", "und"},
  };
  for (const auto& [name, expected] : languages) EXPECT_EQ(checkedLanguageTag(name), expected) << name;
  EXPECT_EQ(startReportBody("Europe/Berlin", "de_DE"),
            R"({"action":"client.start","platform":"windows","operatingSystem":"windows","browserFamily":"none",)"
            R"("timezoneSource":"windows","timezoneName":"Europe/Berlin","systemLanguage":"de"})");
  EXPECT_EQ(startReportBody("a\"b", "x\\y"),
            R"({"action":"client.start","platform":"windows","operatingSystem":"windows","browserFamily":"none",)"
            R"("timezoneSource":"windows","timezoneName":"unknown","systemLanguage":"und"})");
}

class StartReportTest : public ::testing::Test {
 protected:
  StartReportTest() : server_(test::trustedAuthority().issueServer(), test::fixedReply(test::httpAnswer(200, "{}"))) {}

  bool waitForRequests(std::size_t count) {
    return test::waitUntil([&] { return server_.requests().size() >= count; });
  }

  test::HttpsStandIn server_;
};

TEST_F(StartReportTest, OneReportPerRun) {
  StartPing ping(server_.url("/api/index.php"));
  ping.start(false);
  ping.start(false);
  ASSERT_TRUE(waitForRequests(1));
  ping.stop();
  const auto requests = server_.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].target, "/api/index.php");
  EXPECT_EQ(requests[0].header("content-type"), "application/json");
  EXPECT_EQ(requests[0].header("user-agent"), "YorlSaga");
  EXPECT_EQ(requests[0].body, startReportBody(timeZoneName(), systemLanguageTag()));
}

TEST_F(StartReportTest, SkippedReportSendsNothingEvenLater) {
  StartPing ping(server_.url("/api/index.php"));
  ping.start(true);
  EXPECT_TRUE(ping.started());
  ping.start(false);
  // Only waiting can show that no report goes out, and the wait comes before the stop, which would cut off a report
  // that did start. A report on this machine connects within a few milliseconds, so a short spell is enough.
  EXPECT_FALSE(test::waitUntil([&] { return server_.connections() > 0; }, 50ms));
  ping.stop();
  EXPECT_EQ(server_.connections(), 0);
}

// The server holds the reply and the report's own deadline far longer than ctest lets a test run: a stop that waited
// for either would end in ctest's hang guard instead of returning here.
TEST_F(StartReportTest, ExitEndsAWaitingReportAtOnce) {
  server_.setScript([](const test::RecordedRequest&, test::ReplyChannel& channel) { channel.pause(30min); });
  StartPing ping(server_.url("/api/index.php"), 30min);
  ping.start(false);
  ASSERT_TRUE(waitForRequests(1));
  ping.stop();
  EXPECT_TRUE(ping.started());
}

}  // namespace
}  // namespace yorl
