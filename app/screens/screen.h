// One screen of the window: the dialogue it opens, the actions it takes and the rows chosen in its menus.
#pragma once

#include <span>
#include <string_view>

#include "game/base/action.h"

namespace yorl {

class Screen {
 public:
  virtual ~Screen() = default;
  // The core menus this screen opens: a row chosen in one of them comes back to this screen.
  virtual std::span<const std::string_view> menuIds() const = 0;
  // Takes an action before the window's own layers see it (the table view, the online saves, the save keys' quick
  // save, the guidance double press); true when it was taken. A screen that holds every key while it is open, or
  // keys no layer of the window may see first, takes them here.
  virtual bool takeFirst(Action) { return false; }
  // Takes an action before the game does; true when it was taken.
  virtual bool takeAction(Action action) = 0;
  // Takes a request of the game's (a menu's row or a step that asks for this screen's command): it is no player's
  // key, so it passes none of the stops only a key passes (app/action_walk.h). First, before every screen's
  // takeRequest, as takeFirst is for keys; then at the screen's place on the road. A screen whose command answers a
  // request as it answers its key need not say more; true when it was taken.
  virtual bool takeRequestFirst(Action) { return false; }
  virtual bool takeRequest(Action request) { return takeAction(request); }
  // A row chosen in one of the screen's menus during the game's current action; the screen answers it once the
  // action is over, when the window refreshes (so the game's own words of that action come first).
  virtual void rowChosen(std::string_view menu, int row) = 0;
  // After the window spoke the game's output: answers what was chosen meanwhile.
  virtual void refresh() = 0;
  // The window's background step; attentive while the player is at the window.
  virtual void tick(bool attentive) = 0;
};

}  // namespace yorl
