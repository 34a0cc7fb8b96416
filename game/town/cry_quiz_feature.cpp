// The cry quiz's menus: start, question, comparison and result.
#include "game/town/cry_quiz_feature.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <utility>

#include "content/database.h"
#include "core/localization.h"
#include "core/random.h"
#include "game/base/feature_groups.h"
#include "game/base/menu_stack.h"
#include "game/base/neighbour_rules.h"
#include "game/base/output_queue.h"
#include "game/base/state.h"
#include "game/base/terms.h"

namespace yorl {

namespace {

// Runs a practice round in which the player hears a cry from the party and picks who made it.
// cryQuizInteraction leads to the start menu; from there buildQuizList copies the eligible party
// members, and cryQuizQuestion draws one, has chooseOffered select the answers and plays the cry.
// cryQuizChoice handles the rows of all four menus and alternates between question and result
// until three questions have been asked. currentIndex_ and the entries of offered_ are positions
// in quizList_, so they lose their meaning when that list is rebuilt.
constexpr std::string_view kStart = "cryquiz";
constexpr std::string_view kQuestion = "cryquiz_question";
constexpr std::string_view kCompare = "cryquiz_compare";
constexpr std::string_view kResult = "cryquiz_result";
constexpr MenuIdPattern kQuizMenus[] = {menuNamed(kStart), menuNamed(kQuestion), menuNamed(kCompare),
                                        menuNamed(kResult)};
// Compared with asked_. The rules and the score text say "three" in words, so they have to change
// together with this number.
constexpr std::int32_t kQuestions = 3;

// Matches whole ids, whereas help and back accept any id that begins with "cryquiz".
bool isQuizMenu(std::string_view id) { return id == kStart || id == kQuestion || id == kCompare || id == kResult; }

}  // namespace

std::span<const MenuIdPattern> CryQuizFeature::menuIds() const { return kQuizMenus; }

void CryQuizFeature::say(const std::string& text) { tools_.present(text, AudioEvent::MenuMove, false); }

std::string CryQuizFeature::speciesName(const Zevuduz& zevuduz) const {
  return localizedSpeciesName(tools_.localization, zevuduz.species);
}

// The cry is attached to the last output, so nothing may be presented between these two lines or
// the sound would go to another text.
void CryQuizFeature::presentWithCry(const std::string& text, const Zevuduz& zevuduz) {
  tools_.present(text, AudioEvent::NPCInteract, true);
  tools_.outputs.last().sounds = {cryCueKeyFor(zevuduz.species, isShiny(zevuduz))};
}

bool CryQuizFeature::cryQuizInteraction(const Actor& actor) {
  if (actor.role != "cryquiz") return false;
  resetCryQuiz();
  tools_.present(actor.name.render(tools_.localization) + ": " + actor.dialogue.render(tools_.localization),
                 AudioEvent::NPCInteract, true);
  tools_.queueStep([this] { cryQuizStartMenu(); });
  return true;
}

// An index of -1 means that no question has been drawn. designs_ is left alone, because
// buildQuizList replaces it.
void CryQuizFeature::resetCryQuiz() {
  quizList_.clear();
  offered_.clear();
  currentIndex_ = -1;
  asked_ = 0;
  correct_ = 0;
  answered_ = false;
}

// A party of species 5, an Egg, species 5 again and species 9 gives two entries, the first 5 and
// the 9. They are copies, so the round does not follow later party changes.
void CryQuizFeature::buildQuizList() {
  resetCryQuiz();
  for (const Zevuduz& member : tools_.state.party) {
    if (member.eggSteps != 0) continue;
    bool known = false;
    for (const Zevuduz& listed : quizList_) known = known || listed.species == member.species;
    if (!known) quizList_.push_back(member);
  }
  designs_ = cryDesigns(tools_.database);
}

// Needs a valid currentIndex_. The selection is greedy: a slot joins the answers only if its cry
// is far enough from each one already accepted.
void CryQuizFeature::chooseOffered() {
  const auto heard = static_cast<std::size_t>(currentIndex_);
  // Entry i belongs to slot i of quizList_. A species without a design gets an empty entry, which
  // counts as distinct from all others and so stays among the answers.
  std::vector<std::optional<CryTraits>> traits;
  for (const Zevuduz& member : quizList_) {
    const auto design = designs_.find(member.species);
    traits.push_back(design == designs_.end() ? std::nullopt
                                              : std::optional<CryTraits>(cryTraits(design->second, isShiny(member))));
  }
  const auto apart = [&traits](std::size_t a, std::size_t b) {
    return !traits[a] || !traits[b] || cryDistance(*traits[a], *traits[b]) >= kCryDistanceBound;
  };
  // The heard slot goes in first, so the right answer is always offered and similar cries give way
  // to it.
  offered_ = {heard};
  for (std::size_t slot = 0; slot < quizList_.size(); ++slot) {
    if (slot == heard) continue;
    // Earlier slots win. With slot 2 heard and slot 0 accepted, slot 1 is dropped if it is too
    // close to either; slot 3 is then compared with 0 and 2, but not with the dropped 1.
    if (std::all_of(offered_.begin(), offered_.end(), [&](std::size_t other) { return apart(slot, other); }))
      offered_.push_back(slot);
  }
  // Puts the heard slot back in its party place; left at the front, it would make the first answer
  // row always the right one.
  std::sort(offered_.begin(), offered_.end());
}

// The comparison uses these slots to list every quiz member, including those chooseOffered left
// out of the question.
std::vector<std::size_t> CryQuizFeature::allSlots() const {
  std::vector<std::size_t> slots(quizList_.size());
  for (std::size_t slot = 0; slot < slots.size(); ++slot) slots[slot] = slot;
  return slots;
}

std::vector<LocalizedText> CryQuizFeature::quizRows(const std::vector<std::size_t>& slots) const {
  std::vector<LocalizedText> rows;
  for (const std::size_t slot : slots) {
    // Each row holds its own copy, so its text can still be rendered after quizList_ is cleared or
    // rebuilt. A slot outside the list makes at() throw.
    rows.emplace_back([copy = quizList_.at(slot)](const Localization& localization) {
      std::string text = localizedSpeciesName(localization, copy.species);
      if (!copy.nickname.empty()) text += " – " + copy.nickname;
      return text;
    });
  }
  return rows;
}

void CryQuizFeature::openPastimeMenu(const std::string& menuId, std::vector<LocalizedText> rows) {
  if (!isQuizMenu(menuId)) throw std::invalid_argument("Unsupported pastime menu");
  // Callers must make sure there is something to show; the start menu tests for an empty list
  // before it opens the comparison.
  if (rows.empty()) throw std::invalid_argument("Empty pastime menu");
  tools_.openLocalizedMenu(menuId, std::move(rows));
}

void CryQuizFeature::cryQuizStartMenu() {
  // cryQuizChoice reads these rows by position, as 0, 1 and 2.
  openPastimeMenu(std::string(kStart), {LocalizedMessage{"pastime.quiz.menu.start", "Identify three cries"},
                                        LocalizedMessage{"pastime.quiz.menu.learn", "Learn your party’s cries"},
                                        LocalizedMessage{"pastime.quiz.menu.rules", "Rules and text help"}});
}

void CryQuizFeature::cryQuizQuestionMenu() {
  // Three fixed rows come first, so answer i sits at row i + 3 and the end row at offered_.size()
  // + 3. With four answers those are rows 3 to 6 and row 7; cryQuizChoice and help count the same
  // way.
  std::vector<LocalizedText> rows{LocalizedMessage{"pastime.quiz.menu.replay", "Repeat cry"},
                                  LocalizedMessage{"pastime.quiz.menu.text", "Read the answer"},
                                  LocalizedMessage{"pastime.quiz.menu.compare", "Compare party cries"}};
  for (LocalizedText& row : quizRows(offered_)) rows.push_back(std::move(row));
  rows.emplace_back(LocalizedMessage{"pastime.quiz.menu.end", "End round"});
  openPastimeMenu(std::string(kQuestion), std::move(rows));
}

void CryQuizFeature::cryQuizCompare() { openPastimeMenu(std::string(kCompare), quizRows(allSlots())); }

void CryQuizFeature::cryQuizQuestion() {
  const auto count = static_cast<std::int32_t>(quizList_.size());
  // A single species would leave nothing to choose between, and the repeat draw below would get a
  // range from 0 to -1.
  if (count < 2) {
    say(tools_.localize("pastime.quiz.minimum",
                        "For this quiz, your party needs at least two different Dizirud species that have hatched."));
    cryQuizStartMenu();
    return;
  }
  if (currentIndex_ < 0) {
    currentIndex_ = tools_.random.nextInRange(0, count - 1);
  } else {
    // One slot fewer than the list, skipping the previous one: every other slot is equally likely.
    const std::int32_t roll = tools_.random.nextInRange(0, count - 2);
    // With four entries and slot 1 heard last, the rolls 0, 1 and 2 become slots 0, 2 and 3.
    currentIndex_ = roll < currentIndex_ ? roll : roll + 1;
  }
  // Counted when the question is asked, not when it is answered, so asked_ is already 3 when the
  // third answer is given.
  ++asked_;
  answered_ = false;
  // Must follow the draw, whose slot it reads, and come before the question menu, which lists
  // offered_.
  chooseOffered();
  cryQuizPrompt();
  tools_.queueStep([this] { cryQuizQuestionMenu(); });
  // Escape on the question lands where Enter does, on its answers, not out of the quiz.
  tools_.outputs.escapeLeadsTo([this] { cryQuizQuestionMenu(); }, 1);
}

void CryQuizFeature::cryQuizPrompt() {
  // Does nothing when no question has been drawn.
  if (currentIndex_ < 0 || static_cast<std::size_t>(currentIndex_) >= quizList_.size()) return;
  presentWithCry(tools_.localize("pastime.quiz.prompt", "Which Dizirud in your party makes this cry?"),
                 quizList_[static_cast<std::size_t>(currentIndex_)]);
}

bool CryQuizFeature::cryQuizChoice(const std::string& menuId, int row) {
  if (!isQuizMenu(menuId)) return false;
  const auto count = static_cast<int>(quizList_.size());
  if (menuId == kStart) {
    if (row == 0) {
      // Each start rebuilds the list from the present party and clears the counters, so an
      // abandoned round leaves no score behind.
      buildQuizList();
      cryQuizQuestion();
    } else if (row == 1) {
      buildQuizList();
      if (quizList_.empty()) {
        // Said as an empty list: Escape closes the words back to the row that asked, as Enter does.
        tools_.outputs.presentClosable(
            tools_.localize("pastime.quiz.empty", "Your party has no Dizirud that have hatched yet."),
            AudioEvent::MenuMove, false);
      } else {
        cryQuizCompare();
      }
    } else if (row == 2) {
      say(tools_.localize("pastime.quiz.rules",
                          "We practice with the cries of Dizirud in your party that have hatched. Each species appears "
                          "once in the choices. You can repeat each cry, compare your party’s cries or read the answer "
                          "as text. Three questions, no time limit, no prizes. Your party stays unchanged."));
    }
    return true;
  }
  if (menuId == kQuestion) {
    // The rows that read quizList_ at currentIndex_ depend on this check.
    const bool open = currentIndex_ >= 0 && currentIndex_ < count;
    const auto answers = static_cast<int>(offered_.size());
    if (row == 0) {
      cryQuizPrompt();
    } else if (row == 1) {
      // Reading the answer leaves answered_ and correct_ untouched, so the question can still be
      // answered and counted.
      if (open) {
        say(tools_.localize("pastime.quiz.answer", "This is {zevuduz}’s cry.",
                            {{"zevuduz", speciesName(quizList_[static_cast<std::size_t>(currentIndex_)])}}));
      }
    } else if (row == 2) {
      cryQuizCompare();
    } else if (row == answers + 3) {
      cryQuizStartMenu();
    } else if (row > 2 && row < answers + 3 && open && !answered_) {
      // Only the first answer counts; further picks for the same question are ignored, so correct_
      // grows by at most 1 per question.
      answered_ = true;
      const Zevuduz& heard = quizList_[static_cast<std::size_t>(currentIndex_)];
      const std::string name = speciesName(heard);
      // Row 4 is the second answer: with offered_ holding 0, 2 and 3 it names slot 2, which is
      // right only if currentIndex_ is 2.
      if (offered_[static_cast<std::size_t>(row - 3)] == static_cast<std::size_t>(currentIndex_)) {
        ++correct_;
        presentWithCry(tools_.localize("pastime.quiz.correct", "Correct. You heard {zevuduz}.", {{"zevuduz", name}}),
                       heard);
      } else {
        presentWithCry(tools_.localize("pastime.quiz.incorrect", "That was a different cry. You heard {zevuduz}.",
                                       {{"zevuduz", name}}),
                       heard);
      }
      // The queued step and Escape share this function, so both open the same menu. After the
      // first and second question its first row leads to the next cry, after the third to the
      // result.
      const auto resultMenu = [this] {
        openPastimeMenu(
            std::string(kResult),
            {asked_ < kQuestions ? LocalizedText(LocalizedMessage{"pastime.quiz.menu.next", "Hear next cry"})
                                 : LocalizedText(LocalizedMessage{"pastime.quiz.menu.result", "Read result"}),
             LocalizedMessage{"pastime.quiz.menu.finish", "Finish practice"}});
      };
      tools_.queueStep(resultMenu);
      // Escape on the answer lands where Enter does, on the next step of the quiz.
      tools_.outputs.escapeLeadsTo(resultMenu, 1);
    }
    return true;
  }
  if (menuId == kResult) {
    if (row == 1) {
      cryQuizStartMenu();
    } else if (row == 0) {
      if (asked_ < kQuestions) {
        cryQuizQuestion();
      } else {
        // correct_ lies between 0 and 3 here, so the cast to unsigned keeps its value.
        say(tools_.localization.countedText(
            "pastime.quiz.score", "Three cries identified: {count} correct answer. Thanks for practicing with me!",
            "Three cries identified: {count} correct answers. Thanks for practicing with me!",
            static_cast<std::uint64_t>(correct_)));
        cryQuizStartMenu();
      }
    }
    return true;
  }
  // The comparison menu plays the chosen cry with the species' profile; the menu stays.
  if (row >= 0 && row < count) {
    // Only the comparison menu gets this far. Its rows list the slots in order, so the row number
    // is the slot itself.
    const Zevuduz& zevuduz = quizList_[static_cast<std::size_t>(row)];
    presentWithCry(speciesName(zevuduz) + ". " + localizedSpeciesProfile(tools_.localization, zevuduz.species),
                   zevuduz);
  }
  return true;
}

// The question rows are told apart by the same positions as in cryQuizChoice, so the two must
// change together.
bool CryQuizFeature::help(const std::string& menuId, int row) {
  if (!menuId.starts_with("cryquiz")) return false;
  const auto count = static_cast<int>(quizList_.size());
  const auto& rows = tools_.menus.rows();
  if (menuId == kQuestion) {
    if (row == 0) {
      say(tools_.localize("pastime.quiz.replay_help", "Plays the same cry again."));
    } else if (row == 1) {
      say(tools_.localize("pastime.quiz.text_help", "Reveals which Dizirud makes this cry."));
    } else if (row == 2) {
      say(tools_.localize("pastime.quiz.compare_help", "Listen to the cries of your party Dizirud one by one."));
    } else if (row == static_cast<int>(offered_.size()) + 3) {
      say(tools_.localize("pastime.quiz.end_help", "Ends this round."));
    } else {
      say(tools_.localize("pastime.quiz.answer_help", "Chooses this Dizirud as your answer."));
    }
    return true;
  }
  if (menuId == kCompare && row >= 0 && row < count) {
    say(tools_.localize("pastime.quiz.compare_description", "{zevuduz}. Confirm to play its original cry.",
                        {{"zevuduz", speciesName(quizList_[static_cast<std::size_t>(row)])}}));
    return true;
  }
  // For the remaining menus the row's own text is read out; a row outside the menu says nothing.
  if (row >= 0 && static_cast<std::size_t>(row) < rows.size()) say(rows[static_cast<std::size_t>(row)] + ".");
  return true;
}

bool CryQuizFeature::back(const std::string& menuId) {
  if (!menuId.starts_with("cryquiz")) return false;
  if (menuId == kStart) {
    resetCryQuiz();
    links_.get<WorldOperations>().showRoom();
  } else if (menuId == kCompare && asked_ >= 1 && !answered_) {
    // A comparison opened during an unanswered question returns to that question with the same
    // answers. Opened from the start menu it goes back there, because buildQuizList has set asked_
    // to 0.
    cryQuizQuestionMenu();
  } else {
    // Leaving a question or a result ends the round for good, as starting again builds a new list.
    cryQuizStartMenu();
  }
  return true;
}

}  // namespace yorl
