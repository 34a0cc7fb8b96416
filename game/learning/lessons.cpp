// A mentor's lessons and gift: the lesson texts, the gift handed over by the story step named after the mentor,
// and the help of each row.
#include <stdexcept>

#include "content/database.h"
#include "content/world_text.h"
#include "game/base/feature_groups.h"
#include "game/base/terms.h"
#include "game/learning/learning_feature.h"
#include "game/links/story_links.h"
#include "game/links/world_links.h"

namespace yorl {

bool LearningFeature::hasGift(const std::string& person) const {
  const auto step = tools_.database.story.find(person);
  return step != tools_.database.story.end() && !step->second.rewardItem.empty();
}

void LearningFeature::openLessons(const std::string& person) { openLearningMenu("lesson:" + person); }

void LearningFeature::chooseLesson(const std::string& person, int row) {
  const std::vector<LessonEntry>& lessons = mentorLessons(tools_.database, person);
  if (static_cast<std::size_t>(row) == lessons.size() && hasGift(person)) {
    const auto room = tools_.database.maps.find(tools_.state.map);
    if (room != tools_.database.maps.end()) {
      const WorldActors& world = links_.get<WorldActors>();
      for (const Actor& actor : room->second.actors) {
        if (actor.id != person || !world.actorAvailable(actor, false)) continue;
        // The story step hands the gift over once, when its condition holds, and records it.
        Actor giver = actor;
        giver.role = "story";
        links_.get<StorySteps>().storyInteraction(giver);
        return;
      }
    }
    say(text("lesson.unavailable", "That person is not available here right now."));
    return;
  }
  const LessonEntry& lesson = lessons.at(static_cast<std::size_t>(row));
  // The menu stays open: the lessons may be heard in any order.
  tools_.present(localizeKey(lesson.textKey, tools_.localization), AudioEvent::NPCInteract, true);
}

std::string LearningFeature::lessonHelp(const std::string& person, int row) const {
  const std::vector<LessonEntry>& lessons = mentorLessons(tools_.database, person);
  if (static_cast<std::size_t>(row) < lessons.size()) {
    return localizeKey(lessons[static_cast<std::size_t>(row)].textKey, tools_.localization);
  }
  const StoryEntry& step = tools_.database.story.at(person);
  std::string condition;
  if (tools_.state.flags.contains("story:" + person)) {
    condition = text("lesson.gift_received", "You have already received this item here.");
  } else if (links_.get<ContentConditions>().conditionHolds(step.condition)) {
    condition = text("lesson.gift_ready", "You can accept this item here once.");
  } else {
    condition = text("lesson.gift_conditions", "Talk to this person about when they can give you the item.");
  }
  return text(
      "lesson.gift_detail", "{description} {condition}",
      {{"description", localizedItemDescription(tools_.localization, step.rewardItem)}, {"condition", condition}});
}

}  // namespace yorl
