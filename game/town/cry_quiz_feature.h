// The cry quiz: the host plays the cry of one hatched party Zevuduz and the player names which one made it, three
// times a practice; a question offers no two cries too alike to tell apart. The party's cries can also be heard one
// by one. Nothing of the game changes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "content/cry_design.h"
#include "content/zevuduz.h"
#include "core/localized_text.h"
#include "game/base/feature.h"
#include "game/base/feature_context.h"

namespace yorl {

struct Actor;

class CryQuizFeature final : public Feature {
 public:
  explicit CryQuizFeature(FeatureContext& context) : tools_(context.tools), links_(context.links) {}

  std::span<const MenuIdPattern> menuIds() const override;
  bool interact(const Actor& actor) override { return cryQuizInteraction(actor); }
  bool choose(const std::string& menuId, int row) override { return cryQuizChoice(menuId, row); }
  bool help(const std::string& menuId, int row) override;
  bool back(const std::string& menuId) override;
  void reset() override { resetCryQuiz(); }

  bool cryQuizInteraction(const Actor& actor);
  bool cryQuizChoice(const std::string& menuId, int row);
  void cryQuizStartMenu();
  void cryQuizQuestionMenu();
  void cryQuizCompare();
  // Draws the next question (never the previous one again) and asks it.
  void cryQuizQuestion();
  // Plays the current question's cry again.
  void cryQuizPrompt();
  // One of the four quiz menus; std::invalid_argument "Unsupported pastime menu" or "Empty pastime menu".
  void openPastimeMenu(const std::string& menuId, std::vector<LocalizedText> rows);
  void resetCryQuiz();

  const std::vector<Zevuduz>& quizList() const { return quizList_; }
  // The slots of the quiz list the current question offers as answers, in party order.
  const std::vector<std::size_t>& offered() const { return offered_; }
  std::int32_t currentIndex() const { return currentIndex_; }
  std::int32_t asked() const { return asked_; }
  std::int32_t correct() const { return correct_; }

 private:
  // The first hatched party member of each species, in party order; the counters start again.
  void buildQuizList();
  // The answers of the question just drawn: the Zevuduz heard and every other whose cry is told apart from each one
  // offered before it (by the distance the sound pack keeps between species), in party order.
  void chooseOffered();
  // The rows naming the quiz Zevuduz of the slots: species name, then the nickname when there is one.
  std::vector<LocalizedText> quizRows(const std::vector<std::size_t>& slots) const;
  std::vector<std::size_t> allSlots() const;
  std::string speciesName(const Zevuduz& zevuduz) const;
  // Presents the text with the Zevuduz's cry as its sound.
  void presentWithCry(const std::string& text, const Zevuduz& zevuduz);
  void say(const std::string& text);

  Toolbox tools_;
  Links links_;
  std::vector<Zevuduz> quizList_;
  // The cries of the content's species, made when a practice begins.
  std::map<std::int32_t, CryDesign> designs_;
  std::vector<std::size_t> offered_;
  std::int32_t currentIndex_ = -1;
  std::int32_t asked_ = 0;
  std::int32_t correct_ = 0;
  bool answered_ = false;
};

}  // namespace yorl
