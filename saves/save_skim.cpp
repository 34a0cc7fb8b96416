// The quick pass over a Save10 text: no value is built, only the sections' data spans are noted and cut down.
#include "saves/save_skim.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "saves/save_envelope.h"

namespace yorl::storedSave {
// Named rather than anonymous: the build may compile this file together with others.
namespace skim {

// Where a value stands, as far as cutting down needs to know.
enum class Place { other, root, sections, section, journey, flags, defeated };

// The largest integer the save input policy allows, as its digits.
constexpr std::string_view kLargestInteger = "9007199254740991";

// The bytes a string holds as they are: printable ASCII and DEL, but no quote or backslash.
constexpr std::array<bool, 256> kPlainByte = [] {
  std::array<bool, 256> plain{};
  for (int c = 0x20; c <= 0x7F; ++c) plain[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
  return plain;
}();

bool isWhitespace(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

int hexDigit(unsigned char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Whether a flag or defeated entry, as it stands in the text, may matter to a caption. Escaped strings and values
// of other kinds always stay: their reader decides.
bool keptEntry(std::string_view entry, Place place) {
  if (entry.empty() || entry.front() != '"' || entry.find('\\') != std::string_view::npos) return true;
  const std::string_view text = entry.substr(1, entry.size() - 2);
  if (place == Place::flags) return text == "badge_echo" || (text.size() >= 6 && text.starts_with("badge:"));
  return text == "trainer_champion";
}

class Skimmer {
 public:
  Skimmer(std::string_view text, KeptData kept) : text_(text), kept_(kept) {}

  std::optional<std::string> run() {
    if (text_.size() > kSaveInputPolicy.inputByteLimit) return std::nullopt;
    skipWhitespace();
    if (at_ >= text_.size() || text_[at_] != '{') return std::nullopt;
    if (!value(0, Place::root, nullptr)) return std::nullopt;
    skipWhitespace();
    if (at_ != text_.size()) return std::nullopt;
    std::string cut;
    std::size_t from = 0;
    for (const Cut& piece : cuts_) {
      cut.append(text_.substr(from, piece.begin - from));
      cut.append(piece.replacement);
      from = piece.end;
    }
    cut.append(text_.substr(from));
    return cut;
  }

 private:
  struct Cut {
    std::size_t begin;
    std::size_t end;
    std::string replacement;
  };

  const JsonInputPolicy& policy() const { return kSaveInputPolicy; }

  unsigned char peek() const { return static_cast<unsigned char>(text_[at_]); }

  void skipWhitespace() {
    while (at_ < text_.size() && isWhitespace(peek())) ++at_;
  }

  // Charges a cost; stays a little below the policy's limit, so that a text this pass accepts is never refused.
  bool charge(std::uint64_t cost) {
    cost_ += cost;
    return cost_ < policy().structureCostLimit;
  }

  bool admitValue(std::uint64_t cost) {
    ++values_;
    return values_ < policy().valueNodeLimit && charge(cost);
  }

  // A string at `at_`: checked as the reader checks it, its decoded length counted and charged.
  bool string(bool& escaped) {
    ++at_;
    std::uint64_t decoded = 0;
    while (true) {
      std::size_t plainEnd = at_;
      while (plainEnd < text_.size() && kPlainByte[static_cast<unsigned char>(text_[plainEnd])]) ++plainEnd;
      decoded += plainEnd - at_;
      at_ = plainEnd;
      if (at_ >= text_.size()) return false;
      const unsigned char c = peek();
      if (c == '"') {
        ++at_;
        break;
      }
      if (c == '\\') {
        escaped = true;
        if (!escape(decoded)) return false;
        continue;
      }
      if (c < 0x20) return false;
      const std::size_t length = utf8Length(c);
      if (length == 0) return false;
      decoded += length;
      at_ += length;
    }
    return decoded < policy().decodedTokenByteLimit && charge(decoded * policy().decodedByteCost);
  }

  // The bytes of a well-formed UTF-8 sequence starting with `lead` at `at_` (the reader's ranges), or 0.
  std::size_t utf8Length(unsigned char lead) const {
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    std::size_t length = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead == 0xE0) {
      length = 3;
      low = 0xA0;
    } else if ((lead >= 0xE1 && lead <= 0xEC) || lead == 0xEE || lead == 0xEF) {
      length = 3;
    } else if (lead == 0xED) {
      length = 3;
      high = 0x9F;
    } else if (lead == 0xF0) {
      length = 4;
      low = 0x90;
    } else if (lead >= 0xF1 && lead <= 0xF3) {
      length = 4;
    } else if (lead == 0xF4) {
      length = 4;
      high = 0x8F;
    } else {
      return 0;
    }
    if (text_.size() - at_ < length) return 0;
    for (std::size_t index = 1; index < length; ++index) {
      const auto c = static_cast<unsigned char>(text_[at_ + index]);
      if (c < (index == 1 ? low : 0x80) || c > (index == 1 ? high : 0xBF)) return 0;
    }
    return length;
  }

  // Four hex digits at `from`, or -1.
  int codeUnit(std::size_t from) const {
    if (text_.size() - from < 4) return -1;
    int value = 0;
    for (std::size_t index = 0; index < 4; ++index) {
      const int digit = hexDigit(static_cast<unsigned char>(text_[from + index]));
      if (digit < 0) return -1;
      value = value * 16 + digit;
    }
    return value;
  }

  bool escape(std::uint64_t& decoded) {
    if (text_.size() - at_ < 2) return false;
    const char kind = text_[at_ + 1];
    if (std::string_view("\"\\/bfnrt").find(kind) != std::string_view::npos) {
      ++decoded;
      at_ += 2;
      return true;
    }
    if (kind != 'u') return false;
    const int first = codeUnit(at_ + 2);
    if (first < 0 || (first >= 0xDC00 && first <= 0xDFFF)) return false;
    if (first >= 0xD800 && first <= 0xDBFF) {
      if (text_.size() - at_ < 12 || text_[at_ + 6] != '\\' || text_[at_ + 7] != 'u') return false;
      const int second = codeUnit(at_ + 8);
      if (second < 0xDC00 || second > 0xDFFF) return false;
      decoded += 4;
      at_ += 12;
      return true;
    }
    decoded += first < 0x80 ? 1 : first < 0x800 ? 2 : 3;
    at_ += 6;
    return true;
  }

  // A canonical integer within the policy's magnitude: no fraction, exponent, leading zero or "-0".
  bool number() {
    const std::size_t start = at_;
    if (peek() == '-') ++at_;
    const std::size_t digits = at_;
    while (at_ < text_.size() && peek() >= '0' && peek() <= '9') ++at_;
    const std::string_view magnitude = text_.substr(digits, at_ - digits);
    if (magnitude.empty() || (magnitude.size() > 1 && magnitude.front() == '0')) return false;
    if (magnitude == "0" && digits != start) return false;
    if (magnitude.size() > kLargestInteger.size() ||
        (magnitude.size() == kLargestInteger.size() && magnitude > kLargestInteger)) {
      return false;
    }
    return at_ >= text_.size() || (peek() != '.' && peek() != 'e' && peek() != 'E');
  }

  bool literal(std::string_view word) {
    if (text_.substr(at_, word.size()) != word) return false;
    at_ += word.size();
    return true;
  }

  // One value at `at_` (whitespace already skipped); `kept` receives the cut-down journey data, or the kept entries
  // of its flags or defeated array.
  bool value(std::size_t depth, Place place, std::string* kept) {
    if (at_ >= text_.size()) return false;
    switch (peek()) {
      case '{':
        return admitValue(policy().objectCost) && object(depth + 1, place, kept);
      case '[':
        return admitValue(policy().arrayCost) && array(depth + 1, place, kept);
      case '"': {
        bool escaped = false;
        return admitValue(policy().scalarCost) && string(escaped);
      }
      case 't':
        return admitValue(policy().scalarCost) && literal("true");
      case 'f':
        return admitValue(policy().scalarCost) && literal("false");
      case 'n':
        return admitValue(policy().scalarCost) && literal("null");
      default:
        if (peek() == '-' || (peek() >= '0' && peek() <= '9')) return admitValue(policy().scalarCost) && number();
        return false;
    }
  }

  Place memberPlace(Place place, std::string_view key, std::string_view section) const {
    switch (place) {
      case Place::root:
        return key == "sections" ? Place::sections : Place::other;
      case Place::sections:
        return Place::section;
      case Place::section:
        if (key == "data" && section == "journey" && kept_ == KeptData::caption) return Place::journey;
        return Place::other;
      case Place::journey:
        if (key == "flags") return Place::flags;
        if (key == "defeated") return Place::defeated;
        return Place::other;
      default:
        return Place::other;
    }
  }

  bool object(std::size_t depth, Place place, std::string* journey) {
    if (depth >= policy().containerDepthLimit) return false;
    ++at_;
    skipWhitespace();
    if (at_ < text_.size() && peek() == '}') {
      ++at_;
      if (place == Place::journey && journey != nullptr) *journey = "{}";
      return true;
    }
    bool hasPrevious = false;
    bool ascending = true;
    std::string_view previous;
    // One list per depth, kept between objects so that reading keys does not allocate.
    std::vector<std::string_view>& keys = keysAtDepth_[depth];
    keys.clear();
    std::string kept;
    // The section whose envelope this is: the key this object stands under in "sections".
    const std::string_view section = sectionName_;
    while (true) {
      if (at_ >= text_.size() || peek() != '"') return false;
      const std::size_t keyStart = at_ + 1;
      bool escaped = false;
      if (!charge(policy().keyCost) || !string(escaped) || escaped) return false;
      const std::string_view key = text_.substr(keyStart, at_ - 1 - keyStart);
      // Ascending keys cannot repeat; in any other order the object's keys are compared once it is closed.
      if (hasPrevious && !(previous < key)) ascending = false;
      previous = key;
      hasPrevious = true;
      keys.push_back(key);
      skipWhitespace();
      if (at_ >= text_.size() || peek() != ':') return false;
      ++at_;
      skipWhitespace();
      const Place inner = memberPlace(place, key, section);
      if (place == Place::sections) sectionName_ = key;
      const std::size_t start = at_;
      std::string journeyData;
      if (!value(
              depth, inner,
              inner == Place::journey || inner == Place::flags || inner == Place::defeated ? &journeyData : nullptr)) {
        return false;
      }
      const std::size_t end = at_;
      if (place == Place::section && key == "data") {
        cutSectionData(section, start, end, inner == Place::journey ? &journeyData : nullptr);
      } else if (place == Place::journey && (key == "map" || key == "flags" || key == "defeated")) {
        if (!kept.empty()) kept += ',';
        kept.append(text_.substr(keyStart - 1, key.size() + 2));
        kept += ':';
        kept.append(key == "map" || journeyData.empty() ? std::string(text_.substr(start, end - start)) : journeyData);
      }
      skipWhitespace();
      if (at_ >= text_.size()) return false;
      if (peek() == ',') {
        ++at_;
        skipWhitespace();
        continue;
      }
      if (peek() != '}') return false;
      ++at_;
      if (!ascending && !distinct(keysAtDepth_[depth])) return false;
      if (place == Place::journey && journey != nullptr) *journey = "{" + kept + "}";
      return true;
    }
  }

  static bool distinct(std::vector<std::string_view>& keys) {
    std::sort(keys.begin(), keys.end());
    return std::adjacent_find(keys.begin(), keys.end()) == keys.end();
  }

  void cutSectionData(std::string_view section, std::size_t start, std::size_t end, const std::string* journey) {
    if (text_[start] != '{') return;
    if (section == "player" && kept_ != KeptData::none) return;
    if (journey != nullptr) {
      cuts_.push_back({start, end, *journey});
      return;
    }
    cuts_.push_back({start, end, "{}"});
  }

  bool array(std::size_t depth, Place place, std::string* entries) {
    if (depth >= policy().containerDepthLimit) return false;
    ++at_;
    skipWhitespace();
    const bool collects = entries != nullptr && (place == Place::flags || place == Place::defeated);
    if (collects) *entries = "[";
    if (at_ < text_.size() && peek() == ']') {
      ++at_;
      if (collects) *entries += ']';
      return true;
    }
    bool first = true;
    while (true) {
      const std::size_t start = at_;
      if (!value(depth, Place::other, nullptr)) return false;
      if (collects) {
        const std::string_view entry = text_.substr(start, at_ - start);
        if (keptEntry(entry, place)) {
          if (!first) *entries += ',';
          entries->append(entry);
          first = false;
        }
      }
      skipWhitespace();
      if (at_ >= text_.size()) return false;
      if (peek() == ',') {
        ++at_;
        skipWhitespace();
        continue;
      }
      if (peek() != ']') return false;
      ++at_;
      if (collects) *entries += ']';
      return true;
    }
  }

  std::string_view text_;
  KeptData kept_;
  std::size_t at_ = 0;
  std::uint64_t cost_ = 0;
  std::uint64_t values_ = 0;
  std::string_view sectionName_;
  std::vector<Cut> cuts_;
  std::array<std::vector<std::string_view>, 64> keysAtDepth_;
};

}  // namespace skim

std::optional<std::string> skimSaveText(std::string_view text, KeptData kept) {
  return skim::Skimmer(text, kept).run();
}

}  // namespace yorl::storedSave
