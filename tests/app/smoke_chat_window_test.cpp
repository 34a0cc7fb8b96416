// What the smoke run reads off a chat window, on real windows: access keys, the taskbar standing, editor and history.
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/smoke/chat_checks.h"
#include "app/smoke/smoke_drivers.h"
#include "window_test_support.h"

namespace yorl::smoke {
namespace {

// Checks the chat-window readers of the smoke run one at a time, each against labels or small
// windows built in the test. The label check needs no display and stands outside the fixture. The
// other tests share a shown owner frame, which parents their windows or receives the made-up key
// presses, and pending events are run after windows are destroyed.
TEST(SmokeChatChecksTest, AccessKeysAreCountedAndComparedUpperCased) {
  struct Case {
    const char* name;
    std::vector<wxString> labels;
    int labelled;
    bool duplicate;
  };
  // The count is of labels with a usable marker, not of distinct letters: "&send" and "&Save" give
  // 2 and a duplicate. In "&a&b" only the a counts; if the b counted too, it would clash with "&B"
  // and the row would fail.
  const std::vector<Case> cases = {
      {"distinct keys", {"&Send", "Chat &history", "Cha&nnel"}, 3, false},
      {"no marker or a marker at the end", {"Status", "Ends with &", "&Close"}, 1, false},
      {"only the first marker counts", {"&a&b", "&B"}, 2, false},
      {"the same letter in another case", {"&send", "&Save"}, 2, true},
      {"umlauts are upper-cased too", {wxString::FromUTF8("&\u00e4ndern"), wxString::FromUTF8("&\u00c4rger")}, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AccessKeys keys = collectAccessKeys(c.labels);
    EXPECT_EQ(keys.labelled, c.labelled);
    EXPECT_EQ(keys.duplicate, c.duplicate);
  }
}

class SmokeChatWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::haveDisplay()) GTEST_SKIP() << "no display";
    ASSERT_TRUE(test::toolkitReady());
    owner_ = new wxFrame(nullptr, wxID_ANY, "Owner");
    owner_->Show();
    test::processPending();
  }
  // GoogleTest runs this even when SetUp skipped, and then no owner was made, hence the null
  // check. wxWidgets defers the deletion of a top-level window, so events are run once more after
  // Destroy.
  void TearDown() override {
    if (owner_ != nullptr) owner_->Destroy();
    test::processPending();
  }

  // Deleted through Destroy, never with delete; child windows a test leaves behind go with it.
  wxFrame* owner_ = nullptr;
};

TEST_F(SmokeChatWindowTest, OnlyAPlainFrameOwnsATaskbarEntry) {
  struct Case {
    const char* name;
    long style;
    bool owns;
  };
  const std::vector<Case> cases = {
      {"a plain frame beside its owner", wxDEFAULT_FRAME_STYLE, true},
      {"a frame left out of the taskbar", wxDEFAULT_FRAME_STYLE | wxFRAME_NO_TASKBAR, false},
      {"a frame floating on its owner", wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row has the same owner, so the style alone makes the difference. The frame is never
    // shown.
    auto* frame = new wxFrame(owner_, wxID_ANY, "Chat", wxDefaultPosition, wxDefaultSize, c.style);
    EXPECT_EQ(ownsTaskbarEntry(*frame), c.owns);
    frame->Destroy();
  }
  // A dialog stands over its owner.
  auto* dialog = new wxDialog(owner_, wxID_ANY, "Dialog");
  EXPECT_FALSE(ownsTaskbarEntry(*dialog));
  dialog->Destroy();
  test::processPending();
}

TEST_F(SmokeChatWindowTest, TheEditorMustHoldTheFocusAndTheHistoryMustBeMultiline) {
  struct Case {
    const char* name;
    long historyStyle;
    bool focusEditor;
    bool passes;
  };
  const std::vector<Case> cases = {
      {"focused editor, multi-line history", wxTE_MULTILINE | wxTE_READONLY, true, true},
      {"single-line history", wxTE_READONLY, true, false},
      {"editor without the focus", wxTE_MULTILINE | wxTE_READONLY, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Chat");
    auto* panel = new wxPanel(frame);
    auto* history = new wxTextCtrl(panel, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, c.historyStyle);
    auto* editor = new wxTextCtrl(panel, wxID_ANY, "");
    auto* button = new wxButton(panel, wxID_ANY, "&Send");
    frame->Show();
    frame->Raise();
    // In the last row the button takes the focus, so the check fails because another control holds
    // it, not because nothing does.
    wxWindow* focused = c.focusEditor ? static_cast<wxWindow*>(editor) : static_cast<wxWindow*>(button);
    // The focus comes from the X server: wait for it, with a generous guard.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The focus is asked for again on every pass, since one early request may be lost while the
    // window is still being mapped.
    while (wxWindow::FindFocus() != focused && std::chrono::steady_clock::now() < until) {
      focused->SetFocus();
      test::processPending();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Stops the test when the focus never arrived; otherwise a row that expects false could pass
    // for the wrong reason.
    ASSERT_EQ(wxWindow::FindFocus(), focused);
    (void)history;
    EXPECT_EQ(editorFocusedAndHistoryMultiline(*panel), c.passes);
    // The old frame has to be gone before the next row opens its own and waits for the focus.
    frame->Destroy();
    test::processPending();
  }
}

TEST_F(SmokeChatWindowTest, AccessKeyLabelsComeFromTextsButtonsAndCheckBoxesOnly) {
  auto* panel = new wxPanel(owner_);
  new wxStaticText(panel, wxID_ANY, "Cha&nnel");
  // Its content carries a marker too, yet must not turn up among the labels.
  new wxTextCtrl(panel, wxID_ANY, "&not a label");
  new wxButton(panel, wxID_ANY, "&Send");
  new wxCheckBox(panel, wxID_ANY, "Read &automatically");
  const std::vector<wxString> labels = accessKeyLabels(*panel);
  // The comparison includes the order, which here is the order of creation.
  EXPECT_EQ(labels, (std::vector<wxString>{"Cha&nnel", "&Send", "Read &automatically"}));
}

// The main window tells a held key from a new press by the hardware flags of its key-down and key-up: a made-up press
// must carry the same flags in both, every time, or its next press reads as a repeat.
TEST_F(SmokeChatWindowTest, APressedKeyCarriesTheSameHardwareFlagsDownAndUp) {
  std::vector<wxUint32> downs;
  std::vector<wxUint32> ups;
  owner_->Bind(wxEVT_CHAR_HOOK, [&downs](wxKeyEvent& event) { downs.push_back(event.GetRawKeyFlags()); });
  owner_->Bind(wxEVT_KEY_UP, [&ups](wxKeyEvent& event) { ups.push_back(event.GetRawKeyFlags()); });
  for (int press = 0; press < 3; ++press) pressKey(*owner_, keys::kEscape);
  // Must come before the last check, which reads downs[0].
  ASSERT_EQ(downs.size(), 3U);
  EXPECT_EQ(downs, ups);
  // Equal lists alone would let flags change from press to press: 1, 2, 3 in both passes the line
  // above but fails here.
  EXPECT_EQ(downs, (std::vector<wxUint32>{downs[0], downs[0], downs[0]}));
}

}  // namespace
}  // namespace yorl::smoke
