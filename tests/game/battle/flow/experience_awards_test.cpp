// Experience shares over the party and experience applied with its level-ups.
#include <gtest/gtest.h>

#include "content/gen4/tables.h"
#include "game/battle/flow/experience_awards.h"

namespace yorl {
namespace {

// Works out experience shares for small made-up parties and compares them with figures derived
// from the species table. The members made here stand at 10 HP and belong to trainer 7, the same
// number the tests pass as the player, so a member made with another trainer counts as traded.
// Nothing is applied to the party: the function returns one award per slot, in party order.
Zevuduz shareMember(std::int32_t level, std::string item = {}, std::uint32_t trainer = 7) {
  Zevuduz member;
  member.level = level;
  member.hp = 10;
  member.heldItem = std::move(item);
  member.trainerId = trainer;
  return member;
}

struct ShareCase {
  const char* name;
  std::vector<Zevuduz> party;
  // Party indexes, counted from 0, of the members that took part.
  std::set<std::int32_t> participants;
  bool trainer = false;
  std::vector<std::int32_t> expected;
};

TEST(ExperienceAwards, SharesFollowParticipantsHoldersAndFactorsInOrder) {
  const gen4::SpeciesData* data = gen4::findSpeciesData(1);
  ASSERT_NE(data, nullptr);
  const std::int32_t base = 5 * data->baseExperience;
  Zevuduz fainted = shareMember(10);
  fainted.hp = 0;
  // Each step rounds down in turn. If base / 7 were 45, Lucky Egg, trainer and trade would give
  // 67, 100 and then 150, while 45 * 3.375 in one step gives 151.
  const std::vector<ShareCase> cases = {
      {"one participant", {shareMember(10)}, {0}, false, {base / 7}},
      {"two participants", {shareMember(10), shareMember(10)}, {0, 1}, false, {base / 7 / 2, base / 7 / 2}},
      {"a holder beside a participant",
       {shareMember(10), shareMember(10, "exp_share")},
       {0},
       false,
       {base / 7 / 2, base / 14}},
      {"a participant that holds the share", {shareMember(10, "exp_share")}, {0}, false, {base / 7 / 2 + base / 14}},
      {"a fainted member gets nothing", {shareMember(10), fainted}, {0, 1}, false, {base / 7, 0}},
      {"level 100 gets nothing", {shareMember(100)}, {0}, false, {0}},
      {"Lucky Egg, trainer, traded in order",
       {shareMember(10, "lucky_egg", 8)},
       {0},
       true,
       {base / 7 * 150 / 100 * 150 / 100 * 150 / 100}},
  };
  for (const ShareCase& share : cases) {
    SCOPED_TRACE(share.name);
    const std::vector<ExperienceAward> awards =
        experienceAwards(1, 5, share.trainer, share.party, share.participants, 7);
    // Members that earn nothing keep their slot with a zero award, so the sizes match and index i
    // means the same member in both lists.
    ASSERT_EQ(awards.size(), share.expected.size());
    for (std::size_t i = 0; i < awards.size(); ++i) {
      EXPECT_EQ(awards[i].experience, share.expected[i]) << "slot " << i;
      // Effort is not divided: whoever gets experience gets the full yield, and a zero award
      // carries none.
      const std::array<std::int32_t, 6> effort =
          share.expected[i] == 0 ? std::array<std::int32_t, 6>{} : data->effortYield;
      EXPECT_EQ(awards[i].effort, effort);
    }
  }
  EXPECT_THROW(experienceAwards(1, 0, false, {}, {}, 7), std::invalid_argument);
  EXPECT_THROW(experienceAwards(100000, 5, false, {}, {}, 7), std::invalid_argument);
}

TEST(ExperienceAwards, AShareThatComputesToZeroGivesOne) {
  std::vector<Zevuduz> party(8, shareMember(10));
  const std::vector<ExperienceAward> awards = experienceAwards(1, 1, false, party, {0, 1, 2, 3, 4, 5, 6, 7}, 7);
  for (const ExperienceAward& award : awards) EXPECT_GE(award.experience, 1);
}

}  // namespace
}  // namespace yorl
