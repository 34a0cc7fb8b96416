// The describe key on the team screen and the evolution report of the profile: E speaks the focused member and the
// focused move with its PP, speaks the whole evolution section without opening it, the section opens as a table only
// on confirmation, and back from the table E speaks the same report again.
#include <string>

#include "app/smoke/debug_path.h"
#include "app/smoke/smoke_drivers.h"
#include "app/smoke/smoke_fixtures.h"
#include "app/smoke/smoke_report.h"
#include "app/window_face.h"
#include "content/database.h"
#include "content/experience.h"
#include "content/zevuduz_rules.h"
#include "game/base/menu_stack.h"
#include "game/game_parts.h"
#include "game/party/profile_sections.h"
#include "game/party/zevuduz_texts.h"

namespace yorl::smoke {

namespace {

// Species 133 at level 28 with exactly that level's experience, full hit points and a full "bite".
Zevuduz fixtureEvolet(const Database& database) {
  Zevuduz zevuduz;
  zevuduz.species = 133;
  zevuduz.level = 28;
  const Species& species = database.species.at(zevuduz.species);
  zevuduz.experience = experienceForLevel(species, zevuduz.level);
  zevuduz.moves = {ZevuduzMove{"bite", database.moves.at("bite").pp, 0, {}}};
  zevuduz.hp = zevuduzStat(species, zevuduz, 0);
  return zevuduz;
}

bool reportHas(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

bool detailsTableShown(GameParts& game) { return game.table().tableViewOpen() && game.menus().current() == "details"; }

}  // namespace

void evolutionReportChecks(DebugRun& run) {
  WindowFace& frame = run.frame;
  SmokeReport& report = run.report;
  GameParts& game = frame.parts();
  const Database& database = frame.database();

  installSmokeState(frame, oneSchlafbaerState(database));
  pressKey(frame, letters::kT);
  pressKey(frame, letters::kE);
  report.check(reportHas(frame.lastSpokenText(), "Schlafbär") && reportHas(frame.lastSpokenText(), "Typ") &&
                   !game.menus().current().empty(),
               "native E describes selected team Zevuduz");

  pressKey(frame, keys::kSpace);
  pressKey(frame, keys::kSpace);
  for (int press = 0; press < 3; ++press) pressKey(frame, keys::kDown);
  pressKey(frame, keys::kSpace);
  pressKey(frame, letters::kE);
  report.check(reportHas(frame.lastSpokenText(), "Heuler") && reportHas(frame.lastSpokenText(), "AP"),
               "native E describes selected move");

  State evoletState = oneSchlafbaerState(database);
  evoletState.party = {fixtureEvolet(database)};
  installSmokeState(frame, std::move(evoletState));
  pressKey(frame, letters::kT);
  pressKey(frame, keys::kSpace);
  pressKey(frame, keys::kSpace);
  report.check(focusRowByLabel(frame, "Entwicklung und nächste Attacken", false),
               "native profile exposes evolution report");

  const auto reference = [&game] {
    return partyProfileSectionText(game.featureContext(), 0, static_cast<int>(ProfileSection::Evolution));
  };
  pressKey(frame, letters::kE);
  const std::string described = frame.lastSpokenText();
  report.check(!detailsTableShown(game) && described == reference() && described.ends_with("Biss."),
               "native E keeps whole Evolet report through Bite without activating");

  pressKey(frame, keys::kSpace);
  report.check(detailsTableShown(game), "native confirmation opens Evolet report table");

  pressKey(frame, keys::kEscape);
  pressKey(frame, letters::kE);
  report.check(!detailsTableShown(game) && frame.lastSpokenText() == reference(),
               "native report Back restores E description");
}

}  // namespace yorl::smoke
