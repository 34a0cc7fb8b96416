// Character chat lines ("npc.chat", addressed by its own scope rather than an envelope) and the personal view
// request and result of a shared room.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json.hpp>

#include "script/npc_chat_line.h"
#include "script/protocol/description_target.h"
#include "script/protocol/protocol_json.h"
#include "script/script_types.h"

namespace yorl::scriptProtocol {

struct RoomChatScope {
  // Any non-empty protocol text: the envelope's room bound does not apply.
  std::string room;
  std::string accountId;
  std::uint64_t generation = 1;

  bool operator==(const RoomChatScope&) const = default;
};

struct GeneralChatScope {
  std::string accountId;
  std::uint64_t session = 1;

  bool operator==(const GeneralChatScope&) const = default;
};

struct NpcChat {
  std::variant<RoomChatScope, GeneralChatScope> scope;
  std::uint64_t sequence = 1;
  std::uint64_t packageRevision = 1;
  NpcChatLine line;

  bool operator==(const NpcChat&) const = default;
};

NpcChat decodeNpcChat(const scriptPackages::PackageRegistry& registry, std::string_view text);
std::string encodeNpcChat(const scriptPackages::PackageRegistry& registry, const NpcChat& chat);
nlohmann::json writeRoomChatScope(const RoomChatScope& scope);
nlohmann::json writeGeneralChatScope(const GeneralChatScope& scope);

struct PersonalViewRequest {
  EnvelopeHeader header;
  std::uint64_t sequence = 1;
  std::uint64_t saveGeneration = 1;
  std::string module;
  std::int64_t stateRevision = 0;
  ScriptContextMap context;
  std::optional<DescriptionTarget> description;

  bool operator==(const PersonalViewRequest&) const = default;
};

struct PersonalJournalEntry {
  bool recorded = false;
  bool completed = false;
  ScriptMessage message;

  bool operator==(const PersonalJournalEntry&) const = default;
};

struct PersonalView {
  // At most 32.
  std::map<std::string, bool> actors;
  // At most 8.
  std::map<std::string, PersonalJournalEntry> journal;

  bool operator==(const PersonalView&) const = default;
};

// One of four forms: a description with error 0 and its short description, a description with error 1 or 2 and
// nothing else, a view with error 0, or error 1 or 2 alone.
struct PersonalViewResult {
  EnvelopeHeader header;
  std::uint64_t sequence = 1;
  std::uint64_t saveGeneration = 1;
  std::string module;
  std::int64_t stateRevision = 0;
  std::optional<PersonalView> view;
  std::int32_t error = 0;
  std::optional<DescriptionTarget> description;
  std::optional<ScriptMessage> shortDescription;

  bool operator==(const PersonalViewResult&) const = default;
};

// The answer to a request with the request's own identity (header, sequence, save generation, module, revision) and
// nothing else yet.
PersonalViewResult answerFor(const PersonalViewRequest& request);

PersonalViewRequest decodePersonalViewRequest(std::string_view text);
std::string encodePersonalViewRequest(const PersonalViewRequest& request);
PersonalViewResult decodePersonalViewResult(std::string_view text, const TextRefPredicate& predicate);
std::string encodePersonalViewResult(const PersonalViewResult& result, const TextRefPredicate& predicate);
std::optional<DescriptionTarget> readDescriptionTarget(const nlohmann::json& value);
nlohmann::json writeDescriptionTarget(const std::optional<DescriptionTarget>& target);

}  // namespace yorl::scriptProtocol
