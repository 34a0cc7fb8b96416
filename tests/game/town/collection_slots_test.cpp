// Slot labels of party and Box rows, and the fingerprint that recognises a picked Zevuduz again.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/zevuduz.h"
#include "core/localization.h"
#include "game/links/collection_slots.h"
#include "game/support/test_content.h"

namespace yorl {
namespace {

// Fills the fields that the cases below alter, so that each change has something to act on:
// clearing pendingMoves only matters while it holds a move, and the second move has PP left to
// lose.
Zevuduz full() {
  Zevuduz zevuduz;
  zevuduz.species = 25;
  zevuduz.nickname = "Zap";
  zevuduz.heldItem = "potion";
  zevuduz.pendingMoves = {"growl"};
  zevuduz.moves = {{"tackle", 35, 0, {}}, {"growl", 40, 1, {}}};
  zevuduz.instanceId = "a";
  return zevuduz;
}

// All three members come from full(). The Egg keeps the nickname Zap, which shows that being an
// Egg outranks a nickname, while a nickname outranks the species name. Index 0 is shown as slot 1.
TEST(CollectionSlots, LabelsNameEachSlotByNicknameSpeciesOrEgg) {
  const Localization localization = test::catalogLocalization(test::englishMessages());
  Zevuduz named = full();
  Zevuduz plain = full();
  plain.nickname.clear();
  Zevuduz egg = full();
  egg.eggSteps = 500;
  std::vector<Zevuduz> party{named, plain, egg};
  const std::vector<LocalizedText> rows = collectionSlotLabels(party, false);
  // A change of the party after the rows were built leaves them as they were.
  party[0].nickname = "Other";
  ASSERT_EQ(rows.size(), 3U);
  EXPECT_EQ(rows[0].render(localization), "Zap, team slot 1");
  EXPECT_EQ(rows[1].render(localization), "Sparkmouse, team slot 2");
  EXPECT_EQ(rows[2].render(localization), "Egg, team slot 3");
  // The flag only swaps the team wording for the Box wording. Row 1 is used because the nickname
  // of member 0 has been changed by now.
  EXPECT_EQ(collectionSlotLabels(party, true)[1].render(localization), "Sparkmouse, Box slot 2");
  EXPECT_TRUE(collectionSlotLabels({}, false).empty());
}

// Two fingerprints are compared with each other and not with a fixed text, so the encoding may
// change as long as the same fields count.
TEST(CollectionSlots, FingerprintsIgnoreIdentityAndSeeEveryPlayerField) {
  const Zevuduz base = full();
  struct Case {
    const char* change;
    std::function<void(Zevuduz&)> apply;
    bool same;
  };
  const std::vector<Case> cases = {
      {"instance", [](Zevuduz& z) { z.instanceId = "b"; }, true},
      {"ball and met date",
       [](Zevuduz& z) {
         z.caughtBall = "great";
         z.metDate = "2024-01-01";
       },
       true},
      {"one PP", [](Zevuduz& z) { --z.moves[1].pp; }, false},
      {"one friendship", [](Zevuduz& z) { ++z.friendship; }, false},
      {"quote in nickname", [](Zevuduz& z) { z.nickname = "Za\"p"; }, false},
      {"backslash in nickname", [](Zevuduz& z) { z.nickname = "Za\\p"; }, false},
      {"one effort value", [](Zevuduz& z) { ++z.ev[5]; }, false},
      {"pending evolution", [](Zevuduz& z) { z.pendingEvolution = true; }, false},
      {"pending move list", [](Zevuduz& z) { z.pendingMoves.clear(); }, false},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case keeps the changes from adding up.
    Zevuduz changed = base;
    c.apply(changed);
    EXPECT_EQ(zevuduzFingerprint(changed) == zevuduzFingerprint(base), c.same) << c.change;
  }
  // A quote cannot make one string field look like two.
  Zevuduz split = base;
  // The nickname contains the very characters that would end one quoted field and open the next if
  // quotes were written out unescaped.
  split.nickname = "a\" \"b";
  split.caughtPlace = "";
  Zevuduz joined = base;
  joined.nickname = "a";
  joined.caughtPlace = "b";
  EXPECT_NE(zevuduzFingerprint(split), zevuduzFingerprint(joined));
}

}  // namespace
}  // namespace yorl
