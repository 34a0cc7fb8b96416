// The multiplayer chat window beside the main window, said as the game's dialogs are, and the main window's hold on it.
#include "app/screens/multiplayer/chat_window.h"

#include <algorithm>
#include <utility>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "app/screens/multiplayer/multiplayer_rooms.h"
#include "app/toolkit_keys.h"
#include "game/base/key_table.h"
#include "game/base/menu_stack.h"
#include "online/multiplayer_session.h"

namespace yorl {

namespace {

wxString chatWxText(const std::string& text) { return wxString::FromUTF8(text.data(), text.size()); }

std::string chatUtf8(const wxString& text) {
  const wxScopedCharBuffer bytes = text.utf8_str();
  return std::string(bytes.data(), bytes.length());
}

// A label row's text names the control after it, without its mnemonic marker.
wxString chatControlName(const wxString& label) { return wxStripMenuCodes(label, wxStrip_Mnemonics); }

// The toolkit's codes of the keys the window handles itself (the key table's rows for it), whatever their modifiers,
// and of Space, which presses its buttons.
const std::vector<int>& chatWindowKeys() {
  static const std::vector<int> codes = [] {
    std::vector<int> keys{WXK_SPACE};
    for (const KeyBinding& row : keyBindings()) {
      const int code = toolkitKeyCode(row.code);
      if (row.chat != ChatKey::None && std::find(keys.begin(), keys.end(), code) == keys.end()) keys.push_back(code);
    }
    return keys;
  }();
  return codes;
}

}  // namespace

WindowsChatWindow::WindowsChatWindow(wxWindow* parent, MultiplayerSession& session, const TextLookup& text,
                                     FormVoice voice, std::function<void(Action)> action,
                                     std::function<void()> messageSent, std::function<void()> backToGame)
    : wxFrame(parent, wxID_ANY, chatWxText(text("chat.window.title", "Chat — Orvane")), wxDefaultPosition,
              wxSize(620, 500), wxDEFAULT_FRAME_STYLE, "frame"),
      session_(session),
      action_(std::move(action)),
      messageSent_(std::move(messageSent)),
      backToGame_(std::move(backToGame)) {
  // No key or command of this window travels on to the main window behind it.
  SetExtraStyle(GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
  const auto label = [&text](const char* key, const char* english) { return chatWxText(text(key, english)); };
  panel_ = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
  auto* column = new wxBoxSizer(wxVERTICAL);
  const auto addLabel = [&](const wxString& caption) {
    column->Add(new wxStaticText(panel_, wxID_ANY, caption, wxDefaultPosition, wxDefaultSize, 0, "staticText"), 0,
                wxLEFT | wxRIGHT | wxTOP, 8);
    return chatControlName(caption);
  };

  const wxString channelName = addLabel(label("windows.chat.channel", "Cha&nnel"));
  const wxString channels[] = {label("multiplayer.channel.room", "Current room"),
                               label("multiplayer.channel.general", "General")};
  channel_ =
      new wxChoice(panel_, wxID_ANY, wxDefaultPosition, wxDefaultSize, 2, channels, 0, wxDefaultValidator, channelName);
  channel_->SetSelection(0);
  column->Add(channel_, 0, wxEXPAND | wxALL, 8);

  const wxString historyName = addLabel(label("windows.chat.history", "Chat &history"));
  history_ = new wxTextCtrl(panel_, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                            wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH2, wxDefaultValidator, historyName);
  column->Add(history_, 1, wxEXPAND | wxALL, 8);

  const wxString messageName = addLabel(label("windows.chat.message", "&Message"));
  message_ = new wxTextCtrl(panel_, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER,
                            wxDefaultValidator, messageName);
  column->Add(message_, 0, wxEXPAND | wxALL, 8);

  status_ = new wxStaticText(panel_, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, "staticText");
  column->Add(status_, 0, wxEXPAND | wxALL, 8);

  draft_ = new wxButton(panel_, wxID_ANY, label("windows.chat.adopt", "&Use the previous room's draft here"),
                        wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "button");
  column->Add(draft_, 0, wxALL, 8);

  readAutomatically_ =
      new wxCheckBox(panel_, wxID_ANY, label("windows.chat.announce", "Read new messages &automatically"),
                     wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "check");
  // The session reads new messages out from its start; the box tells it only the player's changes.
  readAutomatically_->SetValue(true);
  column->Add(readAutomatically_, 0, wxALL, 8);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  const auto addButton = [&](wxWindowID id, const wxString& caption) {
    auto* button = new wxButton(panel_, id, caption, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "button");
    buttons->Add(button, 0, wxALL, 8);
    return button;
  };
  send_ = addButton(wxID_ANY, label("windows.chat.send", "&Send"));
  wxButton* latest = addButton(wxID_ANY, label("windows.chat.latest", "&Latest messages"));
  wxButton* game = addButton(wxID_ANY, label("windows.chat.game", "Back to &game (F6)"));
  wxButton* close = addButton(wxID_CLOSE, label("windows.chat.close", "&Close"));
  column->Add(buttons, 0, 0, 0);
  panel_->SetSizer(column);

  game->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { goBackToGame(); });
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
    if (event.CanVeto()) {
      event.Veto();
      hide();
    } else {
      event.Skip();
    }
  });
  close->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { hide(); });
  Bind(wxEVT_ACTIVATE, [this](wxActivateEvent& event) {
    event.Skip();
    if (event.GetActive()) {
      keepChatKeysStillDown(heldAtPresent_);
    } else {
      // The key-ups of keys held now go to another window.
      heldKeys_.clear();
    }
    // The focus settles only after the activation: look once the pending events ran.
    CallAfter([this] {
      if (destroying_) return;
      reportFocusState();
      refresh();
    });
  });
  Bind(wxEVT_CHILD_FOCUS, [this](wxChildFocusEvent& event) {
    event.Skip();
    if (destroying_) return;
    reportFocusState();
    refresh();
  });
  channel_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
    session_.setChatChannel(channel_->GetSelection() == 1 ? ChatChannel::general : ChatChannel::room);
    refresh();
  });
  message_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
    if (updating_ || destroying_) return;
    // A refused text is put back to the session's draft by the refresh.
    session_.setChatDraft(chatUtf8(message_->GetValue()));
    refresh();
  });
  message_->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { send(); });
  send_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { send(); });
  draft_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    session_.moveChatDraft();
    refresh();
    message_->SetFocus();
  });
  readAutomatically_->Bind(wxEVT_CHECKBOX,
                           [this](wxCommandEvent&) { session_.setReadAutomatically(readAutomatically_->GetValue()); });
  latest->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { showLatestMessages(); });
  Bind(wxEVT_CHAR_HOOK, &WindowsChatWindow::onCharHook, this);
  watchKeyUps(this);
  say_ = voice.say;
  // A key the window takes for itself is answered by the game (or, held, acts once and its repeats stay quiet): the
  // form does not say the focused control again for it. Every other key the controls leave without words does.
  if (voice.heard) {
    voice.heard = [inner = voice.heard, taken = ownKeysTaken_] { return inner() + *taken; };
  }
  // Made last: its handlers of the typed text run before the window's own, which may put a refused text back.
  spoken_ = std::make_unique<SpokenForm>(*this, std::move(voice));
}

WindowsChatWindow::~WindowsChatWindow() {
  destroying_ = true;
  spoken_->hush();
  backToGame_ = nullptr;
  messageSent_ = nullptr;
  action_ = nullptr;
  // The controls go before the members they report to.
  DestroyChildren();
}

void WindowsChatWindow::present() {
  if (IsIconized()) Iconize(false);
  Show();
  Raise();
  heldKeys_.clear();
  heldAtPresent_ = chatKeysDownNow();
  focusState_ = ChatWindowState::focused;
  session_.setChatWindowState(ChatWindowState::focused);
  refresh();
  spoken_->introduceWith(
      [this](wxWindow& focused) { return titledText(chatUtf8(GetTitle()), spoken_->describe(focused)); });
  message_->SetFocus();
}

ChatWindowState WindowsChatWindow::computeFocusState() const {
  if (!IsShown()) return ChatWindowState::hidden;
  const wxWindow* focused = wxWindow::FindFocus();
  const wxWindow* inside = focused;
  while (inside != nullptr && inside != this) inside = inside->GetParent();
  if (inside == nullptr) return ChatWindowState::shown;
  return focused == history_ ? ChatWindowState::historyFocused : ChatWindowState::focused;
}

void WindowsChatWindow::reportFocusState() {
  const ChatWindowState state = computeFocusState();
  if (state == focusState_) return;
  focusState_ = state;
  session_.setChatWindowState(state);
}

void WindowsChatWindow::refresh() {
  if (destroying_ || !IsShown()) return;
  reportFocusState();
  const MultiplayerSession::ChatView view = session_.chatView();
  updating_ = true;
  const int channel = view.channel == ChatChannel::general ? 1 : 0;
  if (channel_->GetSelection() != channel) channel_->SetSelection(channel);
  if (chatUtf8(message_->GetValue()) != view.draft) {
    const long caret = message_->GetInsertionPoint();
    message_->ChangeValue(chatWxText(view.draft));
    message_->SetInsertionPoint(std::min(caret, message_->GetLastPosition()));
    spoken_->follow(*message_);
  }
  message_->Enable(!view.draftFromOtherRoom);
  send_->Enable(view.canSend && !view.draft.empty());
  draft_->Show(view.draftFromOtherRoom);
  const wxString status = chatWxText(view.status);
  if (status_->GetLabel() != status) status_->SetLabel(status);
  if (focusState_ != ChatWindowState::historyFocused || !historyFilled_ || channel != historyShownChannel_)
    rebuildHistory(channel, view.lines);
  updating_ = false;
  panel_->Layout();
}

void WindowsChatWindow::rebuildHistory(int channel, const std::vector<std::string>& lines) {
  std::string joined;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) joined += '\n';
    joined += lines[i];
  }
  const wxString text = chatWxText(joined);
  if (history_->GetValue() != text) {
    const long oldEnd = history_->GetLastPosition();
    const long caret = history_->GetInsertionPoint();
    long from = 0;
    long to = 0;
    history_->GetSelection(&from, &to);
    history_->ChangeValue(text);
    const long newEnd = history_->GetLastPosition();
    if (caret >= oldEnd) {
      history_->SetInsertionPointEnd();
    } else {
      history_->SetSelection(std::min(from, newEnd), std::min(to, newEnd));
    }
  }
  historyShownChannel_ = channel;
  historyFilled_ = true;
}

void WindowsChatWindow::hide() {
  // The game takes the focus before the window goes, as F6 hands it over. Hidden first, the window would leave its
  // focus to the toolkit, whose own hand-over and the game's would each be a return to the game, each said.
  backToGame_();
  Hide();
  heldKeys_.clear();
  heldAtPresent_.clear();
  reportFocusState();
}

void WindowsChatWindow::send() {
  // A message that cannot go says why (signed out, not connected, busy elsewhere), as the status line shows it.
  if (const MultiplayerSession::ChatView view = session_.chatView(); !view.canSend) {
    if (!view.status.empty()) say_(view.status);
    return;
  }
  session_.sendChatDraft();
  messageSent_();
  refresh();
}

void WindowsChatWindow::goBackToGame() {
  backToGame_();
  reportFocusState();
}

void WindowsChatWindow::showLatestMessages() {
  refresh();
  // The history keeps its text while it holds the focus; rebuilt now, it shows what arrived meanwhile.
  const long end = history_->GetLastPosition();
  history_->SetInsertionPoint(end);
  history_->ShowPosition(end);
  history_->SetFocus();
}

bool WindowsChatWindow::handleOwnKey(const wxKeyEvent& event, bool repeat) {
  const int modifiers = modifiersFromToolkit(event.GetModifiers());
  const KeyBinding* row = keyBinding(keyCodeFromToolkit(event.GetKeyCode()), modifiers);
  if (row == nullptr) return false;
  switch (row->chat) {
    case ChatKey::None:
      return false;
    case ChatKey::Hide:
      if (!repeat) hide();
      return true;
    case ChatKey::BackToGame:
      if (!repeat) goBackToGame();
      return true;
    case ChatKey::Action:
      if (!repeat) {
        action_(*row->action);
        refresh();
      }
      return true;
    case ChatKey::Enter:
      // Enter on the channel choice would open the toolkit's list of it, which takes every key without a word until
      // it closes: the choice is said instead, and its Up and Down choose.
      if (modifiers == 0 && wxWindow::FindFocus() == channel_) {
        if (!repeat) say_(spoken_->describe(*channel_));
        return true;
      }
      // Either Enter sends from the message field, with Ctrl too; a held Enter sends once.
      if (wxWindow::FindFocus() == message_) {
        if (!repeat) send();
        return true;
      }
      return false;
  }
  return false;
}

void WindowsChatWindow::onCharHook(wxKeyEvent& event) {
  // The toolkit's own repeat flag is not used: the held keys decide.
  bool repeat = heldKeys_.press(hardwareKey(event));
  if (std::find(heldAtPresent_.begin(), heldAtPresent_.end(), event.GetKeyCode()) != heldAtPresent_.end())
    repeat = true;
  // Enter and Space press a focused button, and what the button does answers the key (the game's words on the way
  // back, the history taking the focus), though the focus may arrive there only after the form looked.
  const int code = event.GetKeyCode();
  if (event.GetModifiers() == wxMOD_NONE && (code == WXK_RETURN || code == WXK_NUMPAD_ENTER || code == WXK_SPACE) &&
      dynamic_cast<wxButton*>(wxWindow::FindFocus()) != nullptr)
    ++*ownKeysTaken_;
  if (handleOwnKey(event, repeat)) {
    ++*ownKeysTaken_;
    return;
  }
  // Any other key belongs to the focused control; the window blocks its way up to the main window.
  event.Skip();
}

void WindowsChatWindow::onKeyUp(wxKeyEvent& event) {
  heldKeys_.release(hardwareKey(event));
  std::erase(heldAtPresent_, event.GetKeyCode());
  event.Skip();
}

void WindowsChatWindow::watchKeyUps(wxWindow* window) {
  window->Bind(wxEVT_KEY_UP, &WindowsChatWindow::onKeyUp, this);
  for (wxWindow* child : window->GetChildren()) watchKeyUps(child);
}

std::vector<int> chatKeysDownNow() {
  std::vector<int> down;
  for (const int code : chatWindowKeys()) {
    if (wxGetKeyState(static_cast<wxKeyCode>(code))) down.push_back(code);
  }
  return down;
}

void keepChatKeysStillDown(std::vector<int>& keys) {
  std::erase_if(keys, [](int code) { return !wxGetKeyState(static_cast<wxKeyCode>(code)); });
}

ChatWindowHold::ChatWindowHold(std::function<WindowsChatWindow*()> make) : make_(std::move(make)) {}

ChatWindowHold::~ChatWindowHold() {
  // Gone already when the toolkit destroyed it; otherwise at once, before the session it reads.
  if (WindowsChatWindow* window = window_.get()) delete window;
}

void ChatWindowHold::present() {
  if (window_.get() == nullptr) window_ = make_();
  window_->present();
}

void ChatWindowHold::refresh() {
  if (WindowsChatWindow* window = window_.get()) window->refresh();
}

bool ChatWindowHold::holdsFocus() const {
  const WindowsChatWindow* window = window_.get();
  return window != nullptr &&
         (window->focusState() == ChatWindowState::focused || window->focusState() == ChatWindowState::historyFocused);
}

bool ChatWindowHold::isShown() const {
  const WindowsChatWindow* window = window_.get();
  return window != nullptr && window->IsShown();
}

std::unique_ptr<shell::ChatWindow> makeChatWindow(wxWindow* parent, shell::MultiplayerRooms& rooms,
                                                  shell::ChatCallbacks callbacks) {
  auto* sessionRooms = dynamic_cast<shell::SessionMultiplayerRooms*>(&rooms);
  if (sessionRooms == nullptr) return nullptr;
  MultiplayerSession& session = sessionRooms->session();
  return std::make_unique<ChatWindowHold>([parent, &session, callbacks = std::move(callbacks)] {
    // The window's voice counts its lines, so that a key its controls answer with no words says the focused control.
    auto said = std::make_shared<std::uint64_t>(0);
    FormVoice voice{callbacks.words, callbacks.counted,
                    [say = callbacks.say, said](const std::string& line) {
                      ++*said;
                      say(line);
                    },
                    [said] { return *said; }};
    return new WindowsChatWindow(parent, session, callbacks.text, std::move(voice), callbacks.action, callbacks.refresh,
                                 callbacks.returnToGame);
  });
}

}  // namespace yorl
