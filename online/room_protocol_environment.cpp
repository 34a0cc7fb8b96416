// Reading the room server's package, environment, character chat, personal view and script messages: when a decoded
// message is taken, what it must match, the limits of what may wait, and where its content goes.
#include <stdexcept>

#include "game/script/ambient_tick.h"
#include "online/room_protocol.h"
#include "script/packages/package_registry.h"
#include "script/packages/package_revisions.h"

namespace yorl {
namespace {

// Ends the handling of a faulty text by throwing; the header promises that parse answers this by
// closing the connection. Messages that are merely late or meant for another context take a plain
// return instead, so choosing between the two decides whether the connection survives.
[[noreturn]] void failEnvironment(const char* code) { throw std::invalid_argument(code); }

// Without an installed predicate no text reference is known.
scriptProtocol::TextRefPredicate keyCheckOf(const RoomProtocol::KeyCheck& check) {
  // Calling an empty std::function throws std::bad_function_call, so the decoders are always given
  // something callable.
  if (check) return check;
  return [](std::string_view) { return false; };
}

// The generation tells two visits to the same room apart, since every join raises it. After
// joining room A as generation 4 and coming back to it as generation 6, a late message for
// generation 4 fails here although room and account still match.
bool sameContext(const scriptProtocol::EnvelopeHeader& header, const std::string& room, const std::string& accountId,
                 std::uint64_t generation) {
  return header.room == room && header.accountId == accountId && header.generation == generation;
}

}  // namespace

void RoomProtocol::applyPackageChunk(std::string_view text, std::int64_t nowMs) {
  const PackageChunk chunk = decodePackageChunk(text);
  // A chunk of another session or of a revision already installed is dropped without an
  // acknowledgement.
  if (chunk.session != session || chunk.revision <= packageRevision) return;
  if (!packageHost) failEnvironment("missing_package_host");
  PackageTransition base;
  // The base revision and the affected packages come from the chunk itself when it carries a
  // transition, otherwise from the transfer already running. They are copied because the accepting
  // call below works on packageTransfer.
  if (chunk.transition) {
    base = *chunk.transition;
  } else if (transferRunning()) {
    base = {packageTransfer.transfer->baseRevision, packageTransfer.transfer->affected};
  }
  // A first chunk must build on the installed revision or on the same base as the running
  // transfer. With revision 5 installed, a base of 5 passes, while a base of 4 passes only if the
  // running transfer names 4 as well.
  if (chunk.offset == 0 && base.baseRevision != packageRevision &&
      !(transferRunning() && base.baseRevision == packageTransfer.transfer->baseRevision))
    failEnvironment("package_transition_base");
  const auto registry = acceptPackageChunk(packageTransfer, chunk, *packageHost, nowMs);
  if (registry) {
    if (packageSnapshot) {
      // Each package that the new registry would restart must have been announced as affected. The
      // check runs before the installation, so a failure leaves the old snapshot in place; without
      // an old snapshot there is nothing to compare.
      for (const std::string& package : scriptPackages::restartedPackages(packageSnapshot, registry, {}))
        if (!base.affected.contains(package)) failEnvironment("package_transition_coverage");
    }
    installPackageSnapshot(connection, chunk.session, chunk.revision, registry);
  }
  // The acknowledgement names the end of the received data: offset 4096 with 1024 bytes gives
  // 5120. It is queued last, so a chunk that failed above is never acknowledged.
  queue(encodePackageAck({chunk.session, chunk.revision, chunk.offset + chunk.data.size()}));
}

void RoomProtocol::applyEnvironmentSnapshot(const nlohmann::json& message, std::string_view text) {
  if (!packageSnapshot) failEnvironment("missing_packages");
  if (state != RoomConnectionState::connected || accountId.empty()) return;
  const nlohmann::json& payload = message.at("payload");
  const std::uint64_t transition =
      payload.contains("transitionRevision") ? readUnsignedField(payload, "transitionRevision") : 0;
  const auto* transfer = transferRunning() ? &*packageTransfer.transfer : nullptr;
  // Revision 0, or an absent member, marks an ordinary snapshot, which is ignored until a running
  // transfer is complete. Any other value must name the revision being transferred: while 8 is on
  // its way, only 8 is taken.
  if (transition == 0) {
    if (transfer && !transfer->complete) return;
  } else if (!transfer || transition != transfer->revision) {
    return;
  }
  const scriptPackages::PackageIdentitySet none;
  auto snapshot =
      scriptProtocol::decodeEnvironmentSnapshot(*packageSnapshot, text, transition != 0 ? transfer->affected : none);
  // A transition snapshot still carries the revision the transfer started from. While moving from
  // 7 to 8 it must say 7, whereas an ordinary snapshot must name the installed revision.
  const std::uint64_t expected = transition != 0 ? transfer->baseRevision : packageRevision;
  if (snapshot.packageRevision != expected || !sameContext(snapshot.header, room, accountId, generation)) return;
  // Revisions are compared only under the same package and transition revision. A snapshot with
  // revision 3 therefore replaces one with revision 9 once the package revision differs.
  if (environment && environment->packageRevision == snapshot.packageRevision &&
      environment->transitionRevision == snapshot.transitionRevision && environment->revision >= snapshot.revision)
    return;
  environment = std::move(snapshot);
  // An ordinary snapshot ends the transition. The local transfer pointer leads into
  // packageTransfer, so nothing may read it after this call.
  if (transition == 0) resetPackageTransfer(packageTransfer);
}

void RoomProtocol::applyEnvironmentMovement(std::string_view text) {
  if (!packageSnapshot || !packageHost) failEnvironment("missing_packages");
  if (state != RoomConnectionState::connected || accountId.empty() || !environment) return;
  const auto movement = scriptProtocol::decodeEnvironmentMovement(*packageSnapshot, *packageHost, text);
  const auto* actor = packageSnapshot->findEnvironmentActor(movement.actor);
  if (!actor || !packageUsable(actor->package) || !sameContext(movement.header, room, accountId, generation) ||
      movement.sequence <= environmentRevision || movement.revision != environment->revision)
    return;
  // The snapshot must already show the actor at its destination. This message only narrates the
  // move and does not change the actor's place in the environment.
  const auto known = environment->actors.find(movement.actor);
  if (known == environment->actors.end() || known->second != movement.to) return;
  // This counter is shared with encounter offers and room chat of characters. After a movement
  // with sequence 12, an offer with sequence 12 or a line with 11 is dropped.
  environmentRevision = movement.sequence;
  RoomChatMessage message;
  message.channel = ChatChannel::room;
  message.sequence = movement.sequence;
  message.source = movement.actor;
  message.from = movement.from;
  message.to = movement.to;
  if (const auto direction = movementDirection(movement.from, movement.to, room)) {
    message.direction = *direction;
    message.movement = true;
  }
  if (renderText) {
    message.rendered = renderText(environmentActorMovementMessage(*packageSnapshot, *packageHost, movement.actor,
                                                                  message.direction == MovementDirection::leaves,
                                                                  movement.from, movement.to));
  }
  addChatMessage(message, true);
}

void RoomProtocol::applyEnvironmentEncounter(std::string_view text) {
  if (!environmentReady() || accountId.empty() || !environment) return;
  auto offer = scriptProtocol::decodeEnvironmentEncounter(*packageSnapshot, text);
  if (!sameContext(offer.header, room, accountId, generation) || offer.sequence <= environmentRevision) return;
  // The sequence is used up before the remaining checks, so an offer refused below cannot be taken
  // later by a repeat with the same number.
  environmentRevision = offer.sequence;
  const bool pendingInvitation = invitation && (invitation->status == RoomInvitationStatus::offered ||
                                                invitation->status == RoomInvitationStatus::accepted);
  const auto known = environment->actors.find(offer.actor);
  // The offer must match the present availability revision: one made for revision 4 is dropped
  // once setAvailability has moved to 5. An offer already waiting is kept, not overwritten.
  if (ready || pendingInvitation || availability != RoomAvailability::available ||
      offer.availabilityRevision != availabilityRevision || offer.packageRevision != packageRevision ||
      offer.revision != environment->revision || known == environment->actors.end() || known->second != room ||
      encounterOffer)
    return;
  encounterOffer = std::move(offer);
}

void RoomProtocol::applyNpcChat(std::string_view text) {
  if (!packageSnapshot) failEnvironment("missing_packages");
  if (accountId.empty()) return;
  const auto chat = scriptProtocol::decodeNpcChat(*packageSnapshot, text);
  const std::string_view package = packageSnapshot->speakerPackage(chat.line.sourceActor);
  if (package.empty() || !packageUsable(package)) return;
  // During a transfer, lines must still carry the revision the transfer started from.
  const std::uint64_t expected = transferRunning() ? packageTransfer.transfer->baseRevision : packageRevision;
  if (chat.packageRevision != expected) return;
  RoomChatMessage message;
  // Room lines are ordered by environmentRevision, which each join sets back to 0. General lines
  // are bound to the session instead and have their own counter, which a join leaves alone.
  if (const auto* scope = std::get_if<scriptProtocol::RoomChatScope>(&chat.scope)) {
    if (state != RoomConnectionState::connected || scope->room != room || scope->accountId != accountId ||
        scope->generation != generation || chat.sequence <= environmentRevision)
      return;
    // The language is checked after the sequence, so a late line in a former language is dropped
    // quietly and only a current one fails.
    if (chat.line.language != serverLanguage) failEnvironment("unregistered_language");
    environmentRevision = chat.sequence;
    message.channel = ChatChannel::room;
  } else {
    const auto& personal = std::get<scriptProtocol::GeneralChatScope>(chat.scope);
    if (session == 0 || personal.accountId != accountId || personal.session != session ||
        chat.sequence <= personalChatSequence)
      return;
    if (chat.line.language != serverLanguage) failEnvironment("unregistered_language");
    personalChatSequence = chat.sequence;
    message.channel = ChatChannel::general;
  }
  message.sequence = chat.sequence;
  message.npcLine = chat.line;
  message.source = chat.line.actor;
  addChatMessage(message, true);
}

void RoomProtocol::applyPersonalViewResult(std::string_view text) {
  if (state != RoomConnectionState::connected || accountId.empty()) return;
  auto result = scriptProtocol::decodePersonalViewResult(text, keyCheckOf(hasMessageKey));
  if (result.header.accountId != accountId) return;
  // With 32 results waiting, the next one throws rather than displacing an older one.
  if (personalViews.size() >= kRoomPersonalViewLimit) failEnvironment("personal_view_backpressure");
  personalViews.push_back(std::move(result));
}

void RoomProtocol::applyScriptEvent(std::string_view text) {
  if (state != RoomConnectionState::connected || accountId.empty()) return;
  auto event = scriptProtocol::decodeScriptEvent(text, keyCheckOf(hasMessageKey));
  if (!sameContext(event.header, room, accountId, generation)) return;
  // The subtraction cannot wrap, because the byte count grows only after this check. With 262000
  // bytes waiting, a text of 144 bytes still fits and one of 145 fails.
  if (!hasMessageKey || scriptInbox.size() >= kRoomScriptInboxLimit ||
      text.size() > kRoomScriptInboxBytes - scriptInboxBytes)
    failEnvironment("script_event_backpressure");
  scriptInbox.push_back(std::move(event));
  scriptInboxBytes += text.size();
}

}  // namespace yorl
