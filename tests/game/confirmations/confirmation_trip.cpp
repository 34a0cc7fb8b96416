// The steps the ways to the confirmations share: standing in a room, talking to its characters, rows and entries.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "content/zevuduz_creation.h"
#include "game/confirmations/confirmation_openings.h"
#include "game/played_harness.h"

namespace yorl::test {

void ConfirmationTrip::at(const std::string& room) {
  // Whatever the move itself announces is thrown away by the next call, so a later heard() returns
  // only what the following steps cause.
  game.setCurrentRoom(room);
  (void)game.takeOutputs();
}

std::vector<Heard> ConfirmationTrip::talk(const std::string& actor) {
  const Map& room = game.database->maps.at(game.state.map);
  const auto found = std::find_if(room.actors.begin(), room.actors.end(),
                                  [&actor](const Actor& character) { return character.id == actor; });
  if (found == room.actors.end()) {
    ADD_FAILURE() << "no " << actor << " in " << game.state.map;
    return {};
  }
  (void)player.press(Action::Confirm);
  EXPECT_EQ(game.menus().current(), "room") << "talking to " << actor;
  // The character is picked by its name as rendered in the trip's language, so one identifier
  // serves both English and German.
  return takeIn(player.choose(found->name.render(game.localization)));
}

std::vector<Heard> ConfirmationTrip::pick(std::int32_t row) { return takeIn(player.chooseAt(row)); }

std::vector<Heard> ConfirmationTrip::pickStarting(const std::string& text) { return takeIn(player.choose(text)); }

std::vector<Heard> ConfirmationTrip::press(Action action) { return takeIn(player.press(action)); }

std::vector<Heard> ConfirmationTrip::entry(const std::string& menu, const std::string& entryId) {
  (void)player.press(Action::MainMenu);
  const auto pickEntry = [this](const std::string& id) {
    // The identifiers are read again on each call, because the pick of "more" changes the menu. An
    // entry's place in the list is also its row: the third identifier is confirmed as row 2.
    const std::vector<std::string>& ids = game.menus().menuEntryIds();
    const auto found = std::find(ids.begin(), ids.end(), id);
    if (found == ids.end()) {
      ADD_FAILURE() << "no entry " << id << " in " << game.menus().current();
      return std::vector<Heard>{};
    }
    return pick(static_cast<std::int32_t>(found - ids.begin()));
  };
  if (menu == "more") (void)pickEntry("more");
  EXPECT_EQ(game.menus().current(), menu) << "on the way to " << entryId;
  return pickEntry(entryId);
}

std::vector<Heard> ConfirmationTrip::heard() {
  std::vector<Heard> said;
  for (const GameOutput& output : game.takeOutputs()) {
    said.push_back({output.text, output.cues, output.sounds, output.waits && !output.positionAnnouncement});
  }
  return said;
}

Zevuduz ConfirmationTrip::own(std::int32_t species, std::int32_t level, const std::vector<std::string>& moves) const {
  Zevuduz member = createZevuduz(*game.database, species, level, nullptr, game.state.trainerId);
  member.trainerId = game.state.trainerId;
  // Drops any moves the creation gave, so the partner knows just the listed ones, in that order.
  // No limit is applied here, which lets an opening build a partner with five moves.
  member.moves.clear();
  for (const std::string& move : moves) {
    member.moves.push_back(ZevuduzMove{move, game.database->moves.at(move).pp, 0, std::nullopt});
  }
  return member;
}

std::vector<Heard> ConfirmationTrip::takeIn(std::vector<Heard> heard) {
  // Waiting messages are confirmed first and queued steps run only once none waits, which keeps
  // the lines in the order they are heard. After 20 rounds the loop gives up, so a game that never
  // settles cannot hang the test.
  for (int guard = 0; guard < 20; ++guard) {
    if (game.outputQueue().waiting()) {
      const std::vector<Heard> more = player.press(Action::Confirm);
      heard.insert(heard.end(), more.begin(), more.end());
    } else if (!game.outputQueue().deferredSteps().empty()) {
      runDeferredSteps(game);
      // The queued steps hand nothing back, so their output is fetched here. The parameter hides
      // the method of the same name, hence this->.
      const std::vector<Heard> more = this->heard();
      heard.insert(heard.end(), more.begin(), more.end());
    } else {
      break;
    }
  }
  return heard;
}

}  // namespace yorl::test
