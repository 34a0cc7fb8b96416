// The four local work orders on the player's own save slots.
#include "online/local_slot_orders.h"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/sha256.h"
#include "online/database_saves_impl.h"
#include "saves/backup_files.h"
#include "saves/caption_records.h"
#include "saves/migration_journal.h"
#include "saves/save_validation.h"
#include "saves/slot_files.h"
#include "saves/slot_labels.h"
#include "saves/slot_listing.h"

namespace yorl {

using Json = nlohmann::json;

namespace {

// Five slots and as many texts again, of slots written since the last listing.
constexpr std::size_t kAcceptedTextsKept = 10;

}  // namespace

// Returns a pointer into the deque. It stays valid while other texts are added, but not once its
// own entry is dropped, so callers should copy the value before adding more.
const SaveProgress* AcceptedSaveTexts::find(const std::string& digest) const {
  const auto found = std::find_if(texts_.begin(), texts_.end(), [&](const auto& text) { return text.first == digest; });
  return found == texts_.end() ? nullptr : &found->second;
}

// A digest already held is left as it is and does not become newer. An eleventh text pushes out
// the oldest one, in order of adding, not of last use.
void AcceptedSaveTexts::add(const std::string& digest, SaveProgress progress) {
  if (find(digest) != nullptr) return;
  texts_.emplace_back(digest, std::move(progress));
  if (texts_.size() > kAcceptedTextsKept) texts_.pop_front();
}

// Answers one entry per slot, in slot order, starting from defaults that describe an empty slot. A
// slot that fails keeps whatever was filled in before the failure and gets an error text.
std::string listLocalSlots(const LocalSlotContext& context) {
  Json entries = Json::array();
  for (int n = 0; n < static_cast<int>(kSaveSlotCount); ++n) {
    Json entry{{"slot", n},           {"exists", false},  {"name", std::string()}, {"digest", std::string()},
               {"progress", nullptr}, {"backups", false}, {"error", std::string()}};
    // One slot that cannot be read leaves the others offered.
    try {
      const auto slot = static_cast<unsigned>(n);
      const std::filesystem::path file = saveSlotPath(context.slots, slot);
      entry["name"] = slotDisplayName(context.slots, slot);
      entry["backups"] = !listBackups(file).empty();
      // One read: the digest and the preview describe the same bytes that were checked.
      const SaveFileVersion version = readSaveFileIfPresent(file);
      entry["exists"] = version.present;
      const std::string& bytes = version.bytes;
      const std::string digest = sha256Hex(bytes);
      const SaveProgress* accepted = context.accepted != nullptr ? context.accepted->find(digest) : nullptr;
      // The first listing of a session reads a save checked in full by an earlier one from its caption record.
      std::optional<SaveProgress> checked;
      // Runs only for a present file whose digest is not yet accepted. This is what makes
      // dereferencing checked below valid: for a present file, one of accepted and checked always
      // holds a value.
      if (version.present && accepted == nullptr) checked = checkedSavePreview(file, bytes, digest, context.database);
      entry["digest"] = digest;
      if (version.present) {
        const SaveProgress progress = accepted != nullptr ? *accepted : *checked;
        // Reached only after the check did not throw, so a refused save never enters the accepted
        // texts.
        if (context.accepted != nullptr && accepted == nullptr) context.accepted->add(digest, progress);
        entry["progress"] =
            Json{{"room", progress.map}, {"badge_flags", Json(progress.badgeFlags)}, {"champion", progress.hallOfFame}};
      }
    } catch (const std::exception&) {
      entry["error"] = savesText("windows.database.unreadable",
                                 "This save cannot be read right now. Other save slots remain available.")
                           .render(context.localization);
    }
    entries.push_back(std::move(entry));
  }
  return Json{{"slots", std::move(entries)}}.dump();
}

// Returns the slot's bytes both as stored and as prepared for use. The digest in the order must
// match the file as it is now, so a slot changed since the order was made is refused instead of
// being copied.
std::string readLocalSlot(const Json& order, const LocalSlotContext& context) {
  const int slot = order::slot(order, false);
  const std::string& expected = order::text(order, "expectedDigest");
  const std::filesystem::path file = saveSlotPath(context.slots, static_cast<unsigned>(slot));
  const SaveFileVersion read = readSaveFileIfPresent(file);
  if (!read.present || sha256Hex(read.bytes) != expected) {
    refuseWith(savesText("windows.database.working_changed",
                         "The local online working copy has changed. Please load it again."));
  }
  const SaveProvenance& p = context.provenance;
  // Without conversion the prepared version is simply the one read, and both texts in the answer
  // are equal.
  const SaveFileVersion prepared = p.convertsOlderSaves ? loadSlotSave(file, context.database, read, p.timeZone,
                                                                       p.writer, p.worldRevision, {}, p.tradePayloads)
                                                        : read;
  // An older save converted on the way is what the running game of that slot now stands on.
  const std::optional<SaveFileVersion> baseline = context.active.loadedBaseline();
  // The running game's versions are moved on only if it plays this very file and both its baseline
  // and its current version equal what was read. Otherwise it holds a different state, which must
  // not be overwritten.
  if (file == context.active.file() && baseline && *baseline == read && context.active.fileVersion() == read) {
    context.active.setVersions(prepared, prepared);
  }
  return Json{{"bytes", read.bytes},
              {"preparedBytes", prepared.bytes},
              {"name", slotDisplayName(context.slots, static_cast<unsigned>(slot))}}
      .dump();
}

// Passes the form's answer on unchanged. Cancelling is not an error: it answers a null name, which
// the receiver must tell apart from a text.
std::string askSaveName(const Json& order, const LocalSlotContext& context) {
  const Json& form = order.at("form");
  if (!form.is_object()) throw std::invalid_argument("The order member form is not an object");
  if (!context.showForm) throw std::runtime_error("No name form can be shown here");
  if (std::optional<std::string> answer = context.showForm(form)) return std::move(*answer);
  return Json{{"name", nullptr}}.dump();
}

// Replaces a slot only if it still holds what the order expects. An absent file is compared as an
// empty text, so an order for an empty slot must carry the digest of that.
std::string writeLocalSlot(const Json& order, const LocalSlotContext& context) {
  const int slot = order::slot(order, false);
  const std::string& expected = order::text(order, "expectedDigest");
  const std::string& bytes = order::text(order, "bytes");
  const std::filesystem::path file = saveSlotPath(context.slots, static_cast<unsigned>(slot));
  const SaveFileVersion current = readSaveFileIfPresent(file);
  if (sha256Hex(current.present ? current.bytes : std::string()) != expected) {
    refuseWith(savesText("windows.database.local_changed", "The local save slot has changed. Please choose it again."));
  }
  (void)installSave(file, bytes, context.database, current, context.provenance);
  // Marks the running game's file as replaced when this write went to the slot it plays from. A
  // cloud copy or a game bound online does not stand on the local slot, so neither is marked.
  if (!context.active.playsCloudCopy() && !context.boundOnline && slot == context.active.slot()) {
    context.active.markReplaced();
  }
  return Json{{"slot", slot}}.dump();
}

}  // namespace yorl
