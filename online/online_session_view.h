// What the online session shows: whether its screen is open and how it was opened, the screen on display, the menu of
// spoken rows with the action of each row, and the texts it speaks on that screen. The session owns one; the account
// screens and the Link Battle screens show their menus through it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/localized_text.h"

namespace yorl {

class GameParts;
struct FeatureContext;

class OnlineSessionView {
 public:
  struct Row {
    LocalizedText label;
    std::function<void()> action;
    // What the row does, said for the explain key; a row without one is explained by its label.
    std::optional<LocalizedText> explanation = std::nullopt;
  };

  // The view speaks through the game's menus and outputs; both outlive it.
  OnlineSessionView(GameParts& game, FeatureContext& context);
  OnlineSessionView(const OnlineSessionView&) = delete;
  OnlineSessionView& operator=(const OnlineSessionView&) = delete;

  // ---- what it says ----
  std::string render(const LocalizedText& text) const;
  // Speaks the text on the current screen (menu sound, the game waits for it).
  void present(const LocalizedText& text);

  // ---- the menu ----
  // Shows the rows under the title as the menu of the current screen; a menu without rows is not spoken.
  void showMenu(LocalizedText title, std::vector<Row> rows);
  // Renders the shown menu in the current language: in place (only while it is on display), or opened anew.
  void renderMenu(bool refreshOnly);
  // The title goes before the last spoken text.
  void prefixTitle(const std::string& title);
  // Empties the session's menu and the game's menu rows.
  void clearMenu();
  // Whether the menu of the screen is shown and still on display.
  bool showing(const std::string& onScreen) const { return open && menuShown && menuScreen_ == onScreen; }
  // What the row of the shown menu does, in the current language; nothing for a row without an explanation or a
  // screen whose menu is not on display.
  std::optional<std::string> explanationOf(std::int32_t row) const;
  // The shown menu's title in the current language.
  std::string titleText() const { return render(menuTitle_); }

  // ---- the screen ----
  std::string screen = "root";
  bool open = false;
  // 0 from the game's menus and the window, 1 from the multiplayer screens.
  std::int32_t openMode = 0;
  // Opened at the battle reception: the account menu offers the Link Battle rows.
  bool linkBattleMode = false;
  // Whether the start screen's own row opened the screen (not its key), so going back stands on that row again.
  bool openedByStartRow = false;
  // A form opened by a command over the game's own screen (the feedback key): the online screen shows no menu of its
  // own, so the player's screen stays as she left it, and is said again when the form is done.
  bool overGame = false;
  // The action of each row on display; the battle's command screens fill it without a shown menu.
  std::vector<std::function<void()>> rowActions;
  // The "online" renderer's handle with the game's menus.
  std::uint64_t rendererHandle = 0;
  bool menuShown = false;

 private:
  GameParts& game_;
  FeatureContext& context_;
  std::string menuScreen_;
  LocalizedText menuTitle_{std::string()};
  std::vector<LocalizedText> rowLabels_;
  std::vector<std::optional<LocalizedText>> rowExplanations_;
};

}  // namespace yorl
