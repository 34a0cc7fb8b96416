// The conversation with a move tutor, step by step; every step finds its lesson and party member again from the
// menu identifier, so a team changed in between is noticed instead of taught.
#include "game/moves/tutor_feature.h"

#include <stdexcept>
#include <vector>

#include "content/database.h"
#include "game/base/feature_groups.h"
#include "game/base/menu_stack.h"
#include "game/base/output_queue.h"
#include "game/base/state.h"
#include "game/base/terms.h"
#include "game/links/move_rules.h"
#include "game/links/party_links.h"
#include "game/links/world_links.h"
#include "game/moves/tutor_lessons.h"

namespace yorl {

namespace {

// Leads the player through a lesson as a chain of menus: offers, partner, replace when the move
// list is full, and confirm. The id of each menu carries the tutor, the service, the chosen
// indexes and a signature of the party member, so the feature keeps no record of the conversation
// itself. interact() queues the first menu, choose() moves forward, back() returns a step and
// help() describes the focused row. choose() repeats its checks at every step, and learn() and
// openConfirmation() rely on them having passed.
constexpr MenuIdPattern kTutorMenus[] = {menuPrefix("tutor:"), menuPrefix("tutor:confirm|", MenuRole::Question)};

bool isTutorMenu(const std::string& id) { return id.size() >= 6 && id.starts_with("tutor:"); }

// Points into the database, or is null when the tutor has no entry. An entry with an empty list is
// not null, so callers that need a lesson must test for that as well.
const std::vector<TutorService>* lessonsOf(const Database& database, const std::string& actor) {
  const auto found = database.learningTutors.find(actor);
  return found == database.learningTutors.end() ? nullptr : &found->second;
}

}  // namespace

std::span<const MenuIdPattern> TutorFeature::menuIds() const { return kTutorMenus; }

std::string TutorFeature::text(const std::string& key, const std::string& english,
                               std::map<std::string, std::string> arguments) const {
  return tools_.localize(key, english, std::move(arguments));
}

void TutorFeature::say(const std::string& spoken) const { tools_.present(spoken, AudioEvent::MenuMove, false); }

// Ends the conversation: the menus are cleared before the reason is spoken, so the player has to
// speak to the tutor again.
void TutorFeature::closeWith(const std::string& spoken) const {
  tools_.menus.clear();
  say(spoken);
}

// Requires a player who is not held, a lesson entry for the tutor and a tutor of that id among the
// actors present. A true result therefore also means that lessonsOf() finds a list, which choose()
// uses without testing again.
bool TutorFeature::tutorHere(const std::string& actor) const {
  if (core_.playerHeld()) return false;
  const std::vector<TutorService>* lessons = lessonsOf(tools_.database, actor);
  if (lessons == nullptr) return false;
  for (const Actor* person : links_.get<WorldActors>().actorsHere()) {
    if (person->id == actor && person->role == "tutor") return true;
  }
  return false;
}

// False leaves an actor who is no tutor to others; true means the meeting was dealt with, even if
// a refusal was all that was spoken.
bool TutorFeature::interact(const Actor& actor) {
  if (actor.role != "tutor") return false;
  if (core_.playerHeld()) {
    say(text("learning.tutor.after_battle", "Lessons are available after the battle."));
    return true;
  }
  const std::string name = actor.name.render(tools_.localization);
  const std::vector<TutorService>* lessons = lessonsOf(tools_.database, actor.id);
  if (lessons == nullptr || lessons->empty()) {
    tools_.present(text("learning.tutor.no_lessons", "{actor}: I have no lessons for you today.", {{"actor", name}}),
                   AudioEvent::NPCInteract, true);
    return true;
  }
  const std::string dialogue = actor.dialogue.render(tools_.localization);
  tools_.present(dialogue.empty() ? text("learning.tutor.greeting",
                                         "{actor}: Let's practise a move that suits your Dizirud.", {{"actor", name}})
                                  : name + ": " + dialogue,
                 AudioEvent::NPCInteract, true);
  // The id is captured by value, so the queued step does not depend on the actor reference.
  // openLessons() looks the lessons up again when it runs.
  tools_.queueStep([this, id = actor.id] { openLessons(id); });
  return true;
}

void TutorFeature::openLessons(const std::string& actor) {
  const std::vector<TutorService>* lessons = lessonsOf(tools_.database, actor);
  if (lessons == nullptr) return;
  std::vector<std::string> rows;
  for (const TutorService& lesson : *lessons) {
    const gen4::TutorMoveData* service = gen4::findTutorMoveData(lesson.service);
    // One unusable lesson stops the whole menu instead of being skipped. The rows opened here thus
    // match the lesson list one for one, and choose() takes the row number as the index into that
    // list.
    if (service == nullptr || !tools_.database.moves.contains(std::string(service->move))) {
      say(text("learning.tutor.unavailable", "This lesson is not available today."));
      return;
    }
    rows.push_back(tutorOfferRow(tools_.localization, *service));
  }
  if (!rows.empty()) tools_.openMenu(formatTutorMenuId({"offers", actor, "", -1, -1, ""}), rows, AudioEvent::MenuMove);
}

void TutorFeature::reopenLessons(const std::string& actor) {
  std::vector<std::string> rows;
  if (const std::vector<TutorService>* lessons = lessonsOf(tools_.database, actor)) {
    for (const TutorService& lesson : *lessons) {
      if (const gen4::TutorMoveData* service = gen4::findTutorMoveData(lesson.service)) {
        rows.push_back(tutorOfferRow(tools_.localization, *service));
      }
    }
  }
  tools_.openMenu(formatTutorMenuId({"offers", actor, "", -1, -1, ""}), rows, AudioEvent::MenuMove);
}

// Expects an id built by this feature and throws on a malformed one or an unknown service, whereas
// choose() answers such ids by clearing the menus or refusing the lesson.
void TutorFeature::openPartyMenu(const std::string& menuId) {
  const std::optional<TutorMenuId> id = parseTutorMenuId(menuId);
  if (!id) throw std::invalid_argument("Invalid tutor menu");
  const gen4::TutorMoveData* service = gen4::findTutorMoveData(id->service);
  if (service == nullptr) throw std::invalid_argument("Unknown tutor service");
  if (tools_.state.party.empty()) {
    say(text("learning.tutor.need_partner", "You need a Dizirud in your team for this lesson."));
    return;
  }
  // The renderer reads the party when it runs instead of holding finished rows, so rows rendered
  // later reflect costs, moves and members as they are then.
  std::vector<std::string> rows = tools_.bindMenuRenderer(
      menuId, [this, service] { return tutorPartyRows(tools_.localization, tools_.state.party, *service); },
      menuZevuduzEntries(tools_.state.party));
  tools_.openMenu(menuId, std::move(rows), AudioEvent::MenuMove);
}

// The service must exist and the party index must be valid, which choose() has checked. A negative
// moveIndex means that no move is forgotten.
void TutorFeature::openConfirmation(const TutorMenuId& step) {
  const gen4::TutorMoveData& service = *gen4::findTutorMoveData(step.service);
  const Zevuduz& member = tools_.state.party.at(static_cast<std::size_t>(step.partyIndex));
  const Localization& localization = tools_.localization;
  const std::string name = localizedZevuduzName(localization, member, false);
  const std::string move = localizedMoveName(localization, service.move);
  const std::string cost = tutorCostText(localization, service);
  const std::string confirm =
      step.moveIndex < 0
          ? text("learning.tutor.confirm", "{zevuduz}: learn {move}, {cost}",
                 {{"zevuduz", name}, {"move", move}, {"cost", cost}})
          : text("learning.tutor.confirm_replace", "{zevuduz}: learn {move}, {cost}, and forget {old}",
                 {{"zevuduz", name},
                  {"move", move},
                  {"cost", cost},
                  {"old",
                   localizedMoveName(localization, member.moves.at(static_cast<std::size_t>(step.moveIndex)).id)}});
  // Keeps the member's signature from the earlier step, so that a change made while the question
  // is open is noticed when it is answered.
  TutorMenuId confirmation = step;
  confirmation.kind = "confirm";
  tools_.askToConfirm(confirm);
  // Cancel is row 0 and the agreement row 1; choose() depends on this order.
  tools_.openMenu(formatTutorMenuId(confirmation), {text("learning.cancel", "Cancel"), confirm}, AudioEvent::MenuMove);
}

// Teaches a copy first and puts it into the party only once the move is really there, so a refusal
// costs nothing and changes nothing. The choice of member, slot and payment must have been checked
// beforehand.
void TutorFeature::learn(const TutorMenuId& step) {
  const gen4::TutorMoveData& service = *gen4::findTutorMoveData(step.service);
  const auto position = static_cast<std::size_t>(step.partyIndex);
  Zevuduz copy = tools_.state.party.at(position);
  const std::string move(service.move);
  if (step.moveIndex >= 0) {
    learnMove(copy, move, tools_.database, static_cast<std::size_t>(step.moveIndex));
  } else {
    learnMove(copy, move, tools_.database);
  }
  // learnMove leaves the list unchanged when it refuses; nothing is paid for a move not learned.
  if (std::none_of(copy.moves.begin(), copy.moves.end(), [&](const ZevuduzMove& known) { return known.id == move; })) {
    return;
  }
  tools_.state.party[position] = copy;
  payTutorLesson(tools_.state, service);
  const std::string learned = text("learning.tutor.learned", "{zevuduz} learns {move}. Choose another Dizirud. ",
                                   {{"zevuduz", localizedZevuduzName(tools_.localization, copy, false)},
                                    {"move", localizedMoveName(tools_.localization, move)}});
  // In the partner menu the row number equals the party index, so this is the row of the member
  // just taught. It has to be set before that menu opens.
  tools_.menus.focusNext(step.partyIndex);
  openPartyMenu(formatTutorMenuId({"partner", step.actor, step.service, -1, -1, ""}));
  OutputQueue& outputs = tools_.outputs;
  if (outputs.outputs().empty()) {
    tools_.present(learned, AudioEvent::MenuConfirm, true);
    return;
  }
  // Opening the menu has already queued an output, so the news is put in front of its text and
  // both are heard as one message. That is why the sentence ends with a blank.
  GameOutput& opening = outputs.last();
  opening.text = learned + opening.text;
  // Emptied so that it cannot keep a wording without the news.
  opening.displayText.clear();
  opening.cues = {AudioEvent::MenuConfirm};
  outputs.amendLast(opening.text);
}

// Handles a chosen row in any tutor menu; false means the id belongs to another feature. The
// checks run from the general to the particular: tutor, lesson, condition, member, signature,
// eligibility and cost. The part that depends on the kind of menu comes after them.
bool TutorFeature::choose(const std::string& menuId, int row) {
  if (!isTutorMenu(menuId)) return false;
  std::optional<TutorMenuId> step = parseTutorMenuId(menuId);
  if (!step) {
    tools_.menus.clear();
    return true;
  }
  if (!tutorHere(step->actor)) {
    closeWith(text("learning.tutor.return", "Please speak to the tutor here again."));
    return true;
  }
  const std::vector<TutorService>& lessons = *lessonsOf(tools_.database, step->actor);
  if (step->kind == "offers") {
    if (row < 0 || static_cast<std::size_t>(row) >= lessons.size()) return true;
    // The offers id has no service yet. Filling it in from the row lets the checks below serve
    // this step like the later ones.
    step->service = lessons[static_cast<std::size_t>(row)].service;
  }
  const auto lesson = findTutorLesson(lessons, step->service);
  const gen4::TutorMoveData* service = gen4::findTutorMoveData(step->service);
  if (lesson == lessons.end() || service == nullptr || !tools_.database.moves.contains(std::string(service->move))) {
    closeWith(text("learning.tutor.not_offered", "This lesson is not offered here."));
    return true;
  }
  // Asked again at every step, because the condition may have changed since the lessons were
  // listed.
  if (!links_.get<ContentConditions>().conditionHolds(lesson->condition)) {
    say(text("learning.tutor.experience", "You need more experience on your journey before taking this lesson."));
    return true;
  }
  if (step->kind == "offers") {
    openPartyMenu(formatTutorMenuId({"partner", step->actor, step->service, -1, -1, ""}));
    return true;
  }
  // Every row but the agreement counts as declining.
  if (step->kind == "confirm" && row != 1) {
    back(menuId);
    return true;
  }
  const std::vector<Zevuduz>& party = tools_.state.party;
  // In the partner menu the row is the choice of member; in later menus the row means something
  // else and the member comes from the id.
  const int position = step->kind == "partner" ? row : step->partyIndex;
  if (position < 0 || static_cast<std::size_t>(position) >= party.size()) {
    closeWith(text("learning.partner_missing", "That Dizirud is no longer in your team."));
    return true;
  }
  const Zevuduz& member = party[static_cast<std::size_t>(position)];
  // The partner id carries no signature yet, so the comparison starts with the step after it. It
  // catches a different member at the same index as well as altered moves that would make a stored
  // slot point at another move.
  if (step->kind != "partner" && tutorPartySignature(member) != step->partySignature) {
    closeWith(text("learning.tutor.changed", "Your team or its moves have changed. Please start the lesson again."));
    return true;
  }
  const std::string reason = tutorEligibility(tools_.localization, member, *service);
  if (!reason.empty()) {
    say(reason);
    return true;
  }
  if (!hasTutorShards(tools_.state, *service)) {
    say(text("learning.tutor.resources", "For this lesson, you need {cost}.",
             {{"cost", tutorCostText(tools_.localization, *service)}}));
    return true;
  }
  const int known = static_cast<int>(member.moves.size());
  const std::string hmOnly =
      text("learning.hm_only_deleter", "Only the Move Deleter can help your Dizirud forget this HM move.");
  if (step->kind == "partner") {
    // From here on the id records the member and its signature; -1 stands for no move to forget.
    step->partyIndex = position;
    step->moveIndex = -1;
    step->partySignature = tutorPartySignature(member);
    // A full list needs the extra replace step; with a free slot the path goes straight to the
    // confirmation.
    if (member.moves.size() >= kKnownMoveLimit) {
      step->kind = "replace";
      links_.get<MoveReplacementMenus>().openMoveReplacementMenu(formatTutorMenuId(*step), member,
                                                                 std::string(service->move), false);
      return true;
    }
  } else if (step->kind == "replace") {
    // The row after the known moves stands for the new move: with five known moves, rows 0 to 4
    // choose one to forget and row 5 reads out details while the menu stays open.
    if (row == known) {
      say(links_.get<MoveReplacementMenus>().moveReplacementDetails(member, std::string(service->move), row));
      return true;
    }
    if (row < 0 || row > known) return true;
    if (!canForgetMove(member, static_cast<std::size_t>(row))) {
      say(hmOnly);
      return true;
    }
    step->moveIndex = row;
  } else if (step->kind == "confirm") {
    const int slot = step->moveIndex;
    // A slot of -1 is valid only while there is room for another move. With five known moves and a
    // limit of five, slots 0 to 4 pass, while -1 and 5 are refused.
    if (slot < -1 || slot >= known || (slot == -1 && member.moves.size() >= kKnownMoveLimit)) {
      say(text("learning.tutor.choose_again", "Please select the move again."));
      return true;
    }
    if (slot >= 0 && !canForgetMove(member, static_cast<std::size_t>(slot))) {
      say(hmOnly);
      return true;
    }
    learn(*step);
    return true;
  } else {
    return true;
  }
  // Reached from partner when there is a free slot, and from replace once a move that can be
  // forgotten is chosen.
  openConfirmation(*step);
  return true;
}

// Goes back one step: confirm returns to replace or partner, replace to partner, and partner to
// the lessons. Leaving the lessons, or an unreadable id, ends the conversation.
bool TutorFeature::back(const std::string& menuId) {
  if (!isTutorMenu(menuId)) return false;
  const std::optional<TutorMenuId> step = parseTutorMenuId(menuId);
  if (!step || step->kind == "offers") {
    tools_.menus.clear();
    tools_.present(text("learning.farewell", "See you next time."), AudioEvent::MenuCancel, true);
    return true;
  }
  const gen4::TutorMoveData* service = gen4::findTutorMoveData(step->service);
  const std::vector<Zevuduz>& party = tools_.state.party;
  const bool inParty = step->partyIndex >= 0 && static_cast<std::size_t>(step->partyIndex) < party.size();
  if (service != nullptr && step->kind == "confirm" && step->moveIndex >= 0 && inParty) {
    // Declining goes back to the choice of the move to forget, on the move that was chosen.
    TutorMenuId replace = *step;
    replace.kind = "replace";
    // The replace id is built without a chosen slot, as in choose(); the slot is handed over
    // separately as the row to return to.
    replace.moveIndex = -1;
    links_.get<MoveReplacementMenus>().reopenMoveReplacementMenu(formatTutorMenuId(replace),
                                                                 party[static_cast<std::size_t>(step->partyIndex)],
                                                                 std::string(service->move), false, step->moveIndex);
    return true;
  }
  if (service != nullptr && (step->kind == "confirm" || step->kind == "replace")) {
    openPartyMenu(formatTutorMenuId({"partner", step->actor, step->service, -1, -1, ""}));
    return true;
  }
  // Also the way out when the service in the id is no longer known.
  reopenLessons(step->actor);
  return true;
}

// Speaks a description and leaves party, payment and menus as they are. An id or service that
// cannot be resolved is handled silently.
bool TutorFeature::help(const std::string& menuId, int row) {
  if (!isTutorMenu(menuId)) return false;
  const std::optional<TutorMenuId> step = parseTutorMenuId(menuId);
  if (!step) return true;
  std::string serviceId = step->service;
  if (step->kind == "offers") {
    const std::vector<TutorService>* lessons = lessonsOf(tools_.database, step->actor);
    // In the offers menu the service depends on the focused row, so a row outside the list leaves
    // it empty and nothing is described.
    serviceId.clear();
    if (lessons != nullptr && row >= 0 && static_cast<std::size_t>(row) < lessons->size()) {
      serviceId = (*lessons)[static_cast<std::size_t>(row)].service;
    }
  }
  const std::vector<Zevuduz>& party = tools_.state.party;
  const auto inParty = [&](int index) { return index >= 0 && static_cast<std::size_t>(index) < party.size(); };
  if (step->kind == "partner" && inParty(row)) {
    const std::vector<std::string>& rows = tools_.menus.rows();
    // The party may have more members than the menu has rows, so a missing row adds no text.
    const std::string focused = static_cast<std::size_t>(row) < rows.size() ? rows[static_cast<std::size_t>(row)] : "";
    say(links_.get<ZevuduzTexts>().zevuduzDetailsLine(party[static_cast<std::size_t>(row)]) + " " + focused);
    return true;
  }
  const gen4::TutorMoveData* service = gen4::findTutorMoveData(serviceId);
  if (service == nullptr) return true;
  if ((step->kind == "replace" || step->kind == "confirm") && inParty(step->partyIndex)) {
    const Zevuduz& member = party[static_cast<std::size_t>(step->partyIndex)];
    // In replace the focused row is described; in confirm it is the slot stored in the id, since
    // the rows there are just Cancel and the agreement.
    const int detailRow = step->kind == "replace" ? row : step->moveIndex;
    say(links_.get<MoveReplacementMenus>().moveReplacementDetails(member, std::string(service->move), detailRow) +
        text("learning.tutor.cost_detail", " Lesson: {cost}.",
             {{"cost", tutorCostText(tools_.localization, *service)}}));
    return true;
  }
  // Reached from the lessons, and from partner when the row matches no member.
  say(tutorLessonDescription(tools_.localization, tools_.database, *service));
  return true;
}

}  // namespace yorl
