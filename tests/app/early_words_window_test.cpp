// The two-phase start: the window says the start menu's first words from the catalogs alone, before the game exists,
// holds the player's events until the game is built and then answers them in their order.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <wx/app.h>

#include "app/smoke/smoke_drivers.h"
#include "app/window_face.h"
#include "core/localization.h"
#include "game/game_parts.h"
#include "window_test_support.h"

namespace yorl {
namespace {

class EarlyWords : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::haveDisplay() || !test::toolkitReady()) GTEST_SKIP() << "no display";
  }
  void TearDown() override {
    if (frame_ != nullptr && !wxTheApp->IsScheduledForDestruction(window_)) delete frame_;
    test::processPending();
  }

  // The window over catalogs read ahead, as the program's start hands them over; its game not built yet.
  // With `contentIn`, the content's load is held back: the window gets its call only when the test makes it.
  WindowFace& openEarly(std::function<void()>* contentIn = nullptr) {
    WindowEnvironment environment = fixture_.environment();
    environment.earlyCatalogs = [](const std::filesystem::path& data) -> std::optional<Localization> {
      Localization catalogs;
      catalogs.loadCatalogs(data / "locales");
      return catalogs;
    };
    if (contentIn != nullptr) {
      environment.awaitContent = [this, contentIn](const std::filesystem::path&, std::function<void()> loaded) {
        *contentIn = std::move(loaded);
        auto handle = std::make_shared<Withdrawn>();
        withdrawn_ = handle->flag;
        return std::shared_ptr<void>(handle);
      };
    }
    frame_ = &openGameWindow({}, false, std::move(environment));
    window_ = &frame_->window();
    frame_->activeCheck_ = [] { return true; };
    return *frame_;
  }

  void activate() {
    wxActivateEvent focus(wxEVT_ACTIVATE, true, frame_->window().GetId());
    focus.SetEventObject(&frame_->window());
    frame_->window().ProcessWindowEvent(focus);
  }

  void send(wxEventType type, int code) {
    wxKeyEvent event = smoke::toolkitKeyEvent(type, code);
    wxWindow* target = type == wxEVT_KEY_UP ? static_cast<wxWindow*>(frame_->panel()) : &frame_->window();
    event.SetEventObject(target);
    target->ProcessWindowEvent(event);
  }

  // Marks the window's call to the content's load withdrawn.
  struct Withdrawn {
    std::shared_ptr<bool> flag = std::make_shared<bool>(false);
    ~Withdrawn() { *flag = true; }
  };

  test::WindowFixture fixture_;
  WindowFace* frame_ = nullptr;
  // The toolkit's window behind the face, compared by address once the toolkit may have deleted it.
  wxWindow* window_ = nullptr;
  std::shared_ptr<bool> withdrawn_;
};

TEST_F(EarlyWords, AreTheGamesOwnStartMenuWordsAndAreSaidOnce) {
  struct Case {
    const char* language;
    const char* words;
  };
  const Case cases[] = {
      {"en", "Orvane \xE2\x80\x93 Brindlewake. Start menu. Load game. 1 of 11"},
      {"de", "Orvane \xE2\x80\x93 Brindlewake. Startmen\xC3\xBC. Spiel laden. 1 von 11"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    TearDown();
    frame_ = nullptr;
    fixture_.preferredLanguages = {c.language};
    fixture_.adjustEnvironment = [language = std::string(c.language)](WindowEnvironment& environment) {
      environment.preferredLanguages = [language] { return std::vector<std::string>{language}; };
    };
    WindowFace& frame = openEarly();
    ASSERT_FALSE(frame.started());
    EXPECT_EQ(frame.earlyWords(), c.words);
    EXPECT_TRUE(fixture_.takeSpoken().empty()) << "nothing is said before the window holds the focus";
    activate();
    EXPECT_EQ(fixture_.takeSpoken(), std::vector<std::string>{c.words});
    test::processPending();
    ASSERT_TRUE(frame.started());
    // The game's own first screen is the same text: recorded as heard, not said a second time.
    EXPECT_EQ(frame.lastSpokenText(), c.words);
    EXPECT_EQ(test::countOf(frame.transcript(), c.words), 1u);
    EXPECT_TRUE(fixture_.takeSpoken().empty());
    EXPECT_EQ(frame.parts().localization.language(), c.language);
  }
}

TEST_F(EarlyWords, KeysPressedBeforeTheGameExistsAreAnsweredInOrder) {
  WindowFace& frame = openEarly();
  activate();
  fixture_.takeSpoken();
  for (const int code : {WXK_DOWN, WXK_DOWN, WXK_UP}) {
    send(wxEVT_CHAR_HOOK, code);
    send(wxEVT_KEY_UP, code);
  }
  EXPECT_TRUE(fixture_.takeSpoken().empty()) << "no key is answered before the game exists";
  ASSERT_FALSE(frame.started());
  test::processPending();
  ASSERT_TRUE(frame.started());
  EXPECT_EQ(fixture_.takeSpoken(),
            (std::vector<std::string>{"New game. 2 of 11", "Multiplayer. 3 of 11", "New game. 2 of 11"}));
  EXPECT_TRUE(frame.heldKeys().empty()) << "every key-up was replayed after its key";
  // Keys after the start go straight to the game.
  send(wxEVT_CHAR_HOOK, WXK_DOWN);
  EXPECT_EQ(fixture_.takeSpoken(), std::vector<std::string>{"Multiplayer. 3 of 11"});
}

TEST_F(EarlyWords, AWindowClosedBeforeTheGameExistsClosesOnceItIsBuilt) {
  WindowFace& frame = openEarly();
  const auto open = [this] {
    return std::find(wxTopLevelWindows.begin(), wxTopLevelWindows.end(), window_) != wxTopLevelWindows.end() &&
           !wxTheApp->IsScheduledForDestruction(window_);
  };
  EXPECT_FALSE(frame.window().Close(false)) << "the close waits for the game";
  EXPECT_TRUE(open());
  EXPECT_FALSE(frame.started());
  // The game is built, then answers the held close as any close: the window goes.
  test::processPending();
  EXPECT_FALSE(open());
  frame_ = nullptr;
}

TEST_F(EarlyWords, AreSaidWhileTheContentStillLoadsAndTheGameTakesOverAtTheSameRow) {
  const std::string words = "Orvane \xE2\x80\x93 Brindlewake. Start menu. Load game. 1 of 11";
  std::function<void()> contentIn;
  WindowFace& frame = openEarly(&contentIn);
  ASSERT_TRUE(contentIn) << "the window waits for the content's load";
  test::processPending();
  EXPECT_FALSE(frame.started()) << "no game before the content is in";
  activate();
  EXPECT_EQ(fixture_.takeSpoken(), std::vector<std::string>{words});
  // The window goes on answering the toolkit; the keys wait for the game.
  test::processPending();
  for (const int code : {WXK_DOWN, WXK_DOWN}) {
    send(wxEVT_CHAR_HOOK, code);
    send(wxEVT_KEY_UP, code);
  }
  test::processPending();
  EXPECT_FALSE(frame.started());
  EXPECT_TRUE(fixture_.takeSpoken().empty()) << "no key is answered before the game exists";
  EXPECT_FALSE(*withdrawn_);

  // The content is in: the call comes from the load's own thread.
  std::thread loadThread(contentIn);
  loadThread.join();
  EXPECT_FALSE(frame.started()) << "the game is built on the window's thread";
  test::processPending();
  ASSERT_TRUE(frame.started());
  EXPECT_TRUE(*withdrawn_) << "the call is spent";
  // The start menu is not said again; the held keys move down from its first row.
  EXPECT_EQ(fixture_.takeSpoken(), (std::vector<std::string>{"New game. 2 of 11", "Multiplayer. 3 of 11"}));
  EXPECT_EQ(test::countOf(frame.transcript(), words), 1u);
  EXPECT_TRUE(frame.heldKeys().empty());
}

TEST_F(EarlyWords, AWindowGoneBeforeTheContentWithdrawsItsCall) {
  std::function<void()> contentIn;
  WindowFace& frame = openEarly(&contentIn);
  activate();
  test::processPending();
  ASSERT_FALSE(frame.started());
  EXPECT_FALSE(*withdrawn_);
  delete frame_;
  frame_ = nullptr;
  EXPECT_TRUE(*withdrawn_) << "the content's load must not call into a window that is gone";
}

}  // namespace
}  // namespace yorl
