// The reader's rule for documents that hold secrets: such a document reads as under the same policy without the rule
// (its error texts leave out the bytes last read), and once the caller wipes the values it got nothing of a secret in
// it is left in the process, where an ordinary reading leaves pieces in the reader's freed buffers.
// Built in the normal build too (the build keeps there the test sources that name __SANITIZE_ADDRESS__): the system's
// allocator and the sanitizer's keep freed memory in different ways, and no copy may outlast either.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "core/bounded_json.h"
#include "platform/protected_data.h"
#include "support/secret_copies.h"

namespace {

using nlohmann::json;
using yorl::JsonInputPolicy;

// The compact dump of the value, or the full text of the error.
std::string outcome(const std::string& input, const JsonInputPolicy& policy) {
  try {
    return yorl::parseBoundedJson(input.data(), input.data() + input.size(), policy).dump();
  } catch (const json::exception& error) {
    return error.what();
  }
}

JsonInputPolicy withSecrets(JsonInputPolicy policy) {
  policy.holdsSecrets = true;
  return policy;
}

void wipeValues(json& value) {
  if (value.is_string()) {
    yorl::platform::wipeBytes(value.get_ref<std::string&>());
  } else if (value.is_structured()) {
    for (json& inner : value) wipeValues(inner);
  }
}

TEST(SecretDocuments, ReadAsTheSamePolicyReadsWithoutTheRule) {
  const std::vector<std::string> inputs = {
      R"({"client_id":"client-1","refresh_token":"r-0123456789abcdef0123456789abcdef"})",
      R"({"a":[1,-2,3.5e2,true,false,null],"b":{"c":"\u00e9\ud83d\ude00 \"quoted\"\n","d":{}}})",
      "\xEF\xBB\xBF{\"a\":\"x\"}\n",
      R"({"a":1,"a":2})",
      R"({"a":"no end)",
      R"({"a" 1})",
      R"({"a":"\x"})",
      R"({"a":nul})",
      R"([1,2])",
      R"({"a":9007199254740993})",
      "{\"a\":\"\x01\"}",
  };
  const std::regex lastRead(R"(last read: '[^']*')");
  for (const JsonInputPolicy& policy : {JsonInputPolicy{}, yorl::unboundedJsonPolicy()}) {
    SCOPED_TRACE(policy.requireObjectRoot ? "the default policy" : "no limits");
    for (const std::string& input : inputs) {
      const std::string ordinary = outcome(input, policy);
      EXPECT_EQ(outcome(input, withSecrets(policy)), std::regex_replace(ordinary, lastRead, "last read: ''"))
          << "input: " << input;
    }
  }
}

TEST(SecretDocuments, NothingOfASecretOutlivesItsWipedValues) {
  const struct {
    const char* name;
    std::string_view head;
    std::string_view tail;
    bool holdsSecrets;
    bool leavesPieces;
  } cases[] = {
      {"a secret value", R"({"user":"Rowan","token":")", R"("})", true, false},
      {"a secret before longer texts", R"({"tokens":[")",
       R"(","a text after the secret that is longer than the secret is, so that the reader's buffers grow again",
       "and one more"]})",
       true, false},
      {"a secret read as an ordinary document", R"({"user":"Rowan","token":")", R"("})", false, true},
  };
  // The document holding the secret, read under the rule or without it; the text is wiped once read.
  const auto read = [](const yorl::test::PlantedSecret& secret, const auto& c) {
    std::string text;
    {
      std::string spelled = secret.spell();
      text.reserve(c.head.size() + spelled.size() + c.tail.size());
      text.append(c.head).append(spelled).append(c.tail);
      yorl::platform::wipeBytes(spelled);
    }
    JsonInputPolicy policy = yorl::unboundedJsonPolicy();
    policy.holdsSecrets = c.holdsSecrets;
    json value = yorl::parseBoundedJson(text.data(), text.data() + text.size(), policy);
    yorl::platform::wipeBytes(text);
    return value;
  };
  std::uint32_t seed = 30;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const yorl::test::PlantedSecret secret(6, ++seed);
    json value = read(secret, c);
    if (c.holdsSecrets) {
      EXPECT_EQ(secret.piecesInMemory(), 6u) << "the parsed value holds the one copy";
    }
    wipeValues(value);
    if (c.leavesPieces) {
      EXPECT_GT(secret.piecesInMemory(), 0u) << "the reader's freed buffers";
    } else {
      EXPECT_EQ(secret.piecesInMemory(), 0u);
    }
  }
}

}  // namespace
