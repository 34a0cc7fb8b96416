// The reading of a response below the connection: the header lines and body pieces the system's client hands
// over, read by the response reader into the transport's collector, give the response or the transport's error.
#include "net/http_response_reading.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace yorl::net {
namespace {

struct Read {
  // The exchange's outcome as performHttps gives it.
  int outcome = 0;
  // The response, or the error's text.
  HttpResponse response;
  // Stays empty when finish returned a response. When finish threw, this holds its text and the
  // response keeps its defaults.
  std::string error;
  // Every piece the collector was handed.
  std::vector<std::size_t> pieces;
};

// Feeds the header lines, then the body (when the reader wants one) in one stretch, as the client would.
Read readResponse(const std::vector<std::string>& headerLines, const std::string& body, std::uint64_t limit = 1024,
                  bool transferComplete = true) {
  HttpRequest request;
  request.method = "GET";
  request.url = "https://127.0.0.1/";
  request.responseLimit = limit;
  ResponseCollector collector(request);
  Read result;
  platform::HttpsCallbacks& callbacks = collector.callbacks();
  // The original callback is copied into the capture before the assignment replaces it, so the
  // wrapper calls the collector and not itself. Its answer is passed back unchanged, so a refusal
  // by the collector still reaches the reader. The wrapper goes in before the reader is built from
  // these callbacks.
  callbacks.data = [&result, data = callbacks.data](std::string_view bytes) {
    result.pieces.push_back(bytes.size());
    return data(bytes);
  };
  platform::HttpsResponseReader reader(callbacks);
  bool going = true;
  for (const std::string& line : headerLines) {
    // A false answer means the reader wants nothing more. The flag keeps that, so no body follows
    // and the transfer does not count as complete.
    if (!(going = reader.headerLine(line))) break;
  }
  // The body is offered only while the reader expects one, which leaves it out after a redirect or
  // an answer without a status line. It goes in as a single call, so any division into pieces is
  // the reader's work.
  if (going && reader.readingBody() && !body.empty()) going = reader.body(body);
  // A connection that closes before the headers are complete has failed.
  result.outcome = reader.outcome(going && transferComplete && reader.readingBody());
  // finish turns a bad outcome into an exception, whose text becomes the result's error. The
  // outcome was stored before, so tests can check both.
  try {
    result.response = collector.finish(result.outcome, nullptr);
  } catch (const std::exception& error) {
    result.error = error.what();
  }
  return result;
}

TEST(HttpResponseReading, HeaderLinesGiveTheStatusAndTheKeptHeaders) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    int status;
    std::map<std::string, std::string> headers;
  };
  // The NUL row gives its length, 13, because a plain literal would end at the zero byte and lose
  // the rest of the line. Both its CR and its NUL become spaces, giving "a b c".
  const std::vector<Case> cases = {
      {"plain answer",
       {"HTTP/1.1 200 OK\r\n", "Content-Length: 5\r\n", "ETag:  \"abc\" \r\n", "X-Other: 1\r\n", "\r\n"},
       200,
       {{"etag", "\"abc\""}}},
      {"interim answer forgotten",
       {"HTTP/1.1 100 Continue\r\n", "ETag: early\r\n", "\r\n", "HTTP/1.1 201 Created\r\n", "Retry-After: 3\r\n",
        "\r\n"},
       201,
       {{"retry-after", "3"}}},
      {"CR and NUL inside a line read as spaces",
       {"HTTP/1.1 200 OK\r\n", std::string("ETag: a\rb\0c\r\n", 13), "\r\n"},
       200,
       {{"etag", "a b c"}}},
      {"empty values and lines without a colon dropped",
       {"HTTP/1.1 200 OK\r\n", "Location:   \r\n", "no colon here\r\n", "\r\n"},
       200,
       {}},
  };
  for (const Case& c : cases) {
    const Read read = readResponse(c.lines, "hello");
    EXPECT_EQ(read.error, "") << c.name;
    EXPECT_EQ(read.response.status, c.status) << c.name;
    // Compares the whole map, so a header that should have been dropped, such as X-Other or the
    // interim answer's ETag, fails the case too.
    EXPECT_EQ(read.response.headers, c.headers) << c.name;
    EXPECT_EQ(read.response.body, "hello") << c.name;
  }
}

TEST(HttpResponseReading, RedirectsEndAfterTheirHeadersWithoutABody) {
  const Read read =
      readResponse({"HTTP/1.1 302 Found\r\n", "Location: https://elsewhere.invalid/\r\n", "\r\n"}, "ignored body");
  // Ending after the headers counts as a complete exchange here, not as a lost connection,
  // although a body was on offer.
  EXPECT_EQ(read.outcome, static_cast<int>(platform::HttpsOutcome::complete));
  EXPECT_EQ(read.error, "");
  EXPECT_EQ(read.response.status, 302);
  EXPECT_EQ(read.response.headers.at("location"), "https://elsewhere.invalid/");
  EXPECT_EQ(read.response.body, "");
  // The wrapped data callback was never called, so the body was not merely discarded by the
  // collector.
  EXPECT_TRUE(read.pieces.empty());
}

TEST(HttpResponseReading, TheBodyComesInPiecesOfAtMost8192Bytes) {
  const Read read = readResponse({"HTTP/1.1 200 OK\r\n", "\r\n"}, std::string(20000, 'x'), 65536);
  // Two full pieces and the rest: 8192 + 8192 + 3616 = 20000. The limit of 65536 is far enough
  // away to play no part.
  EXPECT_EQ(read.pieces, (std::vector<std::size_t>{8192, 8192, 3616}));
  EXPECT_EQ(read.response.body.size(), 20000u);
}

// Two kinds of ending are told apart. With refused, the collector turned down what it was handed,
// and the text names the reason. With failed, the answer was malformed or broke off, and the text
// is the general one.
TEST(HttpResponseReading, BrokenAnswersEndInTheTransportsErrors) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    std::string body;
    std::uint64_t limit;
    // False only in the last row, where the four body bytes fit the limit of 16 and the broken
    // transfer alone causes the failure.
    bool transferComplete;
    int outcome;
    std::string error;
  };
  const int refused = static_cast<int>(platform::HttpsOutcome::refused);
  const int failed = static_cast<int>(platform::HttpsOutcome::failed);
  // One byte over the longest value that is kept, 65536. The name is ETag because that header is
  // among those the collector keeps.
  const std::string tooLongValue = "ETag: " + std::string(65537, 'e') + "\r\n";
  const std::vector<Case> cases = {
      {"status with a letter",
       {"HTTP/1.1 2x0 OK\r\n"},
       "",
       16,
       true,
       failed,
       "The OneDrive response could not be received."},
      {"no status line",
       {"ETag: a\r\n", "\r\n"},
       "body",
       16,
       true,
       failed,
       "The OneDrive response could not be received."},
      {"kept header too long",
       {"HTTP/1.1 200 OK\r\n", tooLongValue, "\r\n"},
       "",
       16,
       true,
       refused,
       "The OneDrive response header is too large."},
      {"body over the limit",
       {"HTTP/1.1 200 OK\r\n", "\r\n"},
       "seventeen bytes!!",
       16,
       true,
       refused,
       "The OneDrive response is too large."},
      {"connection lost in the body",
       {"HTTP/1.1 200 OK\r\n", "\r\n"},
       "part",
       16,
       false,
       failed,
       "The OneDrive response could not be received."},
  };
  for (const Case& c : cases) {
    const Read read = readResponse(c.lines, c.body, c.limit, c.transferComplete);
    EXPECT_EQ(read.outcome, c.outcome) << c.name;
    EXPECT_EQ(read.error, c.error) << c.name;
  }
}

TEST(HttpResponseReading, AnInterruptEndsTheReadingWithItsValue) {
  HttpRequest request;
  request.method = "GET";
  request.url = "https://127.0.0.1/";
  request.responseLimit = 16;
  ResponseCollector collector(request);
  int asked = 0;
  // The first question gets 0, which lets the reading go on; the second gets the timeout value.
  // The callback is set before the reader is built from the callbacks.
  collector.callbacks().interrupt = [&asked] { return ++asked >= 2 ? kExchangeTimedOut : 0; };
  platform::HttpsResponseReader reader(collector.callbacks());
  EXPECT_TRUE(reader.headerLine("HTTP/1.1 200 OK\r\n"));
  EXPECT_FALSE(reader.headerLine("\r\n"));
  // After an interrupt the reader takes no more input, and it does not ask again: the count stays
  // at 2.
  EXPECT_FALSE(reader.body("late"));
  EXPECT_EQ(asked, 2);
  // The interrupt's value wins even though the caller reports a complete transfer.
  EXPECT_EQ(reader.outcome(true), kExchangeTimedOut);
  try {
    collector.finish(reader.outcome(true), nullptr);
    ADD_FAILURE() << "an interrupted exchange returned a response";
  } catch (const std::exception& error) {
    EXPECT_STREQ(error.what(), "The OneDrive response took too long.");
  }
}

}  // namespace
}  // namespace yorl::net
