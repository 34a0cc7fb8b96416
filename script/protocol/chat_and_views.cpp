// Reading and writing of character chat lines and personal view messages.
#include "script/protocol/chat_and_views.h"

#include "script/packages/package_records.h"
#include "script/packages/package_registry.h"
#include "script/protocol/script_effect_json.h"
#include "script/script_text.h"

namespace yorl::scriptProtocol {
namespace {

using nlohmann::json;

// Converts character chat lines and personal view messages between protocol text and records.
// Decoding parses the text, demands the exact key set of each object and only then reads its
// members, refusing what does not fit. Encoding builds the JSON, writes it and runs its own
// decoder over the result, so the rules live in the decoders alone and a record they would refuse
// is refused on sending too. Requests and results share their header code, and an answer starts
// from answerFor, which repeats the request's identifying values.
constexpr std::size_t kViewActorLimit = 32;
constexpr std::size_t kJournalLimit = 8;

// A plain JSON string; a value of another type is the JSON library's own type error.
std::string plainString(const json& object, const char* key) { return object.at(key).get<std::string>(); }

bool speaksInScenes(const scriptPackages::EnvironmentActorDeclaration& source, std::string_view speaker) {
  // A speaker counts as soon as one turn in one of the source's scenes names it; a source without
  // scenes never matches.
  for (const auto& scene : source.scenes)
    for (const auto& turn : scene.turns)
      if (turn.speaker == speaker) return true;
  return false;
}

std::string readViewId(const json& value) {
  std::string id = readProtocolText(value, false);
  if (!isScriptIdentifier(id)) invalidMessage();
  return id;
}

ScriptMessage readMessageEffect(const json& value, const TextRefPredicate& predicate) {
  ScriptEffect effect = decodeEffect(value, predicate);
  // The effect decoder may return other kinds of effect. Testing the kind first makes these an
  // invalid message instead of an error from std::get.
  if (!std::holds_alternative<ScriptMessage>(effect)) invalidMessage();
  return std::get<ScriptMessage>(std::move(effect));
}

// The four members a request and its result share, read in the same order.
template <class Record>
void readViewHeader(const json& payload, Record& record) {
  // The payload is const, and indexing a const JSON object with a missing key is undefined in this
  // library. Callers therefore have to run requireKeys before this function.
  record.description = readDescriptionTarget(payload["description"]);
  record.sequence = readPositiveInteger(payload["sequence"]);
  record.saveGeneration = readPositiveInteger(payload["saveGeneration"]);
  record.module = readViewId(payload["module"]);
  // A state revision may be 0, while the sequence and save generation must be positive.
  record.stateRevision = readIntegerInRange(payload["stateRevision"], 0, kLargestSignedProtocolInteger);
}

template <class Record>
json viewHeaderJson(const Record& record) {
  return json{{"sequence", record.sequence},
              {"saveGeneration", record.saveGeneration},
              {"module", record.module},
              {"stateRevision", record.stateRevision},
              {"description", writeDescriptionTarget(record.description)}};
}

json readPayload(std::string_view text, std::string_view type, EnvelopeHeader& header) {
  json value = parseProtocolText(text, kSmallMessageTextLimit);
  header = decodeEnvelope(value, type);
  // The header is filled before the payload is moved out of the parsed value. The payload's own
  // keys are still unchecked when it is returned.
  return std::move(value["payload"]);
}

}  // namespace

json writeRoomChatScope(const RoomChatScope& scope) {
  // The key names and the channel value must agree with those decodeNpcChat demands for a room,
  // since its key check is exact.
  return json{
      {"channel", "room"}, {"room", scope.room}, {"accountId", scope.accountId}, {"generation", scope.generation}};
}

json writeGeneralChatScope(const GeneralChatScope& scope) {
  return json{{"channel", "general"}, {"accountId", scope.accountId}, {"session", scope.session}};
}

NpcChat decodeNpcChat(const scriptPackages::PackageRegistry& registry, std::string_view text) {
  const json value = parseProtocolText(text, kSmallMessageTextLimit);
  requireKeys(value, {"type", "scope", "payload"});
  const json& type = value["type"];
  if (!type.is_string() || type != "npc.chat") invalidMessage();
  NpcChat chat;
  const json& scope = value["scope"];
  // The channel decides which keys the scope must have, so it is read before requireKeys. Reading
  // it through at() gives an error when it is missing, where plain indexing would not be defined.
  const std::string channel = plainString(scope, "channel");
  if (channel == "general") {
    requireKeys(scope, {"channel", "accountId", "session"});
    chat.scope = GeneralChatScope{readAccountId(scope["accountId"]), readPositiveInteger(scope["session"])};
  } else if (channel == "room") {
    requireKeys(scope, {"channel", "room", "accountId", "generation"});
    RoomChatScope room;
    room.room = readProtocolText(scope["room"], false);
    room.accountId = readAccountId(scope["accountId"]);
    room.generation = readPositiveInteger(scope["generation"]);
    chat.scope = std::move(room);
  } else {
    invalidMessage();
  }
  const json& payload = value["payload"];
  requireKeys(payload,
              {"sequence", "packageRevision", "actor", "speaker", "text", "language", "sample", "sourceActor"});
  chat.sequence = readPositiveInteger(payload["sequence"]);
  chat.packageRevision = readPositiveInteger(payload["packageRevision"]);
  NpcChatLine& line = chat.line;
  line.actor = plainString(payload, "actor");
  line.speaker = plainString(payload, "speaker");
  line.text = plainString(payload, "text");
  line.language = plainString(payload, "language");
  line.sample = plainString(payload, "sample");
  line.sourceActor = readProtocolText(payload["sourceActor"], false);
  const auto* actor = registry.findEnvironmentActor(line.sourceActor);
  const auto* listener = registry.findWorldListener(line.sourceActor);
  // The source must be known as an environment actor or as a world listener. The rules that follow
  // depend on which of the two was found.
  if (actor == nullptr && listener == nullptr) invalidMessage();
  // A world listener may speak only in general chat and without a sound sample, so the same line
  // sent to a room is refused.
  if (listener != nullptr && (!std::holds_alternative<GeneralChatScope>(chat.scope) || !line.sample.empty()))
    invalidMessage();
  // A line may be spoken by someone other than its source only if that speaker has a turn in the
  // source's scenes. A source that is only a listener has no scenes here and must speak as itself.
  if (line.actor != line.sourceActor && (actor == nullptr || !speaksInScenes(*actor, line.actor))) invalidMessage();
  if (!validNpcChatLine(registry, line)) invalidMessage();
  // The sample has to be declared by the package of the source actor, even when another character
  // from its scenes speaks the line. An empty sample means no sound and skips the test.
  if (!line.sample.empty() && !registry.declaresAudio(registry.speakerPackage(line.sourceActor), line.sample))
    invalidMessage();
  return chat;
}

std::string encodeNpcChat(const scriptPackages::PackageRegistry& registry, const NpcChat& chat) {
  // The scope is a variant: whatever is not a room scope is written as a general one.
  json scope = std::holds_alternative<RoomChatScope>(chat.scope)
                   ? writeRoomChatScope(std::get<RoomChatScope>(chat.scope))
                   : writeGeneralChatScope(std::get<GeneralChatScope>(chat.scope));
  json payload{{"sequence", chat.sequence},
               {"packageRevision", chat.packageRevision},
               {"sourceActor", chat.line.sourceActor},
               {"actor", chat.line.actor},
               {"speaker", chat.line.speaker},
               {"text", chat.line.text},
               {"language", chat.line.language},
               {"sample", chat.line.sample}};
  std::string text =
      writeProtocolText(json{{"type", "npc.chat"}, {"scope", std::move(scope)}, {"payload", std::move(payload)}});
  // The decoded record is dropped; the call is made for its checks. It uses the registry, so a
  // line with an unknown source or an undeclared sample fails before the text is returned.
  decodeNpcChat(registry, text);
  return text;
}

std::optional<DescriptionTarget> readDescriptionTarget(const json& value) {
  // Null means that no description is asked for. The key itself must still be in the message, as
  // the callers' key checks require it.
  if (value.is_null()) return std::nullopt;
  requireKeys(value, {"kind", "id"});
  const std::string kind = readProtocolText(value["kind"], false);
  if (kind != "actor" && kind != "item") invalidMessage();
  return DescriptionTarget{kind == "item" ? DescriptionTarget::Kind::item : DescriptionTarget::Kind::actor,
                           readViewId(value["id"])};
}

json writeDescriptionTarget(const std::optional<DescriptionTarget>& target) {
  if (!target) return nullptr;
  // An enum can hold a value outside its names. Without this test such a value would be written as
  // "actor" by the line below.
  if (target->kind != DescriptionTarget::Kind::actor && target->kind != DescriptionTarget::Kind::item) invalidMessage();
  return json{{"kind", target->kind == DescriptionTarget::Kind::item ? "item" : "actor"}, {"id", target->id}};
}

PersonalViewRequest decodePersonalViewRequest(std::string_view text) {
  PersonalViewRequest request;
  const json payload = readPayload(text, "personal.view.request", request.header);
  requireKeys(payload, {"sequence", "saveGeneration", "module", "stateRevision", "context", "description"});
  readViewHeader(payload, request);
  // The context is the one member a request has beyond the shared header values, so it is read
  // here and not in readViewHeader.
  request.context = context(payload["context"]);
  return request;
}

std::string encodePersonalViewRequest(const PersonalViewRequest& request) {
  json payload = viewHeaderJson(request);
  payload["context"] = encodeContext(request.context);
  // The envelope takes the payload as finished text, so the payload is written once by itself and
  // then again as part of the whole message.
  std::string text =
      writeProtocolText(encodeEnvelope(request.header, "personal.view.request", writeProtocolText(payload)));
  decodePersonalViewRequest(text);
  return text;
}

// Copies the values that tie a result to its request. The description is not among them, and a
// result that answers a description has to set it, because the decoder chooses its rules by that
// member.
PersonalViewResult answerFor(const PersonalViewRequest& request) {
  PersonalViewResult result;
  result.header = request.header;
  result.sequence = request.sequence;
  result.saveGeneration = request.saveGeneration;
  result.module = request.module;
  result.stateRevision = request.stateRevision;
  return result;
}

PersonalViewResult decodePersonalViewResult(std::string_view text, const TextRefPredicate& predicate) {
  PersonalViewResult result;
  const json payload = readPayload(text, "personal.view.result", result.header);
  requireKeys(payload, {"sequence", "saveGeneration", "module", "stateRevision", "error", "description", "view",
                        "shortDescription"});
  readViewHeader(payload, result);
  result.error = static_cast<std::int32_t>(readIntegerInRange(payload["error"], 0, 2));
  const json& view = payload["view"];
  const json& shortDescription = payload["shortDescription"];
  // With a description the view must be null, and the short text is present exactly when error is
  // 0. An error of 1 together with a text is refused, and so is an error of 0 without one.
  if (result.description) {
    if (!view.is_null()) invalidMessage();
    if (result.error != 0) {
      if (!shortDescription.is_null()) invalidMessage();
    } else {
      result.shortDescription = readMessageEffect(shortDescription, predicate);
    }
    return result;
  }
  if (!shortDescription.is_null()) invalidMessage();
  // Without a description, a view and an error exclude each other, and one of them must be there:
  // a null view needs error 1 or 2, and a view needs error 0.
  if (view.is_null()) {
    if (result.error == 0) invalidMessage();
    return result;
  }
  if (result.error != 0) invalidMessage();
  requireKeys(view, {"actors", "journal"});
  const json& actors = view["actors"];
  const json& journal = view["journal"];
  // The type is tested along with the size because an array also has a size and would otherwise
  // pass. Empty objects are fine, so a view may have no actors and no journal.
  if (!actors.is_object() || actors.size() > kViewActorLimit || !journal.is_object() || journal.size() > kJournalLimit)
    invalidMessage();
  PersonalView record;
  // Object keys arrive as plain strings and are wrapped in JSON again so that they pass through
  // the same id check as other values.
  for (const auto& [id, flag] : actors.items()) record.actors.emplace(readViewId(json(id)), readBoolean(flag));
  for (const auto& [id, entry] : journal.items()) {
    std::string name = readViewId(json(id));
    requireKeys(entry, {"message", "recorded", "completed"});
    PersonalJournalEntry journalEntry;
    journalEntry.message = readMessageEffect(entry["message"], predicate);
    journalEntry.recorded = readBoolean(entry["recorded"]);
    journalEntry.completed = readBoolean(entry["completed"]);
    record.journal.emplace(std::move(name), std::move(journalEntry));
  }
  // The view is attached only once all of its entries have been read.
  result.view = std::move(record);
  return result;
}

std::string encodePersonalViewResult(const PersonalViewResult& result, const TextRefPredicate& predicate) {
  json payload = viewHeaderJson(result);
  payload["error"] = result.error;
  json view = nullptr;
  if (result.view) {
    // Starts as an empty object on purpose. A default JSON value is null, and a view without
    // actors would then be written as null and refused by the decoder; the journal below needs the
    // same.
    json actors = json::object();
    for (const auto& [id, flag] : result.view->actors) actors[id] = flag;
    json journal = json::object();
    for (const auto& [id, entry] : result.view->journal)
      journal[id] =
          json{{"completed", entry.completed}, {"message", encodeEffect(entry.message)}, {"recorded", entry.recorded}};
    view = json{{"actors", std::move(actors)}, {"journal", std::move(journal)}};
  }
  payload["view"] = std::move(view);
  // An absent text is written as null, not left out, because the decoder requires the key in every
  // result.
  payload["shortDescription"] = result.shortDescription ? encodeEffect(*result.shortDescription) : json(nullptr);
  std::string text =
      writeProtocolText(encodeEnvelope(result.header, "personal.view.result", writeProtocolText(payload)));
  // This also catches combinations that the record type allows but the protocol does not, such as
  // error 0 with neither a view nor a description.
  decodePersonalViewResult(text, predicate);
  return text;
}

}  // namespace yorl::scriptProtocol
