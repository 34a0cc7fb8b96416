// Every confirmation says its question before its first row. The confirmations are read from the menus the feature
// groups declare (the roles of a question); each is opened on the shipped world the way a player reaches it, in
// English and German, and its opening must say what confirming does before the focused row, unless that row is the
// one that confirms. A declared confirmation nobody can open here, or an opening of a menu nobody declares, fails too.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/base/feature.h"
#include "game/base/start_menu_words.h"
#include "game/confirmations/confirmation_openings.h"

namespace yorl {
namespace {

using test::ConfirmationOpening;
using test::ConfirmationTrip;
using test::Heard;

bool asksAQuestion(MenuRole roles) {
  return hasRole(roles, MenuRole::Confirmation) || hasRole(roles, MenuRole::Question);
}

// The menu patterns of every feature of the game that declare a question.
std::vector<MenuIdPattern> declaredQuestions(const test::PlayedGame& game) {
  std::vector<MenuIdPattern> questions;
  for (const Feature* feature : game.features()) {
    for (const MenuIdPattern& pattern : feature->menuIds()) {
      if (asksAQuestion(pattern.role)) questions.push_back(pattern);
    }
  }
  return questions;
}

std::vector<ConfirmationOpening> everyOpening() {
  std::vector<ConfirmationOpening> all = test::systemAndPartyConfirmations();
  const std::vector<ConfirmationOpening> characters = test::characterConfirmations();
  all.insert(all.end(), characters.begin(), characters.end());
  return all;
}

std::string joined(const std::vector<Heard>& heard) {
  std::string all;
  for (const Heard& line : heard) all += "\n  " + line.text;
  return all;
}

TEST(ConfirmationQuestions, EveryDeclaredConfirmationHasAWayToItAndEveryWayADeclaredConfirmation) {
  ConfirmationTrip trip("en");
  std::set<std::string> declared;
  for (const MenuIdPattern& pattern : declaredQuestions(trip.game)) declared.insert(std::string(pattern.text));
  std::set<std::string> opened;
  for (const ConfirmationOpening& opening : everyOpening()) opened.insert(opening.menu);
  std::vector<std::string> unopened;
  std::set_difference(declared.begin(), declared.end(), opened.begin(), opened.end(), std::back_inserter(unopened));
  std::vector<std::string> undeclared;
  std::set_difference(opened.begin(), opened.end(), declared.begin(), declared.end(), std::back_inserter(undeclared));
  EXPECT_TRUE(unopened.empty()) << "declared, never opened: " << ::testing::PrintToString(unopened);
  EXPECT_TRUE(undeclared.empty()) << "opened, never declared: " << ::testing::PrintToString(undeclared);
}

class ConfirmationQuestions : public ::testing::TestWithParam<const char*> {};

TEST_P(ConfirmationQuestions, EachSaysWhatConfirmingDoesBeforeARowThatDeclines) {
  for (const ConfirmationOpening& opening : everyOpening()) {
    SCOPED_TRACE(opening.menu + ": " + opening.way);
    ConfirmationTrip trip(GetParam());
    const std::vector<Heard> heard = opening.open(trip);
    const std::string id = trip.game.menus().current();
    const std::vector<MenuIdPattern> questions = declaredQuestions(trip.game);
    const bool declared = std::any_of(questions.begin(), questions.end(), [&](const MenuIdPattern& pattern) {
      return pattern.text == opening.menu && pattern.matches(id);
    });
    if (!declared) {
      ADD_FAILURE() << "the way ends in \"" << id << "\", not in a declared " << opening.menu << joined(heard);
      continue;
    }
    const std::vector<std::string>& rows = trip.game.menus().rows();
    const auto focused = static_cast<std::size_t>(trip.game.menus().selection());
    ASSERT_LT(static_cast<std::size_t>(opening.confirmingRow), rows.size()) << id;
    ASSERT_LT(focused, rows.size()) << id;
    const std::string rowAlone = menuPositionText(trip.game.localization, rows[focused], focused, rows.size());
    const auto announcement = std::find_if(heard.begin(), heard.end(),
                                           [&rowAlone](const Heard& line) { return line.text.ends_with(rowAlone); });
    if (announcement == heard.end()) {
      ADD_FAILURE() << "the opening never says \"" << rowAlone << "\"" << joined(heard);
      continue;
    }
    // The confirming row says itself what confirming does; a row that declines needs the question before it.
    if (focused == static_cast<std::size_t>(opening.confirmingRow)) continue;
    EXPECT_NE(announcement->text, rowAlone) << id << " opens on its row with no question before it" << joined(heard);
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, ConfirmationQuestions, ::testing::Values("en", "de"));

}  // namespace
}  // namespace yorl
