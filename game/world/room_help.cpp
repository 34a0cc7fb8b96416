// The help of the room screen's rows and of one object's menu: who a character is, what an object holds, where
// the stairs lead, and whether someone or something has gone since the screen was drawn.
#include <exception>

#include "content/database.h"
#include "core/localized_text.h"
#include "game/base/state.h"
#include "game/base/terms.h"
#include "game/base/toolbox.h"
#include "game/links/script_links.h"
#include "game/links/story_links.h"
#include "game/world/world_feature.h"

namespace yorl {

namespace {

const WorldObject* roomHelpObject(const Map& room, const std::string& id) {
  for (const WorldObject& object : room.objects) {
    if (object.id == id) return &object;
  }
  return nullptr;
}

}  // namespace

std::string WorldFeature::objectHelpText(const WorldObject& object, bool withShortDescription) const {
  const std::string name = object.name.render(tools_.localization);
  const std::string brief = object.shortDescription.render(tools_.localization);
  if (withShortDescription && !brief.empty()) return name + ". " + brief;
  std::string said = name + ". " + object.text.render(tools_.localization);
  if (!object.item.empty()) said += " " + localizedItemDescription(tools_.localization, object.item);
  return said;
}

std::string WorldFeature::characterHelpText(const Actor& actor) const {
  const std::string name = actor.name.render(tools_.localization);
  const std::string brief = actor.shortDescription.render(tools_.localization);
  if (!brief.empty()) return name + ". " + brief;
  const std::string& role = actor.role;
  std::string about;
  if (role == "quest" && tools_.state.flags.contains("quest:" + actor.id)) {
    about = actor.afterDialogue.render(tools_.localization);
  } else if (role == "guide") {
    about = travelAdvice(actor);
  } else if (role == "trainer" || role == "leader") {
    about = text("actors.describe.trainer", "Wants to challenge you to a Dizirud battle.");
  } else if (role == "healer") {
    about = text("actors.describe.healer", "Cares for your team and restores HP and PP.");
  } else if (role == "shop") {
    about = text("actors.describe.shop", "Sells items for your journey.");
  } else if (role == "storage") {
    about = text("actors.describe.storage", "Connects you to your Dizirud Boxes.");
  } else if (role == "story") {
    // Where the character's step stands: ready for the report, the next step, or its words.
    about = links_.find<StorySteps>()->storyStepHelp(actor);
  } else {
    about = actor.dialogue.render(tools_.localization);
  }
  return name + ". " + about;
}

void WorldFeature::packageCharacterHelp(const Actor& actor) {
  ScriptDescriptionResult description;
  try {
    description = links_.get<ScriptPackages>().describeScriptTarget(actor);
  } catch (const std::exception& error) {
    // A broken package must not take the room screen's help with it. Code that stopped is told by whose it was;
    // otherwise the player hears what a failed script says.
    std::string said =
        text("script.interaction_error", "This conversation cannot continue right now. Please visit again.");
    if (const auto* words = dynamic_cast<const LocalizedErrorInfo*>(&error)) {
      try {
        said = words->text.render(tools_.localization);
      } catch (const std::exception&) {
        // Words that cannot be said leave the failed script's.
      }
    }
    tools_.present(said, AudioEvent::MenuMove, false);
    return;
  }
  if (description.state == ScriptDescriptionState::ready) {
    tools_.present(description.text, AudioEvent::MenuMove, false);
  } else if (description.state == ScriptDescriptionState::none) {
    tools_.present(characterHelpText(actor), AudioEvent::MenuMove, false);
  }
  // A description the room's server still works on says nothing yet.
}

bool WorldFeature::roomEntryHelp(const std::string& menuId, int row) {
  const Map& room = tools_.database.maps.at(tools_.state.map);
  if (menuId.starts_with("object:")) {
    if (const WorldObject* object = roomHelpObject(room, menuId.substr(7))) {
      tools_.present(objectHelpText(*object, false), AudioEvent::MenuMove, false);
    }
    return true;
  }
  if (roomEntriesRoom_ != tools_.state.map || row < 0 || static_cast<std::size_t>(row) >= roomEntries_.size()) {
    return true;
  }
  const RoomMenuEntry& entry = roomEntries_[static_cast<std::size_t>(row)];
  const auto gone = [&] {
    tools_.present(
        text("actors.unavailable", "{name} is no longer here.", {{"name", entry.label.render(tools_.localization)}}),
        AudioEvent::MenuMove, false);
  };
  if (entry.kind == 0) {
    const Actor* actor = actorHere(entry.id, false);
    if (actor == nullptr) {
      gone();
    } else {
      packageCharacterHelp(*actor);
    }
  } else if (entry.kind == 2) {
    const WorldObject* object = roomHelpObject(room, entry.id);
    if (object == nullptr ||
        ((object->kind == "item" || object->kind == "hidden") && tools_.state.flags.contains("object:" + object->id))) {
      gone();
    } else {
      tools_.present(objectHelpText(*object, true), AudioEvent::MenuMove, false);
    }
  } else if (entry.index == 0 && room.stairsUp == entry.id) {
    tools_.present(text("navigation.stairs_up_to", "Stairs up: {destination}.",
                        {{"destination", localizedRoomName(tools_.localization, entry.id)}}),
                   AudioEvent::MenuMove, false);
  } else if (entry.index == 1 && room.stairsDown == entry.id) {
    tools_.present(text("navigation.stairs_down_to", "Stairs down: {destination}.",
                        {{"destination", localizedRoomName(tools_.localization, entry.id)}}),
                   AudioEvent::MenuMove, false);
  }
  return true;
}

}  // namespace yorl
