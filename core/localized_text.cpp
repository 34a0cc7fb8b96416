// Rendering of localized texts and the English texts of localized errors.
#include "core/localized_text.h"

#include <atomic>
#include <filesystem>
#include <new>

namespace yorl {

LocalizedText::LocalizedText(std::string text)
    : render_([text = std::move(text)](const Localization&) { return text; }) {}

LocalizedText::LocalizedText(LocalizedMessage message)
    : render_([message = std::move(message)](const Localization& localization) {
        return localization.format(message, 0);
      }) {}

LocalizedText::LocalizedText(LocalizedText&& other) noexcept : render_(std::move(other.render_)) {
  other.render_ = nullptr;
}

LocalizedText& LocalizedText::operator=(LocalizedText&& other) noexcept {
  if (this != &other) {
    render_ = std::move(other.render_);
    other.render_ = nullptr;
  }
  return *this;
}

std::string LocalizedText::render(const Localization& localization) const { return render_(localization); }

LocalizedText localizedText(std::string key, std::string fallback, std::map<std::string, LocalizedText> arguments) {
  return LocalizedText([key = std::move(key), fallback = std::move(fallback),
                        arguments = std::move(arguments)](const Localization& localization) {
    LocalizedMessage message;
    message.key = key;
    message.fallback = fallback;
    for (const auto& [name, value] : arguments) message.arguments.emplace(name, value.render(localization));
    return localization.format(message, 0);
  });
}

LocalizedErrorInfo::~LocalizedErrorInfo() = default;

std::string detail::englishErrorText(const LocalizedText& text) {
  // No catalogs: every message falls back to the English texts its builder supplied.
  const Localization english;
  return text.render(english);
}

namespace {

std::atomic<ErrorCauseLog> errorCauseLog{nullptr};

}  // namespace

void setErrorCauseLog(ErrorCauseLog log) noexcept { errorCauseLog.store(log); }

namespace {

// Hands the line to the installed log; without memory for it, the fallback that needs none.
void logCause(const char* label, const std::exception& error, std::string_view fallback) noexcept {
  const ErrorCauseLog log = errorCauseLog.load();
  if (log == nullptr) return;
  try {
    log(label + std::string(error.what()));
  } catch (...) {
    if (!fallback.empty()) log(fallback);
  }
}

}  // namespace

void logErrorCause(const std::exception& error) noexcept {
  // Without memory for the line the cause stays untold; the player's sentence does not depend on it.
  logCause("UNSPOKEN ERROR: ", error, {});
}

bool carriesPlayerText(const std::exception& error) noexcept {
  return dynamic_cast<const LocalizedErrorInfo*>(&error) != nullptr;
}

bool isAllocationFailure(const std::exception& error) noexcept {
  if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr) return true;
  const auto* system = dynamic_cast<const std::system_error*>(&error);
  // A file's error of the same numbers says the file would block or its device is full, not that memory ran out.
  if (system == nullptr || dynamic_cast<const std::filesystem::filesystem_error*>(&error) != nullptr) return false;
  return system->code() == std::errc::not_enough_memory || system->code() == std::errc::resource_unavailable_try_again;
}

LocalizedText exceptionText(const std::exception& error) {
  return exceptionText(error, localizedText("windows.action.internal",
                                            "The game could not finish this. The session log names the cause.", {}));
}

LocalizedText exceptionText(const std::exception& error, LocalizedText unexplained) {
  if (const auto* info = dynamic_cast<const LocalizedErrorInfo*>(&error)) return info->text;
  logErrorCause(error);
  return unexplained;
}

LocalizedText exceptionText(const std::exception& error, LocalizedText unexplained, LocalizedText outOfMemory) {
  // Memory first: an error that ran out of memory while a data file was read may carry that file, but the file is
  // whole and reading it again would not help. The kind alone names the cause when even the line finds no memory.
  if (isAllocationFailure(error)) {
    logCause("OUT OF MEMORY: ", error, "OUT OF MEMORY");
    return outOfMemory;
  }
  return exceptionText(error, std::move(unexplained));
}

}  // namespace yorl
