// Sending, status mapping and reading of OneDrive replies; refusals of malformed replies carry catalog keys so that
// every player reads them in their own language.
#include "cloud/onedrive_reply.h"

#include <stdexcept>
#include <thread>

#include <nlohmann/json.hpp>

#include "core/bounded_json.h"
#include "core/localized_text.h"
#include "platform/tick_count.h"

namespace yorl::onedrive {

namespace {

constexpr int kDepthLimit = 64;
constexpr std::uint64_t kLongestSeconds = 86400;

// The text as JSON under the depth limit, and under the policy when one is given.
nlohmann::json parseText(const std::string& text, const JsonInputPolicy* policy) {
  const BoundedJsonParser::Callback depthGuard = [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
    if (depth > kDepthLimit) {
      throwOneDrive("final_visible.onedrive.reply_too_deep", "The OneDrive response is nested too deeply.");
    }
    return true;
  };
  try {
    nlohmann::json result;
    BoundedJsonParser(text, depthGuard, true, false, policy).parse(true, result);
    return result;
  } catch (const nlohmann::json::exception&) {
    throwOneDrive("final_visible.onedrive.reply_invalid", "OneDrive returned an invalid response.");
  }
}

}  // namespace

Runtime Runtime::system() {
  Runtime runtime;
  runtime.now = [] { return std::chrono::milliseconds(static_cast<std::int64_t>(platform::tickCountMs())); };
  runtime.sleep = [](std::chrono::milliseconds time, const std::atomic<bool>* cancel) {
    while (time.count() > 0) {
      net::throwIfCancelled(cancel);
      const auto step = std::min(time, std::chrono::milliseconds(100));
      std::this_thread::sleep_for(step);
      time -= step;
    }
    net::throwIfCancelled(cancel);
  };
  runtime.utcNow = [] { return std::chrono::system_clock::now(); };
  return runtime;
}

void throwOneDrive(const char* key, const char* english) {
  throw LocalizedError<std::runtime_error>(localizedText(key, english, {}));
}

net::HttpResponse send(net::HttpTransport& transport, const net::HttpRequest& request,
                       const std::atomic<bool>* cancel) {
  net::throwIfCancelled(cancel);
  net::HttpResponse response = transport.request(request, cancel);
  net::throwIfCancelled(cancel);
  if (response.body.size() > request.responseLimit) {
    throwOneDrive("final_visible.onedrive.reply_too_large", "The OneDrive response is too large.");
  }
  return response;
}

void checkStatus(const net::HttpResponse& response) {
  const std::int32_t status = response.status;
  if (status >= 200 && status <= 299) return;
  if (status == 401) {
    throwOneDrive("final_visible.onedrive.login_expired", "Your OneDrive sign-in has expired. Please sign in again.");
  }
  if (status == 409 || status == 412) {
    throwOneDrive("final_visible.onedrive.file_changed", "The OneDrive file has changed. Please sync again.");
  }
  if (status == 429)
    throwOneDrive("final_visible.onedrive.busy", "OneDrive is temporarily busy. Please try again later.");
  throw LocalizedError<std::runtime_error>(localizedText("final_visible.onedrive.http",
                                                         "The OneDrive request failed (HTTP {status}).",
                                                         {{"status", LocalizedText(std::to_string(status))}}));
}

nlohmann::json json(const net::HttpResponse& response) { return jsonText(response.body); }

nlohmann::json jsonText(const std::string& text) { return parseText(text, nullptr); }

nlohmann::json secretJsonText(const std::string& text) {
  static const JsonInputPolicy kSecrets = [] {
    JsonInputPolicy policy = unboundedJsonPolicy();
    policy.holdsSecrets = true;
    return policy;
  }();
  return parseText(text, &kSecrets);
}

std::string requireString(const nlohmann::json& value, const std::string& key) {
  if (value.is_object()) {
    const auto found = value.find(key);
    if (found != value.end() && found->is_string() && !found->get_ref<const std::string&>().empty()) {
      return found->get<std::string>();
    }
  }
  throwOneDrive("final_visible.onedrive.reply_incomplete", "The OneDrive response is incomplete.");
}

std::uint64_t requireSeconds(const nlohmann::json& value, const std::string& key, std::uint64_t fallback) {
  if (value.is_object()) {
    const auto found = value.find(key);
    if (found != value.end()) {
      if (found->is_number_unsigned() || found->is_number_integer()) {
        if (found->is_number_unsigned() || found->get<std::int64_t>() > 0) {
          const auto seconds = found->get<std::uint64_t>();
          if (seconds >= 1 && seconds <= kLongestSeconds) return seconds;
        }
      }
      throwOneDrive("final_visible.onedrive.reply_time_invalid", "The OneDrive time value is invalid.");
    }
  }
  if (fallback != 0) return fallback;
  throwOneDrive("final_visible.onedrive.reply_incomplete", "The OneDrive response is incomplete.");
}

}  // namespace yorl::onedrive
