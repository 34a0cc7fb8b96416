// The rules of an excavation site.
#include "game/exploration/excavation.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "content/tables/excavation_sites.h"
#include "content/tables/service_records.h"
#include "game/base/state.h"
#include "game/links/items_links.h"

namespace yorl {

namespace {

// Indexed by the numeric value of ExcavationOutcome, so the order must follow the enum: value 4 is
// "clear" and value 11 is "bag_full".
constexpr std::array<std::string_view, 12> kOutcomeNames = {
    "stale",   "unavailable", "invalid", "insufficient", "clear",     "applied",
    "damaged", "collapsed",   "exposed", "collected",    "restarted", "bag_full",
};

std::string doneFlag(const std::string& actor) { return "excavation:" + actor + ":done"; }

// Appends one part of the signature: its length, ":" and the part.
void signPart(std::string& signature, std::string_view part) {
  // The length in front keeps the borders between parts unambiguous: "ab" and "c" become
  // "2:ab1:c", while "a" and "bc" become "1:a2:bc".
  signature += std::to_string(part.size());
  signature += ':';
  signature += part;
}

// Joins everything the rules depend on, namely the definition, the completion flag and the stored
// progress. applyExcavationStep compares it with the signature in the request, so a new field that
// affects the rules belongs here too.
std::string signatureOf(const State& state, const std::string& actor, const ExcavationSite& site) {
  std::string signature;
  signPart(signature, actor);
  signPart(signature, std::to_string(site.width));
  signPart(signature, std::to_string(site.height));
  signPart(signature, std::to_string(site.strikes));
  signPart(signature, site.layers);
  signPart(signature, site.rewardItem);
  signPart(signature, std::to_string(site.rewardCount));
  signPart(signature, site.condition);
  signPart(signature, site.repeatable ? "1" : "0");
  for (const std::int32_t part : site.cells) signPart(signature, std::to_string(part));
  // Closes the list of part cells, whose length varies. Without it, the completion value "1" after
  // the cells could be read as one more cell with index 1.
  signPart(signature, ";");
  signPart(signature, state.flags.contains(doneFlag(actor)) ? "1" : "0");
  const std::string prefix = excavationProgressPrefix(actor);
  // Every progress flag is signed as raw text, so malformed or duplicate flags also show up in the
  // signature.
  for (auto flag = state.flags.lower_bound(prefix); flag != state.flags.end() && flag->starts_with(prefix); ++flag) {
    signPart(signature, *flag);
  }
  return signature;
}

bool isPart(const ExcavationSite& site, std::int32_t cell) {
  return std::find(site.cells.begin(), site.cells.end(), cell) != site.cells.end();
}

// A covered part is already told apart from clay, so the player can see where to dig with care. In
// dig, only the kind "part" is damaged by the chisel, not "outline".
std::string cellKind(bool part, std::int32_t layers) {
  if (part) return layers > 0 ? "outline" : "part";
  return layers > 0 ? "clay" : "empty";
}

// The pointer refers into the given summary and is valid only as long as that summary. It is null
// when the summary has no cells, as for an invalid site.
const ExcavationCell* cellOf(const ExcavationSummary& summary, std::int32_t index) {
  for (const ExcavationCell& cell : summary.cells) {
    if (cell.index == index) return &cell;
  }
  return nullptr;
}

}  // namespace

std::string_view excavationOutcomeName(ExcavationOutcome outcome) {
  return kOutcomeNames.at(static_cast<std::size_t>(outcome));
}

bool excavationSiteValid(const ExcavationSite& site) {
  return excavationSiteFault(site).empty() && site.cells.size() <= 16 &&
         site.rewardItem.empty() == (site.rewardCount == 0);
}

std::string excavationProgressPrefix(const std::string& actor) { return "excavation:" + actor + ":progress:"; }

// Without a flag the site is untouched and starts with its full strikes and layers. For 20 strikes
// and the layers "321", a stored "15:220" is usable, but "15:331" is not, because the second cell
// would hold more clay than the definition gives it.
ExcavationReading readExcavationProgress(const State& state, const std::string& actor, const ExcavationSite& site) {
  const std::string prefix = excavationProgressPrefix(actor);
  const auto first = state.flags.lower_bound(prefix);
  if (first == state.flags.end() || !first->starts_with(prefix)) return {site.strikes, site.layers, true};
  const ExcavationReading unusable{0, site.layers, false};
  // Flags with the same prefix are neighbours in the set, so looking at the next one is enough to
  // find a duplicate.
  const auto second = std::next(first);
  if (second != state.flags.end() && second->starts_with(prefix)) return unusable;
  const std::string_view rest = std::string_view(*first).substr(prefix.size());
  const std::size_t colon = rest.find(':');
  if (colon == std::string_view::npos) return unusable;
  const std::string_view number = rest.substr(0, colon);
  const std::string_view layers = rest.substr(colon + 1);
  std::int32_t stability = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), stability);
  if (number.empty() || error != std::errc() || end != number.data() + number.size() || stability < 0 ||
      stability > site.strikes) {
    return unusable;
  }
  if (layers.size() != site.layers.size()) return unusable;
  for (std::size_t cell = 0; cell < layers.size(); ++cell) {
    // The bound is per cell, since strokes only ever take layers away. It also guarantees the
    // digits that excavationProgress turns into numbers.
    if (layers[cell] < '0' || layers[cell] > site.layers[cell]) return unusable;
  }
  return {stability, std::string(layers), true};
}

void writeExcavationProgress(State& state, const std::string& actor, std::int32_t stability,
                             const std::string& layers) {
  // The old flag must go first. The stability is part of the text, so a plain insert would leave
  // two flags, and the reading would become unusable.
  eraseExcavationProgress(state, actor);
  state.flags.insert(excavationProgressPrefix(actor) + std::to_string(stability) + ":" + layers);
}

void eraseExcavationProgress(State& state, const std::string& actor) {
  state.erasePrefixedFlags(excavationProgressPrefix(actor));
}

// For a repeatable site the progress flag decides: restart writes one, which reopens the site
// while the completion flag stays, and collect erases it, which closes the site again.
bool excavationCompleted(const State& state, const std::string& actor, const ExcavationSite& site) {
  if (!state.flags.contains(doneFlag(actor))) return false;
  if (!site.repeatable) return true;
  const std::string prefix = excavationProgressPrefix(actor);
  const auto progress = state.flags.lower_bound(prefix);
  return progress == state.flags.end() || !progress->starts_with(prefix);
}

// On a grid 5 wide and at least 3 high, the chisel on cell 7 (row 1, column 2 from zero) reaches
// 7, 6, 8, 2 and 12. The column tests stop cell 4 from reaching cell 5, which lies at the start of
// the next row.
std::vector<std::int32_t> excavationToolCells(const ExcavationSite& site, std::int32_t cell, std::int32_t tool) {
  if (!excavationSiteValid(site) || (tool != kExcavationBrush && tool != kExcavationChisel) || cell < 0 ||
      cell >= site.width * site.height) {
    return {};
  }
  std::vector<std::int32_t> cells{cell};
  if (tool == kExcavationBrush) return cells;
  const std::int32_t row = cell / site.width;
  const std::int32_t column = cell % site.width;
  if (column > 0) cells.push_back(cell - 1);
  if (column < site.width - 1) cells.push_back(cell + 1);
  if (row > 0) cells.push_back(cell - site.width);
  if (row < site.height - 1) cells.push_back(cell + site.width);
  return cells;
}

ExcavationSummary excavationProgress(const State& state, const std::string& actor, const ExcavationSite& site) {
  ExcavationSummary summary;
  // Set before any early return, so even an unusable site has a signature and a restart request
  // for it can pass the stale check.
  summary.signature = signatureOf(state, actor, site);
  if (!excavationSiteValid(site)) {
    summary.status = "invalid";
    return summary;
  }
  summary.width = site.width;
  summary.height = site.height;
  summary.maximum = site.strikes;
  summary.practice = site.rewardCount == 0;
  summary.repeatable = site.repeatable;
  summary.totalParts = static_cast<std::int32_t>(site.cells.size());
  const ExcavationReading reading = readExcavationProgress(state, actor, site);
  summary.stability = reading.stability;
  const bool completed = excavationCompleted(state, actor, site);
  if (!reading.usable) {
    // Damaged progress does not undo a finished site that cannot be repeated. In both cases the
    // cells stay empty, and the part counts other than the total stay 0.
    summary.status = completed ? "completed" : "invalid";
    return summary;
  }
  for (std::int32_t index = 0; index < site.width * site.height; ++index) {
    const std::int32_t layers = reading.layers[static_cast<std::size_t>(index)] - '0';
    const bool part = isPart(site, index);
    if (part && layers == 0) ++summary.exposedParts;
    summary.cells.push_back({index, index / site.width + 1, index % site.width + 1, layers, cellKind(part, layers)});
  }
  summary.remainingParts = summary.totalParts - summary.exposedParts;
  // Completion has to be tested first. Collecting erases the progress, so the cells read as fully
  // covered again and the site would otherwise count as "working".
  if (completed) {
    summary.status = "completed";
  } else if (summary.remainingParts > 0) {
    // Stability 0 means a collapse only while parts are still covered. Baring the last part with
    // the last point of stability still leaves the site "ready" or "practice".
    summary.status = summary.stability == 0 ? "collapsed" : "working";
  } else {
    summary.status = summary.practice ? "practice" : "ready";
  }
  return summary;
}

namespace {

// Accepting "invalid" lets a restart replace unusable progress flags with one sound flag. A site
// being worked or with a reward waiting is refused.
ExcavationOutcome restart(State& state, const ExcavationSite& site, const std::string& actor,
                          const ExcavationSummary& before) {
  const std::string& status = before.status;
  const bool restartable = status == "practice" || status == "collapsed" || status == "invalid" ||
                           (status == "completed" && site.repeatable);
  if (!restartable) return ExcavationOutcome::invalid;
  writeExcavationProgress(state, actor, site.strikes, site.layers);
  return ExcavationOutcome::restarted;
}

ExcavationOutcome collect(State& state, const ExcavationSite& site, const std::string& actor,
                          const ExcavationSummary& before) {
  // Practice sites never reach "ready", so they cannot be collected.
  if (before.status != "ready") return ExcavationOutcome::invalid;
  const auto held = state.inventory.find(site.rewardItem);
  const std::int32_t count = held == state.inventory.end() ? 0 : held->second;
  // A negative held count is treated like a full bag. Nothing has been written at this point, so
  // the site stays ready and the collection can be tried again.
  if (count < 0 || bagRoom(state, site.rewardItem) < site.rewardCount) return ExcavationOutcome::bagFull;
  state.inventory[site.rewardItem] = count + site.rewardCount;
  state.flags.insert(doneFlag(actor));
  eraseExcavationProgress(state, actor);
  return ExcavationOutcome::collected;
}

ExcavationOutcome dig(State& state, const ExcavationSite& site, const std::string& actor,
                      const ExcavationSummary& before, const ExcavationStepRequest& request) {
  const std::vector<std::int32_t> cells = excavationToolCells(site, request.cell, request.tool);
  if (before.status != "working" || cells.empty()) return ExcavationOutcome::invalid;
  ExcavationReading reading = readExcavationProgress(state, actor, site);
  const bool chisel = request.tool == kExcavationChisel;
  const auto layersAt = [&reading](std::int32_t cell) -> char& {
    return reading.layers[static_cast<std::size_t>(cell)];
  };
  // Only the brush is refused on a bare cell. The chisel may strike one, because its neighbours
  // can still lose clay.
  if (!chisel && layersAt(request.cell) == '0') return ExcavationOutcome::clear;
  const std::int32_t cost = chisel ? 4 : 1;
  if (reading.stability < cost) return ExcavationOutcome::insufficient;
  // Checked against the site before the stroke and for all the cells the chisel reaches. One bare
  // part among them ends the dig: stability drops to 0 and no clay is removed, whereas parts
  // uncovered by this very stroke come to no harm.
  if (chisel && std::any_of(cells.begin(), cells.end(), [&before](std::int32_t cell) {
        const ExcavationCell* shown = cellOf(before, cell);
        return shown != nullptr && shown->kind == "part";
      })) {
    writeExcavationProgress(state, actor, 0, reading.layers);
    return ExcavationOutcome::damaged;
  }
  for (const std::int32_t cell : cells) {
    // The chisel takes two layers from the struck cell and one from each neighbour, and the brush
    // takes one. The lower bound stops at the digit '0', so a chisel on a cell with one layer
    // leaves 0.
    const int removed = chisel && cell == request.cell ? 2 : 1;
    char& layers = layersAt(cell);
    layers = static_cast<char>(std::max('0' + 0, layers - removed));
  }
  writeExcavationProgress(state, actor, reading.stability - cost, reading.layers);
  return ExcavationOutcome::applied;
}

}  // namespace

ExcavationStepResult applyExcavationStep(State& state, const ExcavationSite& site, const ExcavationStepContext& context,
                                         const ExcavationStepRequest& request) {
  ExcavationStepResult result;
  const std::string& actor = context.actor;
  const ExcavationSummary before = excavationProgress(state, actor, site);
  result.summary = before;
  // Tested before staleness, so a site that cannot be used is reported as unavailable even for an
  // outdated request.
  if (context.unavailable || !excavationSiteValid(site)) {
    result.outcome = ExcavationOutcome::unavailable;
    return result;
  }
  // An interaction number of 0 never matches. Once a stroke has changed the progress flag, the
  // same request sent again fails on its signature and so cannot cost stability twice.
  if (context.interaction == 0 || context.interaction != request.interaction || context.actor != request.actor ||
      context.room != request.room || state.map != context.room || request.signature != before.signature) {
    result.outcome = ExcavationOutcome::stale;
    return result;
  }
  switch (request.action) {
    case kExcavationRestart:
      result.outcome = restart(state, site, actor, before);
      break;
    case kExcavationCollect:
      result.outcome = collect(state, site, actor, before);
      break;
    case kExcavationDig:
      result.outcome = dig(state, site, actor, before, request);
      break;
    default:
      result.outcome = ExcavationOutcome::invalid;
  }
  const ExcavationOutcome outcome = result.outcome;
  // The other outcomes left the state alone, so the summary taken before the step still holds.
  if (outcome != ExcavationOutcome::restarted && outcome != ExcavationOutcome::collected &&
      outcome != ExcavationOutcome::damaged && outcome != ExcavationOutcome::applied) {
    return result;
  }
  result.summary = excavationProgress(state, actor, site);
  if (request.action == kExcavationDig) {
    // A damaging stroke leaves this list empty, since it changes the stability but no layers.
    for (const ExcavationCell& cell : result.summary.cells) {
      const ExcavationCell* old = cellOf(before, cell.index);
      if (old == nullptr || old->layers != cell.layers) result.changed.push_back(cell);
    }
  }
  // Only an applied stroke is refined by the status it led to. A damaging one keeps its own
  // outcome, although its summary also reads "collapsed".
  if (outcome == ExcavationOutcome::applied) {
    const std::string& status = result.summary.status;
    if (status == "ready" || status == "practice") result.outcome = ExcavationOutcome::exposed;
    if (status == "collapsed") result.outcome = ExcavationOutcome::collapsed;
  }
  return result;
}

}  // namespace yorl
