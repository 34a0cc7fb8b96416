// The open menu bar said by the game's speech: the menu that opens and each highlighted item with its place, its
// mark or its key, as the game's own menus say their rows.
#include <wx/accel.h>
#include <wx/frame.h>

#include <memory>
#include <utility>

#include "app/menu_bar/frame_menu_bar.h"

namespace yorl {

namespace {

// The label as words: no mnemonic, no key text, and no ellipsis, which only shows that a dialog follows.
std::string spokenLabel(const wxString& label) {
  wxString words = wxMenuItem::GetLabelText(label);
  words.Replace(wxString::FromUTF8("\xE2\x80\xA6"), "");
  words.Replace("...", "");
  return words.Strip(wxString::both).utf8_string();
}

}  // namespace

void FrameMenuBar::menuOpened(const wxMenu* menu) {
  wxMenuBar* bar = host_->frame().GetMenuBar();
  if (bar == nullptr || menu == nullptr) return;
  openMenus_.insert(menu);
  for (std::size_t position = 0; position < bar->GetMenuCount(); ++position) {
    if (bar->GetMenu(position) != menu) continue;
    // The toolkit opens a menu of the bar with or without an item highlighted in it, within the same key: the name
    // goes with that item, or alone once the key's events have run.
    openedMenu_ = {menu, spokenLabel(bar->GetMenuLabel(position))};
    namedAlone_ = true;
    barWasOpen_ = true;
    settleLater();
    return;
  }
  // A submenu also opens as the pointer or the toolkit merely rests on its item: it is named with the first item
  // highlighted inside it.
  if (menu->GetParent() == nullptr) return;
  for (const wxMenuItem* item : menu->GetParent()->GetMenuItems()) {
    if (item->GetSubMenu() == menu) {
      openedMenu_ = {menu, spokenLabel(item->GetItemLabel())};
      namedAlone_ = false;
    }
  }
}

void FrameMenuBar::menuClosed(const wxMenu* menu) {
  openMenus_.erase(menu);
  if (openedMenu_.first == menu) openedMenu_ = {};
  settleLater();
}

void FrameMenuBar::itemHighlighted(int id) {
  if (id < 0) {
    // Moving on highlights the next item in the same events; Left out of a submenu highlights nothing.
    if (highlighted_ >= 0) left_ = highlighted_;
    highlighted_ = -1;
    settleLater();
    return;
  }
  const std::string line = itemLine(id);
  if (line.empty()) return;
  highlighted_ = id;
  left_ = -1;
  wxMenu* menu = nullptr;
  host_->frame().GetMenuBar()->FindItem(id, &menu);
  std::string said = line;
  if (openedMenu_.first != nullptr && openedMenu_.first == menu) {
    said = host_->text("windows.menu.opened_on", "{menu} menu. {item}", {{"menu", openedMenu_.second}, {"item", line}});
    openedMenu_ = {};
  }
  say(said);
}

void FrameMenuBar::keyPressed() {
  keySinceSettle_ = true;
  settleLater();
}

void FrameMenuBar::say(const std::string& line) {
  saidSinceSettle_ = true;
  host_->dialogIntroduction().voice.say(line);
}

void FrameMenuBar::settleLater() {
  if (std::exchange(settleWaits_, true)) return;
  host_->frame().CallAfter([this] { settle(); });
}

void FrameMenuBar::settle() {
  settleWaits_ = false;
  const bool key = std::exchange(keySinceSettle_, false);
  const bool said = std::exchange(saidSinceSettle_, false);
  if (open()) {
    if (std::exchange(namedAlone_, false) && openedMenu_.first != nullptr) {
      say(host_->text("windows.menu.opened", "{menu} menu.", {{"menu", std::exchange(openedMenu_, {}).second}}));
    } else if (key && !said) {
      say(focusLine());
    }
    // What the settling said answers the events before it, not the next key.
    saidSinceSettle_ = false;
    return;
  }
  openedMenu_ = {};
  namedAlone_ = false;
  highlighted_ = -1;
  left_ = -1;
  if (!std::exchange(barWasOpen_, false) || std::exchange(chosen_, false)) return;
  host_->sayWithGameFocus(host_->text("windows.menu.closed", "Menu bar closed."));
}

std::string FrameMenuBar::focusLine() {
  wxMenuBar* bar = host_->frame().GetMenuBar();
  if (highlighted_ >= 0) return itemLine(highlighted_);
  wxMenu* menu = nullptr;
  if (left_ >= 0 && bar->FindItem(left_, &menu) != nullptr && menu != nullptr && menu->GetParent() != nullptr &&
      openMenus_.contains(menu->GetParent())) {
    for (const wxMenuItem* item : menu->GetParent()->GetMenuItems()) {
      if (item->GetSubMenu() != menu) continue;
      // Right leads back into the submenu, which is named again with its highlighted item.
      openedMenu_ = {menu, spokenLabel(item->GetItemLabel())};
      namedAlone_ = false;
      return itemLine(item->GetId());
    }
  }
  for (std::size_t position = 0; position < bar->GetMenuCount(); ++position) {
    if (openMenus_.contains(bar->GetMenu(position))) {
      return host_->text("windows.menu.opened", "{menu} menu.", {{"menu", spokenLabel(bar->GetMenuLabel(position))}});
    }
  }
  return {};
}

std::string FrameMenuBar::itemLine(int id) const {
  wxMenuBar* bar = host_->frame().GetMenuBar();
  if (bar == nullptr || id < 0) return {};
  wxMenu* menu = nullptr;
  const wxMenuItem* item = bar->FindItem(id, &menu);
  if (item == nullptr || menu == nullptr || item->IsSeparator()) return {};
  int position = 0;
  int count = 0;
  for (const wxMenuItem* other : menu->GetMenuItems()) {
    if (other->IsSeparator()) continue;
    ++count;
    if (other == item) position = count;
  }
  std::map<std::string, std::string> words{{"name", spokenLabel(item->GetItemLabel())},
                                           {"position", std::to_string(position)},
                                           {"count", std::to_string(count)}};
  if (item->IsSubMenu())
    return host_->text("windows.menu.item_submenu", "{name}, submenu. {position} of {count}", words);
  if (item->IsCheckable()) {
    return item->IsChecked()
               ? host_->text("windows.menu.item_checked", "{name}, checked. {position} of {count}", words)
               : host_->text("windows.menu.item_unchecked", "{name}, not checked. {position} of {count}", words);
  }
  const std::unique_ptr<wxAcceleratorEntry> accelerator(item->GetAccel());
  if (accelerator && accelerator->IsOk()) {
    const int code = accelerator->GetKeyCode();
    std::string key = code >= WXK_F1 && code <= WXK_F24 ? "F" + std::to_string(code - WXK_F1 + 1)
                                                        : wxAcceleratorEntry(0, code).ToString().utf8_string();
    const int flags = accelerator->GetFlags();
    const auto with = [this, &key](const char* modifierKey, const char* english) {
      key = host_->text("windows.key.combination", "{modifier}+{key}",
                        {{"modifier", host_->text(modifierKey, english)}, {"key", key}});
    };
    if ((flags & wxACCEL_SHIFT) != 0) with("windows.key.shift", "Shift");
    if ((flags & wxACCEL_ALT) != 0) with("windows.key.alt", "Alt");
    if ((flags & wxACCEL_CTRL) != 0) with("windows.key.ctrl", "Ctrl");
    words["key"] = key;
    return host_->text("windows.menu.item_key", "{name}, {key}. {position} of {count}", words);
  }
  return host_->text("windows.menu.item", "{name}. {position} of {count}", words);
}

}  // namespace yorl
