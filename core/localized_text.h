// Texts rendered in the player's language when shown, and exceptions that carry one.
#pragma once

#include <concepts>
#include <exception>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

#include "core/localization.h"
#include "core/localized_message.h"

namespace yorl {

// A deferred text: one render function from a Localization to UTF-8 text. A value: copies
// copy the function with all it holds; a moved-from text holds no function.
class LocalizedText {
 public:
  using RenderFunction = std::function<std::string(const Localization&)>;

  // Holds no function, like a moved-from text.
  LocalizedText() = default;
  // A plain text: the same string in every language.
  LocalizedText(std::string text);
  LocalizedText(const char* text) : LocalizedText(std::string(text)) {}
  // A message text, formatted at depth 0 when rendered.
  LocalizedText(LocalizedMessage message);
  // A computed text: whatever the function returns for the Localization given.
  template <class F>
  requires(!std::is_same_v<std::remove_cvref_t<F>, LocalizedText> && !std::is_convertible_v<F, std::string> &&
           !std::is_same_v<std::remove_cvref_t<F>, LocalizedMessage> &&
           std::is_invocable_r_v<std::string, F&, const Localization&>) LocalizedText(F render)
      : render_(std::move(render)) {}

  LocalizedText(const LocalizedText&) = default;
  LocalizedText& operator=(const LocalizedText&) = default;
  LocalizedText(LocalizedText&& other) noexcept;
  LocalizedText& operator=(LocalizedText&& other) noexcept;
  ~LocalizedText() = default;

  // Throws std::bad_function_call when the text holds no function.
  std::string render(const Localization& localization) const;

 private:
  RenderFunction render_;
};

// A keyed text: each argument is rendered in the same language, then the key is formatted
// with the English text as fallback.
LocalizedText localizedText(std::string key, std::string fallback, std::map<std::string, LocalizedText> arguments);

// Lets a handler find the player's text of an exception whatever its standard type.
class LocalizedErrorInfo {
 public:
  explicit LocalizedErrorInfo(LocalizedText value) : text(std::move(value)) {}
  virtual ~LocalizedErrorInfo();

  LocalizedText text;
};

namespace detail {
// The English rendering of a text, as fixed in a localized error's what().
std::string englishErrorText(const LocalizedText& text);
}  // namespace detail

// An exception of standard type E whose what() is the English text, fixed when it is made.
template <class E>
requires std::derived_from<E, std::exception>
class LocalizedError : public E, public LocalizedErrorInfo {
 public:
  explicit LocalizedError(LocalizedText text) requires std::constructible_from<E, const std::string&>
      : E(detail::englishErrorText(text)), LocalizedErrorInfo(std::move(text)) {}
  LocalizedError(LocalizedText text,
                 std::error_code code) requires std::constructible_from<E, std::error_code, const std::string&>
      : E(code, detail::englishErrorText(text)), LocalizedErrorInfo(std::move(text)) {}
};

// An exception of standard type E whose what() stays the fixed message given, as the stored-data rules keep theirs,
// while it carries the keyed text the player hears in their own language.
template <class E>
requires std::derived_from<E, std::exception> && std::constructible_from<E, const char*>
class FixedMessageError : public E, public LocalizedErrorInfo {
 public:
  FixedMessageError(const char* message, LocalizedText text) : E(message), LocalizedErrorInfo(std::move(text)) {}
};

// Where the texts of errors that carry no words for the player are kept (the session log): a line such as
// "UNSPOKEN ERROR: map::at", or "OUT OF MEMORY: std::bad_alloc" where memory that ran out has its own sentence.
// Process-wide; none until the program installs one. Called from any thread.
using ErrorCauseLog = void (*)(std::string_view line) noexcept;
void setErrorCauseLog(ErrorCauseLog log) noexcept;
// Hands the error's own text to the installed log.
void logErrorCause(const std::exception& error) noexcept;

// Whether the error carries a text of the game's catalogs for the player.
bool carriesPlayerText(const std::exception& error) noexcept;

// Whether the error is memory that ran out: a std::bad_alloc, whatever else it derives from (a data file's error among
// them), or the system's refusal for want of memory (ENOMEM), also of a thread, whose stack found no room (EAGAIN: the
// library's "thread constructor failed"); a file's error is not. Nor is a std::length_error: the library throws it when
// a size passes what a container can ever hold, before any memory is asked for.
bool isAllocationFailure(const std::exception& error) noexcept;

// The one gate of failure words: a localized error's own text; any other error (a library's, the standard library's,
// an untranslated text of ours) becomes the game's sentence that the session log names the cause, and its own text
// goes to that log.
LocalizedText exceptionText(const std::exception& error);
// The same gate where the failure's setting has its own sentence for an error without words (a start that failed
// says so): that sentence in place of the general one.
LocalizedText exceptionText(const std::exception& error, LocalizedText unexplained);
// The same where the setting has its own sentence for memory that ran out as well (a start short of memory says so):
// that sentence for an allocation failure, checked before anything else the error carries, and the log's line is
// "OUT OF MEMORY: " and the error's text.
LocalizedText exceptionText(const std::exception& error, LocalizedText unexplained, LocalizedText outOfMemory);

}  // namespace yorl
