// Showing what a conversation's batch leaves once its services are answered: the batch is checked and its texts
// rendered once, then its text and sounds are queued and its menu, acknowledgement or save handover waits behind them.
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <utility>
#include <variant>

#include "game/base/menu_stack.h"
#include "game/base/output_queue.h"
#include "game/base/state.h"
#include "game/links/script_messages.h"
#include "game/script/package_view.h"
#include "game/script/script_feature.h"
#include "script/packages/package_registry.h"

namespace yorl {

namespace {

// Takes a batch of script effects through two stages: preparing checks it and renders its texts
// without changing the feature, and publishing queues what the player hears and sees. Because
// preparing throws on a bad batch, nothing of it has been said by then. Menus, acknowledgements
// and the save handover are queued as steps behind the text, and each step tests again that its
// conversation is still current, since the player may have moved on meanwhile. Publishing also
// settles the selection sound and the save continuation that the menu handlers left in shared
// members.
bool isScriptTextSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

// Two pieces that would run into each other get one blank between them.
void joinScriptText(std::string& text, const std::string& piece) {
  // "Hello." and "Come in." become "Hello. Come in.", while "Hello.\n" gets no extra blank. Empty
  // pieces add nothing.
  if (!text.empty() && !piece.empty() && !isScriptTextSpace(text.back()) && !isScriptTextSpace(piece.front())) {
    text += ' ';
  }
  text += piece;
}

template <class Effect>
bool batchHolds(const ScriptInteractionBatch& batch) {
  return std::any_of(batch.effects.begin(), batch.effects.end(),
                     [](const ScriptEffect& effect) { return std::holds_alternative<Effect>(effect); });
}

// The effects a remote batch may carry; preparing refuses others, as they would ask this game for
// a local service.
bool isRemoteShownEffect(const ScriptEffect& effect) {
  return std::holds_alternative<ScriptMessage>(effect) || std::holds_alternative<ScriptMenu>(effect) ||
         std::holds_alternative<ScriptAudio>(effect) || std::holds_alternative<ScriptClose>(effect) ||
         std::holds_alternative<ScriptAwaitAcknowledgement>(effect) ||
         std::holds_alternative<ScriptContinueSave>(effect);
}

// The context's own registry comes first, so that a conversation is judged by the packages it was
// built with even if the current view has changed.
const scriptPackages::PackageRegistry& contextRegistry(const ScriptPackages& packages,
                                                       const ScriptPresentationContext& context) {
  if (context.packageView && context.packageView->registry) return *context.packageView->registry;
  return packages.packageRegistry();
}

ScriptMessage optionLabelMessage(const ScriptMenuOption& option) {
  return ScriptMessage{option.key, option.parameters, std::nullopt};
}

// A deferred step acts only while what it was queued for is still shown.
bool scriptStepBelongs(const ScriptFeature& feature, const ScriptPresentationContextPtr& context,
                       const ScriptInteractionToken& token) {
  // The identity test comes first and is the cheapest; the callbacks after it rely on a context
  // that preparing has found complete.
  return feature.currentContext() == context && context->usable() && context->isCurrent(token) && context->isActive();
}

}  // namespace

std::optional<AudioEvent> scriptAudioEvent(std::string_view name) { return audioEventOfKey(name); }

LocalizedText scriptMessageText(const ScriptMessage& message) { return LocalizedText(localizedScriptMessage(message)); }

// The context's texts are rendered in the language the game uses now, not the one in use when the
// context was built. Without a package view the game's own texts serve.
Localization ScriptFeature::presentationLocalization(const ScriptPresentationContextPtr& context) const {
  if (context && context->packageView) return context->localization.fixedLanguage(tools_.localization.language());
  return tools_.localization;
}

// Throws std::invalid_argument when the context is incomplete or the batch asks for something it
// may not.
PreparedScriptPresentation ScriptFeature::prepareScriptPresentation(const ScriptInteractionBatch& batch,
                                                                    const ScriptPresentationContextPtr& context) const {
  // The callbacks used later without a test must be present. gridControl and actor may be missing,
  // because their users test them first.
  if (!context || !context->usable() || !context->token || !context->isCurrent || !context->isActive ||
      !context->hasActor || !context->menu || !context->optionDescription || !context->choose || !context->back ||
      !context->acknowledge || !context->close || !context->error) {
    throw std::invalid_argument("Incomplete script presentation context");
  }
  const bool remote = context->kind == ScriptPresentationContext::Kind::remote;
  // Shared, because the label renderers made below outlive this call.
  const auto localization = std::make_shared<const Localization>(presentationLocalization(context));
  PreparedScriptPresentation prepared;
  bool acknowledgement = false;

  // The character whose package must declare a sound the batch plays.
  const auto soundPackage = [&]() -> std::string {
    const scriptPackages::PackageRegistry& registry = contextRegistry(*this, *context);
    const scriptPackages::ActorDeclaration* declared = nullptr;
    // A remote context names its own actor, provided the batch is still current. Local play goes
    // by the running session instead.
    if (remote) {
      const Actor* actor = context->isCurrent(batch.token) && context->actor ? context->actor() : nullptr;
      if (actor != nullptr) declared = registry.findActor(actor->id);
    } else {
      // The local session must be the very one the batch came from and still be in the player's
      // room.
      const LocalScriptSession* session = localSession();
      if (session != nullptr && session->token() == batch.token && session->accountId == "local" &&
          session->zone == tools_.state.map) {
        declared = registry.findActor(session->actorId);
        // A character declared by another package than the session's module does not count, so a
        // module cannot play sounds through it.
        if (declared != nullptr && declared->package != session->module) declared = nullptr;
      }
    }
    if (declared == nullptr) throw std::invalid_argument("Undeclared script audio");
    return std::string(declared->package);
  };

  for (const ScriptEffect& effect : batch.effects) {
    if (const auto* message = std::get_if<ScriptMessage>(&effect)) {
      joinScriptText(prepared.text, scriptMessageText(*message).render(*localization));
    } else if (const auto* audio = std::get_if<ScriptAudio>(&effect)) {
      // The declaration is required for the game's own sound names too, before they are told apart
      // from package sounds.
      if (!contextRegistry(*this, *context).declaresAudio(soundPackage(), audio->sample)) {
        throw std::invalid_argument("Undeclared script audio");
      }
      if (const std::optional<AudioEvent> event = scriptAudioEvent(audio->sample)) {
        prepared.audioEvents.push_back(*event);
      } else {
        prepared.packageSounds.push_back(audio->sample);
      }
    } else if (const auto* menu = std::get_if<ScriptMenu>(&effect)) {
      prepared.grid = menu->grid.has_value();
      // Every text renders once here, so a missing key fails before anything is said.
      if (menu->grid) {
        scriptMessageText(menu->grid->help).render(*localization);
        if (menu->grid->description) scriptMessageText(*menu->grid->description).render(*localization);
      }
      for (const ScriptMenuOption& option : menu->options) {
        const ScriptMessage label = optionLabelMessage(option);
        scriptMessageText(label).render(*localization);
        scriptMessageText(context->optionDescription(option)).render(*localization);
        // The label keeps the texts of this conversation but follows the language asked for, so an
        // open menu can be rendered again after the player switches language.
        prepared.optionLabels.emplace_back([localization, label](const Localization& asked) {
          return scriptMessageText(label).render(localization->fixedLanguage(asked.language()));
        });
      }
    } else if (std::holds_alternative<ScriptAwaitAcknowledgement>(effect)) {
      acknowledgement = true;
    } else if (std::holds_alternative<ScriptContinueSave>(effect)) {
      const std::optional<ScriptSaveContinuation>& pending = saveContinuation_;
      // The consent must answer a request still at stage 0, from the same context, game, room and
      // interaction. The rest of the token may differ; publishing stores the newer one.
      if (!pending || pending->stage != 0 || pending->context != context ||
          pending->stateGeneration != core_.stateGeneration() || pending->room != tools_.state.map ||
          pending->token.interactionId != batch.token.interactionId) {
        throw std::invalid_argument("Unrequested script save continuation");
      }
    } else if (remote && !isRemoteShownEffect(effect)) {
      throw std::invalid_argument("Remote presentation contains a local service request");
    }
  }
  // Without text the player would be asked to confirm something never said.
  if (prepared.text.empty() && acknowledgement) {
    throw std::invalid_argument("Acknowledgement requires visible message text");
  }
  return prepared;
}

void ScriptFeature::publishScriptPresentation(const ScriptInteractionBatch& batch,
                                              const ScriptPresentationContextPtr& context,
                                              PreparedScriptPresentation prepared, AudioEvent audio) {
  OutputQueue& queue = tools_.outputs;
  // The sound of the player's own choice replaces the general menu and greeting sounds. After
  // going back, NPCInteract becomes MenuCancel, while any other sound is kept.
  if (pendingSelectionSound_) {
    const AudioEvent selection = *pendingSelectionSound_;
    pendingSelectionSound_.reset();
    if (audio == AudioEvent::MenuConfirm || audio == AudioEvent::MenuCancel || audio == AudioEvent::NPCInteract) {
      audio = selection;
    }
    // With no text to carry it, the sound is queued by itself.
    if (prepared.text.empty()) queue.presentCue(audio);
  }
  const bool continuesSave = batchHolds<ScriptContinueSave>(batch);
  // A menu in answer to a save request means the module declined it.
  if (saveContinuation_ && saveContinuation_->stage == 0 && batchHolds<ScriptMenu>(batch) && !continuesSave) {
    dropSaveContinuation();
  }

  if (!prepared.text.empty()) {
    // The output just presented is the last in the queue, which is how the lines below reach it.
    tools_.present(prepared.text, audio, true);
    GameOutput& output = queue.last();
    // A grid or a closing text should not hold the player; an acknowledgement waits for them anyway.
    if (!batchHolds<ScriptAwaitAcknowledgement>(batch) && (prepared.grid || batchHolds<ScriptClose>(batch))) {
      output.waits = false;
    }
    // Package sounds are set, but cues are appended, so those already on the output keep their
    // place in front.
    output.sounds = prepared.packageSounds;
    output.cues.insert(output.cues.end(), prepared.audioEvents.begin(), prepared.audioEvents.end());
  } else if (!prepared.audioEvents.empty() || !prepared.packageSounds.empty()) {
    // Sounds without text go out on their own, neither holding the player nor cutting off what is
    // being said.
    GameOutput output;
    output.cues = prepared.audioEvents;
    output.sounds = prepared.packageSounds;
    output.waits = false;
    output.interrupt = false;
    queue.push(std::move(output));
  }

  // Copied, because the queued steps run after the batch may be gone.
  const ScriptInteractionToken token = batch.token;
  for (const ScriptEffect& effect : batch.effects) {
    if (const auto* acknowledgement = std::get_if<ScriptAwaitAcknowledgement>(&effect)) {
      // Queued behind the text, so the module hears of the acknowledgement when the player has got
      // past the message.
      tools_.queueStep([this, context, token, requestId = acknowledgement->requestId] {
        if (!scriptStepBelongs(*this, context, token)) return;
        if (!context->hasActor()) {
          failScriptInteraction("target");
          return;
        }
        context->acknowledge(token, requestId);
      });
    } else if (const auto* menu = std::get_if<ScriptMenu>(&effect)) {
      // The save comes first; continueScriptAfterSave then opens the grid from the context's
      // current menu.
      if (continuesSave) continue;
      const Actor* actor = currentScriptActor();
      const scriptPackages::ActorDeclaration* declared =
          actor == nullptr ? nullptr : packageRegistry().findActor(actor->id);
      // Tested at once, not in a step: a digging character without a site fails the conversation,
      // and the remaining effects are not published.
      if (declared != nullptr && declared->excavation && !excavationActorSite(*actor)) {
        failScriptInteraction("excavation-target");
        return;
      }
      // A digging character's menu shows its site as it stands now; a stroke is accepted only against this picture.
      std::optional<std::string> site;
      if (declared != nullptr && declared->excavation) {
        // Taken now and carried into the step, so the stored picture is that of publishing time
        // even if the site changes while the text waits.
        site = links_.get<ExcavationService>().excavationSignature(actor->id);
      }
      tools_.queueStep([this, context, token, shown = *menu, labels = prepared.optionLabels, site] {
        if (!scriptStepBelongs(*this, context, token)) return;
        if (!context->hasActor()) {
          failScriptInteraction("target");
          return;
        }
        if (site) excavationView_ = ExcavationView{token.interactionId, token.generation, *site};
        if (shown.presentation == ScriptMenu::Presentation::details) {
          // The rows are rendered anew on each request, in the language of that moment.
          coreMenus_.openDetailList(
              [this, context, labels] {
                const Localization localization = presentationLocalization(context);
                std::vector<std::string> rows;
                for (const LocalizedText& label : labels) rows.push_back(label.render(localization));
                return rows;
              },
              nullptr);
          return;
        }
        if (shown.grid) {
          openScriptGrid(shown);
          return;
        }
        // Looked up by identifier, so the focus follows an option that has moved: if the
        // remembered one is now third, row 2 gets the focus. An option no longer offered is
        // ignored.
        if (const auto remembered = rememberedChoices_.find(shown.id); remembered != rememberedChoices_.end()) {
          const auto option = std::find_if(shown.options.begin(), shown.options.end(),
                                           [&](const ScriptMenuOption& o) { return o.id == remembered->second; });
          if (option != shown.options.end()) {
            tools_.menus.focusNext(static_cast<std::int32_t>(option - shown.options.begin()));
          }
        }
        tools_.openLocalizedMenu(
            "script:" + shown.id, labels,
            [this, context, token, menuId = shown.id,
             options = shown.options](std::uint64_t index) -> std::optional<MenuZevuduzEntry> {
              // Asked later, while the menu is open, so the conversation is tested again; a stale
              // menu yields no entry.
              if (currentContext_ != context || !context->usable() || !context->isCurrent(token) ||
                  !context->isActive()) {
                return std::nullopt;
              }
              const std::optional<ScriptMenu>& current = context->menu();
              // The index belongs to the copied options, so it counts just while the context still
              // shows the same menu.
              if (!current || current->id != menuId || index >= options.size()) return std::nullopt;
              // A species on offer is heard as itself: it is no Egg and not shiny.
              if (const std::optional<std::int32_t> species = options[index].zevuduzSpecies) {
                return MenuZevuduzEntry{.species = static_cast<std::uint32_t>(*species)};
              }
              const std::optional<std::int32_t> slot = options[index].zevuduzSlot;
              // The party may have changed since the menu was built: slot 4 with four members
              // yields nothing.
              if (!slot || *slot < 0 || static_cast<std::size_t>(*slot) >= tools_.state.party.size()) {
                return std::nullopt;
              }
              return menuZevuduzEntryOf(tools_.state.party[static_cast<std::size_t>(*slot)]);
            });
      });
    } else if (std::holds_alternative<ScriptClose>(effect)) {
      // Closing happens at once and not as a step; the closing text is already in the queue.
      tools_.menus.close();
      tools_.menus.clearRows();
      endScriptInteraction();
    }
  }

  if (continuesSave) {
    tools_.queueStep([this, context, token] {
      // The request may have been dropped, or the conversation replaced, while this step waited.
      if (!saveContinuation_ || saveContinuation_->context != context || currentContext_ != context) return;
      if (!context->usable() || !context->isCurrent(token) || !context->isActive() || !context->hasActor()) return;
      saveContinuation_->token = token;
      // Raised before the save is requested, because scriptInteractionAllowsSave refuses at stage
      // 0.
      saveContinuation_->stage = 1;
      // With the grid closed, scriptActionBlocked lets the requested save through instead of
      // sending it to the module again.
      coreMenus_.closeTable();
      tools_.menus.close();
      tools_.menus.clearRows();
      core_.requestAction(saveContinuation_->saveAction);
    });
  }
}

// Preparing comes before currentContext_ is touched, so a batch that throws leaves the running
// conversation as it was.
void ScriptFeature::presentScriptInteraction(const ScriptInteractionBatch& batch,
                                             const ScriptPresentationContextPtr& context, AudioEvent audio) {
  PreparedScriptPresentation prepared = prepareScriptPresentation(batch, context);
  // A batch overtaken by a newer token is dropped silently.
  if (!context->isCurrent(batch.token)) return;
  // Remembered choices belong to one conversation; a new context starts without them.
  if (currentContext_ != context) {
    forgetSelections();
    currentContext_ = context;
  }
  publishScriptPresentation(batch, context, std::move(prepared), audio);
}

}  // namespace yorl
