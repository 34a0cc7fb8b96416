// The "packages.chunk" and "packages.ack" messages: the well-formed chunk rule, encoders and decoders.
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "core/bounded_json.h"
#include "core/refuse.h"
#include "script/packages/package_revisions.h"
#include "script/packages/package_transfer.h"

namespace yorl {

namespace {

using Json = nlohmann::json;

// Turns chunks and acknowledgements into compact JSON messages and back. Decoding first limits the
// bytes, then parses under a fixed policy, compares the exact member count and the type, reads the
// members and ends in the same check that encoding starts with. The chunk check is also the one
// used by the maker and the receiver of chunks, so all of them hold to one rule.
constexpr std::size_t kChunkMessageMaxBytes = 131072;
constexpr std::size_t kAckMessageMaxBytes = 512;
constexpr std::size_t kMaxAffected = 128;

const JsonInputPolicy& chunkPolicy() {
  static const JsonInputPolicy policy = [] {
    JsonInputPolicy p;
    p.inputByteLimit = kChunkMessageMaxBytes;
    // The longest text a message may hold is its data, so the limit for one decoded token is that
    // of a chunk.
    p.decodedTokenByteLimit = kPackageChunkMaxBytes;
    p.containerDepthLimit = 4;
    p.valueNodeLimit = 152;
    p.structureCostLimit = 262144;
    p.objectCost = 512;
    p.arrayCost = 128;
    p.keyCost = 256;
    p.scalarCost = 32;
    p.decodedByteCost = 1;
    // The member counts in the decoders depend on this: in a JSON object a repeated key would
    // collapse into one and go unnoticed.
    p.rejectDuplicateKeys = true;
    p.requireObjectRoot = true;
    p.rejectByteOrderMark = true;
    p.rejectRawNul = true;
    p.canonicalIntegers = true;
    p.integerMagnitudeLimit = kPackageTransferMaxInteger;
    return p;
  }();
  return policy;
}

const JsonInputPolicy& ackPolicy() {
  static const JsonInputPolicy policy = [] {
    // Starts from a copy of the chunk policy, so the key, integer and root rules and the unit
    // costs carry over and only the sizes shrink.
    JsonInputPolicy p = chunkPolicy();
    p.inputByteLimit = kAckMessageMaxBytes;
    p.decodedTokenByteLimit = 32;
    p.containerDepthLimit = 2;
    p.valueNodeLimit = 12;
    p.structureCostLimit = 8192;
    return p;
  }();
  return policy;
}

// Zero is refused, and it is also the default of the session and revision members, so a message
// left unfilled does not pass.
bool inIdentifierRange(std::uint64_t value) { return value >= 1 && value <= kPackageTransferMaxInteger; }

// A JSON integer, signed or unsigned, from 0 to 2^53 - 1.
std::uint64_t readTransferInteger(const Json& value) {
  // The unsigned case must come first, because is_number_integer is true for unsigned values too
  // and reading a very large one as signed would change it.
  if (value.is_number_unsigned()) {
    const auto number = value.get<std::uint64_t>();
    if (number > kPackageTransferMaxInteger) refuse(kInvalidPackageTransfer);
    return number;
  }
  if (value.is_number_integer()) {
    const auto number = value.get<std::int64_t>();
    if (number < 0 || static_cast<std::uint64_t>(number) > kPackageTransferMaxInteger) refuse(kInvalidPackageTransfer);
    return static_cast<std::uint64_t>(number);
  }
  // Reached by fractions, texts and other JSON types; refuse has to throw here, as no value is
  // returned.
  refuse(kInvalidPackageTransfer);
}

// "type" read as a string; an absent member reads as the empty string, another JSON type fails
// with the library's type error.
std::string messageType(const Json& root) {
  const auto found = root.find("type");
  return found == root.end() ? std::string() : found->get<std::string>();
}

// dump throws on ill-formed UTF-8; for a chunk's data, checkPackageChunk has refused that
// beforehand.
std::string serialise(const Json& message) { return message.dump(); }

// An accepted chunk is never empty, so the offset starts at 1, and it may equal the largest text
// size because the last acknowledgement counts the whole text.
void checkAck(const PackageAck& ack) {
  if (!inIdentifierRange(ack.session) || !inIdentifierRange(ack.revision) || ack.offset < 1 ||
      ack.offset > kPackageTransferMaxBytes) {
    refuse(kInvalidPackageTransfer);
  }
}

PackageTransition decodeTransition(const Json& value) {
  // Exactly two members, together with the two lookups by name below, leaves no room for an
  // unknown one.
  if (!value.is_object() || value.size() != 2) refuse(kInvalidPackageTransfer);
  const Json& affected = value.at("affected");
  if (!affected.is_array() || affected.size() > kMaxAffected) refuse(kInvalidPackageTransfer);
  PackageTransition transition;
  transition.baseRevision = readTransferInteger(value.at("baseRevision"));
  // Points at the text inside the JSON array, which stays unchanged during the loop, so no
  // identifier is copied for the comparison.
  const std::string* previous = nullptr;
  for (const Json& element : affected) {
    if (!element.is_string()) refuse(kInvalidPackageTransfer);
    const auto& id = element.get_ref<const std::string&>();
    // Strictly ascending byte order: a repeated or misplaced identifier is not the canonical set.
    if (previous != nullptr && !(*previous < id)) refuse(kInvalidPackageTransfer);
    previous = &id;
    transition.affected.insert(id);
  }
  return transition;
}

}  // namespace

void checkPackageChunk(const PackageChunk& chunk) {
  if (!inIdentifierRange(chunk.session) || !inIdentifierRange(chunk.revision)) refuse(kInvalidPackageTransfer);
  if (chunk.totalBytes < 1 || chunk.totalBytes > kPackageTransferMaxBytes) refuse(kInvalidPackageTransfer);
  if (chunk.offset >= chunk.totalBytes) refuse(kInvalidPackageTransfer);
  // The subtraction cannot wrap because offset was found below totalBytes just before. With
  // totalBytes 20000 and offset 16384, at most 3616 bytes may follow.
  if (chunk.data.empty() || chunk.data.size() > kPackageChunkMaxBytes ||
      chunk.data.size() > chunk.totalBytes - chunk.offset) {
    refuse(kInvalidPackageTransfer);
  }
  // Each chunk must be well-formed by itself, which is why makePackageChunk never cuts inside a
  // character.
  if (!isWellFormedUtf8(chunk.data)) refuse(kInvalidPackageTransfer);
  // Refuses both a first chunk without a transition and a later chunk with one.
  if (chunk.transition.has_value() != (chunk.offset == 0)) refuse(kInvalidPackageTransfer);
  if (chunk.transition) {
    // The base must be strictly older; base 0 is allowed, for instance for revision 1.
    if (chunk.transition->baseRevision >= chunk.revision) refuse(kInvalidPackageTransfer);
    scriptPackages::readAffectedPackages(chunk.transition->affected);
  }
}

std::string encodePackageChunk(const PackageChunk& chunk) {
  checkPackageChunk(chunk);
  Json message = Json::object();
  message["type"] = "packages.chunk";
  message["session"] = chunk.session;
  message["revision"] = chunk.revision;
  message["totalBytes"] = chunk.totalBytes;
  message["offset"] = chunk.offset;
  message["data"] = chunk.data;
  if (chunk.transition) {
    Json affected = Json::array();
    // The set iterates in ascending order, the order that decodeTransition insists on.
    for (const auto& id : chunk.transition->affected) affected.push_back(id);
    message["transition"] =
        Json::object({{"affected", std::move(affected)}, {"baseRevision", chunk.transition->baseRevision}});
  }
  std::string text = serialise(message);
  // Escaping can lengthen the data, so the finished text is measured: 16384 control characters
  // such as U+0001 take six bytes each, 98304 in all.
  if (text.size() > kChunkMessageMaxBytes) refuse(kInvalidPackageTransfer);
  return text;
}

PackageChunk decodePackageChunk(std::string_view text) {
  if (text.size() > kChunkMessageMaxBytes) refuse(kInvalidPackageTransfer);
  const Json root = parseBoundedJson(text.data(), text.data() + text.size(), chunkPolicy());
  const bool hasTransition = root.contains("transition");
  // Every expected name is looked up below and a missing one throws, so the right count also rules
  // out unknown members.
  if (root.size() != (hasTransition ? 7u : 6u)) refuse(kInvalidPackageTransfer);
  if (messageType(root) != "packages.chunk") refuse(kInvalidPackageTransfer);

  PackageChunk chunk;
  chunk.totalBytes = readTransferInteger(root.at("totalBytes"));
  chunk.offset = readTransferInteger(root.at("offset"));
  const Json& data = root.at("data");
  // A totalBytes of 0 fails here as well, since no offset lies below it.
  if (chunk.totalBytes > kPackageTransferMaxBytes || chunk.offset >= chunk.totalBytes || !data.is_string())
    refuse(kInvalidPackageTransfer);
  chunk.session = readTransferInteger(root.at("session"));
  chunk.revision = readTransferInteger(root.at("revision"));
  chunk.data = data.get<std::string>();
  if (hasTransition) chunk.transition = decodeTransition(root.at("transition"));
  checkPackageChunk(chunk);
  return chunk;
}

std::string encodePackageAck(const PackageAck& ack) {
  checkAck(ack);
  Json message = Json::object();
  message["type"] = "packages.ack";
  message["session"] = ack.session;
  message["revision"] = ack.revision;
  message["offset"] = ack.offset;
  return serialise(message);
}

PackageAck decodePackageAck(std::string_view text) {
  if (text.size() > kAckMessageMaxBytes) refuse(kInvalidPackageTransfer);
  const Json root = parseBoundedJson(text.data(), text.data() + text.size(), ackPolicy());
  if (root.size() != 4 || messageType(root) != "packages.ack") refuse(kInvalidPackageTransfer);
  PackageAck ack;
  ack.offset = readTransferInteger(root.at("offset"));
  if (ack.offset > kPackageTransferMaxBytes) refuse(kInvalidPackageTransfer);
  ack.session = readTransferInteger(root.at("session"));
  ack.revision = readTransferInteger(root.at("revision"));
  // Adds what the reads above leave open, namely that session, revision and offset are at least 1.
  checkAck(ack);
  return ack;
}

}  // namespace yorl
