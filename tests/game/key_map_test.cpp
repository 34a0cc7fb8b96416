// The action values and the world-object lookups.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/base/action.h"

namespace yorl {
namespace {

// Pins the numbers behind chosen Action values, then checks two lookups over a short list of
// objects. The number test compares actionValue with literals, so a change to a listed number
// fails, while values between the listed ones are not compared. The lookup test runs both
// functions on one vector; each returns an iterator into it, and end() means nothing matched.
TEST(KeyMap, ActionValuesMatchTheirNumbers) {
  struct Case {
    Action action;
    std::int32_t value;
  };
  const Case cases[] = {
      {Action::Up, 0},           {Action::Confirm, 4},         {Action::Back, 5},
      {Action::Help, 14},        {Action::KeyUp, 15},          {Action::KeyRight, 18},
      {Action::Explain, 19},     {Action::NewGame, 22},        {Action::VibrationStrength, 27},
      {Action::DebugMenu, 31},   {Action::ChooseSlot, 35},     {Action::QuickAction, 37},
      {Action::QuickSave, 41},   {Action::OneDriveChoice, 44}, {Action::OnlineSavesChoice, 48},
      {Action::Multiplayer, 50}, {Action::AltDigit1, 52},      {Action::AltDigit9, 60},
      {Action::Copy, 61},        {Action::RenamePlayer, 63},   {Action::TogglePlayerList, 66},
      {Action::Cry, 67},         {Action::MenuFirst, 68},      {Action::MenuLast, 69},
  };
  for (const Case& c : cases) EXPECT_EQ(actionValue(c.action), c.value);
}

// The order field only marks the position, so two objects with the same identifier can be told
// apart.
struct Object {
  std::string identifier;
  int order;
};

TEST(WorldObjectLookup, FindsTheFirstObjectOfAnIdentifier) {
  std::vector<Object> objects = {{"tree", 0}, {"sign", 1}, {"tree", 2}};
  auto tree = findWorldObject(objects, "tree");
  ASSERT_NE(tree, objects.end());
  EXPECT_EQ(tree->order, 0);
  EXPECT_EQ(findWorldObject(objects, "rock"), objects.end());

  auto sign = findWorldObjectOfMenu(objects, "object:sign");
  ASSERT_NE(sign, objects.end());
  EXPECT_EQ(sign->order, 1);
  EXPECT_EQ(findWorldObjectOfMenu(objects, "object:rock"), objects.end());
  // The text after the colon names an existing object, yet the prefix differs from "object:" by
  // one letter, so nothing matches.
  EXPECT_EQ(findWorldObjectOfMenu(objects, "objects:tree"), objects.end());
  EXPECT_EQ(findWorldObjectOfMenu(objects, "room"), objects.end());
}

}  // namespace
}  // namespace yorl
