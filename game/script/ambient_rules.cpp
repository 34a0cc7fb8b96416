// Schedules of environment events, the entered and left texts with their directions, and rendered character chat.
#include <array>
#include <stdexcept>
#include <utility>

#include "core/localization.h"
#include "game/links/script_messages.h"
#include "game/script/ambient_tick.h"
#include "script/environment/environment_types.h"
#include "script/packages/host_contract.h"
#include "script/packages/package_registry.h"
#include "script/script_text.h"

namespace yorl {

namespace {

using scriptPackages::PackageHostContract;
using scriptPackages::PackageRegistry;

// The exit slots a character may use, in the order they are looked at, with their words; the transit slot never
// names a direction.
constexpr std::array<std::pair<std::size_t, std::string_view>, 6> kDirectionWords{{
    {0, "north"},
    {1, "south"},
    {2, "west"},
    {3, "east"},
    {5, "up"},
    {6, "down"},
}};

// Every movement text with the English words the catalogs hold for it; an English fallback should a catalog lack one.
constexpr std::array<std::pair<std::string_view, std::string_view>, 14> kMovementTexts{{
    {"environment.actor.entered", "{actor} arrives."},
    {"environment.actor.entered.north", "{actor} arrives from the north."},
    {"environment.actor.entered.south", "{actor} arrives from the south."},
    {"environment.actor.entered.west", "{actor} arrives from the west."},
    {"environment.actor.entered.east", "{actor} arrives from the east."},
    {"environment.actor.entered.up", "{actor} comes down the stairs."},
    {"environment.actor.entered.down", "{actor} comes up the stairs."},
    {"environment.actor.left", "{actor} leaves."},
    {"environment.actor.left.north", "{actor} leaves to the north."},
    {"environment.actor.left.south", "{actor} leaves to the south."},
    {"environment.actor.left.west", "{actor} leaves to the west."},
    {"environment.actor.left.east", "{actor} leaves to the east."},
    {"environment.actor.left.up", "{actor} goes up the stairs."},
    {"environment.actor.left.down", "{actor} goes down the stairs."},
}};

// A character without a schedule is out at any time, even when the weekday is unknown. One with a
// schedule is out only on its listed days, so the -1 that the tick passes when the calendar has no
// day keeps it away.
bool characterOut(const PackageRegistry& registry, std::string_view id, std::int32_t weekday) {
  const auto* schedule = registry.findSchedule(id);
  if (schedule == nullptr) return true;
  if (weekday < 0 || weekday > 6) return false;
  // The schedule holds its days as digit characters: weekday 3 looks for '3', so "135" matches and
  // "024" does not. The range check above keeps the sum within '0' to '6'.
  return schedule->weekdays.find(static_cast<char>('0' + weekday)) != std::string_view::npos;
}

// The word of the first exit of `room` that leads to `other`; empty when the room has no exits entry or none leads
// there.
std::string_view exitWord(const PackageHostContract& contract, std::string_view room, std::string_view other) {
  const auto exits = contract.roomExits.find(room);
  if (exits == contract.roomExits.end()) return {};
  // Table order decides when several exits lead to the same room: with it in slots 0 and 5 the
  // word is "north", not "up".
  for (const auto& [slot, word] : kDirectionWords) {
    if (exits->second[slot] == other) return word;
  }
  return {};
}

// The name text of a speaker: its package metadata, a world listener's speaker, else a base actor of the contract.
std::string_view speakerNameKey(const PackageRegistry& registry, const PackageHostContract& contract,
                                std::string_view actor) {
  // A source that knows the actor but has an empty name does not end the search; the next one is
  // asked.
  if (const auto* identity = registry.findEnvironmentIdentity(actor); identity != nullptr && !identity->name.empty()) {
    return identity->name;
  }
  if (const auto* listener = registry.findWorldListener(actor); listener != nullptr && !listener->speaker.empty()) {
    return listener->speaker;
  }
  for (const auto& base : contract.basePhysicalActors) {
    if (base.actor == actor && !base.name.empty()) return base.name;
  }
  return {};
}

// `most` counts bytes, not characters, so text outside ASCII reaches the limit sooner. Text for
// which scriptTextLength gives no length is refused as well.
bool validLineText(const std::string& text, std::size_t most) {
  return !text.empty() && text.size() <= most && scriptTextLength(text).has_value();
}

}  // namespace

// Everyone involved must be out that day: the actor, the participant if one is named and, for a
// scene turn, all of the scene's speakers. One absent speaker therefore silences every turn of the
// scene, not just that speaker's own.
bool environmentEventScheduled(const PackageRegistry& registry, const EnvironmentEvent& event, std::int32_t weekday) {
  if (!characterOut(registry, event.actorId, weekday)) return false;
  if (!event.participantId.empty() && !characterOut(registry, event.participantId, weekday)) return false;
  if (event.kind == EnvironmentEventKind::sceneTurn) {
    // A scene the registry does not know passes here; renderNpcChat is what rejects it, by
    // throwing.
    if (const auto* scene = registry.findEnvironmentScene(event.actorId, event.sceneId)) {
      for (const std::string_view member : scene->speakers) {
        if (!characterOut(registry, member, weekday)) return false;
      }
    }
  }
  return true;
}

ScriptMessage environmentActorMovementMessage(const PackageRegistry& registry, const PackageHostContract& contract,
                                              std::string_view actor, bool left, std::string_view origin,
                                              std::string_view destination) {
  const auto* metadata = registry.findEnvironmentIdentity(actor);
  if (metadata == nullptr) throw std::invalid_argument("Unknown environment actor");
  return environmentMovementText(contract, ScriptTextRef{std::string(metadata->name)}, left, origin, destination);
}

// Builds the message key from the plain movement and, where an exit connects the two rooms, a
// direction word. The result has to be one of the keys in kMovementTexts for
// environmentMovementEnglish to find its fallback.
ScriptMessage environmentMovementText(const PackageHostContract& contract, const ScriptTextRef& actorName, bool left,
                                      std::string_view origin, std::string_view destination) {
  ScriptMessage message;
  message.key = left ? "environment.actor.left" : "environment.actor.entered";
  // The lookup starts from the room the player is in, which is the origin for a leaver and the
  // destination for a newcomer. If the newcomer's old room lies in slot 5 of the destination, the
  // key ends in "entered.up" and the English reads "comes down the stairs."
  if (origin != destination) {
    // Told from the player's room: where the leaver went from there, or where the newcomer came from.
    const std::string_view word =
        left ? exitWord(contract, origin, destination) : exitWord(contract, destination, origin);
    // Without a connecting exit the key stays plain, so the text still tells of the movement, just
    // without a direction.
    if (!word.empty()) message.key += "." + std::string(word);
  }
  message.parameters["actor"] = actorName;
  return message;
}

// Matches the whole key, direction included, and returns an empty view for an unknown one. The
// tick uses the result as the fallback of the localized message.
std::string_view environmentMovementEnglish(std::string_view key) {
  for (const auto& [known, english] : kMovementTexts) {
    if (known == key) return english;
  }
  return {};
}

// Turns a chat event or a scene turn into a line ready to be spoken, and throws
// std::invalid_argument for any other kind or for a line that fails its checks.
NpcChatLine renderNpcChat(const PackageRegistry& registry, const PackageHostContract& contract,
                          const EnvironmentEvent& event, const Localization& localization) {
  NpcChatLine line;
  line.actor = event.actorId;
  // Stays the event's own actor, while `actor` may become another speaker of the scene below.
  line.sourceActor = event.actorId;
  ScriptMessage said = event.message;
  if (event.kind == EnvironmentEventKind::sceneTurn) {
    const auto* scene = registry.findEnvironmentScene(event.actorId, event.sceneId);
    // The negative test must come before the cast, which would turn -1 into a huge index. A scene
    // of three turns accepts 0 to 2.
    if (scene == nullptr || event.turn < 0 || static_cast<std::uint64_t>(event.turn) >= scene->turns.size()) {
      throw std::invalid_argument("Invalid NPC scene turn");
    }
    const auto& turn = scene->turns[static_cast<std::size_t>(event.turn)];
    line.actor = std::string(turn.speaker);
    // A scene turn takes its words from the package's scene, without parameters, and ignores the
    // message carried by the event.
    said = ScriptMessage{std::string(turn.text), {}, std::nullopt};
    line.sample = std::string(turn.sample);
  } else if (event.kind != EnvironmentEventKind::chat) {
    throw std::invalid_argument("Not an NPC chat event");
  }
  // Looked up only now, because a scene turn may have replaced the actor with the one who really
  // speaks.
  const std::string_view nameKey = speakerNameKey(registry, contract, line.actor);
  if (nameKey.empty()) throw std::invalid_argument("Unknown NPC speaker");
  line.speaker = localization.text(std::string(nameKey), "");
  line.text = localization.format(localizedScriptMessage(said));
  line.language = localization.language();
  // Checked after rendering, since translation and filled-in parameters decide the final length.
  // An overlong line is refused rather than cut; the tick joins speaker and text with ": ", so its
  // output stays within 160 + 2 + 2000 = 2162 bytes.
  if (line.actor.size() > 128 || !validLineText(line.speaker, 160) || !validLineText(line.text, 2000) ||
      line.language.empty()) {
    throw std::invalid_argument("Invalid rendered NPC chat");
  }
  return line;
}

}  // namespace yorl
