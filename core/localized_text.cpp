// Rendering of localized texts and the English texts of localized errors.
#include "core/localized_text.h"

#include <atomic>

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

void logErrorCause(const std::exception& error) noexcept {
  const ErrorCauseLog log = errorCauseLog.load();
  if (log == nullptr) return;
  try {
    log("UNSPOKEN ERROR: " + std::string(error.what()));
  } catch (...) {
    // Without memory for the line the cause stays untold; the player's sentence does not depend on it.
  }
}

bool carriesPlayerText(const std::exception& error) noexcept {
  return dynamic_cast<const LocalizedErrorInfo*>(&error) != nullptr;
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

}  // namespace yorl
