// One rule for the letter of an alphabet-form Zevuduz, used by catches, gifts, scripts, trades and the book.
#include "game/zareruz/glyphet_letters.h"

#include <stdexcept>
#include <string>

#include "content/zevuduz.h"
#include "game/base/state.h"
#include "game/links/battle_links.h"
#include "game/links/tower_links.h"
#include "game/zareruz/zareruz_feature.h"

namespace yorl {

namespace {

constexpr int kLastLetterForm = 25;
constexpr int kLastForm = 27;
// The battle kind of a practice battle (the tower's battles are practice battles too).
constexpr std::int32_t kPracticeBattle = 2;

}  // namespace

std::optional<char> glyphetLetter(const Zevuduz& zevuduz) {
  if (zevuduz.species != kGlyphetSpecies || zevuduz.eggSteps != 0) return std::nullopt;
  // Taken as unsigned, a negative form is as invalid as one above the last.
  const auto form = static_cast<std::uint32_t>(zevuduz.form);
  if (form > kLastForm) throw std::invalid_argument("Ungültige Glyphet-Form");
  if (form > kLastLetterForm) return std::nullopt;
  return static_cast<char>('A' + static_cast<int>(form));
}

void recordGlyphetLetter(State& state, const Zevuduz& zevuduz) {
  if (const std::optional<char> letter = glyphetLetter(zevuduz)) {
    state.flags.insert(std::string("glyphet:caught:") + *letter);
  }
}

void ZareruzFeature::recordGlyphetLetter(State& state, const Zevuduz& zevuduz) const {
  yorl::recordGlyphetLetter(state, zevuduz);
}

bool ZareruzFeature::recordGlyphetCatch(const Zevuduz& zevuduz) {
  if (links_.get<TowerChallenge>().towerChallengeRunning() ||
      links_.get<RunningBattleFacts>().runningBattleKind() == kPracticeBattle) {
    return true;
  }
  yorl::recordGlyphetLetter(tools_.state, zevuduz);
  return false;
}

}  // namespace yorl
