// The rules of an excavation site: its state read from the progress flags, the cells a tool reaches, and one stroke,
// collection or restart carried out with its outcome.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace yorl {

class State;
struct ExcavationSite;

// One cell of a site: index from 0 in row order, row and column from 1, the layers still on it and its kind
// ("clay", "outline", "part" or "empty").
struct ExcavationCell {
  std::int32_t index = 0;
  std::int32_t row = 0;
  std::int32_t column = 0;
  std::int32_t layers = 0;
  std::string kind;

  bool operator==(const ExcavationCell&) const = default;
};

// A site as the player sees it now. The signature changes whenever the definition or the site's flags change.
struct ExcavationSummary {
  // "working", "ready", "practice", "collapsed", "completed" or "invalid".
  std::string status;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t stability = 0;
  std::int32_t maximum = 0;
  bool practice = false;
  bool repeatable = false;
  std::int32_t totalParts = 0;
  std::int32_t exposedParts = 0;
  std::int32_t remainingParts = 0;
  std::vector<ExcavationCell> cells;
  std::string signature;
};

// The site's progress as stored: stability and one layer digit per cell; not usable for a malformed flag, values out
// of the definition's range or two progress flags of one site.
struct ExcavationReading {
  std::int32_t stability = 0;
  std::string layers;
  bool usable = false;
};

// The outcomes of a request, numbered as the script service reports them.
enum class ExcavationOutcome : std::uint32_t {
  stale = 0,
  unavailable = 1,
  invalid = 2,
  insufficient = 3,
  clear = 4,
  applied = 5,
  damaged = 6,
  collapsed = 7,
  exposed = 8,
  collected = 9,
  restarted = 10,
  bagFull = 11,
};

// "stale", "unavailable", ... "bag_full".
std::string_view excavationOutcomeName(ExcavationOutcome outcome);

// The request's actions and tools.
inline constexpr std::int32_t kExcavationDig = 0;
inline constexpr std::int32_t kExcavationCollect = 1;
inline constexpr std::int32_t kExcavationRestart = 2;
inline constexpr std::int32_t kExcavationBrush = 0;
inline constexpr std::int32_t kExcavationChisel = 1;

// What the game knows of the interaction a step belongs to.
struct ExcavationStepContext {
  std::string actor;
  std::string room;
  std::uint64_t interaction = 0;
  bool unavailable = false;
};

// What the script asked for, with the signature of the site as it was shown to the player.
struct ExcavationStepRequest {
  std::int32_t action = kExcavationDig;
  std::int32_t tool = kExcavationBrush;
  std::int32_t cell = -1;
  std::string actor;
  std::string room;
  std::uint64_t interaction = 0;
  std::string signature;
};

struct ExcavationStepResult {
  ExcavationOutcome outcome = ExcavationOutcome::invalid;
  ExcavationSummary summary;
  // After a dig, the cells whose remaining layers the stroke changed, as they are now.
  std::vector<ExcavationCell> changed;
};

// The definition's ranges hold, its layers and parts fit the grid, and the reward item is empty exactly for a
// practice site.
bool excavationSiteValid(const ExcavationSite& site);

// "excavation:{actor}:progress:", the prefix of the site's one progress flag.
std::string excavationProgressPrefix(const std::string& actor);

ExcavationReading readExcavationProgress(const State& state, const std::string& actor, const ExcavationSite& site);
// Replaces the site's progress flags by one holding the stability and the layers.
void writeExcavationProgress(State& state, const std::string& actor, std::int32_t stability, const std::string& layers);
void eraseExcavationProgress(State& state, const std::string& actor);
// The reward was collected, unless a repeatable site is being dug again.
bool excavationCompleted(const State& state, const std::string& actor, const ExcavationSite& site);

// The cells a tool reaches from a cell: the brush the cell alone, the chisel the cell, then its left, right, upper
// and lower neighbours. Empty for an invalid definition, another tool or a cell outside the grid.
std::vector<std::int32_t> excavationToolCells(const ExcavationSite& site, std::int32_t cell, std::int32_t tool);

ExcavationSummary excavationProgress(const State& state, const std::string& actor, const ExcavationSite& site);

// Carries out one request; the state changes only for "restarted", "collected", "damaged" and "applied" (and the
// "exposed" and "collapsed" that an applied stroke turns into).
ExcavationStepResult applyExcavationStep(State& state, const ExcavationSite& site, const ExcavationStepContext& context,
                                         const ExcavationStepRequest& request);

}  // namespace yorl
