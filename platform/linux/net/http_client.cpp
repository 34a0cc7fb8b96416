// HTTPS exchanges through libcurl's multi interface, polled in steps of at most 50 ms.
#include "platform/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <utility>

#include "platform/tls_trust.h"

namespace yorl::platform {

namespace {

// Runs one HTTPS request on the calling thread and hands the answer to the caller's callbacks as
// it arrives. performHttps sets up a libcurl transfer whose header, data and progress hooks all
// lead to one HttpsResponseReader on its stack. The reader holds header lines back until a final
// status is known, passes on headers, then status, then body, and remembers why an exchange
// stopped early. After the transfer loop ends, outcome() turns that memory and libcurl's own
// result into the returned code.
constexpr int kPollMs = 50;
constexpr std::size_t kPieceBytes = 8192;

struct EasyDeleter {
  void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct MultiDeleter {
  void operator()(CURLM* handle) const { curl_multi_cleanup(handle); }
};
struct ListDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// The first caller initialises libcurl and concurrent callers wait for it in call_once. A failure
// is remembered too, so later exchanges report unavailable without trying again.
bool globalReady() {
  static std::once_flag once;
  static bool ready = false;
  std::call_once(once, [] { ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
  return ready;
}

// The result is a view into the caller's characters, so it must be copied before that storage goes
// away.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n')) {
    text.remove_suffix(1);
  }
  return text;
}

// Only the line is lower-cased, so name must be given in lower case. The colon must follow the
// name directly: "Expect: x" matches "expect", while "Expect-CT: x" has '-' at index 6 and does
// not.
bool hasHeader(const std::vector<std::string>& lines, std::string_view name) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
    if (line.size() <= name.size() || line[name.size()] != ':') return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
      const char a = static_cast<char>(line[i] >= 'A' && line[i] <= 'Z' ? line[i] + 32 : line[i]);
      if (a != name[i]) return false;
    }
    return true;
  });
}

// libcurl takes a return value other than the byte count as an order to abort, so 0 ends the
// transfer when the reader declines a line.
std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* context) {
  const std::size_t bytes = size * count;
  return static_cast<HttpsResponseReader*>(context)->headerLine(std::string_view(data, bytes)) ? bytes : 0;
}

std::size_t onData(char* data, std::size_t size, std::size_t count, void* context) {
  const std::size_t bytes = size * count;
  return static_cast<HttpsResponseReader*>(context)->body(std::string_view(data, bytes)) ? bytes : 0;
}

// A nonzero return aborts the transfer, which lets an interrupt take effect even while no header
// or data arrives.
int onProgress(void* context, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<HttpsResponseReader*>(context)->interrupted() ? 1 : 0;
}

}  // namespace

bool HttpsResponseReader::interrupted() {
  // The first nonzero code is kept and the callback is not asked again, so outcome() reports the
  // same code that stopped the transfer.
  if (interrupted_ == 0 && callbacks_.interrupt) interrupted_ = callbacks_.interrupt();
  return interrupted_ != 0;
}

bool HttpsResponseReader::headerLine(std::string_view line) {
  if (interrupted()) return false;
  if (line.starts_with("HTTP/")) {
    // A new status line: an interim answer's headers are forgotten.
    pending_.clear();
    const std::size_t blank = line.find(' ');
    status_ = 0;
    // Reads exactly three digits after the first space: in "HTTP/1.1 204 No Content" the space is
    // at 8 and indexes 9 to 11 give 204. A line too short for them leaves the status at 0, which
    // is handled below like an interim answer.
    if (blank != std::string_view::npos && blank + 4 <= line.size()) {
      for (std::size_t i = blank + 1; i < blank + 4; ++i) {
        if (line[i] < '0' || line[i] > '9') return false;
        status_ = status_ * 10 + (line[i] - '0');
      }
    }
    return true;
  }
  // CR and NUL have no place inside a header line and readers disagree about them; each counts as a space
  // here, so no name or value handed on carries one.
  std::string field(line);
  for (char& c : field) {
    if (c == '\r' || c == '\0') c = ' ';
  }
  const std::string_view content = trimmed(field);
  if (content.empty()) {
    // The blank line after an interim answer such as 100 delivers nothing; the reader goes on to
    // the next status line.
    if (status_ < 200) return true;
    for (const auto& [name, value] : pending_) {
      if (callbacks_.header && !callbacks_.header(name, value)) {
        refused_ = true;
        return false;
      }
    }
    pending_.clear();
    // The status callback comes after the headers. Returning false here means the caller needs no
    // body, so the aborted transfer still counts as complete, unlike a refused header.
    if (callbacks_.status && !callbacks_.status(status_)) {
      endedAfterHeaders_ = true;
      return false;
    }
    readingBody_ = true;
    return true;
  }
  // Splits at the first colon only, so "Date: 10:30" gives the name "Date" and the value "10:30".
  // A line without a colon is skipped.
  const std::size_t colon = content.find(':');
  if (colon == std::string_view::npos) return true;
  pending_.emplace_back(std::string(trimmed(content.substr(0, colon))),
                        std::string(trimmed(content.substr(colon + 1))));
  return true;
}

bool HttpsResponseReader::body(std::string_view bytes) {
  if (interrupted()) return false;
  // Caps what the callback gets at once: 20000 bytes arrive as pieces of 8192, 8192 and 3616.
  for (std::size_t offset = 0; offset < bytes.size(); offset += kPieceBytes) {
    const std::string_view piece = bytes.substr(offset, kPieceBytes);
    if (callbacks_.data && !callbacks_.data(piece)) {
      refused_ = true;
      return false;
    }
  }
  return true;
}

// The order matters: stopping from a callback makes libcurl report an error, so the reader's own
// reasons are looked at before transferComplete. An interrupt outranks the rest, even a finished
// transfer.
int HttpsResponseReader::outcome(bool transferComplete) const {
  if (interrupted_ != 0) return interrupted_;
  if (refused_) return static_cast<int>(HttpsOutcome::refused);
  if (endedAfterHeaders_) return static_cast<int>(HttpsOutcome::complete);
  return transferComplete ? static_cast<int>(HttpsOutcome::complete) : static_cast<int>(HttpsOutcome::failed);
}

int performHttps(const HttpsCall& call, HttpsCallbacks& callbacks) {
  HttpsResponseReader exchange(callbacks);
  // An interrupt that is already pending ends the call before any libcurl work or network traffic.
  if (exchange.interrupted()) return exchange.outcome(false);
  if (!globalReady()) return static_cast<int>(HttpsOutcome::unavailable);
  std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
  // Declared after the easy handle, so it is destroyed first.
  std::unique_ptr<CURLM, MultiDeleter> ownMulti(curl_multi_init());
  CURLM* multi = ownMulti.get();
  if (!easy || multi == nullptr) return static_cast<int>(HttpsOutcome::unavailable);

  std::unique_ptr<curl_slist, ListDeleter> headers;
  auto append = [&headers](const std::string& line) {
    // On failure the old list is untouched and still owned by headers. On success next already
    // contains the old nodes, so ownership is released before reset, which would otherwise free
    // them.
    curl_slist* next = curl_slist_append(headers.get(), line.c_str());
    if (next == nullptr) return false;
    (void)headers.release();
    headers.reset(next);
    return true;
  };
  bool listed = true;
  // libcurl would add these on its own; the exchange sends only what the caller asked for.
  if (!hasHeader(call.headerLines, "expect")) listed = listed && append("Expect:");
  if (!hasHeader(call.headerLines, "content-type")) listed = listed && append("Content-Type:");
  for (const std::string& line : call.headerLines) listed = listed && append(line);
  if (!listed) return static_cast<int>(HttpsOutcome::unavailable);

  CURL* handle = easy.get();
  // The same authorities as the secure WebSocket; libcurl's own bundle setting is replaced.
  const TrustAnchors anchors = trustAnchors();
  // libcurl counts this limit in whole seconds and 0 would switch it off, so the value is rounded
  // up and kept at 1 or more: 1500 ms gives 2, 0 ms gives 1.
  const long idleSeconds = std::max<long>(1, static_cast<long>((call.idleTimeout.count() + 999) / 1000));
  // The chain stops at the first option libcurl rejects, and the request is then not sent at all.
  bool configured =
      curl_easy_setopt(handle, CURLOPT_URL, call.url.c_str()) == CURLE_OK &&
      curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "https") == CURLE_OK &&
      curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "https") == CURLE_OK &&
      curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L) == CURLE_OK &&

      curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK &&
      curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK &&
      curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
      curl_easy_setopt(handle, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1)) == CURLE_OK &&
      curl_easy_setopt(handle, CURLOPT_BUFFERSIZE, static_cast<long>(kPieceBytes)) == CURLE_OK &&
      curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(call.connectTimeout.count())) == CURLE_OK &&
      curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L) == CURLE_OK &&
      curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, idleSeconds) == CURLE_OK &&
      curl_easy_setopt(handle, CURLOPT_USERAGENT, call.userAgent.c_str()) == CURLE_OK &&
      curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get()) == CURLE_OK &&
      curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, onHeader) == CURLE_OK &&
      curl_easy_setopt(handle, CURLOPT_HEADERDATA, &exchange) == CURLE_OK &&
      curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, onData) == CURLE_OK &&
      curl_easy_setopt(handle, CURLOPT_WRITEDATA, &exchange) == CURLE_OK &&
      curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L) == CURLE_OK &&
      curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, onProgress) == CURLE_OK &&
      curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &exchange) == CURLE_OK;
  if (configured) {
    configured =
        curl_easy_setopt(handle, CURLOPT_CAINFO, anchors.file.empty() ? nullptr : anchors.file.c_str()) == CURLE_OK &&
        curl_easy_setopt(handle, CURLOPT_CAPATH, anchors.folder.empty() ? nullptr : anchors.folder.c_str()) == CURLE_OK;
  }
  if (configured) {
    if (call.method == "GET" && call.body.empty()) {
      configured = curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L) == CURLE_OK;
    } else {
      // POST mode makes libcurl send the body, and CUSTOMREQUEST then replaces only the verb, so
      // PUT or a GET with a body also works. The explicit size allows zero bytes in the body.
      // POSTFIELDS is not copied, so call.body must stay unchanged until the transfer ends.
      configured = curl_easy_setopt(handle, CURLOPT_POST, 1L) == CURLE_OK &&
                   curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(call.body.size())) ==
                       CURLE_OK &&
                   curl_easy_setopt(handle, CURLOPT_POSTFIELDS, call.body.data()) == CURLE_OK &&
                   curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, call.method.c_str()) == CURLE_OK;
    }
  }
  if (!configured || curl_multi_add_handle(multi, handle) != CURLM_OK) {
    return static_cast<int>(HttpsOutcome::unavailable);
  }

  int running = 1;
  // Leaving early through a break keeps running nonzero, which counts as not complete below. The
  // poll returns sooner when there is socket activity, so its limit only bounds the wait between
  // interrupt checks.
  while (running != 0) {
    if (exchange.interrupted()) break;
    if (curl_multi_perform(multi, &running) != CURLM_OK) break;
    if (running == 0) break;
    if (curl_multi_poll(multi, nullptr, 0, kPollMs, nullptr) != CURLM_OK) break;
  }
  // Stays an error unless libcurl reports the transfer as done, so a loop that was cut short
  // cannot look successful.
  CURLcode result = CURLE_RECV_ERROR;
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
    if (message->msg == CURLMSG_DONE) result = message->data.result;
  }
  // The easy handle has to leave the multi handle before either is cleaned up.
  curl_multi_remove_handle(multi, handle);
  return exchange.outcome(result == CURLE_OK && running == 0);
}

}  // namespace yorl::platform
