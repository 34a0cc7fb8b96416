// The start report's checked values, its body and its fire-and-forget sender.
#include "app/start_report.h"

#include "platform/http_client.h"
#include "platform/preferred_languages.h"
#include "platform/time_zone.h"

namespace yorl {

namespace {

// Plain ASCII ranges, whatever the C locale; quote, backslash and control characters fall outside,
// which startReportBody relies on.
bool isReportedZoneCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' || c == '(' ||
         c == ')' || c == '+' || c == '-' || c == '.' || c == '_' || c == '/';
}

void send(const std::string& url, const std::string& body, std::chrono::milliseconds limit,
          const std::atomic<bool>& cancel) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  if (cancel) return;
  platform::HttpsCall call;
  call.method = "POST";
  call.url = url;
  call.body = body;
  call.headerLines = {"Content-Type: application/json"};
  call.userAgent = "YorlSaga";
  call.connectTimeout = std::chrono::milliseconds(5000);
  call.idleTimeout = std::chrono::milliseconds(5000);
  platform::HttpsCallbacks callbacks;
  // The two timeouts above cover connecting and idling alone; this one also asks a slow but steady
  // exchange to end, answering 1 once cancel is set or the deadline has passed.
  callbacks.interrupt = [&] { return cancel || std::chrono::steady_clock::now() >= deadline ? 1 : 0; };
  // The reply is never read: the exchange ends with the answer's headers.
  callbacks.status = [](int) { return false; };
  platform::performHttps(call, callbacks);
}

}  // namespace

// One refused character rejects the whole name, so an accented letter in UTF-8 gives "unknown"; a
// name of blanks alone gets through the loop and is caught by the visible flag.
std::string checkedTimeZoneName(const std::string& name) {
  if (name.empty() || name.size() > 80) return "unknown";
  bool visible = false;
  for (const char c : name) {
    if (!isReportedZoneCharacter(c)) return "unknown";
    visible = visible || c != ' ';
  }
  return visible ? name : "unknown";
}

std::string checkedLanguageTag(const std::string& localeName) {
  // Without a separator the whole name is taken: "pt-BR" gives "pt", "DEU" ends as "deu", and "C"
  // is too short and gives "und".
  const std::string primary = localeName.substr(0, localeName.find_first_of("-_"));
  if (primary.size() < 2 || primary.size() > 3) return "und";
  std::string tag;
  for (const char c : primary) {
    const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
    if (lower < 'a' || lower > 'z') return "und";
    tag.push_back(lower);
  }
  return tag;
}

std::string timeZoneName() { return checkedTimeZoneName(platform::hostTimeZoneName()); }

std::string systemLanguageTag() {
  const std::vector<std::string> languages = platform::systemPreferredLanguages();
  return languages.empty() ? "und" : checkedLanguageTag(languages.front());
}

std::string startReportBody(const std::string& zone, const std::string& language) {
  // Both values come from alphabets without quote or backslash, so nothing needs escaping.
  return R"({"action":"client.start","platform":"windows","operatingSystem":"windows","browserFamily":"none",)"
         R"("timezoneSource":"windows","timezoneName":")" +
         checkedTimeZoneName(zone) + R"(","systemLanguage":")" + checkedLanguageTag(language) + R"("})";
}

StartPing::StartPing(std::string url, std::chrono::milliseconds deadline) : url_(std::move(url)), deadline_(deadline) {}

// Destroying a std::thread that is still joinable would end the program, so it is joined first.
StartPing::~StartPing() { stop(); }

void StartPing::start(bool skip) {
  const std::string zone = timeZoneName();
  const std::string language = systemLanguageTag();
  if (started_) return;
  // Marked before skip is looked at, so a skipped start uses up the one call too.
  started_ = true;
  if (skip) return;
  const std::string body = startReportBody(zone, language);
  try {
    // The thread has its own copy of body but reads url_, deadline_ and cancel_ through this, so
    // the object must outlive it.
    thread_ = std::thread([this, body] {
      try {
        send(url_, body, deadline_, cancel_);
      } catch (...) {
        // The game never depends on the report.
      }
    });
  } catch (const std::system_error&) {
    // Without a thread the report is dropped and start-up goes on.
  }
}

void StartPing::stop() {
  if (!thread_.joinable()) return;
  // Set before the join, since the wait could otherwise last until the report's own deadline.
  cancel_ = true;
  thread_.join();
}

}  // namespace yorl
