// The story's people: story steps with their hand-ins, the Husknut craftsman, pastime characters and the
// caretakers who give a Zevuduz a new home.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/localized_text.h"
#include "game/base/feature.h"
#include "game/base/feature_context.h"
#include "game/links/story_links.h"

namespace yorl {

struct Actor;
struct StoryEntry;

// Why a hand-in cannot be carried out now.
enum class HandInState : std::int32_t { Ready = 0, NotOpen = 1, Expired = 2, NoRoom = 3 };

class StoryFeature final : public Feature, public StorySteps {
 public:
  explicit StoryFeature(FeatureContext& context) : tools_(context.tools), links_(context.links), core_(context.core) {}

  std::span<const MenuIdPattern> menuIds() const override;
  bool interact(const Actor& actor) override;
  bool choose(const std::string& menuId, int row) override;
  bool help(const std::string& menuId, int row) override;
  bool back(const std::string& menuId) override;
  void reset() override;

  // ---- story steps, the craftsman and pastimes (story_steps.cpp) ----
  // Roles "story", "craft" and "pastime"; false for every other.
  bool storyInteraction(const Actor& actor) override;
  std::string storyPrerequisiteStep(const Actor& actor) const;
  // The status line of a story character.
  std::string storyStepHelp(const Actor& actor) override;
  // "craft", or "pastime:" / "storygive:" with an actor id; std::invalid_argument for another id or no rows.
  void openStoryTextMenu(const std::string& menuId, std::vector<LocalizedText> rows);
  HandInState storyHandInState(const StoryEntry& step, const std::string& item) const;
  // True when the hand-in may go ahead now; else says why.
  bool completeStoryHandIn(const Actor& actor, const StoryEntry& step, const std::string& item) override;

  // ---- requirement texts and the hand-in menu (story_hand_in.cpp) ----
  std::string storyRequirementText(const StoryEntry& step) override;
  void finishStoryStep(const Actor& person, const StoryEntry& step, const std::string& item);
  bool storyGiveChoice(const std::string& menuId, int row);
  bool storyGiveBack();
  bool storyGiveHelp(int row);

  // ---- gift stories (gift_stories.cpp) ----
  bool giftStoryInteraction(const Actor& actor);
  std::vector<std::string> giftStoryMenu(bool confirmation) const;
  void openGiftStoryMenu();
  bool giftStoryChoice(const std::string& menuId, int row);
  bool giftStoryHelp(int row);
  bool giftStoryBack();
  // Renders the open gift menu again after a language change; false when none is open.
  bool refreshGiftStoryMenu();

  // The item ids of the open hand-in menu's rows after its first.
  std::vector<std::string> storyGiveOffers;
  // The Husknuts of the open "craft" menu's rows.
  std::vector<std::string> craftHusknuts;
  // The caretaker last talked to.
  std::string giftStoryActor;

 private:
  // The content's first character of the id, rooms in identifier order, or nullptr.
  const Actor* firstContentActor(const std::string& id) const;
  // The person behind a journal entry and the room where it stands now, as the journal resolves it.
  const Actor* journalActor(const std::string& id, std::string* room) const;
  bool conditionHolds(const std::string& condition) const;
  void say(const Actor& actor, const std::string& text, bool withCue);
  void openHandInMenu(const Actor& actor, const StoryEntry& step);
  void talkToCraftsman(const Actor& actor);
  void talkToPastime(const Actor& actor);
  void openGiftMenu(bool confirmation);
  void takeInGift(const Actor& caretaker);
  // The caretaker's next `lines` words wait for the player: Enter hears the next, Escape leaves the conversation for
  // the room list, on the caretaker's row.
  void escapeLeavesGiftWords(int lines);

  Toolbox tools_;
  Links links_;
  CoreFlow& core_;
  // The language renderer of the last gift menu opened (0 before any), released when the next one opens.
  std::uint64_t giftRenderer_ = 0;
};

}  // namespace yorl
