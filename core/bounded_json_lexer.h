// Tokens of the bounded JSON reader: nlohmann json's lexer with the policy's byte, token and cost limits.
#pragma once

#include <array>
#include <cerrno>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <istream>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "core/bounded_json.h"
#include "core/utf8.h"
#include "platform/protected_data.h"

namespace yorl::bounded_json {

using Json = nlohmann::json;
using TokenType = nlohmann::detail::lexer_base<Json>::token_type;
using Position = nlohmann::detail::position_t;
using CharTraits = std::char_traits<char>;
// End marker returned by both inputs. It lies outside 0 to 255, so a real byte 0xFF is never
// mistaken for the end.
inline constexpr int kEnd = CharTraits::eof();

// A contiguous byte range.
class RangeInput {
 public:
  // The range is borrowed, so its bytes must outlive this object. Reading through unsigned char
  // makes byte 0xEF arrive as 239, not as a negative number that could fail the comparisons or
  // match kEnd.
  RangeInput(const char* first, const char* last)
      : cursor_(reinterpret_cast<const unsigned char*>(first)), end_(reinterpret_cast<const unsigned char*>(last)) {}
  // At the end the cursor stays put, so further calls keep returning kEnd; an empty range gives
  // kEnd at once.
  int get() { return cursor_ != end_ ? *cursor_++ : kEnd; }
  // Bytes not yet taken.
  std::size_t size() const { return static_cast<std::size_t>(end_ - cursor_); }

 private:
  const unsigned char* cursor_;
  const unsigned char* end_;
};

// One byte at a time from a stream's buffer; the stream keeps only its end-of-file state.
class StreamInput {
 public:
  // Reads go straight to the stream's buffer, past the stream's own formatting and state handling.
  // The stream is borrowed and must outlive this object, whose destructor still writes to it.
  explicit StreamInput(std::istream& stream) : stream_(&stream), buffer_(stream.rdbuf()) {}
  // Drops failbit and badbit, and leaves eofbit set only if it was already set.
  ~StreamInput() { stream_->clear(stream_->rdstate() & std::ios::eofbit); }
  StreamInput(const StreamInput&) = delete;
  StreamInput& operator=(const StreamInput&) = delete;

  int get() {
    const auto c = buffer_->sbumpc();
    // Taking a byte from the buffer does not touch the stream's state, so the end has to be
    // recorded here for the destructor to keep.
    if (c == kEnd) stream_->clear(stream_->rdstate() | std::ios::eofbit);
    return c;
  }

 private:
  std::istream* stream_;
  std::streambuf* buffer_;
};

// With no policy every limit is out of reach, every cost is 0 and every rule is off.
inline constexpr JsonInputPolicy kUnboundedPolicy{
    .inputByteLimit = std::numeric_limits<std::uint64_t>::max(),
    .decodedTokenByteLimit = std::numeric_limits<std::uint64_t>::max(),
    .containerDepthLimit = std::numeric_limits<std::uint64_t>::max(),
    .valueNodeLimit = std::numeric_limits<std::uint64_t>::max(),
    .structureCostLimit = std::numeric_limits<std::uint64_t>::max(),
    .objectCost = 0,
    .arrayCost = 0,
    .keyCost = 0,
    .scalarCost = 0,
    .decodedByteCost = 0,
    .rejectDuplicateKeys = false,
    .requireObjectRoot = false,
    .rejectByteOrderMark = false,
    .rejectRawNul = false,
    .canonicalIntegers = false,
    .integerMagnitudeLimit = std::numeric_limits<std::uint64_t>::max(),
    .holdsSecrets = false,
};

// Characters of a number under canonical integers: a sign and 20 digits.
inline constexpr std::size_t kCanonicalNumberLimit = 21;

// Turns bytes into JSON tokens, one for each call of scan(). Characters pass through get(), which
// counts them and enforces the byte limit; scanString() and scanNumber() collect the decoded text
// in tokenBuffer_, and the accessors expose the result of the last token until a later one
// overwrites it. Malformed text gives parse_error with errorMessage() set, while a broken limit
// throws. Input needs a get() that returns a byte or kEnd; size() is optional.
template <class Input>
class Lexer {
 public:
  // The extra arguments build the input in place, which StreamInput needs because it cannot be
  // copied.
  template <class... Args>
  Lexer(const JsonInputPolicy& policy, bool ignoreComments, Args&&... inputArguments)
      : input_(std::forward<Args>(inputArguments)...),
        policy_(policy),
        ignoreComments_(ignoreComments),
        magnitudeDigits_(std::to_string(policy.integerMagnitudeLimit)) {
    // strtod expects the C locale's decimal point, so scanNumber() writes this character in place
    // of '.'. It is read once: changing the locale during the lexer's life would make strtod stop
    // at the old character.
    const auto* locale = std::localeconv();
    decimalPoint_ = (locale == nullptr || locale->decimal_point == nullptr) ? '.' : *locale->decimal_point;
    // Neither buffer outgrows the input: a token's text and its decoded bytes are each at most the input's bytes.
    if constexpr (requires { input_.size(); }) {
      // Reserving the full size up front keeps the buffers from reallocating as they grow, which
      // would leave secret bytes behind in freed memory that the destructor cannot wipe. An input
      // without size(), such as a stream, gets no such reservation.
      if (policy_.holdsSecrets) {
        tokenString_.reserve(input_.size() + 1);
        tokenBuffer_.reserve(input_.size() + 1);
      }
    }
  }
  ~Lexer() {
    if (policy_.holdsSecrets) {
      platform::wipeBytes(tokenString_);
      platform::wipeBytes(tokenBuffer_);
    }
  }
  Lexer(const Lexer&) = delete;
  Lexer& operator=(const Lexer&) = delete;

  const JsonInputPolicy& policy() const { return policy_; }
  const Position& position() const { return position_; }
  // Decoded text of the last string, or the text of the last number. It is the working buffer
  // itself, so the next string or number clears it; a caller that keeps the text must copy or move
  // it out first.
  std::string& string() { return tokenBuffer_; }
  // Each of the three number accessors is meaningful only after scan() returned its own token
  // type; otherwise it still holds the value of an earlier number, or 0.
  std::int64_t integer() const { return valueInteger_; }
  std::uint64_t unsignedInteger() const { return valueUnsigned_; }
  double floating() const { return valueFloat_; }
  // Points to a string literal, so it needs no freeing. A later successful scan does not reset it;
  // read it only after parse_error.
  const char* errorMessage() const { return errorMessage_; }

  // Bytes taken since the last string or number began, control bytes written as <U+XXXX>.
  std::string tokenString() const {
    std::string result;
    // With secrets the text stays empty, so an error report built from it cannot carry input
    // bytes.
    if (policy_.holdsSecrets) return result;
    for (const char c : tokenString_) {
      const auto byte = static_cast<unsigned char>(c);
      if (byte <= 0x1F) {
        // Eight characters such as "<U+000A>" and the closing NUL.
        std::array<char, 9> escaped{};
        std::snprintf(escaped.data(), escaped.size(), "<U+%.4X>", byte);
        result += escaped.data();
      } else {
        result.push_back(c);
      }
    }
    return result;
  }

  // A failure that even a reader made not to throw reports by throwing.
  [[noreturn]] void throwLimit(const char* message) const {
    throw Json::parse_error::create(101, position_, message, nullptr);
  }

  // Adds a cost to the running total, refusing a total above the limit without overflow.
  void charge(std::uint64_t cost) {
    // cost_ never exceeds the limit, so the subtraction cannot wrap. With a limit of 10 and 7
    // already charged, a cost of 3 passes and brings the total to exactly 10, while 4 throws and
    // leaves the total at 7.
    if (cost > policy_.structureCostLimit - cost_) throwLimit("structure cost limit exceeded");
    cost_ += cost;
  }

  TokenType scan() {
    // The count is 0 only before the first character is taken, so a byte order mark is accepted at
    // the very start and nowhere else.
    if (position_.chars_read_total == 0 && !skipByteOrderMark()) {
      errorMessage_ = "invalid BOM; must be 0xEF 0xBB 0xBF if given";
      return TokenType::parse_error;
    }
    skipWhitespace();
    // A loop, because several comments may follow one another with blanks between them. When
    // comments are not ignored, '/' falls through to the switch and is an invalid literal.
    while (ignoreComments_ && current_ == '/') {
      if (!scanComment()) return TokenType::parse_error;
      skipWhitespace();
    }
    switch (current_) {
      case '[':
        return TokenType::begin_array;
      case ']':
        return TokenType::end_array;
      case '{':
        return TokenType::begin_object;
      case '}':
        return TokenType::end_object;
      case ':':
        return TokenType::name_separator;
      case ',':
        return TokenType::value_separator;
      case 't':
        return scanLiteral("true", TokenType::literal_true);
      case 'f':
        return scanLiteral("false", TokenType::literal_false);
      case 'n':
        return scanLiteral("null", TokenType::literal_null);
      case '"':
        return scanString();
      case '-':
      case '0':
      case '1':
      case '2':
      case '3':
      case '4':
      case '5':
      case '6':
      case '7':
      case '8':
      case '9':
        return scanNumber();
      case '\0':
        // Without this rule a NUL between tokens ends the input, and whatever follows it goes
        // unread. A NUL inside a string never gets here; scanString() refuses it.
        if (policy_.rejectRawNul) {
          errorMessage_ = "raw NUL is not an input terminator under this policy";
          return TokenType::parse_error;
        }
        return TokenType::end_of_input;
      case kEnd:
        return TokenType::end_of_input;
      default:
        errorMessage_ = "invalid literal";
        return TokenType::parse_error;
    }
  }

 private:
  // Takes the next character into current_ and returns it. Every read goes through here, so that
  // position, token text and byte limit stay in step.
  int get() {
    ++position_.chars_read_total;
    ++position_.chars_read_current_line;
    // After unget() the character is still in current_, so it is only counted and recorded again,
    // not read from the input.
    if (nextUnget_) {
      nextUnget_ = false;
    } else {
      current_ = input_.get();
    }
    if (current_ != kEnd) [[likely]] {
      tokenString_.push_back(CharTraits::to_char_type(current_));
      if (current_ == '\n') {
        ++position_.lines_read;
        position_.chars_read_current_line = 0;
      }
      // The end marker raises the count but is not checked: with a limit of 10, an input of 10
      // bytes passes although reading its end makes the count 11. An eleventh byte throws, even in
      // the middle of a token.
      if (position_.chars_read_total > policy_.inputByteLimit) [[unlikely]] {
        throwLimit("input byte limit exceeded");
      }
    }
    return current_;
  }

  // Steps back one character, and only one: a second call before get() would spoil the counts. The
  // input itself does not move, so a character looked at after a number in a stream stays taken
  // from that stream. current_ keeps its value.
  void unget() {
    nextUnget_ = true;
    --position_.chars_read_total;
    // Column 0 means a newline was just taken, so the line count goes back. The earlier line's
    // column is not known any more and stays 0 until get() delivers the newline again.
    if (position_.chars_read_current_line == 0) {
      if (position_.lines_read > 0) --position_.lines_read;
    } else {
      --position_.chars_read_current_line;
    }
    if (current_ != kEnd) tokenString_.pop_back();
  }

  // Starts a new string or number. The character already in current_, the opening quote or the
  // first character of the number, begins the raw text; the decoded text starts empty.
  void reset() {
    tokenBuffer_.clear();
    tokenString_.clear();
    tokenString_.push_back(CharTraits::to_char_type(current_));
  }

  // One decoded byte of a string or key.
  void addStringByte(int c) {
    // Tested before the append, so a limit of 4 admits "abcd" and throws on a fifth byte. The
    // limit counts decoded UTF-8 bytes, not characters.
    if (tokenBuffer_.size() >= policy_.decodedTokenByteLimit) [[unlikely]] {
      throwLimit("decoded token byte limit exceeded");
    }
    charge(policy_.decodedByteCost);
    tokenBuffer_.push_back(static_cast<char>(c));
  }

  // One character of a number's text.
  void addNumberChar(int c) {
    // Stops a long run of digits at its 22nd character instead of buffering it all. Without
    // canonical integers only the input byte limit bounds a number's length.
    if (policy_.canonicalIntegers && tokenBuffer_.size() >= kCanonicalNumberLimit) {
      throwLimit("decoded token byte limit exceeded");
    }
    tokenBuffer_.push_back(static_cast<char>(c));
  }

  bool skipByteOrderMark() {
    // If the first byte is not 0xEF it is given back, and scan() reads it as ordinary text. An
    // accepted mark stays counted as three bytes towards the input limit.
    if (get() == 0xEF) {
      if (policy_.rejectByteOrderMark) return false;
      return get() == 0xBB && get() == 0xBF;
    }
    unget();
    return true;
  }

  void skipWhitespace() {
    // Reads before testing, because current_ still holds the last character of the previous token.
    // Afterwards current_ is the first character that is not a blank.
    do {
      get();
    } while (current_ == ' ' || current_ == '\t' || current_ == '\n' || current_ == '\r');
  }

  bool scanComment() {
    switch (get()) {
      case '/':
        while (true) {
          switch (get()) {
            case '\n':
            case '\r':
            // A line comment may be closed by the end of the input; a block comment, below, may
            // not.
            case kEnd:
            case '\0':
              return true;
            default:
              break;
          }
        }
      case '*':
        while (true) {
          switch (get()) {
            case kEnd:
            case '\0':
              errorMessage_ = "invalid comment; missing closing '*/'";
              return false;
            case '*':
              if (get() == '/') return true;
              unget();
              continue;
            default:
              continue;
          }
        }
      default:
        errorMessage_ = "invalid comment; expecting '/' or '*' after '/'";
        return false;
    }
  }

  TokenType scanLiteral(std::string_view literal, TokenType type) {
    // Starts at 1 because scan() has matched the first letter. What follows the literal is not
    // looked at: "truex" gives literal_true, and the next scan() fails on 'x'.
    for (std::size_t i = 1; i < literal.size(); ++i) {
      if (CharTraits::to_char_type(get()) != literal[i]) {
        errorMessage_ = "invalid literal";
        return TokenType::parse_error;
      }
    }
    return type;
  }

  // The four hex digits after "\u", or -1.
  int codepoint() {
    int value = 0;
    // Each digit is shifted to its place, highest first: "20AC" gives 0x2000 + 0 + 0xA0 + 0xC =
    // 0x20AC. Results lie in 0 to 0xFFFF, so -1 is free to mean failure.
    for (const unsigned shift : {12u, 8u, 4u, 0u}) {
      get();
      unsigned digit = 0;
      if (current_ >= '0' && current_ <= '9') {
        digit = static_cast<unsigned>(current_ - '0');
      } else if (current_ >= 'A' && current_ <= 'F') {
        digit = static_cast<unsigned>(current_ - 'A' + 10);
      } else if (current_ >= 'a' && current_ <= 'f') {
        digit = static_cast<unsigned>(current_ - 'a' + 10);
      } else {
        return -1;
      }
      value += static_cast<int>(digit << shift);
    }
    return value;
  }

  // Appends the lead byte, then takes and appends each continuation byte within its range.
  bool nextBytesInRange(std::initializer_list<int> ranges) {
    addStringByte(current_);
    // The list holds pairs of lowest and highest allowed byte, one pair for each continuation
    // byte, so its length must be even. kEnd is below every range, so a sequence cut off by the
    // end of the input fails here.
    for (auto range = ranges.begin(); range != ranges.end(); range += 2) {
      get();
      if (range[0] <= current_ && current_ <= range[1]) {
        addStringByte(current_);
      } else {
        errorMessage_ = "invalid string: ill-formed UTF-8 byte";
        return false;
      }
    }
    return true;
  }

  void addCodepoint(int codepoint) {
    std::string bytes;
    appendUtf8(bytes, static_cast<char32_t>(codepoint));
    for (const char byte : bytes) addStringByte(static_cast<unsigned char>(byte));
  }

  // Handles one escape after its backslash. value_string here means only that the escape was good;
  // scanString() goes on reading the string.
  TokenType scanEscape() {
    switch (get()) {
      case '"':
        addStringByte('"');
        return TokenType::value_string;
      case '\\':
        addStringByte('\\');
        return TokenType::value_string;
      case '/':
        addStringByte('/');
        return TokenType::value_string;
      case 'b':
        addStringByte('\b');
        return TokenType::value_string;
      case 'f':
        addStringByte('\f');
        return TokenType::value_string;
      case 'n':
        addStringByte('\n');
        return TokenType::value_string;
      case 'r':
        addStringByte('\r');
        return TokenType::value_string;
      case 't':
        addStringByte('\t');
        return TokenType::value_string;
      case 'u': {
        const int first = codepoint();
        int value = first;
        if (first == -1) {
          errorMessage_ = "invalid string: '\\u' must be followed by 4 hex digits";
          return TokenType::parse_error;
        }
        if (0xD800 <= first && first <= 0xDBFF) {
          if (get() == '\\' && get() == 'u') {
            const int second = codepoint();
            if (second == -1) {
              errorMessage_ = "invalid string: '\\u' must be followed by 4 hex digits";
              return TokenType::parse_error;
            }
            if (0xDC00 <= second && second <= 0xDFFF) {
              // Joins the halves in one step; the constant is (0xD800 << 10) + 0xDC00 - 0x10000.
              // For D83D and DE00: 0x360F400 + 0xDE00 - 0x35FDC00 = 0x1F600.
              value =
                  static_cast<int>((static_cast<unsigned>(first) << 10u) + static_cast<unsigned>(second) - 0x35FDC00u);
            } else {
              errorMessage_ = "invalid string: surrogate U+D800..U+DBFF must be followed by U+DC00..U+DFFF";
              return TokenType::parse_error;
            }
          } else {
            errorMessage_ = "invalid string: surrogate U+D800..U+DBFF must be followed by U+DC00..U+DFFF";
            return TokenType::parse_error;
          }
        } else if (0xDC00 <= first && first <= 0xDFFF) {
          errorMessage_ = "invalid string: surrogate U+DC00..U+DFFF must follow U+D800..U+DBFF";
          return TokenType::parse_error;
        }
        addCodepoint(value);
        return TokenType::value_string;
      }
      default:
        errorMessage_ = "invalid string: forbidden character after backslash";
        return TokenType::parse_error;
    }
  }

  // Indexes without a check, so c must be 0 to 31. scanString() handles kEnd before calling,
  // because a negative value would also pass its test for c below 0x20.
  static const char* controlCharacterMessage(int c) {
    static constexpr std::array<const char*, 32> kMessages = {
        "invalid string: control character U+0000 (NUL) must be escaped to \\u0000",
        "invalid string: control character U+0001 (SOH) must be escaped to \\u0001",
        "invalid string: control character U+0002 (STX) must be escaped to \\u0002",
        "invalid string: control character U+0003 (ETX) must be escaped to \\u0003",
        "invalid string: control character U+0004 (EOT) must be escaped to \\u0004",
        "invalid string: control character U+0005 (ENQ) must be escaped to \\u0005",
        "invalid string: control character U+0006 (ACK) must be escaped to \\u0006",
        "invalid string: control character U+0007 (BEL) must be escaped to \\u0007",
        "invalid string: control character U+0008 (BS) must be escaped to \\u0008 or \\b",
        "invalid string: control character U+0009 (HT) must be escaped to \\u0009 or \\t",
        "invalid string: control character U+000A (LF) must be escaped to \\u000A or \\n",
        "invalid string: control character U+000B (VT) must be escaped to \\u000B",
        "invalid string: control character U+000C (FF) must be escaped to \\u000C or \\f",
        "invalid string: control character U+000D (CR) must be escaped to \\u000D or \\r",
        "invalid string: control character U+000E (SO) must be escaped to \\u000E",
        "invalid string: control character U+000F (SI) must be escaped to \\u000F",
        "invalid string: control character U+0010 (DLE) must be escaped to \\u0010",
        "invalid string: control character U+0011 (DC1) must be escaped to \\u0011",
        "invalid string: control character U+0012 (DC2) must be escaped to \\u0012",
        "invalid string: control character U+0013 (DC3) must be escaped to \\u0013",
        "invalid string: control character U+0014 (DC4) must be escaped to \\u0014",
        "invalid string: control character U+0015 (NAK) must be escaped to \\u0015",
        "invalid string: control character U+0016 (SYN) must be escaped to \\u0016",
        "invalid string: control character U+0017 (ETB) must be escaped to \\u0017",
        "invalid string: control character U+0018 (CAN) must be escaped to \\u0018",
        "invalid string: control character U+0019 (EM) must be escaped to \\u0019",
        "invalid string: control character U+001A (SUB) must be escaped to \\u001A",
        "invalid string: control character U+001B (ESC) must be escaped to \\u001B",
        "invalid string: control character U+001C (FS) must be escaped to \\u001C",
        "invalid string: control character U+001D (GS) must be escaped to \\u001D",
        "invalid string: control character U+001E (RS) must be escaped to \\u001E",
        "invalid string: control character U+001F (US) must be escaped to \\u001F",
    };
    return kMessages[static_cast<std::size_t>(c)];
  }

  // Called with the opening quote in current_; stops after the closing quote, which joins the raw
  // text but not the decoded text. Bytes decoded before a failure stay in tokenBuffer_.
  TokenType scanString() {
    reset();
    while (true) {
      const int c = get();
      if (c >= 0x20 && c <= 0x7F && c != '"' && c != '\\') [[likely]] {
        addStringByte(c);
        continue;
      }
      if (c == '"') return TokenType::value_string;
      if (c == kEnd) {
        errorMessage_ = "invalid string: missing closing quote";
        return TokenType::parse_error;
      }
      if (c == '\\') {
        if (scanEscape() == TokenType::parse_error) return TokenType::parse_error;
        continue;
      }
      if (c < 0x20) {
        errorMessage_ = controlCharacterMessage(c);
        return TokenType::parse_error;
      }
      bool valid = true;
      // The lead byte fixes how many bytes follow and how far the first of them may range. 0xC0
      // and 0xC1 are left out because they could only begin overlong forms; they end in the last
      // branch, like stray continuation bytes and 0xF5 and above.
      if (c >= 0xC2 && c <= 0xDF) {
        valid = nextBytesInRange({0x80, 0xBF});
      } else if (c == 0xE0) {
        // A second byte below 0xA0 would encode a character that fits in two bytes.
        valid = nextBytesInRange({0xA0, 0xBF, 0x80, 0xBF});
      } else if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) {
        valid = nextBytesInRange({0x80, 0xBF, 0x80, 0xBF});
      } else if (c == 0xED) {
        // A second byte above 0x9F would encode a surrogate, U+D800 to U+DFFF.
        valid = nextBytesInRange({0x80, 0x9F, 0x80, 0xBF});
      } else if (c == 0xF0) {
        // A second byte below 0x90 would encode a character that fits in three bytes.
        valid = nextBytesInRange({0x90, 0xBF, 0x80, 0xBF, 0x80, 0xBF});
      } else if (c >= 0xF1 && c <= 0xF3) {
        valid = nextBytesInRange({0x80, 0xBF, 0x80, 0xBF, 0x80, 0xBF});
      } else if (c == 0xF4) {
        // A second byte above 0x8F would pass U+10FFFF, the last code point.
        valid = nextBytesInRange({0x80, 0x8F, 0x80, 0xBF, 0x80, 0xBF});
      } else {
        errorMessage_ = "invalid string: ill-formed UTF-8 byte";
        return TokenType::parse_error;
      }
      if (!valid) return TokenType::parse_error;
    }
  }

  static bool isDigit(int c) { return c >= '0' && c <= '9'; }

  TokenType scanNumber();
  TokenType finishCanonicalInteger(TokenType type);

  Input input_;
  // Held by value, so the caller's policy need not outlive the lexer.
  const JsonInputPolicy policy_;
  const bool ignoreComments_;
  // The largest permitted magnitude as decimal text, so that a number can be compared with it
  // before it is converted.
  const std::string magnitudeDigits_;
  char decimalPoint_ = '.';

  int current_ = kEnd;
  bool nextUnget_ = false;
  Position position_{};
  std::string tokenString_;
  std::string tokenBuffer_;
  const char* errorMessage_ = "";
  std::uint64_t cost_ = 0;

  std::int64_t valueInteger_ = 0;
  std::uint64_t valueUnsigned_ = 0;
  double valueFloat_ = 0;
};

// Checks the grammar while copying the number into tokenBuffer_, then converts the copy. The type
// starts as unsigned; a minus sign makes it integer, and a fraction or exponent makes it float.
template <class Input>
TokenType Lexer<Input>::scanNumber() {
  reset();
  TokenType type = TokenType::value_unsigned;
  // The states of the number grammar: sign, integer digits, fraction, exponent.
  addNumberChar(current_);
  if (current_ == '-') {
    type = TokenType::value_integer;
    if (!isDigit(get())) {
      errorMessage_ = "invalid number; expected digit after '-'";
      return TokenType::parse_error;
    }
    addNumberChar(current_);
  }
  // No digit may follow a leading zero, so "01" yields the number 0 and leaves '1' for the next
  // scan().
  if (current_ != '0') {
    while (isDigit(get())) addNumberChar(current_);
  } else {
    get();
  }
  if (current_ == '.') {
    type = TokenType::value_float;
    addNumberChar(decimalPoint_);
    if (!isDigit(get())) {
      errorMessage_ = "invalid number; expected digit after '.'";
      return TokenType::parse_error;
    }
    addNumberChar(current_);
    while (isDigit(get())) addNumberChar(current_);
  }
  if (current_ == 'e' || current_ == 'E') {
    type = TokenType::value_float;
    addNumberChar(current_);
    get();
    if (current_ == '+' || current_ == '-') {
      addNumberChar(current_);
      if (!isDigit(get())) {
        errorMessage_ = "invalid number; expected digit after exponent sign";
        return TokenType::parse_error;
      }
    } else if (!isDigit(current_)) {
      errorMessage_ = "invalid number; expected '+', '-', or digit after exponent";
      return TokenType::parse_error;
    }
    addNumberChar(current_);
    while (isDigit(get())) addNumberChar(current_);
  }
  // The number's end shows only in the character after it. Giving that back lets the next scan()
  // see, for example, the comma in "12,".
  unget();

  if (policy_.canonicalIntegers) return finishCanonicalInteger(type);

  char* end = nullptr;
  // The conversions set errno on overflow but do not clear it on success, so an old value would
  // look like an overflow.
  errno = 0;
  if (type == TokenType::value_unsigned) {
    const auto value = std::strtoull(tokenBuffer_.c_str(), &end, 10);
    // An integer too large for 64 bits is not an error: it falls through to strtod, so
    // 18446744073709551616 becomes a value_float of about 1.8e19. Negative numbers below the
    // signed range do the same.
    if (errno == 0) {
      valueUnsigned_ = value;
      return TokenType::value_unsigned;
    }
  } else if (type == TokenType::value_integer) {
    const auto value = std::strtoll(tokenBuffer_.c_str(), &end, 10);
    if (errno == 0) {
      valueInteger_ = value;
      return TokenType::value_integer;
    }
  }
  // Range is not checked here: "1e999" comes back as value_float holding infinity, so a caller
  // that needs a finite number must test floating().
  valueFloat_ = std::strtod(tokenBuffer_.c_str(), &end);
  return TokenType::value_float;
}

template <class Input>
TokenType Lexer<Input>::finishCanonicalInteger(TokenType type) {
  const std::string_view digits =
      type == TokenType::value_integer ? std::string_view(tokenBuffer_).substr(1) : std::string_view(tokenBuffer_);
  // Compares digit texts, the longer one being larger; this holds because scanNumber() admits no
  // leading zeros. With a bound of 1000, "999" passes by length, "1001" is refused by text order
  // and "99999" by length.
  const bool aboveBound = digits.size() > magnitudeDigits_.size() ||
                          (digits.size() == magnitudeDigits_.size() && digits > std::string_view(magnitudeDigits_));
  // Floats are refused by their form, even whole ones such as "1.0" or "1e3". "-0" is refused
  // because zero would otherwise have two spellings.
  if (type == TokenType::value_float || tokenBuffer_ == "-0" || aboveBound) {
    errorMessage_ = "number violates canonical bounded integer policy";
    return TokenType::parse_error;
  }
  // At most 20 digits within an unsigned 64-bit bound: the magnitude always fits.
  std::uint64_t magnitude = 0;
  for (const char digit : digits) magnitude = magnitude * 10 + static_cast<std::uint64_t>(digit - '0');
  if (type == TokenType::value_unsigned) {
    valueUnsigned_ = magnitude;
    return type;
  }
  constexpr auto kMostNegative = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + 1;
  // Reached only when the policy's magnitude limit is above 2^63, since the bound check has
  // already refused anything larger than that limit.
  if (magnitude > kMostNegative) {
    errorMessage_ = "integer cannot be represented without floating-point conversion";
    return TokenType::parse_error;
  }
  // 2^63 itself does not fit a signed 64-bit integer before negation, so the minimum is chosen
  // directly; any smaller magnitude, such as 5, is cast and negated to -5.
  valueInteger_ =
      magnitude == kMostNegative ? std::numeric_limits<std::int64_t>::min() : -static_cast<std::int64_t>(magnitude);
  return type;
}

}  // namespace yorl::bounded_json
