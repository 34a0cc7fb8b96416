// What the online saves show: whether their screen is open and how it was opened, the menu on display with the action
// of each row and the way back, the root page's row to return to, and the texts they speak. The online saves session
// owns one and builds its pages through it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/localized_text.h"

namespace yorl {

class Database;
class GameParts;

class OnlineSavesView {
 public:
  using Action = std::function<void()>;
  struct Row {
    LocalizedText label;
    Action action;
  };

  // The view speaks through the game's menus and outputs and names slots with the database's words; all outlive it.
  OnlineSavesView(GameParts& game, const Database& database);
  OnlineSavesView(const OnlineSavesView&) = delete;
  OnlineSavesView& operator=(const OnlineSavesView&) = delete;

  // ---- what it says ----
  // Speaks the text as a notice (confirm sound, the game waits for it).
  void announce(const LocalizedText& text);
  // The spoken caption of a listed slot, online or local, in the language of the moment it is rendered.
  LocalizedText label(const nlohmann::json& entry) const;

  // ---- the menu ----
  // Shows the rows under the title as the open page, with the selected row focused; back runs on the Back key.
  void show(LocalizedText title, std::vector<Row> rows, int selected, Action back);
  // Renders the page in the current language: in place (only while it is on display), or opened anew.
  void present(int selected, bool refresh);

  // ---- the screen ----
  bool open = false;
  // Whether the start screen's own row opened the screen (not its key), so going back stands on that row again.
  bool openedByStartRow = false;
  // The root page's row chosen last; its pages go back to it.
  int rootRow = 0;
  bool rootShown = false;
  bool listShown = false;
  // The slot the next slot list focuses, once.
  std::optional<int> focusSlot;
  std::vector<Action> rowActions;
  Action backAction;
  // The "database" renderer's handle with the game's menus.
  std::uint64_t menuHandle = 0;

 private:
  GameParts& game_;
  const Database& database_;
  LocalizedText title_ = LocalizedText(std::string());
  std::vector<LocalizedText> rowLabels_;
};

}  // namespace yorl
