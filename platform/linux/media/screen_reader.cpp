// Linux screen-reader backends: speech-dispatcher loaded at run time; the automation backend is absent.
#include "platform/screen_reader.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>

#include <dlfcn.h>
#include <speech-dispatcher/libspeechd.h>

#include "core/utf8.h"
#include "platform/tick_count.h"

namespace yorl {
namespace {

constexpr std::uint64_t kReconnectPauseMs = 1500;

// The highest message number the daemon said is over (ended or cancelled). Its numbers grow across all its clients
// and its queue says them in order, so a text is over once this reaches its number. The notices arrive on the
// client library's own thread and carry no pointer of ours, hence one shared value.
std::atomic<std::size_t> lastFinishedMessage{0};

void messageFinished(std::size_t messageId, std::size_t, SPDNotificationType) {
  std::size_t seen = lastFinishedMessage.load();
  while (seen < messageId && !lastFinishedMessage.compare_exchange_weak(seen, messageId)) {
  }
}

// How long a text counts as being said when the daemon sends no notice for it.
std::uint64_t longestSpeechMs(std::size_t bytes) { return std::max<std::uint64_t>(5000, 150 * bytes); }

// UTF-16 to UTF-8; a lone surrogate becomes U+FFFD and U+0000 is dropped (the client takes C strings).
std::string toUtf8(const std::u16string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    if (c == 0) continue;
    appendUtf8(out, c);
  }
  return out;
}

template <typename Function>
Function lookUp(void* library, const char* name) {
  return reinterpret_cast<Function>(dlsym(library, name));
}

}  // namespace

struct NvdaSpeech::Client {
  void* library = nullptr;
  decltype(&spd_open2) open = nullptr;
  decltype(&spd_say) say = nullptr;
  decltype(&spd_cancel) cancel = nullptr;
  decltype(&spd_set_language) setLanguage = nullptr;
  decltype(&spd_close) close = nullptr;
  decltype(&spd_list_modules) listModules = nullptr;
  decltype(&free_spd_modules) freeModules = nullptr;
  decltype(&spd_set_notification_on) notifyOn = nullptr;
  SPDConnection* connection = nullptr;
  // The number of the last text taken and until when it counts as being said at most.
  std::size_t lastMessage = 0;
  std::uint64_t speakingUntil = 0;
  std::uint64_t nextAttempt = 0;
  std::string language;

  explicit Client(const std::vector<std::string>& libraryNames) {
    for (const std::string& name : libraryNames) {
      void* handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
      if (handle == nullptr) continue;
      auto openEntry = lookUp<decltype(&spd_open2)>(handle, "spd_open2");
      auto sayEntry = lookUp<decltype(&spd_say)>(handle, "spd_say");
      if (openEntry == nullptr || sayEntry == nullptr) {
        dlclose(handle);
        continue;
      }
      library = handle;
      open = openEntry;
      say = sayEntry;
      cancel = lookUp<decltype(&spd_cancel)>(handle, "spd_cancel");
      setLanguage = lookUp<decltype(&spd_set_language)>(handle, "spd_set_language");
      close = lookUp<decltype(&spd_close)>(handle, "spd_close");
      listModules = lookUp<decltype(&spd_list_modules)>(handle, "spd_list_modules");
      freeModules = lookUp<decltype(&free_spd_modules)>(handle, "free_spd_modules");
      notifyOn = lookUp<decltype(&spd_set_notification_on)>(handle, "spd_set_notification_on");
      break;
    }
    if (usable()) connect();
  }

  ~Client() {
    disconnect();
    if (library != nullptr) dlclose(library);
  }

  bool usable() const { return open != nullptr && say != nullptr; }

  bool connect() {
    nextAttempt = platform::tickCountMs() + kReconnectPauseMs;
    char* error = nullptr;
    connection = open("orvane", "main", nullptr, SPD_MODE_THREADED, nullptr, 1, &error);
    std::free(error);
    if (connection != nullptr && !hasOutputModule()) disconnect();
    if (connection != nullptr && notifyOn != nullptr) {
      connection->callback_end = messageFinished;
      connection->callback_cancel = messageFinished;
      notifyOn(connection, SPD_END);
      notifyOn(connection, SPD_CANCEL);
    }
    if (connection != nullptr && !language.empty() && setLanguage != nullptr) {
      setLanguage(connection, language.c_str());
    }
    return connection != nullptr;
  }

  // Whether the daemon names at least one output module; true when the client cannot ask.
  bool hasOutputModule() {
    if (listModules == nullptr) return true;
    char** modules = listModules(connection);
    const bool any = modules != nullptr && modules[0] != nullptr;
    if (modules != nullptr) {
      if (freeModules != nullptr) {
        freeModules(modules);
      } else {
        for (char** m = modules; *m != nullptr; ++m) std::free(*m);
        std::free(modules);
      }
    }
    return any;
  }

  void disconnect() {
    if (connection != nullptr && close != nullptr) close(connection);
    connection = nullptr;
    // A text of a closed connection sends no more notices.
    speakingUntil = 0;
  }

  // Opens the connection again when it is missing, at most once per pause.
  bool ensureConnected() {
    if (!usable()) return false;
    if (connection != nullptr) return true;
    if (platform::tickCountMs() < nextAttempt) return false;
    return connect();
  }
};

NvdaSpeech::NvdaSpeech(const std::filesystem::path& programFolder)
    : NvdaSpeech(programFolder, {"libspeechd.so.2", "libspeechd.so"}) {}

// The client library is a system library found through the loader's search path, not in the
// program folder.
NvdaSpeech::NvdaSpeech(const std::filesystem::path&, const std::vector<std::string>& libraryNames)
    : client_(std::make_unique<Client>(libraryNames)) {}

NvdaSpeech::~NvdaSpeech() = default;

bool NvdaSpeech::available() { return client_->ensureConnected(); }

bool NvdaSpeech::speak(const std::u16string& text, bool interrupt) {
  Client& c = *client_;
  if (!c.ensureConnected()) return false;
  std::string utf8 = toUtf8(text);
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (interrupt && c.cancel != nullptr) c.cancel(c.connection);
    // Text priority cuts off the speech before it; queued speech must not use it, so it goes at
    // message priority. The important priority is never used: it would silence every other client.
    const int message = c.say(c.connection, interrupt ? SPD_TEXT : SPD_MESSAGE, utf8.c_str());
    if (message >= 0) {
      // A queued text is over after the one before it.
      c.lastMessage = std::max(c.lastMessage, static_cast<std::size_t>(message));
      const std::uint64_t until = platform::tickCountMs() + longestSpeechMs(utf8.size());
      c.speakingUntil = interrupt ? until : std::max(c.speakingUntil, until);
      return true;
    }
    // The daemon went away: drop the connection and try once more on a fresh one.
    c.disconnect();
    if (attempt == 0 && !c.connect()) return false;
  }
  return false;
}

bool NvdaSpeech::braille(const std::u16string&) { return false; }

void NvdaSpeech::cancelSpeech() {
  if (client_->connection != nullptr && client_->cancel != nullptr) client_->cancel(client_->connection);
}

bool NvdaSpeech::speaking() {
  const Client& c = *client_;
  return c.lastMessage > lastFinishedMessage.load() && platform::tickCountMs() < c.speakingUntil;
}

std::optional<std::int32_t> NvdaSpeech::runningStatus() {
  if (!client_->usable()) return std::nullopt;
  return client_->ensureConnected() ? 0 : -1;
}

void NvdaSpeech::setLanguage(const std::string& code) {
  Client& c = *client_;
  if (code == c.language) return;
  c.language = code;
  if (c.connection != nullptr && c.setLanguage != nullptr) c.setLanguage(c.connection, code.c_str());
}

JawsSpeech::JawsSpeech() = default;
JawsSpeech::~JawsSpeech() = default;
bool JawsSpeech::available() { return false; }
bool JawsSpeech::speak(const std::u16string&, bool) { return false; }
bool JawsSpeech::braille(const std::u16string&) { return false; }
bool JawsSpeech::sayString(const std::u16string&, bool) { return false; }
bool JawsSpeech::brailleString(const std::u16string&) { return false; }
std::int32_t JawsSpeech::lastResult() const { return lastResult_; }

std::u16string jawsBrailleCall(const std::u16string& text) {
  std::u16string call = u"BrailleString(\"";
  call.reserve(call.size() + text.size() + 2);
  for (char16_t unit : text) {
    if (unit == u'"') {
      call += u'\u201D';
    } else if (unit == u'\\') {
      call += u'/';
    } else if (unit < 0x21) {
      call += u' ';
    } else {
      call += unit;
    }
  }
  call += u"\")";
  return call;
}

}  // namespace yorl
