// A mentor's lessons and gift: the lesson texts, the gift handed over by the story step named after the mentor,
// and the help of each row.
#include <stdexcept>

#include "content/database.h"
#include "content/world_text.h"
#include "game/feature_groups.h"
#include "game/game.h"
#include "game/learning/learning_feature.h"
#include "game/story/story_links.h"
#include "game/terms.h"
#include "game/world/world_feature.h"
#include "game/world/world_links.h"

namespace yorl {

bool LearningFeature::hasGift(const std::string& person) const {
  const auto step = game_.database->story.find(person);
  return step != game_.database->story.end() && !step->second.rewardItem.empty();
}

void LearningFeature::openLessons(const std::string& person) { openLearningMenu("lesson:" + person); }

void LearningFeature::chooseLesson(const std::string& person, int row) {
  const std::vector<LessonEntry>& lessons = lessonsOf(game_, person);
  if (static_cast<std::size_t>(row) == lessons.size() && hasGift(person)) {
    const auto room = game_.database->maps.find(game_.state.map);
    if (room != game_.database->maps.end()) {
      const WorldFeature& world = *game_.findFeature<WorldFeature>();
      for (const Actor& actor : room->second.actors) {
        if (actor.id != person || !world.actorAvailable(actor, false)) continue;
        // The story step hands the gift over once, when its condition holds, and records it.
        Actor giver = actor;
        giver.role = "story";
        game_.findFeature<StorySteps>()->storyInteraction(giver);
        return;
      }
    }
    say(text("lesson.unavailable", "That person is not available here right now."));
    return;
  }
  const LessonEntry& lesson = lessons.at(static_cast<std::size_t>(row));
  // The menu stays open: the lessons may be heard in any order.
  game_.present(localizeKey(lesson.textKey, game_.localization), AudioEvent::NPCInteract, true);
}

std::string LearningFeature::lessonHelp(const std::string& person, int row) const {
  const std::vector<LessonEntry>& lessons = lessonsOf(game_, person);
  if (static_cast<std::size_t>(row) < lessons.size()) {
    return localizeKey(lessons[static_cast<std::size_t>(row)].textKey, game_.localization);
  }
  const StoryEntry& step = game_.database->story.at(person);
  std::string condition;
  if (game_.state.flags.contains("story:" + person)) {
    condition = text("lesson.gift_received", "You have already received this item here.");
  } else if (game_.findFeature<ContentConditions>()->conditionHolds(step.condition)) {
    condition = text("lesson.gift_ready", "You can accept this item here once.");
  } else {
    condition = text("lesson.gift_conditions", "Talk to this person about when they can give you the item.");
  }
  return text(
      "lesson.gift_detail", "{description} {condition}",
      {{"description", localizedItemDescription(game_.localization, step.rewardItem)}, {"condition", condition}});
}

}  // namespace yorl
