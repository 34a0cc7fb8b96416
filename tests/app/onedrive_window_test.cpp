// The OneDrive front in the real window: the OneDrive entry opens the spoken OneDrive menu (unconfigured or offering
// the sign-in), the sign-in code is said and shown in its dialog and copied, and a cloud working copy is played.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>
#include <wx/window.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/key_input.h"
#include "app/onedrive_login_dialog.h"
#include "app/screens/cloud/cloud_screen.h"
#include "app/screens/screen_list.h"
#include "app/screens/slots/slots_screen.h"
#include "app/session_log.h"
#include "cloud/cloud_front.h"
#include "cloud/cloud_metadata.h"
#include "cloud/cloud_revision.h"
#include "cloud/digests.h"
#include "cloud/onedrive_sign_in.h"
#include "cloud/sign_in_store.h"
#include "doubles/onedrive_stand_in.h"
#include "game/base/menu_stack.h"
#include "game/base/state.h"
#include "game/game_parts.h"
#include "game/shipped_player.h"
#include "net/http_transport.h"
#include "saves/save_names.h"
#include "saves/save_validation.h"
#include "window_test_support.h"

namespace yorl {
namespace {

// Looks for the part inside each line, so a test can name just the words it cares about. No lines
// at all gives false.
bool heard(const std::vector<std::string>& spoken, const std::string& part) {
  return std::any_of(spoken.begin(), spoken.end(),
                     [&](const std::string& line) { return line.find(part) != std::string::npos; });
}

// The identity platform and Graph stand-ins, and a sign-in kept on this device that they accept: the window's front
// is given them together with an app registration, as signed in.
struct SignedInStandIns {
  // The stored sign-in, the reconnect and the account name of the metadata are all built from this
  // one id; they have to agree for the front to find what a test prepared.
  static constexpr const char* kClient = "0123abcd-4567-89ef-0123-456789abcdef";

  // Keeps "refresh-0" on disk and queues one good token answer, so the front can get "access-1"
  // without a device code. Build this before opening the window, so that the stored sign-in is
  // already in the user folder.
  explicit SignedInStandIns(const std::filesystem::path& userFolder) {
    identity.queueToken(200, test::IdentityStandIn::token("access-1", "refresh-1"));
    onedrive::SignInStore(userFolder / "onedrive" / "auth.bin", kClient).save("refresh-0");
  }

  // The shipped data folder has no app registration: the window's front, when it has one, is given one, signed in as
  // kept above.
  WindowsCloudUi* attach(WindowFace& frame) {
    WindowsCloudUi* front = frame.screens().cloud().front();
    // Null means the window has no OneDrive front; the callers assert on the result before using
    // it.
    if (front == nullptr) return nullptr;
    front->reconnect(kClient, transport, endpoints);
    return front;
  }

  test::IdentityStandIn identity;
  test::GraphStandIn graph{"access-1"};
  net::TransportEndpoints endpoints = [this] {
    net::TransportEndpoints table = net::productionEndpoints();
    table.identityRoot = identity.root();
    table.graphRoot = graph.root();
    return table;
  }();
  net::HttpsTransport transport{net::kOneDriveMode, endpoints};
};

class OneDriveWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping returns from SetUp and keeps the test body from running, so a machine without a
    // display reports a skip instead of a failure. The toolkit is asked for only after this check.
    if (!test::haveDisplay()) GTEST_SKIP() << "no display";
    ASSERT_TRUE(test::toolkitReady());
  }

  // The window on its start menu with the OneDrive entry shown.
  WindowFace& open() {
    WindowFace& frame = fixture_.open();
    frame.parts().startScreen().setOneDriveVisible(true);
    // Drops what was said while the window opened, so later checks hear only what the test itself
    // caused.
    fixture_.takeSpoken();
    return frame;
  }

  // A new game in the shipped world saved to local slot 1, then loaded from cloud slot 3's working copy holding the
  // same save. Answers the working copy's path.
  std::filesystem::path playFromCloudSlotThree(WindowFace& frame, test::WindowEar& ear) {
    // The checks in this helper are EXPECTs because ASSERT needs a function returning void. A
    // failed step therefore does not stop it, and callers follow the call with
    // ASSERT_FALSE(HasFailure()).
    EXPECT_TRUE(ear.chooseRow("New game"));
    EXPECT_TRUE(ear.heard("New game: choose save location. Local on this device. 1 of 3"))
        << ::testing::PrintToString(ear.lines());
    EXPECT_TRUE(ear.chooseRow("Local on this device"));
    EXPECT_TRUE(ear.heard("New game. Save slot 1")) << ::testing::PrintToString(ear.lines());
    ear.press(key::kReturn);
    ear.press(key::kReturn);  // "Begin journey as Yorl"
    EXPECT_FALSE(frame.parts().screen().atStartScreen);
    // F5 opens the choice of a save slot and Return takes the focused one, local slot 1, which the
    // file check below confirms.
    ear.press(key::f(5));
    ear.press(key::kReturn);
    ear.listen();
    EXPECT_TRUE(std::filesystem::is_regular_file(localSave())) << ::testing::PrintToString(ear.lines());

    // Folder names count slots from 1 while the calls count from 0: "slot-3" here is the slot
    // passed as 2 below.
    const std::filesystem::path copy = fixture_.userFolder / "onedrive" / "copy" / "slots" / "slot-3" / "save.yorl";
    // The folders must exist first, since copy_file does not create them.
    std::filesystem::create_directories(copy.parent_path());
    std::filesystem::copy_file(localSave(), copy);
    // The version describes the file as the player chose it: present, with exactly these bytes. It
    // has to match what is on disk, or the game refuses to play the copy. The last argument is
    // false because an existing save is loaded; the tests that start a new game pass true.
    frame.screens().cloud().playCloudSave(copy, 2, SaveFileVersion{true, test::readFile(localSave())}, false);
    return copy;
  }
  std::filesystem::path localSave() const { return fixture_.userFolder / "save.yorl"; }

  test::WindowFixture fixture_;
};

TEST_F(OneDriveWindow, WithoutAClientFileTheEntryExplainsWhySavesStayLocal) {
  WindowFace& frame = open();
  test::WindowEar ear(fixture_);
  ASSERT_TRUE(ear.chooseRow("OneDrive saves"));
  // "1 of 1" also shows that no sign-in row is offered without a client id.
  EXPECT_TRUE(ear.heard("Connection not configured yet. 1 of 1")) << ::testing::PrintToString(ear.lines());
  // The explanation must not be spoken yet; it belongs to pressing Return on the row, as checked
  // next.
  EXPECT_FALSE(ear.heard("not available")) << ::testing::PrintToString(ear.lines());
  EXPECT_EQ(frame.parts().menus().current(), "cloud");

  ear.press(key::kReturn);
  EXPECT_TRUE(ear.heard("OneDrive is not available in this version of the game. Your saves stay on this device."));
  EXPECT_EQ(frame.parts().menus().current(), "cloud") << "the explanation keeps the menu";

  ear.press(key::kEscape);
  EXPECT_NE(frame.parts().menus().current(), "cloud");
}

TEST_F(OneDriveWindow, WithAClientFileTheEntryOffersTheSignIn) {
  // Written before the window opens. The line ends in CR LF here and in a bare LF in the device
  // code test, so both endings have to be accepted around the id.
  fixture_.temp.write("program/data/onedrive-client.txt", "0123abcd-4567-89ef-0123-456789abcdef\r\n");
  WindowFace& frame = open();
  test::WindowEar ear(fixture_);
  ASSERT_TRUE(ear.chooseRow("OneDrive saves"));
  EXPECT_TRUE(ear.heard("Sign in to Microsoft. 1 of 2")) << ::testing::PrintToString(ear.lines());

  // The list of saves on this device can be opened without signing in; with none there, it says so
  // and the cloud menu stays.
  ASSERT_TRUE(ear.chooseRow("Cloud saves available on this device"));
  EXPECT_TRUE(ear.heard("Cloud saves available on this device. 2 of 2"));
  EXPECT_TRUE(ear.heard("No cloud saves on this device yet.")) << ::testing::PrintToString(ear.lines());
  EXPECT_EQ(frame.parts().menus().current(), "cloud");
}

TEST_F(OneDriveWindow, SigningInWithADeviceCodeConnects) {
  test::IdentityStandIn identity;
  test::GraphStandIn graph("access-1");
  net::TransportEndpoints endpoints = net::productionEndpoints();
  endpoints.identityRoot = identity.root();
  endpoints.graphRoot = graph.root();
  net::HttpsTransport transport(net::kOneDriveMode, endpoints);
  fixture_.temp.write("program/data/onedrive-client.txt", "0123abcd-4567-89ef-0123-456789abcdef\n");
  WindowFace& frame = open();
  WindowsCloudUi* front = frame.screens().cloud().front();
  ASSERT_NE(front, nullptr);
  front->reconnect("0123abcd-4567-89ef-0123-456789abcdef", transport, endpoints);
  // The answers are queued in the order they are used: first the device code, then one
  // "authorization_pending", so the front has to ask for the token again instead of giving up. The
  // good token is queued only once the dialog is showing.
  identity.queueDeviceCode(200, test::IdentityStandIn::deviceCode(900, 1));
  identity.queueToken(400, test::IdentityStandIn::error("authorization_pending"));
  std::vector<std::string> codes;
  // Stands in for the modal run of the dialog, which would otherwise wait for a player. The code
  // is read from the focused control, so it is recorded only if the dialog opens with the focus in
  // its code field.
  frame.signInDialogRunner_ = [&](wxDialog& dialog) {
    auto* field = dynamic_cast<wxTextCtrl*>(wxWindow::FindFocus());
    if (field != nullptr) codes.push_back(field->GetValue().utf8_string());
    EXPECT_EQ(dialog.GetTitle().utf8_string(), "OneDrive sign-in");
    // The player approves in the browser of another device while the window goes on.
    identity.queueToken(200, test::IdentityStandIn::token("access-1", "refresh-1"));
    // The answer for going on without opening a browser; the sign-in continues after the dialog
    // has closed.
    return wxID_NO;
  };

  const std::filesystem::path diagnostics = fixture_.userFolder / "sign-in-diagnostics";
  // Opened before the sign-in starts, so the log covers the code and both tokens when it is
  // searched at the end.
  SessionLog::open(diagnostics);
  test::WindowEar ear(fixture_);
  ASSERT_TRUE(ear.chooseRow("OneDrive saves"));
  ASSERT_TRUE(ear.chooseRow("Sign in to Microsoft"));
  // The sign-in needs several steps of the window, so the test keeps ticking and listening until
  // the connection is announced.
  ASSERT_TRUE(ear.tickUntil([&] {
    ear.listen();
    return ear.heard("OneDrive connected. Loading cloud saves.");
  }));
  // One entry means that the dialog was shown once, although the token was asked for more than
  // once.
  EXPECT_EQ(codes, std::vector<std::string>{"ABCD-EFGH"});
  EXPECT_TRUE(ear.heard("Microsoft sign-in. Code: ABCD-EFGH.")) << ::testing::PrintToString(ear.lines());
  EXPECT_TRUE(std::filesystem::is_regular_file(fixture_.userFolder / "onedrive" / "auth.bin"));
  // The sign-in's first synchronisation ends before the stand-ins go away.
  ASSERT_TRUE(ear.tickUntil([&] { return !front->isBusy(); }));
  EXPECT_EQ(identity.credentialLeaks(), 0u);
  EXPECT_EQ(graph.credentialLeaks(), 0u);
  // Neither the code nor a token reaches the session log.
  const std::string log = test::readFile(diagnostics / SessionLog::fileName());
  // An empty log would pass the search below without proving anything.
  EXPECT_FALSE(log.empty());
  for (const char* secret : {"ABCD-EFGH", "access-1", "refresh-1"}) {
    EXPECT_EQ(log.find(secret), std::string::npos) << secret;
  }
}

TEST_F(OneDriveWindow, TheSignInDialogShowsTheCodeForCopyingAndEndsAsChosen) {
  WindowFace& frame = open();
  std::vector<std::u16string> clipboard;
  bool clipboardWorks = true;
  // The text is recorded before the result is returned, so a copy that fails still leaves an
  // entry. The result follows the variable, which the dialog runner switches between its two
  // presses.
  frame.clipboardWriter_ = [&](const std::u16string& text) {
    clipboard.push_back(text);
    return clipboardWorks;
  };
  std::vector<std::string> browsed;
  frame.helpBrowserLauncher_ = [&](const wxString& address) {
    browsed.push_back(address.utf8_string());
    return true;
  };
  // The lifetime is in seconds and is spoken in whole minutes rounded down: 899 / 60 gives the 14
  // minutes expected below, not 15.
  const onedrive::DevicePrompt prompt{"ABCD-1234", "https://login.microsoftonline.com/common/oauth2/deviceauth", 899};

  // The dialog as it opens: the read-only code field holds the focus with its whole text selected, the buttons follow
  // in their order, Escape cancels, and a long instruction text is wrapped.
  int reply = wxID_NO;
  std::vector<std::string> checks;
  // Runs again for each later call of showSignInCode. It captures by reference, so changing the
  // reply between calls picks the next answer, and the dialog checks are repeated each time.
  frame.signInDialogRunner_ = [&](wxDialog& dialog) {
    EXPECT_EQ(dialog.GetTitle().utf8_string(), "OneDrive sign-in");
    auto* field = dynamic_cast<wxTextCtrl*>(wxWindow::FindFocus());
    EXPECT_NE(field, nullptr) << "the code field has the focus";
    if (field != nullptr) {
      EXPECT_EQ(field->GetValue().utf8_string(), "ABCD-1234");
      EXPECT_FALSE(field->IsEditable());
      long from = -1, to = -1;
      field->GetSelection(&from, &to);
      EXPECT_EQ(from, 0);
      // The code "ABCD-1234" has nine characters, so a selection from 0 to 9 covers all of it and
      // the usual copy key works at once.
      EXPECT_EQ(to, 9);
      EXPECT_EQ(field->GetName().utf8_string(), "Sign-in code");
    }
    // Compares the labels in the order of the dialog's children. The ampersands mark the access
    // keys, C, O and W, which must stay different from one another.
    std::vector<std::string> order;
    for (wxWindow* child : dialog.GetChildren()) {
      if (auto* button = dynamic_cast<wxButton*>(child)) order.push_back(button->GetLabel().utf8_string());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"&Copy code", "&Open Microsoft sign-in",
                                               "Continue &without opening browser", "Cancel"}));
    EXPECT_EQ(dialog.GetEscapeId(), wxID_CANCEL);
    EXPECT_LE(dialog.GetSize().GetWidth(), 520 + 200) << "the instructions wrap";
    // Copy is pressed twice while the dialog is open, first with a working clipboard and then with
    // a failing one, so both spoken results come from one showing.
    for (bool works : {true, false}) {
      clipboardWorks = works;
      wxCommandEvent press(wxEVT_BUTTON, wxID_COPY);
      press.SetEventObject(dialog.FindWindow(wxID_COPY));
      dialog.FindWindow(wxID_COPY)->ProcessWindowEvent(press);
    }
    // Shows that the runner was really called; without it the checks inside could be passed over
    // unnoticed.
    checks.push_back("ran");
    return reply;
  };

  EXPECT_TRUE(frame.showSignInCode(prompt)) << "going on without a browser keeps the sign-in";
  ASSERT_EQ(checks.size(), 1u);
  // Two entries for the two presses. The strings hold the bare code without spaces or the words
  // spoken around it.
  EXPECT_EQ(clipboard, (std::vector<std::u16string>{u"ABCD-1234", u"ABCD-1234"})) << "exactly the code is copied";
  const std::vector<std::string> spoken = fixture_.takeSpoken();
  EXPECT_TRUE(heard(spoken,
                    "Microsoft sign-in. Code: ABCD-1234. Open "
                    "https://login.microsoftonline.com/common/oauth2/deviceauth and enter this code. Valid for 14 "
                    "minutes."))
      << ::testing::PrintToString(spoken);
  EXPECT_TRUE(heard(spoken, "Sign-in code copied to clipboard."));
  EXPECT_TRUE(heard(spoken, "The sign-in code could not be copied. Please try again."));
  EXPECT_TRUE(browsed.empty());
  EXPECT_FALSE(frame.busy()) << "key input comes back once the dialog has closed";

  // Cancel is the one answer of the three that returns false and so ends the sign-in.
  reply = wxID_CANCEL;
  EXPECT_FALSE(frame.showSignInCode(prompt));
  EXPECT_TRUE(browsed.empty());

  // Yes opens the browser, and it must receive the address from the prompt unchanged.
  reply = wxID_YES;
  EXPECT_TRUE(frame.showSignInCode(prompt));
  EXPECT_EQ(browsed, std::vector<std::string>{prompt.verificationUri});

  // The address came over the network: another host is never opened, the player is told to open it.
  fixture_.takeSpoken();
  // The reply is still Yes, so each round asks for the browser. The real host appears as the start
  // of a longer host name, as a user name before "@", over plain http, and with another port.
  for (const char* address :
       {"https://login.microsoftonline.com.evil.invalid/device", "https://login.microsoftonline.com@evil.invalid/",
        "http://login.microsoftonline.com/x", "https://login.microsoftonline.com:8443/x"}) {
    browsed.clear();
    const onedrive::DevicePrompt foreign{"ABCD-1234", address, 600};
    // Still true: the sign-in goes on, because the player can open the page and enter the code
    // without the game's help.
    EXPECT_TRUE(frame.showSignInCode(foreign)) << address;
    EXPECT_TRUE(browsed.empty()) << address;
    EXPECT_TRUE(heard(fixture_.takeSpoken(),
                      std::string("The browser could not be opened. Please open ") + address + " yourself."))
        << address;
  }
}

TEST_F(OneDriveWindow, PlayingAWorkingCopyChecksItIsStillTheChosenOne) {
  WindowFace& frame = open();
  // Any path can serve as the working copy here; it is handed to the game directly and need not
  // lie in a numbered slot folder.
  const std::filesystem::path copy = fixture_.userFolder / "onedrive" / "copy" / "save.yorl";

  // The copy appeared after the choice: refused, nothing changes.
  fixture_.temp.write("user/onedrive/copy/save.yorl", "changed");
  std::string failure;
  try {
    // An empty SaveFileVersion says that no file was there when the slot was chosen. The file
    // written above contradicts this, so the call throws before a game starts.
    frame.screens().cloud().playCloudSave(copy, 2, SaveFileVersion{}, true);
  } catch (const std::exception& error) {
    failure = error.what();
  }
  EXPECT_EQ(failure, "The cloud working copy has changed. Please select it again.");
  // The refusal comes before the active slot is switched: it is still 0, the first local slot, and
  // not 2.
  EXPECT_EQ(frame.screens().slots().active().slot, 0);

  // A new game in an empty cloud slot, chosen from the start menu: no backup of the start screen's game.
  std::filesystem::remove(copy);
  fixture_.takeSpoken();
  // The same call succeeds now that the file is gone, since "absent" is true again. Slot index 2
  // is announced as slot 3.
  frame.screens().cloud().playCloudSave(copy, 2, SaveFileVersion{}, true);
  EXPECT_EQ(frame.screens().slots().active().slot, 2);
  EXPECT_TRUE(heard(fixture_.takeSpoken(), "New game in OneDrive save slot 3."));
  EXPECT_FALSE(std::filesystem::exists(fixture_.userFolder / "onedrive" / "copy" / "backups"));
}

TEST_F(OneDriveWindow, NewGameAsksWhereItLivesAndAQuickSavedCloudGameStaysInItsSlot) {
  // The shipped world, so the new game stands somewhere it can be saved.
  fixture_.shippedData = true;
  WindowFace& frame = open();
  test::WindowEar ear(fixture_);
  // With the OneDrive entry shown a new game first asks where it lives; the same game then plays from cloud slot 3.
  playFromCloudSlotThree(frame, ear);
  // Stops here if a check in the helper failed; the rest needs a game that really plays from the
  // cloud copy.
  ASSERT_FALSE(HasFailure());
  const std::filesystem::path local = localSave();
  const std::string localBytes = test::readFile(local);
  ASSERT_NE(frame.screens().cloud().front(), nullptr);
  // Loading the copy alone must not count as something to upload; the answer changes only after
  // the saves below.
  EXPECT_FALSE(frame.screens().cloud().front()->hasUnsyncedSaves());
  // With this flag F5 saves straight into the active slot; once it is erased further down, F5
  // opens the slot chooser.
  frame.parts().state.flags.insert("setting:quick-save");
  fixture_.takeSpoken();
  // The second round shows that the game's own first save does not count as a change from outside,
  // which would be refused.
  for (int round = 0; round < 2; ++round) {
    fixture_.press(key::f(5));
    EXPECT_TRUE(heard(fixture_.takeSpoken(), "OneDrive save slot 3 saved.")) << round;
  }
  EXPECT_EQ(frame.screens().slots().active().slot, 2);
  EXPECT_TRUE(frame.screens().cloud().front()->hasUnsyncedSaves()) << "the save waits for its upload";
  EXPECT_EQ(test::readFile(local), localBytes) << "the local slot stays untouched";

  // Saving into a chosen slot asks among the OneDrive slots, on its own, and asks before overwriting it.
  frame.parts().state.flags.erase("setting:quick-save");
  ear.press(key::f(5));
  EXPECT_TRUE(ear.heard("OneDrive: choose a save slot")) << ::testing::PrintToString(ear.lines());
  // The chooser opens on the slot in play, so Return picks slot 3 without any moving and leads to
  // the overwrite question.
  EXPECT_TRUE(ear.heard(", current. 3 of 5")) << ::testing::PrintToString(ear.lines());
  ear.press(key::kReturn);
  EXPECT_TRUE(ear.heard("Overwrite OneDrive save slot 3")) << ::testing::PrintToString(ear.lines());
  ASSERT_TRUE(ear.chooseRow("Overwrite; back up previous save"));
  EXPECT_TRUE(ear.heard("OneDrive save slot 3 saved.")) << ::testing::PrintToString(ear.lines());
  EXPECT_EQ(frame.screens().slots().active().slot, 2);
  EXPECT_EQ(test::readFile(local), localBytes);
}

TEST_F(OneDriveWindow, AWorkingCopyChangedBehindTheGameIsRefusedInItsOwnWords) {
  constexpr const char* kChanged = "The cloud working copy was changed outside the game. Please load the save again.";
  fixture_.shippedData = true;
  WindowFace& frame = open();
  test::WindowEar ear(fixture_);
  const std::filesystem::path copy = playFromCloudSlotThree(frame, ear);
  ASSERT_FALSE(HasFailure());
  const std::string localBytes = test::readFile(localSave());

  // Each case splits the player's actions around the moment the file changes, so the check is
  // tested both before a question is asked and after it is already open.
  struct Case {
    const char* name;
    std::function<void()> beforeChange;  // what the player started before the other writer's save
    std::function<void()> afterChange;   // what the player does once the copy changed
  };
  // The functions capture by reference and run later, once per round, against the window as it
  // stands then.
  const std::vector<Case> cases = {
      {"quick save", [] {}, [&] { frame.fire(Action::QuickSave, WindowFace::InputSource::Keyboard); }},
      {"quick save while the slot chooser waits", [&] { ear.press(key::f(5)); },
       [&] { frame.fire(Action::QuickSave, WindowFace::InputSource::Keyboard); }},
      {"F5 before its question", [] {}, [&] { ear.press(key::f(5)); }},
      {"overwrite confirmed after the change",
       [&] {
         // F5 opens the chooser and Return picks slot 3, which leaves the overwrite question open.
         // The file changes under that open question, so the check made when asking is not enough
         // and the answer must check again.
         ear.press(key::f(5));
         ear.press(key::kReturn);
         ear.listen();
         ASSERT_TRUE(ear.heard("Overwrite OneDrive save slot 3")) << ::testing::PrintToString(ear.lines());
       },
       [&] { ASSERT_TRUE(ear.chooseRow("Overwrite; back up previous save")); }},
  };
  int round = 0;
  for (const Case& refused : cases) {
    SCOPED_TRACE(refused.name);
    // Each round starts from the game's own save in the copy, known again as after a load.
    std::filesystem::copy_file(localSave(), copy, std::filesystem::copy_options::overwrite_existing);
    // Without this the slot's remembered content could be out of step with the restored file, and
    // the round would be refused for the wrong reason.
    frame.screens().slots().reloadKnownContent();
    refused.beforeChange();
    // The counter makes the text different in each round, so a leftover from an earlier round
    // cannot pass the comparison below.
    const std::string other = "another writer's save " + std::to_string(++round);
    fixture_.temp.write("user/onedrive/copy/slots/slot-3/save.yorl", other);
    ear.listen();
    // The ear keeps all lines since the test began. Only those after this mark count, or the
    // refusal heard in the first round would satisfy every later one.
    const std::size_t before = ear.lines().size();
    refused.afterChange();
    ear.listen();
    const std::vector<std::string> said(ear.lines().begin() + static_cast<std::ptrdiff_t>(before), ear.lines().end());
    EXPECT_TRUE(heard(said, kChanged)) << ::testing::PrintToString(said);
    // The refusal must reach the player in its own words and not as the general message for an
    // action that failed.
    EXPECT_FALSE(heard(said, "Action unavailable")) << ::testing::PrintToString(said);
    // Refusing has to leave the file alone: overwriting it would lose the other writer's save.
    EXPECT_EQ(test::readFile(copy), other) << "the other writer's save stays";
    EXPECT_TRUE(frame.parts().menus().current().empty()) << "the refusal leaves no save menu open";
    // The cloud copy stays the active file, so the game does not quietly move to another slot.
    EXPECT_EQ(frame.screens().slots().active().file, copy);
  }
  EXPECT_EQ(test::readFile(localSave()), localBytes) << "no refusal falls back to the local slot";
}

TEST_F(OneDriveWindow, ManagementRowsInOrderAndF2RenamesACloudSlot) {
  fixture_.shippedData = true;
  // Comes before the window is opened, since its constructor writes the stored sign-in into the
  // user folder.
  SignedInStandIns cloud(fixture_.userFolder);
  {
    // Another device keeps a save named "Old trip" in cloud slot 2.
    test::ShippedPlayer other("en");
    const std::filesystem::path kept = fixture_.temp.path("other.yorl");
    saveGameToFile(kept, other.game);
    // The name is written into the save's bytes first, because the digest and the size in the
    // revision must describe exactly the bytes that are uploaded.
    const std::string bytes = writeSaveName(test::readFile(kept), "Old trip");
    // Slot index 1 is the slot spoken as 2. The new id names both the save file and its manifest,
    // which ties the two together in the app folder.
    const CloudRevision revision{newRevisionId(), 1, {}, onedrive::sha256(bytes), bytes.size()};
    cloud.graph.putFile(cloudSaveFileName(revision.id), bytes);
    cloud.graph.putFile(cloudManifestFileName(revision.id), writeCloudManifest(revision));
  }
  WindowFace& frame = open();
  WindowsCloudUi* front = cloud.attach(frame);
  ASSERT_NE(front, nullptr);
  std::vector<std::string> prompts;
  // Replaces the text dialog: it records the title and the preset value, and answers with the new
  // name at once.
  frame.textEntryDialog_ = [&](const std::string&, const std::string& title, const std::string& value, int) {
    prompts.push_back(title + " | " + value);
    return std::optional<std::string>("New trip");
  };

  test::WindowEar ear(fixture_);
  ASSERT_TRUE(ear.chooseRow("OneDrive saves"));
  // Waits for both conditions, the front being idle and the slot rows having been spoken, before
  // it moves through the rows.
  ASSERT_TRUE(ear.tickUntil([&] {
    ear.listen();
    return !front->isBusy() && ear.heard("OneDrive save slot 1, empty");
  }));
  // Rows count from 0, so this is the second slot, the one holding "Old trip".
  ASSERT_TRUE(ear.focusRow(1));
  // The slots' names come with their previews, a step after the slots' states; the menu speaks the focused row
  // again when they arrive.
  ASSERT_TRUE(ear.tickUntil([&] {
    ear.listen();
    return ear.heard("OneDrive save slot 2: Old trip");
  }));
  ear.press(key::f(2));
  ASSERT_TRUE(ear.tickUntil([&] {
    ear.listen();
    // Waiting until the front is idle lets the work started by the rename finish before the test
    // goes on.
    return !front->isBusy() && ear.heard("OneDrive save slot 2: New trip");
  }));
  ASSERT_EQ(prompts.size(), 1u);
  EXPECT_TRUE(prompts[0].starts_with("OneDrive save slot 2: Old trip")) << prompts[0];
  // The dialog starts with the current name, so the player can edit it instead of typing it anew.
  EXPECT_TRUE(prompts[0].ends_with(" | Old trip")) << prompts[0];
  EXPECT_EQ(frame.parts().menus().current(), "cloud");

  ASSERT_TRUE(ear.chooseRow("Manage saves"));
  // The menu opens on its first row, so four steps down speak all five rows.
  for (int row = 0; row < 4; ++row) ear.press(key::kDown);
  ear.listen();
  const std::vector<std::string> expected = {"Copy local save to OneDrive. 1 of 5",
                                             "Copy OneDrive save locally. 2 of 5", "Retry transfer. 3 of 5",
                                             "Sign in with another Microsoft account. 4 of 5", "Disconnect. 5 of 5"};
  // Each search starts at the previous hit and not at the beginning, so the rows must have been
  // spoken in this order.
  auto from = ear.lines().begin();
  for (const std::string& wanted : expected) {
    from = std::find_if(from, ear.lines().end(),
                        [&](const std::string& line) { return line.find(wanted) != std::string::npos; });
    ASSERT_NE(from, ear.lines().end()) << wanted << " " << ::testing::PrintToString(ear.lines());
  }
  EXPECT_EQ(cloud.identity.credentialLeaks(), 0u);
  EXPECT_EQ(cloud.graph.credentialLeaks(), 0u);
}

// A download whose working copy went away before it was installed can never complete: the retried transfer says so
// and points to the way out, and the management menu offers it by keys, asks first and speaks the result.
TEST_F(OneDriveWindow, AStuckTransferIsSetAsideFromTheManagementMenu) {
  fixture_.shippedData = true;
  SignedInStandIns cloud(fixture_.userFolder);
  WindowFace& frame = open();
  WindowsCloudUi* front = cloud.attach(frame);
  ASSERT_NE(front, nullptr);
  test::WindowEar ear(fixture_);
  ASSERT_TRUE(ear.chooseRow("OneDrive saves"));
  // The front must have finished its first synchronisation before the test changes the metadata of
  // the account behind its back.
  ASSERT_TRUE(ear.tickUntil([&] {
    ear.listen();
    return !front->isBusy() && ear.heard("OneDrive save slot 1, empty");
  }));

  // The download for cloud slot 1 was recorded while a working copy was there; that copy is gone now.
  FileCloudMetadataStore metadata(fixture_.userFolder / "onedrive" / "metadata");
  // Has to be built from the same client, drive and app folder as the front uses; otherwise the
  // row would belong to another account and the retry would find no stuck download.
  const std::string account =
      cloudAccountNamespace(SignedInStandIns::kClient, test::GraphStandIn::kDriveId, test::GraphStandIn::kAppFolderId);
  test::ShippedPlayer other("en");
  const std::filesystem::path kept = fixture_.temp.path("other.yorl");
  saveGameToFile(kept, other.game);
  const std::string download = test::readFile(kept);
  CloudMetadataRow row = metadata.load(account);
  // Slot index 0 is the slot spoken as 1. The entry expects a working copy with the digest of a
  // text that is on no disk here, so the condition for installing the download is never met.
  row.installs.push_back(CloudInstallIntent{0, true, onedrive::sha256("the copy that was there"), download,
                                            onedrive::sha256(download), onedrive::sha256(download), row.baselines[0]});
  metadata.update(account, row.revision, row);

  ASSERT_TRUE(ear.chooseRow("Manage saves"));
  // The retry cannot succeed, so it must do two things: say that the pending download is kept, and
  // name the menu that now offers a way out.
  ASSERT_TRUE(ear.chooseRow("Retry transfer"));
  ASSERT_TRUE(ear.tickUntil([&] {
    ear.listen();
    return !front->isBusy() && ear.heard("Manage OneDrive now offers to set the stuck transfer of save slot 1 aside.");
  }));
  EXPECT_TRUE(ear.heard("The cloud working copy changed during installation. The pending installation is retained."))
      << ::testing::PrintToString(ear.lines());

  ASSERT_TRUE(ear.chooseRow("Manage saves"));
  ASSERT_TRUE(ear.chooseRow("Set aside the stuck transfer of save slot 1"));
  // The extra row is added after the five usual ones, so their positions do not move.
  EXPECT_TRUE(ear.heard("Set aside the stuck transfer of save slot 1. 6 of 6"))
      << ::testing::PrintToString(ear.lines());
  ear.listen();
  EXPECT_TRUE(
      ear.heard("Save slot 1: the transfer that cannot finish is kept as a backup file and taken out of the "
                "queue; the save on this device stays. Set it aside?"))
      << ::testing::PrintToString(ear.lines());
  // Read from disk through the test's own store: asking the question must not have touched the
  // queue.
  EXPECT_EQ(metadata.load(account).installs.size(), 1u) << "nothing is set aside before the answer";
  ASSERT_TRUE(ear.chooseRow("Set aside and keep a backup"));
  const std::filesystem::path folder = fixture_.userFolder / "onedrive" / "set-aside";
  ASSERT_TRUE(ear.tickUntil([&] {
    ear.listen();
    return !front->isBusy() && ear.heard(
                                   "The stuck transfer of save slot 1 was set aside. Its save is kept as a "
                                   "backup in " +
                                   folder.string() + ".");
  }));
  // The backup's name carries the slot number and the digest of its content, and its bytes must
  // equal the download that could not be installed.
  EXPECT_EQ(test::readFile(folder / ("cloud-slot-1-download-" + onedrive::sha256(download) + ".yorl")), download);
  // The entry leaves the queue, so a later retry does not meet the same failure again.
  EXPECT_TRUE(metadata.load(account).installs.empty());
  EXPECT_EQ(frame.parts().menus().current(), "cloud");
}

// Tests the address check by itself, without a window, so it also runs on a machine that has no
// display.
TEST(OneDriveSignInPage, OnlyTheIdentityHostOverHttps) {
  const std::string root = "https://login.microsoftonline.com";
  // The bare host without a path is allowed. A different port is refused, and so is a space or a
  // control character, even when the host is right.
  const struct {
    const char* address;
    bool allowed;
  } cases[] = {
      {"https://login.microsoftonline.com/common/oauth2/deviceauth", true},
      {"https://login.microsoftonline.com", true},
      {"https://login.microsoftonline.com.evil.invalid/", false},
      {"https://login.microsoftonline.com@evil.invalid/", false},
      {"https://login.microsoftonline.com:444/", false},
      {"http://login.microsoftonline.com/", false},
      {"https://login.microsoftonline.com/a b", false},
      {"https://login.microsoftonline.com/\x01", false},
      {"https://evil.invalid/devicelogin", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(isSignInPageAddress(c.address, root), c.allowed) << c.address;
  // An empty root must match nothing. If it were compared as a plain prefix, every address would
  // begin with it and pass.
  EXPECT_FALSE(isSignInPageAddress("https://login.microsoftonline.com/x", "")) << "no configured host, no browser";
}

}  // namespace
}  // namespace yorl
