// Walks by ear, with real key events through the game window, the menus only the window or a live server opens: the
// start menu's Load and New game slot lists with a slot in use and the question about it, a slot's backup list, the
// restore question and the restore itself, the OneDrive screen with its folders over the cloud stand-ins and the
// question where a loaded game lives, and the online account and online save screens over the game server's
// stand-in on a free loopback port.
//
// On each screen, opened from the start menu as the player opens it: every key of the window's key table (see
// window_walk_support.h), Enter on every row, the arrows run past both ends twice and the keypad's arrows, Home, End
// and page keys (NumLock off) once. A key met
// with silence fails, and so does a key that leaves the screen without saying where the player now stands (the
// focused row of the menu they land in, or the room). In each list of several rows the arrows and every key of the
// table that moves the focus must move it where the key goes and say the row it reaches. Each menu id the walk is meant
// to cover is read from the menu stack as the walk goes; one never entered is named. After the restore the place is
// said once. The New game slot list is the Load list's menu with its keys: there the walk presses Enter and the arrows
// only. The German walk presses the table's keys on the first screen of each test and Enter and the arrows on all of
// them: the words differ by language, the keys' handling does not. Tracing: WINDOW_WALK_TRACE=1 prints each key with
// its first words.
#include <gtest/gtest.h>

#include <wx/uiaction.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/screens/account/online_account_service.h"
#include "app/screens/cloud/cloud_screen.h"
#include "app/screens/screen_list.h"
#include "cloud/cloud_front.h"
#include "cloud/onedrive_sign_in.h"
#include "cloud/sign_in_store.h"
#include "doubles/game_server_stand_in.h"
#include "doubles/onedrive_stand_in.h"
#include "game/base/menu_stack.h"
#include "game/game_parts.h"
#include "game/shipped_player.h"
#include "net/http_transport.h"
#include "saves/backup_files.h"
#include "saves/save_validation.h"
#include "saves/slot_files.h"
#include "window_walk_support.h"

namespace yorl {
namespace {

using namespace std::chrono_literals;

constexpr const char* kOneDriveClient = "0123abcd-4567-89ef-0123-456789abcdef";

// The identity platform and Graph stand-ins that take the window's OneDrive front as signed in.
struct CloudStandIns {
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

// One screen of the walk: its menu id and how the player opens it from the start menu.
struct MenuScreen {
  std::string name;
  std::string menu;
  std::function<void()> open;
  // The card's keys are pressed here (false where another screen of the walk is the same menu with the same keys).
  bool cardKeys = true;
};

class WindowWalkMenus : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    if (!test::haveDisplay()) GTEST_SKIP() << "no display";
    ASSERT_TRUE(test::toolkitReady());
    german_ = GetParam() == "de";
    fixture_.shippedData = true;
    fixture_.preferredLanguages = {GetParam()};
    fixture_.adjustEnvironment = [this](WindowEnvironment& environment) {
      environment.gameServerEndpoint = server_.endpoint();
    };
    keys_ = test::walkKeys();
    numpad_ = test::tableKeys([](const KeyBinding& row) {
      const auto keypad = std::find_if(numpadKeys().begin(), numpadKeys().end(),
                                       [&](const NumpadKey& pair) { return pair.numpad == row.code; });
      return keypad != numpadKeys().end() && row.modifiers == 0 && row.action.has_value();
    });
    server_.addAccount({"Rowan", "secret5", "rowan@example.org", true});
    // A journey of the shipped world, kept in local slot 1 with one backup of it, and online in slot 1.
    test::ShippedPlayer player(GetParam());
    journey_ = fixture_.temp.path("journey.yorl");
    saveGameToFile(journey_, player.game);
    server_.putSave("Rowan", 1, test::readFile(journey_), 3);
  }

  GameParts& game() { return frame_->parts(); }

  // Slot 1 holds the journey and one backup of it (again after a walk changed them).
  void layOutSlots() {
    const std::filesystem::path slot = saveSlotPath(SaveSlots{fixture_.userFolder}, 0);
    std::filesystem::create_directories(slot.parent_path());
    std::filesystem::copy_file(journey_, slot, std::filesystem::copy_options::overwrite_existing);
    // One backup, at a fixed moment (its name holds it, and the list says it); those the walk made go.
    std::filesystem::remove_all(backupFolder(slot));
    std::filesystem::copy_file(journey_, newBackupPath(slot, "before-save", 1'767'225'600'000'000));
  }

  // A fresh window on its start menu, with the setup of the test, holding the keyboard focus.
  void openWindow() {
    if (frame_ != nullptr) fixture_.close();
    layOutSlots();
    frame_ = &fixture_.open();
    signInAgain();
    if (cloud_ != nullptr) {
      game().startScreen().setOneDriveVisible(true);
      game().startScreen().startMenu();
      cloud_->identity.queueToken(200, test::IdentityStandIn::token("access-1", "refresh-1"));
      WindowsCloudUi* front = frame_->screens().cloud().front();
      ASSERT_NE(front, nullptr);
      front->reconnect(kOneDriveClient, cloud_->transport, cloud_->endpoints);
    }
    frame_->window().Show();
    frame_->window().Raise();
    frame_->panel()->SetFocus();
    ASSERT_TRUE(test::KeyWalker::pumpUntil([&] { return test::focusInside(frame_->window()) != nullptr; }))
        << "the main window never took the keyboard focus";
    if (walker_) walker_->listen();
    reached_.insert(game().menus().current());
  }

  // Signed in to the game server's stand-in, again after the walk signed out, when the test wants it.
  void signInAgain() {
    if (!signIn_ || !frame_->onlineAccount()->userName().empty()) return;
    auto& account = dynamic_cast<shell::SessionOnlineAccount&>(*frame_->onlineAccount());
    account.session().restoreSignIn(nlohmann::json{{"token", server_.signIn("Rowan")}, {"username", "Rowan"}}.dump());
  }

  // Runs the window (its tick too) until the condition holds, bounded.
  bool until(const std::function<bool()>& done, std::chrono::milliseconds limit = 8000ms) {
    return test::KeyWalker::pumpUntil(
        [&] {
          frame_->tick();
          return done();
        },
        limit);
  }

  // Where the player now stands, as the words that must name it: the focused row of the open menu, or the room.
  std::string standing() {
    const MenuStack& menus = game().menus();
    const std::vector<std::string> rows = menus.rows();
    if (!menus.current().empty() && menus.selection() >= 0 && static_cast<std::size_t>(menus.selection()) < rows.size())
      return rows[static_cast<std::size_t>(menus.selection())];
    if (!game().screen().atStartScreen) return game().currentRoomName();
    return {};
  }

  // Presses the key; when it left the menu, the words it brought (and those that follow, bounded) must say where the
  // player now stands.
  std::vector<std::string> step(const std::string& where, const test::WalkKey& key) {
    const std::string before = game().menus().current();
    const bool atStart = game().screen().atStartScreen;
    // The window's sounds go to no device here: they wait in the audio queue, emptied before each key, so that a
    // sound queued by the key answers it.
    frame_->audio().stop();
    std::vector<std::string> said =
        test::pressHeardOrSounded(*walker_, fixture_, where, key, [&] { return frame_->audio().pendingCommands(); });
    until([&] { return !frame_->busy(); });
    const std::string now = game().menus().current();
    reached_.insert(now);
    if (now == before && game().screen().atStartScreen == atStart) return said;
    const auto named = [&] {
      const std::string place = standing();
      return !place.empty() && std::any_of(said.begin(), said.end(), [&](const std::string& line) {
        return line.find(place) != std::string::npos;
      });
    };
    // A way out that waits on the server or the cloud says where it leads once they answer.
    until(
        [&] {
          for (std::string& line : walker_->listen()) said.push_back(std::move(line));
          return named();
        },
        8000ms);
    reached_.insert(game().menus().current());
    if (!named()) {
      unplaced_.push_back(where + ": " + key.name + " left " + before + " for " +
                          (game().menus().current().empty() ? "the room" : game().menus().current()) + " (\"" +
                          standing() + "\") and said:" + test::listedLines(said));
    }
    return said;
  }

  // Back to the start menu by Escape, or a fresh window where the walk left it (a game loaded, a dialog open).
  void backToStart() {
    const test::WalkKey escape{"Escape", WXK_ESCAPE, 0};
    for (int tries = 0; tries < 5; ++tries) {
      if (game().screen().atStartScreen && game().menus().current() == "start" && !frame_->busy()) return;
      // A menu still open (the name entry of a new game too) is left by Escape; a game begun needs a fresh window.
      if ((!game().screen().atStartScreen && game().menus().current().empty()) || frame_->busy()) break;
      step("on the way back to the start menu", escape);
    }
    openWindow();
  }

  // The screen open and ready for the next key: from the start menu, as the player opens it.
  ::testing::AssertionResult ensureOpen(const MenuScreen& screen) {
    // A row chosen may open another menu of the same id (a submenu, a busy screen): the screen's own rows decide.
    const auto known = screenRows_.find(screen.name);
    if (game().menus().current() == screen.menu && !frame_->busy() && !game().outputQueue().waiting() &&
        (known == screenRows_.end() || known->second == game().menus().rows()))
      return ::testing::AssertionSuccess();
    backToStart();
    screen.open();
    reached_.insert(game().menus().current());
    if (game().menus().current() == screen.menu) {
      if (known == screenRows_.end()) screenRows_[screen.name] = game().menus().rows();
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << screen.name << " did not open: the menu is \"" << game().menus().current()
                                         << "\"; the window said:" << test::listedLines(walker_->listen());
  }

  // Moves the focus to the row by the arrow keys (each press walked), the shorter way round.
  void focusRow(const std::string& where, std::int32_t row) {
    const std::string menu = game().menus().current();
    const auto count = static_cast<std::int32_t>(game().menus().rows().size());
    const std::int32_t from = game().menus().selection();
    const bool up = count > 0 && from >= 0 && (from - row + count) % count < (row - from + count) % count;
    const test::WalkKey arrow = up ? test::WalkKey{"Up", WXK_UP, 0} : test::WalkKey{"Down", WXK_DOWN, 0};
    for (int guard = 0; guard < 40 && game().menus().selection() != row && game().menus().current() == menu; ++guard)
      step(where + ", to row " + std::to_string(row + 1), arrow);
  }

  // The question where the game lives, answered with this device.
  void fromThisDevice(const std::string& where) {
    ASSERT_TRUE(until([&] { return game().menus().current() == "cloud"; })) << game().menus().current();
    ASSERT_EQ(game().menus().selection(), 0);
    step(where, {"Enter", WXK_RETURN, 0, true});
  }

  // Every key of the table on the screen (when `everyKey`), Enter on every row and the arrows past both ends twice.
  void walkScreen(const MenuScreen& screen, bool everyKey) {
    SCOPED_TRACE(screen.name);
    ASSERT_TRUE(ensureOpen(screen));
    if (everyKey) {
      for (const test::WalkKey& key : keys_) {
        ASSERT_TRUE(ensureOpen(screen)) << "before " << key.name;
        step(screen.name, key);
      }
    }
    ASSERT_TRUE(ensureOpen(screen));
    const std::size_t rows = game().menus().rows().size();
    for (std::size_t row = 0; row < rows; ++row) {
      ASSERT_TRUE(ensureOpen(screen)) << "before Enter on row " << row + 1;
      focusRow(screen.name, static_cast<std::int32_t>(row));
      if (game().menus().current() != screen.menu) continue;
      step(screen.name + ", row " + std::to_string(row + 1), {"Enter", WXK_RETURN, 0, true});
    }
    // Through the list: the arrows past both ends twice, then every key of the table that moves the focus through a
    // menu, each checked to have moved it where its action goes and to have said the row it reached.
    ASSERT_TRUE(ensureOpen(screen));
    const auto count = static_cast<std::int32_t>(game().menus().rows().size());
    std::vector<test::WalkKey> through(static_cast<std::size_t>(2 * count + 2), test::WalkKey{"Down", WXK_DOWN, 0});
    through.insert(through.end(), static_cast<std::size_t>(2 * count + 2), test::WalkKey{"Up", WXK_UP, 0});
    for (const test::WalkKey& key : keys_) {
      if (key.row != nullptr && key.row->action && isMenuJump(*key.row->action)) through.push_back(key);
    }
    // The keypad's keys with NumLock off, as real key events of the keypad: they move as the main keys do.
    for (const test::WalkKey& key : numpad_) {
      const Action action = *key.row->action;
      if (isMenuJump(action) || action == Action::KeyDown || action == Action::KeyUp) through.push_back(key);
    }
    for (const test::WalkKey& key : through) {
      if (game().menus().current() != screen.menu) break;
      const std::int32_t from = game().menus().selection();
      const std::vector<std::string> said = step(screen.name + ", through the list", key);
      if (count < 2 || game().menus().current() != screen.menu) continue;
      const Action action = key.row != nullptr     ? *key.row->action
                            : key.code == WXK_DOWN ? Action::KeyDown
                                                   : Action::KeyUp;
      const std::int32_t wanted = action == Action::MenuFirst  ? 0
                                  : action == Action::MenuLast ? count - 1
                                  : action == Action::KeyDown  ? (from + 1) % count
                                                               : (from + count - 1) % count;
      const std::int32_t now = game().menus().selection();
      const std::string at =
          screen.name + ": " + key.name + " from row " + std::to_string(from + 1) + " of " + std::to_string(count);
      if (now != wanted) {
        unmoved_.push_back(at + " went to row " + std::to_string(now + 1) + ", not " + std::to_string(wanted + 1));
      } else if (!test::saysRow(said, game().menus().rows()[static_cast<std::size_t>(now)])) {
        unmoved_.push_back(at + " did not say the row it reached:" + test::listedLines(said));
      }
    }
  }

  // Walks the screens, then fails on every silent key, every way out that did not say where it led and every menu of
  // `menus` the walk never entered.
  void walk(const std::vector<MenuScreen>& screens, const std::vector<std::string>& menus) {
    const test::DisplayKeyboardLock typing;
    test::KeyWalker walker(fixture_);
    walker_ = &walker;
    // A key that opens a dialog (a form, a name) has it cancelled: the dialogs have their own walk.
    test::ModalWatch dialogs([](wxDialog&) {});
    openWindow();
    bool first = true;
    for (const MenuScreen& screen : screens) {
      const auto began = std::chrono::steady_clock::now();
      // Each screen from the start menu: two screens may share a menu id and its rows (the two slot lists).
      backToStart();
      walkScreen(screen, screen.cardKeys && (!german_ || first));
      if (std::getenv("WINDOW_WALK_TRACE") != nullptr) {
        std::cerr
            << screen.name << " walked in "
            << std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - began).count()
            << " ms" << std::endl;
      }
      first = first && !screen.cardKeys;
      if (HasFatalFailure()) break;
    }
    std::vector<std::string> missed;
    for (const std::string& menu : menus) {
      if (!reached_.contains(menu)) missed.push_back(menu);
    }
    EXPECT_TRUE(missed.empty()) << "menus the walk never entered:" << test::listedLines(missed);
    EXPECT_TRUE(walker.silences.empty()) << walker.silences.size()
                                         << " keys met with silence:" << test::listedLines(walker.silences)
                                         << "\nThe window said:" << test::listedLines(walker.heard);
    EXPECT_TRUE(unplaced_.empty()) << unplaced_.size() << " ways out that did not say where the player stands:"
                                   << test::listedLines(unplaced_);
    EXPECT_TRUE(unmoved_.empty()) << "keys of a list that did not move it or say its row:"
                                  << test::listedLines(unmoved_);
    walker_ = nullptr;
  }

  // The start menu's row of that entry, chosen by keys.
  void startEntry(const std::string& where, const std::string& entry) {
    const std::vector<std::string>& ids = game().menus().menuEntryIds();
    const auto found = std::find(ids.begin(), ids.end(), entry);
    ASSERT_NE(found, ids.end()) << entry;
    focusRow(where, static_cast<std::int32_t>(found - ids.begin()));
    step(where, {"Enter", WXK_RETURN, 0, true});
  }

  test::GameServerStandIn server_;
  test::WindowFixture fixture_;
  WindowFace* frame_ = nullptr;
  test::KeyWalker* walker_ = nullptr;
  std::vector<test::WalkKey> keys_;
  // The keypad's rows of the key table.
  std::vector<test::WalkKey> numpad_;
  std::filesystem::path journey_;
  bool german_ = false;
  bool signIn_ = false;
  CloudStandIns* cloud_ = nullptr;
  std::set<std::string> reached_;
  std::map<std::string, std::vector<std::string>> screenRows_;
  std::vector<std::string> unplaced_;
  std::vector<std::string> unmoved_;
};

TEST_P(WindowWalkMenus, TheSlotListsTheirQuestionsTheBackupsAndTheRestore) {
  const MenuScreen load{"the Load slot list", "slots", [&] {
                          startEntry("opening Load", "load");
                          fromThisDevice("opening Load");
                        }};
  const MenuScreen create{"the New game slot list", "slots",
                          [&] {
                            startEntry("opening New game", "new");
                            fromThisDevice("opening New game");
                          },
                          false};
  const MenuScreen question{"the question about the slot in use", "slotconfirm", [&] {
                              create.open();
                              if (game().menus().current() != "slots") return;
                              focusRow("opening the slot question", 0);
                              step("opening the slot question", {"Enter", WXK_RETURN, 0, true});
                            }};
  const MenuScreen backups{"the backup list", "backups", [&] {
                             startEntry("opening Backups", "backups");
                             if (game().menus().current() != "slots") return;
                             focusRow("opening the backups of slot 1", 0);
                             step("opening the backups of slot 1", {"Enter", WXK_RETURN, 0, true});
                           }};
  const MenuScreen restore{"the restore question", "restoreconfirm", [&] {
                             backups.open();
                             if (game().menus().current() != "backups") return;
                             step("opening the restore question", {"Enter", WXK_RETURN, 0, true});
                           }};
  walk({load, create, question, backups, restore}, {"slots", "slotconfirm", "backups", "restoreconfirm"});

  // The restore itself: its message ends where the player now stands, and says the place once.
  const test::DisplayKeyboardLock typing;
  test::KeyWalker walker(fixture_);
  walker_ = &walker;
  openWindow();
  restore.open();
  ASSERT_EQ(game().menus().current(), "restoreconfirm");
  focusRow("the restore", 1);
  const std::vector<std::string> said = step("the restore", {"Enter", WXK_RETURN, 0, true});
  ASSERT_FALSE(game().screen().atStartScreen) << test::listedLines(said);
  const std::string room = game().currentRoomName();
  std::size_t placeSaid = 0;
  for (const std::string& line : said) {
    for (std::size_t at = line.find(room); at != std::string::npos; at = line.find(room, at + room.size())) ++placeSaid;
  }
  EXPECT_EQ(placeSaid, 1u) << room << ":" << test::listedLines(said);
  EXPECT_TRUE(walker.silences.empty()) << test::listedLines(walker.silences);
  EXPECT_TRUE(unplaced_.empty()) << test::listedLines(unplaced_);
  walker_ = nullptr;
}

TEST_P(WindowWalkMenus, TheOneDriveScreenWithItsFolders) {
  CloudStandIns cloud;
  cloud_ = &cloud;
  onedrive::SignInStore(fixture_.userFolder / "onedrive" / "auth.bin", kOneDriveClient).save("refresh-0");
  const MenuScreen folders{"the OneDrive screen", "cloud", [&] {
                             startEntry("opening OneDrive", "onedrive");
                             until([&] {
                               WindowsCloudUi* front = frame_->screens().cloud().front();
                               return front != nullptr && !front->isBusy() && game().menus().rows().size() > 1;
                             });
                             walker_->listen();
                           }};
  // The question where a loaded game lives is a menu of the same id, asked by the same OneDrive front.
  const MenuScreen where{"the question where the game lives", "cloud", [&] { startEntry("opening Load", "load"); }};
  walk({folders, where}, {"cloud"});
  cloud_ = nullptr;
}

TEST_P(WindowWalkMenus, TheOnlineAccountAndTheOnlineSaves) {
  signIn_ = true;
  const MenuScreen account{"the online account screen", "online", [&] {
                             signInAgain();
                             startEntry("opening the online account", "account");
                             until([&] { return !frame_->onlineAccount()->requestRunning(); });
                           }};
  const MenuScreen saves{"the online save screen", "database", [&] {
                           signInAgain();
                           startEntry("opening the online saves", "database");
                           until([&] { return !frame_->onlineAccount()->requestRunning(); });
                         }};
  walk({account, saves}, {"online", "database"});
}

INSTANTIATE_TEST_SUITE_P(English, WindowWalkMenus, ::testing::Values("en"));
INSTANTIATE_TEST_SUITE_P(German, WindowWalkMenus, ::testing::Values("de"));

}  // namespace
}  // namespace yorl
