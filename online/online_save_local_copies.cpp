// The copies between local and online save slots: choosing the slots, checking the save read, writing the copy.
#include "online/online_save_local_copies.h"

#include <utility>
#include <variant>

#include "core/audio_event.h"
#include "core/sha256.h"
#include "game/base/output_queue.h"
#include "game/game_parts.h"
#include "online/database_saves_impl.h"
#include "saves/legacy_conversion.h"

namespace yorl {

using Json = nlohmann::json;

// Carries a save between a local and an online slot in steps, each queued as local work whose
// result comes back later. Both directions start with the local slot list, and operation_ tells
// which one the chosen row continues. Towards online, the chosen slot is read, checked and held
// before the online list opens; towards local, the bytes are held from the start and written once
// a target is settled. The digest seen in the list travels with the read or write order.
OnlineSaveLocalCopies::OnlineSaveLocalCopies(DatabaseSaves::Impl& session) : s_(session) {}

void OnlineSaveLocalCopies::copyOnline() {
  s_.requireSignedIn();
  operation_ = "copy-online";
  s_.queueLocalWork("local-list", Json::object());
}

void OnlineSaveLocalCopies::copyToLocal(std::string onlineBytes) {
  preparedBytes_ = std::move(onlineBytes);
  operation_ = "copy-local";
  s_.queueLocalWork("local-list", Json::object());
}

void OnlineSaveLocalCopies::dropPrepared() {
  preparedBytes_.clear();
  expectedDigest_.clear();
}

void OnlineSaveLocalCopies::listed(const std::string& result) {
  const Json answer = Json::parse(result);
  const Json& entries = answer.at("slots");
  // The loop below reads indexes 0 to 4, so a shorter or longer list is refused before a menu is
  // built.
  if (!entries.is_array() || entries.size() != 5) {
    refuseWith(savesText("database.local.list_incomplete", "The local save slot list is incomplete."));
  }
  std::vector<DatabaseSaves::Impl::Row> rows;
  for (int i = 0; i < 5; ++i) {
    const Json entry = entries.at(static_cast<std::size_t>(i));
    const Json& slot = entry.at("slot");
    // Entry i must name slot i, since the row passes i on as the slot to read or write. The type
    // test comes first: 2.0 is refused although its value would match.
    if (!slot.is_number_integer() || slot.get<std::int64_t>() != i) {
      refuseWith(savesText("database.local.slot_invalid", "Invalid local save slot."));
    }
    // The row captures its own copy of the entry, because the parsed answer is gone by the time a
    // row is chosen.
    rows.push_back({s_.view.label(entry), [this, i, entry] { chooseSource(i, entry); }});
  }
  const LocalizedText listTitle = operation_ == "copy-local"
                                      ? savesText("database.local.target", "Choose local slot for the online save")
                                      : savesText("database.local.choose", "Choose local save to copy");
  s_.menu(listTitle, std::move(rows), 0, [this] {
    preparedBytes_.clear();
    s_.management();
  });
}

void OnlineSaveLocalCopies::chooseSource(int slot, const Json& entry) {
  // The same rows serve both directions; here the chosen slot is the target, so an empty one is
  // welcome and its content is not read.
  if (operation_ == "copy-local") {
    chooseTarget(entry, slot);
    return;
  }
  const std::string error = entry.value("error", std::string());
  if (!error.empty()) {
    s_.game.outputQueue().present(error, AudioEvent::MenuConfirm, true);
    return;
  }
  if (!entry.at("exists").get<bool>()) {
    s_.view.announce(savesText("database.local.empty", "This local save slot is empty."));
    return;
  }
  const std::string digest = entry.at("digest").get<std::string>();
  s_.queueLocalWork("local-read", Json{{"slot", slot}, {"expectedDigest", digest}});
  // Kept for read(), which compares it with the bytes that come back.
  expectedDigest_ = digest;
}

void OnlineSaveLocalCopies::read(const std::string& result) {
  const Json answer = Json::parse(result);
  const std::string bytes = answer.at("bytes").get<std::string>();
  s_.checkPayload(bytes);
  // Hashed again from the bytes received, so a slot that changed between the list and the read is
  // refused, not uploaded in place of the save the player chose.
  if (sha256Hex(bytes) != expectedDigest_) {
    refuseWith(savesText("database.local.changed", "The local save has changed. Please select it again."));
  }
  const std::string prepared = answer.at("preparedBytes").get<std::string>();
  // The digest above covers the bytes as they lie in the slot, not the prepared text, so that text
  // needs a check of its own in either kind of game.
  if (std::holds_alternative<Save10GameServices>(s_.game.services)) {
    (void)confirmMigratedSave(s_.database, bytes, prepared, driverTradePayloads(s_));
  } else if (prepared != bytes) {
    // A game that keeps older text saves uploads one exactly as it lies in the slot.
    refuseWith(savesText("database.install.mismatch", "The confirmed local save does not match the prepared save."));
  }
  // Assigned after the checks, as this is the text that goes online next.
  preparedBytes_ = prepared;
  s_.list("copy");
}

void OnlineSaveLocalCopies::chooseTarget(const Json& entry, int slot) {
  const std::string digest = entry.value("digest", std::string());
  // An empty slot has nothing to replace, so the copy is written without a question.
  if (!entry.at("exists").get<bool>()) {
    writeCopy(slot, digest);
    return;
  }
  // Serves the Cancel row and the menu's own cancel argument, so both ways out drop the held bytes
  // and return to the management menu.
  const auto cancel = [this] {
    preparedBytes_.clear();
    operation_.clear();
    s_.management();
  };
  std::vector<DatabaseSaves::Impl::Row> rows;
  rows.push_back({savesText("database.cancel", "Cancel"), cancel});
  rows.push_back({savesText("database.confirm.action", "Confirm"), [this, slot, digest] { writeCopy(slot, digest); }});
  s_.menu(savesText("database.confirm.title", "{slot}: {question}",
                    {{"slot", s_.view.label(entry)},
                     {"question", savesText("database.confirm.local_replace",
                                            "Replace this local save? The previous save is backed up.")}}),
          std::move(rows), 0, cancel);
}

void OnlineSaveLocalCopies::writeCopy(int slot, const std::string& digest) {
  // The order holds its own copy of the bytes; preparedBytes_ stays filled until written() clears
  // it.
  s_.queueLocalWork("local-write", Json{{"slot", slot}, {"expectedDigest", digest}, {"bytes", preparedBytes_}});
}

void OnlineSaveLocalCopies::written(const std::string& result) {
  const Json answer = Json::parse(result);
  const std::int64_t slot = answer.at("slot").get<std::int64_t>();
  preparedBytes_.clear();
  operation_.clear();
  s_.management();
  // Slots count from 0 in the code and from 1 in speech: slot 0 is announced as 1.
  s_.view.announce(savesText("database.local.copied",
                             "The online save was copied to local slot {slot}. Load it there to play offline.",
                             {{"slot", LocalizedText(std::to_string(slot + 1))}}));
}

}  // namespace yorl
