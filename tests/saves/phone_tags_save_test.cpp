// The phone keeps everything lasting in progress tags: a saved and loaded state holds every one of them unchanged.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "game/base/state.h"
#include "saves/save10_document.h"
#include "saves/save_fixture.h"

namespace yorl {
namespace {

TEST(PhoneTagsSave, EveryPhoneTagSurvivesSavingAndLoading) {
  State state = test::newGameState();
  state.defeated = {"hiker_jasper"};
  state.flags = {"phone_number:hiker_jasper",
                 "phone_pending:hiker_jasper",
                 "phone:wins:hiker_jasper:2",
                 "phone:walk:hiker_jasper:37",
                 "phone:due:hiker_jasper:1701209905",
                 "phone:expires:hiker_jasper:1700691600",
                 "phone:seeker:12",
                 "phone:quiet:1200",
                 "phone:global:1700605300",
                 "phone:day:20240513",
                 "phone:count:3"};
  const State read =
      readSave10Document(test::saveDatabase(), writeSave10Document(test::saveDatabase(), state, "orvane", 31));
  EXPECT_EQ(read.flags, state.flags);
  EXPECT_EQ(read.defeated, state.defeated);
}

}  // namespace
}  // namespace yorl
