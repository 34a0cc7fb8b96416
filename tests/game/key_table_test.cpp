// The window's key table: a row for every key the controls card names, the look-up of a chord with its optional
// modifiers, and the rows' names and letter actions.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/base/key_table.h"
#include "game/tables/controls_table.h"

namespace yorl {
namespace {

// Every key any card names (each context, with and without what the build offers) has a row; the rows a walk presses
// come once each, the card's first.
TEST(KeyTable, EveryKeyOfTheCardHasARow) {
  for (const ControlsTableContext context :
       {ControlsTableContext::Game, ControlsTableContext::Online, ControlsTableContext::Trade}) {
    for (const ControlsTableOptions options : {ControlsTableOptions{false, false}, ControlsTableOptions{true, true}}) {
      SCOPED_TRACE(static_cast<int>(context));
      const std::vector<const KeyBinding*> rows = controlsKeyBindings(context, options);
      const std::vector<std::string> card = controlsCardKeys(context, options);
      std::set<const KeyBinding*> once(rows.begin(), rows.end());
      EXPECT_EQ(once.size(), rows.size());
      std::size_t at = 0;
      for (const std::string& chord : card) {
        const KeyBinding* row = keyBindingNamed(chord);
        ASSERT_NE(row, nullptr) << chord;
        if (row->likeBefore) continue;
        ASSERT_LT(at, rows.size());
        EXPECT_EQ(rows[at++], row) << chord << " out of the card's order";
      }
      for (const KeyBinding& row : keyBindings()) {
        EXPECT_EQ(once.contains(&row), !row.likeBefore) << row.name;
      }
    }
  }
}

TEST(KeyTable, AChordFindsItsOwnRowBeforeOneThatAllowsItsModifiers) {
  struct Case {
    int code;
    int modifiers;
    const char* row;
  };
  const Case cases[] = {
      {key::f(1), kModifierShift, "Shift+F1"},
      {key::f(1), 0, "F1"},
      {key::f(5), kModifierShift, "F5"},
      {key::f(5), kModifierCtrl, "Ctrl+F5"},
      {'C', kModifierShift, "Shift+C"},
      {'E', kModifierShift, "E"},
      {key::kUp, kModifierShift, "Up"},
      {key::kUp, kModifierAlt | kModifierShift, "Alt+Up"},
      {key::kUp, kModifierAlt | kModifierMeta, "Alt+Up"},
      {key::f(4), kModifierMeta, "F4"},
      {key::kTab, kModifierShift, "Shift+Tab"},
      {key::kNumpadEnter, kModifierCtrl, "Ctrl+NumpadEnter"},
      {key::kPageDown, 0, "PageDown"},
  };
  for (const Case& c : cases) {
    const KeyBinding* row = keyBinding(c.code, c.modifiers);
    ASSERT_NE(row, nullptr) << c.row;
    EXPECT_EQ(row->name, c.row);
  }
  // Chords no row names go on to the toolkit.
  for (const auto& [code, modifiers] : {std::pair{key::f(4), kModifierAlt}, std::pair{int('C'), kModifierCtrl},
                                        std::pair{int('M'), kModifierCtrl | kModifierShift}, std::pair{int('5'), 0},
                                        std::pair{key::kUp, kModifierMeta}, std::pair{key::kLeft, kModifierCtrl}}) {
    EXPECT_EQ(keyBinding(code, modifiers), nullptr) << chordName(code, modifiers);
  }
}

// Each row is named as its chord is; the letters act as the letter key table says; each row but the first of a run
// keeps the rule of the run.
TEST(KeyTable, RowsAreNamedByTheirChordAndLettersActAsTheKeyMapSays) {
  std::set<std::string> names;
  const KeyBinding* before = nullptr;
  for (const KeyBinding& row : keyBindings()) {
    SCOPED_TRACE(row.name);
    EXPECT_TRUE(names.insert(row.name).second) << "named twice";
    EXPECT_EQ(row.name, chordName(row.code, row.modifiers));
    EXPECT_EQ(keyBinding(row.code, row.modifiers), &row);
    if (row.action && row.code >= 'A' && row.code <= 'Z' && row.code != 'C') {
      EXPECT_EQ(*row.action, actionForKey(static_cast<unsigned>(row.code)));
    }
    if (row.likeBefore) {
      ASSERT_NE(before, nullptr);
      EXPECT_EQ(row.handing, before->handing);
      EXPECT_EQ(row.modifiers, before->modifiers);
      EXPECT_EQ(row.action.has_value(), before->action.has_value());
    } else {
      before = &row;
    }
  }
}

}  // namespace
}  // namespace yorl
