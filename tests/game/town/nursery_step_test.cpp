// The nursery step on the shipped content: Day Care growth, the Egg check and its draw, and the hatching of Eggs.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/experience.h"
#include "content/zevuduz_rules.h"
#include "game/base/output.h"
#include "game/links/condition_texts.h"
#include "game/town/daycare_bench.h"
#include "game/town/nursery_breeding.h"
#include "game/world/world_feature.h"

namespace yorl {
namespace {

using test::DaycareBench;
using test::DaycareMembers;
using test::DaycareWorld;

// One nurseryStep gives each boarder one experience point, so a boarder placed one point below a
// level shows the whole level-up in a single step.
TEST(NurseryStep, DaycareGrowth) {
  DaycareBench h;
  const Species& species = test::shippedWorld().species.at(1);
  Zevuduz capped = DaycareMembers::member(1, 100);
  const std::int32_t cap = experienceForLevel(species, 100);
  Zevuduz nearCap = DaycareMembers::member(1, 99);
  nearCap.experience = cap - 1;
  h.bench.setDaycare({capped, nearCap});
  // A counter of 100 keeps the Egg check out of this test: the two steps with two boarders only
  // bring it down to 98.
  h.bench.setBreedingSteps(100);
  h.daycare().nurseryStep();
  EXPECT_EQ(h.state().daycare[0].experience, capped.experience);
  EXPECT_EQ(h.state().daycare[1].level, 100);
  EXPECT_EQ(h.state().daycare[1].experience, cap);
  h.daycare().nurseryStep();
  EXPECT_EQ(h.state().daycare[1].experience, cap) << "never beyond level 100";

  // A level with a new move: with five known the oldest goes, HP is full at the new level.
  const LevelUpMove* learned = nullptr;
  // Finds a level-up move that is not among the five known ones, so that reaching its level must
  // teach it. The bound of 2 leaves room for a boarder that starts one level lower.
  for (const LevelUpMove& move : species.levelUpMoves) {
    const std::vector<std::string> known = {"tackle", "growl", "cut", "swift", "headbutt"};
    if (move.level > 2 && std::find(known.begin(), known.end(), move.move) == known.end()) {
      learned = &move;
      break;
    }
  }
  ASSERT_NE(learned, nullptr);
  Zevuduz growing = DaycareMembers::member(1, learned->level - 1);
  // One point short of the level, so the next step crosses it.
  growing.experience = experienceForLevel(species, learned->level) - 1;
  growing.moves = {
      {"tackle", 1, 0, {}}, {"growl", 1, 0, {}}, {"cut", 1, 0, {}}, {"swift", 1, 0, {}}, {"headbutt", 1, 0, {}}};
  growing.ev = {4, 0, 0, 0, 0, 8};
  growing.hp = 1;
  h.bench.setDaycare({growing});
  h.bench.setBreedingSteps(100);
  h.daycare().nurseryStep();
  const Zevuduz& grown = h.state().daycare[0];
  EXPECT_EQ(grown.level, learned->level);
  ASSERT_EQ(grown.moves.size(), 5u);
  EXPECT_EQ(grown.moves.front().id, "growl");
  EXPECT_EQ(grown.moves.back().id, learned->move);
  // The effort values gathered before take effect at the level-up, and the HP below are worked out
  // with them.
  EXPECT_EQ(grown.appliedEV, growing.ev);
  EXPECT_EQ(grown.hp, zevuduzStat(species, grown, 0));
  // The countdown to the Egg check needs two boarders.
  EXPECT_EQ(h.state().breedingSteps, 100) << "one Zevuduz does not count down";
  EXPECT_TRUE(h.bench.texts().empty()) << "growth is silent";
}

// The check runs when the counter goes from 1 to 0. A draw decides whether an Egg appears, and an
// Egg that already waits prevents the draw.
TEST(NurseryStep, EggCheckDraws) {
  const struct {
    const char* label;
    std::int32_t draw;
    bool waiting;
    std::int32_t breedingSteps;
    std::size_t eggs;
    std::size_t draws;
  } cases[] = {
      {"65535 never makes an Egg", 65535, false, 1, 0, 1},
      {"0 always does", 0, false, 1, 1, 1},
      {"the Egg already waits: no draw", 0, true, 1, 1, 0},
      {"not yet the 256th step", 0, false, 2, 0, 0},
  };
  for (const auto& c : cases) {
    DaycareBench h;
    // Personality bytes 0x00 and 0xFF make a female and a male of species 1, a pair that can have
    // an Egg.
    h.bench.setDaycare({DaycareMembers::member(1, 20, 0x00, 1), DaycareMembers::member(1, 20, 0xFF, 2)});
    if (c.waiting) h.bench.setNursery({DaycareMembers::egg(1, 21)});
    h.bench.setBreedingSteps(c.breedingSteps);
    h.random.values = {c.draw};
    // Forgets draws made during the set-up, so that only those of the step are counted.
    h.random.ranges.clear();
    h.daycare().nurseryStep();
    EXPECT_EQ(h.state().nursery.size(), c.eggs) << c.label;
    // At 1 the counter starts again at the full interval, whether or not an Egg came of it; at 2
    // it simply becomes 1.
    EXPECT_EQ(h.state().breedingSteps, c.breedingSteps == 1 ? kEggCheckInterval : c.breedingSteps - 1) << c.label;
    // The check and the two personality halves use the same range, so a new Egg shows at least
    // three such draws and a failed check exactly one.
    const auto checks = std::count(h.random.ranges.begin(), h.random.ranges.end(), std::pair{0, 65535});
    if (c.eggs == 1 && !c.waiting) {
      // The check's draw, then the Egg's own personality halves.
      EXPECT_GE(checks, 3) << c.label;
      EXPECT_EQ(h.state().nursery[0].species, 1);
      EXPECT_EQ(h.state().nursery[0].trainerId, 4242u);
    } else {
      EXPECT_EQ(static_cast<std::size_t>(checks), c.draws) << c.label;
    }
  }
}

// A cycle ends when hatchSteps reaches its length: 253 becomes 254 without effect, and the next
// step is the 255th, which resets the counter and counts the Eggs down. The result is true only
// when an Egg hatches.
TEST(NurseryStep, EggsHatchOnePerStep) {
  DaycareWorld h;
  h.state().party = {DaycareMembers::member(25, 10), DaycareMembers::egg(1, 1), DaycareMembers::egg(4, 1)};
  h.state().hatchSteps = 253;
  EXPECT_FALSE(h.daycare().nurseryStep());
  EXPECT_EQ(h.state().hatchSteps, 254);
  EXPECT_TRUE(h.daycare().nurseryStep());
  EXPECT_EQ(h.state().hatchSteps, 0);
  EXPECT_EQ(h.state().party[1].eggSteps, 0);
  EXPECT_GT(h.state().party[1].hp, 0);
  EXPECT_EQ(h.state().party[1].caughtBall, "ball");
  EXPECT_EQ(h.state().party[2].eggSteps, 1) << "the second Egg is not counted down in this cycle";
  EXPECT_TRUE(h.state().caught.contains(1));
  EXPECT_EQ(h.bench.feature<WorldFeature>().encounterGrace, 2);
  const std::vector<GameOutput> outputs = h.takeOutputs();
  ASSERT_GE(outputs.size(), 2u);
  EXPECT_EQ(outputs[0].text, "Oh! A crack is appearing in your Egg’s shell.");
  EXPECT_EQ(outputs[1].text, "Seedlet hatched! It looks around curiously.");
  EXPECT_EQ(outputs[1].sounds, std::vector<std::string>{"cry.1"});
  EXPECT_EQ(outputs[1].vibrations, std::vector<std::int32_t>{4});

  // On a hatching day a cycle lasts 230 steps.
  h.bench.setToday(CalendarDay{2024, 3, 3, 6});
  // March 3 has the short cycle, so 229 plus one step completes it and the Egg left over from the
  // first part hatches.
  h.state().hatchSteps = 229;
  EXPECT_TRUE(h.daycare().nurseryStep());
  EXPECT_EQ(h.state().party[2].eggSteps, 0);
}

TEST(NurseryStep, ShinyHatchAndHatchingAbility) {
  DaycareWorld h;
  // Personality 4242 with the player's trainer id 4242 is shiny.
  Zevuduz shinyEgg = DaycareMembers::egg(1, 1);
  // Shininess compares the personality with the trainer id: 4242 xor 4242 is 0, while 4242 xor the
  // Egg's old id 1 is 4243. The Egg is thus shiny only because hatching gives it the player's id
  // first.
  shinyEgg.personality = 4242;
  shinyEgg.trainerId = 1;
  h.state().party = {shinyEgg};
  h.state().hatchSteps = 254;
  ASSERT_TRUE(h.daycare().nurseryStep());
  const std::vector<GameOutput> outputs = h.takeOutputs();
  ASSERT_GE(outputs.size(), 2u);
  EXPECT_EQ(outputs[1].text, "Seedlet hatched! It looks around curiously. " + shinyAppearanceText(h.localization(), 1));
  EXPECT_EQ(outputs[1].sounds, std::vector<std::string>{"shiny.1"});
  EXPECT_EQ(h.state().party[0].trainerId, 4242u);

  // A member with Flame Body (species 126) takes two cycles at a time, but 2 becomes 1.
  Zevuduz warm = DaycareMembers::member(126, 30);
  // Guards the premise: without this ability the counts below would be 2 and 1 instead of 1 and 1.
  ASSERT_EQ(gen4::abilityOf(126, warm), 49);
  h.state().party = {warm, DaycareMembers::egg(1, 3)};
  h.state().hatchSteps = 254;
  EXPECT_FALSE(h.daycare().nurseryStep());
  EXPECT_EQ(h.state().party[1].eggSteps, 1);
  h.state().party[1].eggSteps = 2;
  // The finished cycle set the counter back to 0, so it has to be put one step before the end
  // again.
  h.state().hatchSteps = 254;
  EXPECT_FALSE(h.daycare().nurseryStep());
  EXPECT_EQ(h.state().party[1].eggSteps, 1);
}

}  // namespace
}  // namespace yorl
