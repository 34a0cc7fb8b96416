// The reply shapes and small checks the game-server stand-in's parts share (battle, saves, trade, realtime).
#pragma once

#include <openssl/evp.h>

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "doubles/game_server_stand_in.h"

namespace yorl::test::stand_in {

inline ScriptedReply reply(int status, const nlohmann::json& body) { return {status, body.dump(), {}, false}; }

inline ScriptedReply success(const nlohmann::json& data) {
  return reply(200, nlohmann::json{{"ok", true}, {"data", data}});
}

inline ScriptedReply failure(int status, const std::string& code, const std::string& text,
                             const std::string& field = {}) {
  nlohmann::json body{{"ok", false}, {"errorCode", code}, {"error", text}};
  if (!field.empty()) body["field"] = field;
  return reply(status, body);
}

inline bool lowerHex(const std::string& text, std::size_t length) {
  return text.size() == length &&
         std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// Lower-case hex SHA-256, as the server reports a stored save or an offer.
inline std::string sha256Hex(const std::string& bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
  static const char* const kHex = "0123456789abcdef";
  std::string text;
  for (unsigned int i = 0; i < length; ++i) {
    text.push_back(kHex[digest[i] >> 4U]);
    text.push_back(kHex[digest[i] & 15U]);
  }
  return text;
}

}  // namespace yorl::test::stand_in
