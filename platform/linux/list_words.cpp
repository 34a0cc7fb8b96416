// Linux list joining: ICU's list formatter, linked with the program.
#include "platform/list_words.h"

#include <unicode/listformatter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <memory>

namespace yorl::platform {

// Joins the items into one UTF-8 phrase with the language's "and" wording, such as "a, b, and c"
// for US English; no items or an ICU failure gives an empty string.
std::string listWords(std::string_view language, const std::vector<std::string>& items) {
  if (items.empty()) return {};
  UErrorCode status = U_ZERO_ERROR;
  const icu::Locale locale(std::string(language).c_str());
  const std::unique_ptr<icu::ListFormatter> formatter(
      icu::ListFormatter::createInstance(locale, ULISTFMT_TYPE_AND, ULISTFMT_WIDTH_WIDE, status));
  if (U_FAILURE(status) || formatter == nullptr) return {};
  std::vector<icu::UnicodeString> words;
  words.reserve(items.size());
  // ICU formats UTF-16; malformed UTF-8 turns into replacement characters here instead of failing.
  for (const std::string& item : items) words.push_back(icu::UnicodeString::fromUTF8(item));
  icu::UnicodeString joined;
  formatter->format(words.data(), static_cast<int32_t>(words.size()), joined, status);
  if (U_FAILURE(status)) return {};
  std::string text;
  joined.toUTF8String(text);
  return text;
}

}  // namespace yorl::platform
