// The online account session: its spoken screens, the one game-server request it may hold, the sign-in and the
// account forms. It holds no window code: the window (or a test) takes the pending request, sends it and hands the
// reply back on the same thread.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/localized_text.h"
#include "game/base/action.h"

namespace yorl {

class Game;
class LinkBattleScreens;
class OnlineBattle;

// A deferred text of a message key, its English text and named arguments.
LocalizedText onlineText(std::string key, std::string english, std::map<std::string, LocalizedText> arguments = {});
// A named argument that renders to the string unchanged.
std::pair<std::string, LocalizedText> textArgument(std::string name, std::string value);

// Whether an address only stands in for a service that does not exist yet: its host lies in the reserved "invalid"
// top-level domain, which never resolves. Such an address is never shown or spoken, and nothing is sent to it.
bool isPlaceholderAddress(std::string_view address);
// What the player hears where the game would reach a service it has only a placeholder address for.
LocalizedText serviceNotAvailableText();

class OnlineSession {
 public:
  // Builds the client metadata document from the platform, the release text and the language code.
  using MetadataBuilder =
      std::function<std::string(const std::string& platform, const std::string& release, const std::string& language)>;

  explicit OnlineSession(Game& game);
  ~OnlineSession();
  OnlineSession(const OnlineSession&) = delete;
  OnlineSession& operator=(const OnlineSession&) = delete;

  // ---- the screen ----
  // Mode 0 from the game's menus and the window, 1 from the multiplayer screens. Throws the localized
  // "Please finish the battle or dialogue first." outside a safe point (the start menu excepted).
  void open(int mode);
  bool isOpen() const;
  bool isBusy() const;
  void choose(int row);
  void back();
  // Every action while the screen is open; false only when it is closed (the game then handles the action).
  bool action(Action action);
  // The describe action on the online screens.
  void describe();

  // ---- Link Battles ----
  // A battle exists and it is not finished, or its messages are still queued.
  bool linkBattleActive() const;
  // The battle message on display carries a battle cue (the same test as the game's own battle messages).
  bool narrationHasCue() const;
  // Ends the current battle through the server; nothing without one.
  void cancelLinkBattle();
  // Where the Link Battle stands: the server's battle id (empty when none), whether the battle was built from the
  // server's view, whether it ended and who won (-1 before the end), whether a cancel still waits for the server,
  // whether battle messages are still queued, whether a room password is still held, and whether a chosen command
  // waits for the next battle view to be sent.
  struct LinkBattleStanding {
    std::string battleId;
    bool built = false;
    bool finished = false;
    std::int32_t winner = -1;
    bool cancelPending = false;
    bool messagesQueued = false;
    bool holdsRoomPassword = false;
    bool commandHeld = false;
  };
  LinkBattleStanding linkBattleStanding() const;
  // The command screens of the battle: the command menu, the team, the profiles and the move lists.
  LinkBattleScreens& linkBattleScreens();
  // The engine of the battle a view built, null before one: the command screens show its state, and its turns are
  // played only from the server's views.
  OnlineBattle* linkBattle();
  const OnlineBattle* linkBattle() const;
  // Shows the Link Battle of a confirmed multiplayer encounter (32 lower-case hex digits). Throws
  // std::invalid_argument "Invalid encounter ID", or the localized refusal while busy, unsafe or signed out.
  void startEncounterBattle(const std::string& encounterId, int mode);

  // ---- the room prompt the window asks ----
  // The pending prompt rendered in the current language; empty when none.
  std::string roomPromptText() const;
  std::string roomPromptValue() const;
  bool isPasswordPrompt() const;
  // The entered text, nothing when cancelled.
  void submitRoomForm(const std::optional<std::string>& answer);

  // ---- the request cycle ----
  // A reply of the game server to the request taken last.
  void response(std::uint32_t status, const std::string& body);
  // The request taken last failed; the message is already in the player's language.
  void requestFailed(const std::string& message);
  // The automatic requests; the window calls it while the screen is open.
  void tick(std::uint64_t now);

  // ---- the sign-in ----
  std::string token() const;
  std::string username() const;
  bool expireToken(const std::string& token);
  bool canOpen() const;
  // {"token":…,"username":…}, both empty when signed out.
  std::string credentialsJson() const;
  // Takes the sign-in from the stored text; throws "Invalid online sign-in." when it does not check out.
  void restoreSignIn(const std::string& text);
  std::string takeRequest();
  std::string takeBrowserUrl();
  void setReleaseText(const std::string& text);
  std::string clientMetadata() const;
  void setMetadataBuilder(MetadataBuilder builder);
  // The address of the game server's web site, without a final "/".
  void setWebsite(std::string address);

  // ---- the account forms ----
  // The open form as JSON text for the window's dialog; empty while no form is open or a request runs.
  std::string formDescription() const;
  // The dialog's answer: the entered values as JSON text, nothing when cancelled.
  void submitForm(const std::optional<std::string>& result);
  // "report" opens the feedback form from outside the online screen; false when refused.
  bool formCommand(const std::string& command);

  // ---- what tests and the window's notices read ----
  std::string screen() const;
  std::uint64_t nextPoll() const;
  // The kind of the open form; empty when none.
  std::string formKind() const;
  std::string formErrorField() const;
  std::optional<std::string> formErrorText() const;

  struct Impl;
  // The private state, for the online library's own files and tests.
  Impl& internals() { return *impl_; }
  const Impl& internals() const { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

// 0 acceptable, 1 fewer code points than the minimum, 2 more than 72 bytes, 3 not strictly valid UTF-8.
int checkPassword(const std::string& password, std::size_t minimumCodePoints);
// The number of code points of strictly valid UTF-8 (no NUL, no overlong form, no surrogate), else nothing.
std::optional<std::size_t> utf8CodePointCount(const std::string& text);
// The text without leading and trailing ASCII white space.
std::string trimmedText(const std::string& text);

}  // namespace yorl
