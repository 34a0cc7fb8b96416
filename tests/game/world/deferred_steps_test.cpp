// The deferred step queue: steps run in order once the outputs before them were confirmed; Back drops them.
#include <gtest/gtest.h>

#include "game/world/played_world_fixture.h"

namespace yorl::test {
namespace {

// A character of the test: its words, then a follow-up step that itself queues a second one.
class Talker final : public Feature {
 public:
  explicit Talker(PlayedGame& game) : game_(game) {}
  std::span<const MenuIdPattern> menuIds() const override { return kMenus; }
  bool choose(const std::string&, int) override {
    game_.outputQueue().startConversation();
    game_.outputQueue().present("Hello.", AudioEvent::NPCInteract, true);
    game_.outputQueue().queueStep([this] {
      game_.outputQueue().present("Step one.", AudioEvent::MenuMove, false);
      game_.outputQueue().queueStep(
          [this] { game_.outputQueue().present("Step three.", AudioEvent::MenuMove, false); });
    });
    game_.outputQueue().queueStep([this] { game_.outputQueue().present("Step two.", AudioEvent::MenuMove, false); });
    return true;
  }

 private:
  static constexpr MenuIdPattern kMenus[] = {menuNamed("talker")};
  PlayedGame& game_;
};

class DeferredSteps : public PlayedSmallWorld {
 protected:
  DeferredSteps() {
    game->addFeature(std::make_unique<Talker>(*game));
    game->menus().open("talker", {"Talk"});
    texts();
  }
};

TEST_F(DeferredSteps, RunInOrderAfterEachConfirmation) {
  game->action(Action::Confirm);
  EXPECT_EQ(texts(), std::vector<std::string>{"Hello."});
  EXPECT_TRUE(game->outputQueue().waiting());
  EXPECT_EQ(game->outputQueue().deferredSteps().size(), 2U);
  // While a step is queued the game is no safe point for saving.
  EXPECT_FALSE(game->isSafePoint());
  for (const char* next : {"Step one.", "Step two.", "Step three."}) {
    game->action(Action::Confirm);
    EXPECT_EQ(texts(), std::vector<std::string>{next});
  }
  EXPECT_TRUE(game->outputQueue().deferredSteps().empty());
  game->action(Action::Confirm);
  EXPECT_FALSE(game->outputQueue().waiting());
}

TEST_F(DeferredSteps, BackWhileTheWordsWaitDropsTheFollowUp) {
  game->action(Action::Confirm);
  texts();
  game->action(Action::Back);
  // The conversation is left, and the player stands in the place again.
  EXPECT_EQ(texts(), (std::vector<std::string>{"Back.", "town name."}));
  EXPECT_TRUE(game->outputQueue().deferredSteps().empty());
  EXPECT_TRUE(game->menus().current().empty());
  game->action(Action::Confirm);
  for (const std::string& text : texts()) EXPECT_EQ(text.find("Step"), std::string::npos);
}

TEST_F(DeferredSteps, NewGameClearsTheQueue) {
  game->outputQueue().queueStep([this] { game->outputQueue().present("never", AudioEvent::MenuMove, false); });
  game->newGame();
  EXPECT_TRUE(game->outputQueue().deferredSteps().empty());
}

}  // namespace
}  // namespace yorl::test
