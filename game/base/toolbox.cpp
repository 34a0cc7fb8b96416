// The toolbox's helpers over the services it hands out.
#include "game/base/toolbox.h"

#include "core/localization.h"
#include "game/base/battle_state.h"
#include "game/base/menu_stack.h"
#include "game/base/output_queue.h"

namespace yorl {

// Forwards the toolbox's helpers to the services behind its references: texts to the localization,
// outputs and steps to the output queue, questions and menus to the menu stack. The methods are
// const yet can change those services, because constness of the toolbox doesn't extend through a
// reference member. Arguments taken by value are moved on, so no helper keeps anything itself.
std::string Toolbox::localize(const std::string& key, const std::string& english,
                              std::map<std::string, std::string> arguments,
                              std::map<std::string, std::string> terms) const {
  return localization.text(key, english, std::move(arguments), std::move(terms));
}

void Toolbox::present(std::string text, AudioEvent cue, bool withCue) const {
  outputs.present(std::move(text), cue, withCue);
}

// The step runs later, not during this call, so whatever it captures by reference must still exist
// then.
void Toolbox::queueStep(std::function<void()> step) const { outputs.queueStep(std::move(step)); }

bool Toolbox::battleRunning() const { return battle.running; }

// The action is inserted as given, so it must already be in the game's language: "Delete the save"
// gives "Are you sure? Delete the save." in English.
void Toolbox::askToConfirm(const std::string& action) const {
  askFirst(localize("confirm.question", "Are you sure? {action}.", {{"action", action}}));
}

void Toolbox::askFirst(const std::string& question) const { menus.askNext(question); }

void Toolbox::openMenu(std::string id, std::vector<std::string> rows, std::optional<AudioEvent> cue) const {
  menus.open(std::move(id), std::move(rows), cue);
}

void Toolbox::openLocalizedMenu(std::string id, std::vector<LocalizedText> rows, MenuRowKindFunction rowKind) const {
  menus.openLocalized(std::move(id), std::move(rows), std::move(rowKind));
}

std::vector<std::string> Toolbox::bindLocalizedMenu(const std::string& id, std::vector<LocalizedText> rows,
                                                    MenuRowKindFunction rowKind) const {
  return menus.bindLocalized(id, std::move(rows), std::move(rowKind));
}

std::vector<std::string> Toolbox::bindMenuRenderer(const std::string& id,
                                                   std::function<std::vector<std::string>()> rows,
                                                   MenuRowKindFunction rowKind) const {
  return menus.bindRenderer(id, std::move(rows), std::move(rowKind));
}

}  // namespace yorl
