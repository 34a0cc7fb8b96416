// The story feature's menus and its place in a conversation.
#include "game/story/story_feature.h"

#include "content/database.h"
#include "core/localization.h"
#include "game/base/feature_groups.h"
#include "game/base/menu_stack.h"
#include "game/base/output_queue.h"
#include "game/base/state.h"

namespace yorl {

namespace {

constexpr MenuIdPattern kStoryMenus[] = {
    menuPrefix("storygive:"),
    menuNamed("giftstory"),
    menuNamed("giftstory_confirm", MenuRole::Question),
};

}  // namespace

std::span<const MenuIdPattern> StoryFeature::menuIds() const { return kStoryMenus; }

bool StoryFeature::interact(const Actor& actor) {
  if (giftStoryInteraction(actor)) return true;
  // An attendant of the train and ferry line is served by the line before its story.
  if (tools_.database.transits.contains(actor.id)) return false;
  return storyInteraction(actor);
}

bool StoryFeature::choose(const std::string& menuId, int row) {
  return storyGiveChoice(menuId, row) || giftStoryChoice(menuId, row);
}

bool StoryFeature::help(const std::string&, int row) { return storyGiveHelp(row) || giftStoryHelp(row); }

bool StoryFeature::back(const std::string&) { return storyGiveBack() || giftStoryBack(); }

void StoryFeature::reset() {
  storyGiveOffers.clear();
  craftHusknuts.clear();
  giftStoryActor.clear();
}

}  // namespace yorl
