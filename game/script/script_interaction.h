// What a running conversation with a package character shows and answers through: the presentation context (local
// play builds it over the game's own session, a multiplayer room installs its own), the prepared presentation of one
// batch, and the save that a checkpoint grid hands to the main window.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/audio_event.h"
#include "core/localization.h"
#include "core/localized_text.h"
#include "game/base/action.h"
#include "game/script/local_session.h"
#include "script/script_effects.h"

namespace yorl {

struct Actor;
struct ScriptPackageView;

// Immutable once built; shared by the game and by whoever holds one of its callbacks.
struct ScriptPresentationContext {
  enum class Kind : std::int32_t { local = 0, remote = 1 };

  // The view current when the context was built: the online projection when installed, else the offline view.
  std::shared_ptr<const ScriptPackageView> packageView;
  Localization localization;
  Kind kind = Kind::local;
  // The room session of a remote context; once it has expired the context is dead.
  std::weak_ptr<const void> session;

  std::function<ScriptInteractionToken()> token;
  std::function<bool(const ScriptInteractionToken&)> isCurrent;
  std::function<bool()> isActive;
  std::function<bool()> hasActor;
  std::function<const Actor*()> actor;
  std::function<const std::optional<ScriptMenu>&()> menu;
  std::function<ScriptMessage(const ScriptMenuOption&)> optionDescription;
  std::function<void(const ScriptInteractionToken&, const std::string& menuId, const std::string& optionId)> choose;
  std::function<void(const ScriptInteractionToken&)> back;
  std::function<void(const ScriptInteractionToken&, ScriptGridControl, std::int32_t cell)> gridControl;
  std::function<void(const ScriptInteractionToken&, const std::string& requestId)> acknowledge;
  std::function<void()> close;
  std::function<void(const std::string& reason)> error;

  // A local context, or a remote one whose room session lives.
  bool usable() const { return kind == Kind::local || !session.expired(); }
};

using ScriptPresentationContextPtr = std::shared_ptr<const ScriptPresentationContext>;

// One batch checked against its context and rendered once, ready to be published.
struct PreparedScriptPresentation {
  std::vector<AudioEvent> audioEvents;
  std::string text;
  // One per option of the batch's menu, rendering the label in whatever language it is asked for.
  std::vector<LocalizedText> optionLabels;
  // The names of the batch's sounds that the package itself declares.
  std::vector<std::string> packageSounds;
  bool grid = false;
};

// The save a checkpoint grid asked for: stage 0 waits for the module's answer, stage 1 the module asked for the save.
struct ScriptSaveContinuation {
  ScriptPresentationContextPtr context;
  ScriptInteractionToken token;
  std::uint64_t stateGeneration = 0;
  std::string room;
  Action saveAction = Action::Save;
  std::int32_t cell = 0;
  std::int32_t stage = 0;
};

// The game's sound of a script's sound name: "event.FootstepNormal" … "event.PoisonStep" in the order of AudioEvent;
// none for any other name (a package's own sound).
std::optional<AudioEvent> scriptAudioEvent(std::string_view name);

// The message as a text rendered in whatever language it is asked for.
LocalizedText scriptMessageText(const ScriptMessage& message);

}  // namespace yorl
