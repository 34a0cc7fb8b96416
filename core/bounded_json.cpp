// The bounded JSON reader: nlohmann json's parse loop with the policy's value, depth, key and root rules.
#include "core/bounded_json.h"

#include <cmath>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "core/bounded_json_lexer.h"

namespace yorl {

namespace bounded_json {

// Named, not anonymous: the parser object below holds these types as members.

template <class Input>
class Reader {
 public:
  template <class... Args>
  Reader(Json::parser_callback_t callback, bool allowExceptions, bool ignoreComments, const JsonInputPolicy* policy,
         Args&&... inputArguments)
      : callback_(std::move(callback)),
        allowExceptions_(allowExceptions),
        lexer_(policy != nullptr ? *policy : kUnboundedPolicy, ignoreComments, std::forward<Args>(inputArguments)...) {
    // The first token is read here, so parseValues starts with lastToken_ already loaded and input
    // errors can surface during construction. A null policy falls back to kUnboundedPolicy, which
    // spares the checks below any null test.
    getToken();
  }

  // Builds into a value of its own, so a parse that throws leaves the caller's value as it was.
  void parse(bool strict, Json& result) {
    Json value;
    if (callback_) {
      nlohmann::detail::json_sax_dom_callback_parser<Json> sax(value, callback_, allowExceptions_);
      parseWith(sax, strict);
      // This is reached after a failure only when exceptions are off; otherwise the handler has
      // already thrown.
      if (sax.is_errored()) {
        result = Json::value_t::discarded;
        return;
      }
      // A root that the callback dropped reads as null.
      if (value.is_discarded()) value = nullptr;
    } else {
      nlohmann::detail::json_sax_dom_parser<Json> sax(value, allowExceptions_);
      parseWith(sax, strict);
      if (sax.is_errored()) {
        result = Json::value_t::discarded;
        return;
      }
    }
    result = std::move(value);
  }

 private:
  const JsonInputPolicy& policy() const { return lexer_.policy(); }

  // Keeps the token in lastToken_, where the error helpers and later tests find it without reading
  // again.
  TokenType getToken() { return lastToken_ = lexer_.scan(); }

  template <class Sax>
  void parseWith(Sax& sax, bool strict) {
    // The returned flag can be ignored because the handler either throws or remembers the error
    // for is_errored.
    parseValues(sax);
    if (strict && getToken() != TokenType::end_of_input) {
      syntaxError(sax, TokenType::end_of_input, "value");
    }
  }

  std::string syntaxMessage(TokenType expected, const char* context) const {
    std::string message = "syntax error while parsing ";
    message += context;
    message += " - ";
    // A token the lexer could not read brings the lexer's own message; a readable token in the
    // wrong place is named instead. An expected token of uninitialized leaves out the last part.
    if (lastToken_ == TokenType::parse_error) {
      message += lexer_.errorMessage();
      message += "; last read: '";
      message += lexer_.tokenString();
      message += '\'';
    } else {
      message += "unexpected ";
      message += nlohmann::detail::lexer_base<Json>::token_type_name(lastToken_);
    }
    if (expected != TokenType::uninitialized) {
      message += "; expected ";
      message += nlohmann::detail::lexer_base<Json>::token_type_name(expected);
    }
    return message;
  }

  template <class Sax>
  bool syntaxError(Sax& sax, TokenType expected, const char* context) {
    const auto& position = lexer_.position();
    // The handler throws here or, with exceptions off, returns false, which callers pass straight
    // up to end the parse.
    return sax.parse_error(position.chars_read_total, lexer_.tokenString(),
                           Json::parse_error::create(101, position, syntaxMessage(expected, context), nullptr));
  }

  // A refusal of the policy that stands alone, without the syntax-error wording.
  template <class Sax>
  bool policyError(Sax& sax, const char* message) {
    const auto& position = lexer_.position();
    return sax.parse_error(position.chars_read_total, lexer_.tokenString(),
                           Json::parse_error::create(101, position, message, nullptr));
  }

  // Counts and charges the value that begins with the last token, and checks its depth.
  template <class Sax>
  bool admitValue(Sax& sax, std::size_t openContainers) {
    // Tested before counting, so a limit of 3 admits three values and refuses the fourth, and 0
    // refuses even the root. Whatever token stands where a value should begin is counted and
    // charged, so a broken limit is reported ahead of a syntax error.
    if (valueCount_ >= policy().valueNodeLimit) return policyError(sax, "value node limit exceeded");
    const bool container = lastToken_ == TokenType::begin_array || lastToken_ == TokenType::begin_object;
    lexer_.charge(lastToken_ == TokenType::begin_array    ? policy().arrayCost
                  : lastToken_ == TokenType::begin_object ? policy().objectCost
                                                          : policy().scalarCost);
    ++valueCount_;
    // openContainers leaves out the container now beginning: under a limit of 32, one that starts
    // with 31 open is admitted and one with 32 open is refused.
    if (container && openContainers >= policy().containerDepthLimit) {
      return policyError(sax, "container depth limit exceeded");
    }
    return true;
  }

  // Charges the key just read and refuses one the object already holds.
  template <class Sax>
  bool admitKey(Sax& sax) {
    lexer_.charge(policy().keyCost);
    // The back set belongs to the innermost open object, so the same key may appear again in a
    // nested or neighbouring object. Keys are compared after unescaping, so a key spelled with
    // escapes still clashes with its plain form.
    if (policy().rejectDuplicateKeys && !keySets_.back().insert(lexer_.string()).second) {
      return policyError(sax, "duplicate decoded object key");
    }
    return true;
  }

  // Must be paired with closeObject for each object, empty ones included, or later keys would be
  // checked against the wrong object's set.
  void openObject() {
    if (policy().rejectDuplicateKeys) keySets_.emplace_back();
  }
  void closeObject() {
    if (policy().rejectDuplicateKeys) keySets_.pop_back();
  }

  // The parse loop of nlohmann json, iterative, with the policy's checks where values and
  // keys arrive.
  template <class Sax>
  bool parseValues(Sax& sax) {
    // Runs before the handler sees anything. An unreadable first token also gets this message, not
    // a syntax error.
    if (policy().requireObjectRoot && lastToken_ != TokenType::begin_object) {
      return policyError(sax, "input policy requires an object root");
    }
    // true: array, false: object.
    std::vector<bool> states;
    // Set when a closing bracket has just completed a container, which is then a finished value of
    // its parent. For {"a":[1]}, the "]" pops the array, and the next pass skips reading a value
    // and looks for "," or "}" in the object.
    bool skipToStateEvaluation = false;

    while (true) {
      if (!skipToStateEvaluation) {
        // At this point lastToken_ is the first token of a value; each path that continues without
        // the skip flag must have loaded it.
        if (!admitValue(sax, states.size())) return false;
        switch (lastToken_) {
          case TokenType::begin_object: {
            // The largest size_t tells the handler that the number of elements is not known in
            // advance.
            if (!sax.start_object(static_cast<std::size_t>(-1))) return false;
            openObject();
            if (getToken() == TokenType::end_object) {
              closeObject();
              if (!sax.end_object()) return false;
              // An empty object is already complete and was never pushed on states, so it goes on
              // to the state check like a scalar.
              break;
            }
            if (lastToken_ != TokenType::value_string) {
              return syntaxError(sax, TokenType::value_string, "object key");
            }
            if (!admitKey(sax)) return false;
            if (!sax.key(lexer_.string())) return false;
            if (getToken() != TokenType::name_separator) {
              return syntaxError(sax, TokenType::name_separator, "object separator");
            }
            // Pushed only once the first key and its colon are read, so the depth passed for the
            // member's value includes this object.
            states.push_back(false);
            getToken();
            continue;
          }
          case TokenType::begin_array: {
            if (!sax.start_array(static_cast<std::size_t>(-1))) return false;
            if (getToken() == TokenType::end_array) {
              if (!sax.end_array()) return false;
              break;
            }
            // No further token is read, because the test for an empty array has already loaded the
            // first element.
            states.push_back(true);
            continue;
          }
          case TokenType::value_float: {
            const double value = lexer_.floating();
            // A literal too large for a double is reported as out_of_range 406 rather than
            // parse_error 101, still through the handler so that allowExceptions_ applies.
            if (!std::isfinite(value)) {
              const auto text = lexer_.tokenString();
              return sax.parse_error(
                  lexer_.position().chars_read_total, text,
                  Json::out_of_range::create(406, "number overflow parsing '" + text + "'", nullptr));
            }
            if (!sax.number_float(value, lexer_.string())) return false;
            break;
          }
          case TokenType::literal_false:
            if (!sax.boolean(false)) return false;
            break;
          case TokenType::literal_null:
            if (!sax.null()) return false;
            break;
          case TokenType::literal_true:
            if (!sax.boolean(true)) return false;
            break;
          case TokenType::value_integer:
            if (!sax.number_integer(lexer_.integer())) return false;
            break;
          case TokenType::value_string:
            if (!sax.string(lexer_.string())) return false;
            break;
          case TokenType::value_unsigned:
            if (!sax.number_unsigned(lexer_.unsignedInteger())) return false;
            break;
          case TokenType::parse_error:
            // The lexer's message already says what is wrong, so no expected token is named.
            return syntaxError(sax, TokenType::uninitialized, "value");
          default:
            // Closing brackets, separators and the end of input land here when a value was due;
            // "[1,]" fails this way at the "]".
            return syntaxError(sax, TokenType::literal_or_value, "value");
        }
      } else {
        skipToStateEvaluation = false;
      }

      // The root is complete. Whatever follows it is left unread here; parseWith checks it only
      // when strict.
      if (states.empty()) return true;

      if (states.back()) {
        if (getToken() == TokenType::value_separator) {
          getToken();
          continue;
        }
        if (lastToken_ == TokenType::end_array) {
          if (!sax.end_array()) return false;
          states.pop_back();
          skipToStateEvaluation = true;
          continue;
        }
        return syntaxError(sax, TokenType::end_array, "array");
      }

      if (getToken() == TokenType::value_separator) {
        // A comma must be followed by another key, which is why {"a":1,} is refused.
        if (getToken() != TokenType::value_string) {
          return syntaxError(sax, TokenType::value_string, "object key");
        }
        if (!admitKey(sax)) return false;
        if (!sax.key(lexer_.string())) return false;
        if (getToken() != TokenType::name_separator) {
          return syntaxError(sax, TokenType::name_separator, "object separator");
        }
        getToken();
        continue;
      }
      // Tests the token already read by the comma check above; reading another here would lose the
      // closing brace.
      if (lastToken_ == TokenType::end_object) {
        closeObject();
        if (!sax.end_object()) return false;
        states.pop_back();
        skipToStateEvaluation = true;
        continue;
      }
      return syntaxError(sax, TokenType::end_object, "object");
    }
  }

  const Json::parser_callback_t callback_;
  const bool allowExceptions_;
  TokenType lastToken_ = TokenType::uninitialized;
  Lexer<Input> lexer_;
  // Counts over the whole document and does not fall when a container closes, unlike the depth
  // taken from states.
  std::uint64_t valueCount_ = 0;
  // One set of decoded keys per open object, only under rejectDuplicateKeys.
  std::vector<std::set<std::string, std::less<>>> keySets_;
};

}  // namespace bounded_json

class BoundedJsonParser::Impl {
 public:
  // Input here is a whole Reader type, not the input class that Reader itself takes. The tag makes
  // the variant build that reader in place from the remaining arguments.
  template <class Input, class... Args>
  Impl(std::in_place_type_t<Input> type, Args&&... arguments) : reader_(type, std::forward<Args>(arguments)...) {}

  void parse(bool strict, nlohmann::json& result) {
    std::visit([&](auto& reader) { reader.parse(strict, result); }, reader_);
  }

 private:
  // The kind of input is fixed at construction, and holding both readers here keeps the Reader
  // template and the lexer out of the header.
  std::variant<bounded_json::Reader<bounded_json::RangeInput>, bounded_json::Reader<bounded_json::StreamInput>> reader_;
};

BoundedJsonParser::BoundedJsonParser(const char* first, const char* last, Callback callback, bool allowExceptions,
                                     bool ignoreComments, const JsonInputPolicy* policy)
    : impl_(std::make_unique<Impl>(std::in_place_type<bounded_json::Reader<bounded_json::RangeInput>>,
                                   std::move(callback), allowExceptions, ignoreComments, policy, first, last)) {}

// Delegates to the byte-range constructor; the view needs no terminating NUL because its length
// sets the end.
BoundedJsonParser::BoundedJsonParser(std::string_view text, Callback callback, bool allowExceptions,
                                     bool ignoreComments, const JsonInputPolicy* policy)
    : BoundedJsonParser(text.data(), text.data() + text.size(), std::move(callback), allowExceptions, ignoreComments,
                        policy) {}

BoundedJsonParser::BoundedJsonParser(std::istream& stream, Callback callback, bool allowExceptions, bool ignoreComments,
                                     const JsonInputPolicy* policy)
    : impl_(std::make_unique<Impl>(std::in_place_type<bounded_json::Reader<bounded_json::StreamInput>>,
                                   std::move(callback), allowExceptions, ignoreComments, policy, stream)) {}

// Defined here because unique_ptr needs the complete Impl to destroy it, and the header only
// declares that class.
BoundedJsonParser::~BoundedJsonParser() = default;

// Continues from the token read by the constructor, and the value count is not reset, so a parser
// object serves one parse.
void BoundedJsonParser::parse(bool strict, nlohmann::json& result) { impl_->parse(strict, result); }

// Returns a copy, so a caller can switch on a single rule without touching the shared constant.
JsonInputPolicy unboundedJsonPolicy() { return bounded_json::kUnboundedPolicy; }

nlohmann::json parseBoundedJson(const char* first, const char* last, const JsonInputPolicy& policy) {
  nlohmann::json result;
  // No callback, exceptions on and comments not ignored. The parser is a temporary that ends with
  // this statement, well within the life of the caller's policy.
  BoundedJsonParser(first, last, nullptr, true, false, &policy).parse(true, result);
  return result;
}

nlohmann::json parseBoundedJson(const char* first, const char* last, const BoundedJsonParser::Callback& filter,
                                bool allowExceptions, bool ignoreComments) {
  nlohmann::json result;
  // Leaving out the policy selects the unbounded one, so duplicate keys and non-object roots are
  // accepted here.
  BoundedJsonParser(first, last, filter, allowExceptions, ignoreComments).parse(true, result);
  return result;
}

nlohmann::json parseBoundedJson(std::string_view text, const BoundedJsonParser::Callback& filter, bool allowExceptions,
                                bool ignoreComments) {
  return parseBoundedJson(text.data(), text.data() + text.size(), filter, allowExceptions, ignoreComments);
}

}  // namespace yorl
