// The name sort key's folding table and plain message arguments.
#include "game/links/name_text.h"

#include <array>
#include <string_view>

namespace yorl {

std::string nameSortKey(std::string name) {
  struct Fold {
    std::string_view from;
    std::string_view to;
  };
  // Applied row by row in this order; each row replaces every occurrence before the next one runs.
  static constexpr std::array<Fold, 7> kFolds = {{{"\xC3\x84", "a"},
                                                  {"\xC3\xA4", "a"},
                                                  {"\xC3\x96", "o"},
                                                  {"\xC3\xB6", "o"},
                                                  {"\xC3\x9C", "u"},
                                                  {"\xC3\xBC", "u"},
                                                  {"\xC3\x9F", "ss"}}};
  for (const Fold& fold : kFolds) {
    std::size_t at = 0;
    while ((at = name.find(fold.from, at)) != std::string::npos) {
      name.replace(at, fold.from.size(), fold.to);
      at += fold.to.size();
    }
  }
  for (char& byte : name) {
    if (byte >= 'A' && byte <= 'Z') byte = static_cast<char>(byte + 32);
  }
  return name;
}

std::pair<std::string, LocalizedText> textArgument(const char* name, std::string text) {
  return {std::string(name), LocalizedText(std::move(text))};
}

}  // namespace yorl
