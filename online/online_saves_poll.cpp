// The online saves step: the reply of a finished request, one local work order, then the next request.
#include "online/online_saves_poll.h"

#include <algorithm>
#include <exception>
#include <utility>
#include <variant>

#include <nlohmann/json.hpp>

#include "core/bounded_json.h"
#include "game/game_parts.h"
#include "online/database_saves.h"
#include "online/local_slot_orders.h"
#include "online/online_save_replies.h"
#include "platform/tick_count.h"

namespace yorl {

namespace {

using Json = nlohmann::json;

// Built once, on the first order. Both byte limits are the same, so a single string inside an
// order may be nearly as long as the whole order text.
const JsonInputPolicy& localWorkPolicy() {
  static const JsonInputPolicy policy = [] {
    JsonInputPolicy p;
    p.inputByteLimit = kStoredTransferByteLimit;
    p.decodedTokenByteLimit = kStoredTransferByteLimit;
    p.canonicalIntegers = false;
    return p;
  }();
  return policy;
}

}  // namespace

// The later members are built from hooks_, not from the parameter, which is already moved from by
// then. This relies on hooks_ being declared before ownActive_ and requests_, as members are
// initialised in declaration order.
OnlineSavesPoll::OnlineSavesPoll(OnlineSavesWork& saves, OnlineSavesPollHooks hooks)
    : saves_(saves),
      hooks_(std::move(hooks)),
      ownActive_(hooks_.clock ? hooks_.clock : [] { return platform::tickCountMs(); }),
      requests_(hooks_.endpoint, hooks_.makeTransport) {}

OnlineSavesPoll::~OnlineSavesPoll() = default;

// Calling this again destroys the earlier working copies, so a pointer obtained from
// workingCopies() must not be kept across it.
void OnlineSavesPoll::useJournal(std::filesystem::path journal, std::string content) {
  copies_.emplace(journal.parent_path());
  copies_->useJournal(std::move(content));
}

SaveProvenance OnlineSavesPoll::provenance() const {
  SaveProvenance p;
  const auto* services = std::get_if<Save10GameServices>(&saves_.workGame().services);
  p.convertsOlderSaves = services != nullptr;
  if (services != nullptr) {
    if (services->calendarZone) p.timeZone = services->calendarZone();
    if (!services->writer.empty()) p.writer = services->writer;
    if (services->worldRevision != 0) p.worldRevision = static_cast<std::int64_t>(services->worldRevision);
  }
  // Assigned after the calendar zone so that the hook's zone wins when both are present.
  if (hooks_.timeZone) p.timeZone = hooks_.timeZone();
  p.tradePayloads = hooks_.tradePayloads;
  return p;
}

std::string OnlineSavesPoll::runOrder(const std::string& text) {
  const Json order = parseBoundedJson(text.data(), text.data() + text.size(), localWorkPolicy());
  const std::string kind = order.at("kind").get<std::string>();
  if (kind == "local-list" || kind == "local-read" || kind == "rename-name" || kind == "local-write") {
    // Only a rename gets by without a save folder; the other three kinds fail here, before any
    // slot is touched.
    if (hooks_.saveRoot.empty() && kind != "rename-name") throw std::runtime_error("No local save slots are in use");
    LocalSlotContext context{SaveSlots{hooks_.saveRoot},
                             saves_.workDatabase(),
                             saves_.workGame().localization,
                             activeSave(),
                             saves_.hasBoundSave(),
                             provenance(),
                             {},
                             &acceptedSlotTexts_};
    if (hooks_.showForm) {
      context.showForm = [this](const Json& form) { return hooks_.showForm(form.dump()); };
    }
    if (kind == "local-list") return listLocalSlots(context);
    if (kind == "local-read") return readLocalSlot(order, context);
    if (kind == "rename-name") return askSaveName(order, context);
    return writeLocalSlot(order, context);
  }
  // Every kind not handled above ends up here, unknown ones included, and needs useJournal to have
  // run first.
  if (!copies_) throw std::runtime_error("No stored transfer file is in use");
  if (kind == "discard-journal") {
    copies_->discardJournal(order);
    return {};
  }
  OnlineWorkingCopies::Context context{saves_.workGame(), saves_.workDatabase(), activeSave(), provenance()};
  return copies_->run(kind, order, context);
}

// Returns true whenever an order was taken, even a failed one, because the session's state has
// moved on either way.
bool OnlineSavesPoll::work(std::optional<LocalizedText>& notice) {
  const std::string order = saves_.takeLocalWork();
  if (order.empty()) return false;
  std::string result;
  try {
    result = runOrder(order);
  } catch (const std::exception& error) {
    saves_.localResult(false, {});
    notice = spokenErrorText(error);
    return true;
  }
  // Kept apart from the first try: if localResult throws here, the order has already been
  // answered, and a shared handler would answer it a second time as failed.
  try {
    saves_.localResult(true, result);
  } catch (const std::exception& error) {
    // What the outcome refuses (a changed account, a mismatched install) is spoken like any refusal of a tick.
    notice = spokenErrorText(error);
  }
  return true;
}

bool OnlineSavesPoll::poll() {
  std::optional<LocalizedText> notice;
  // Collecting comes first so that a local order left by the reply runs in this same step, and a
  // request left by that work can go out in it too.
  bool changed = requests_.collect(saves_);
  // The call stands left of the || on purpose: with changed first, a collected reply would
  // short-circuit and skip the work. The send below follows the same pattern.
  changed = work(notice) || changed;
  changed = requests_.send(saves_, workingCopies(), saves_.signedInAccount(), notice) || changed;
  if (changed && hooks_.refresh) hooks_.refresh();
  if (notice && hooks_.announce) hooks_.announce(notice->render(saves_.workGame().localization));
  return changed;
}

}  // namespace yorl
