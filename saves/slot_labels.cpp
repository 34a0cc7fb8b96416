// Spoken labels of save slots, and the progress preview (room and badges) read from stored save bytes.
#include "saves/slot_labels.h"

#include <algorithm>
#include <stdexcept>

#include "content/database.h"
#include "game/base/terms.h"
#include "saves/save_envelope.h"
#include "saves/save_names.h"
#include "saves/stored_save_fields.h"

namespace yorl {

// Turns stored save bytes into the words spoken for a slot. Both save formats are read into one
// storedSave::Progress, which saveProgressOf reduces to the room, the badge flags and the
// champion's defeat. saveProgressSummary then resolves these against the database and the
// localization. Its text can be passed to saveSlotEntryText, which joins it with the slot's name
// and condition.
SaveProgress saveProgressPreview(const Database&, std::string_view bytes) {
  if (isJsonSaveBytes(bytes)) {
    // The caption selection is needed here: the smaller ones empty the journey's data, and with it
    // the map, flags and defeated trainers read next.
    return saveProgressOf(
        storedSave::readDocumentProgress(storedSave::parseKnownEnvelope(bytes, storedSave::KeptData::caption)));
  }
  return saveProgressOf(storedSave::readProgress(bytes));
}

SaveProgress saveProgressOf(const storedSave::Progress& stored) {
  SaveProgress progress;
  progress.map = stored.map;
  progress.hallOfFame =
      std::find(stored.defeated.begin(), stored.defeated.end(), "trainer_champion") != stored.defeated.end();
  for (const std::string& flag : stored.flags) {
    // A bare "badge:" passes this test but adds nothing to the count, as saveProgressSummary skips
    // actors without a badge.
    if (flag == "badge_echo" || (flag.size() >= 6 && flag.starts_with("badge:"))) progress.badgeFlags.insert(flag);
  }
  return progress;
}

std::string saveProgressSummary(const Database& database, const Localization& localization,
                                const SaveProgress& progress) {
  // A badge awarded by several characters counts once.
  std::set<std::string> badges;
  // This flag lacks the "badge:" prefix, so the actor loop cannot find it and it is entered under
  // a fixed name.
  if (progress.badgeFlags.contains("badge_echo")) badges.insert("Echo-Orden");
  for (const auto& [id, map] : database.maps) {
    for (const auto& actor : map.actors) {
      // Only badges that some actor in the database awards are counted. With badge_echo, badge:a
      // and badge:b, where two actors award a and none awards b, the count is 2.
      if (!actor.badge.empty() && progress.badgeFlags.contains("badge:" + actor.badge)) badges.insert(actor.badge);
    }
  }
  // A room the database no longer has is spoken as unknown, so its raw id never reaches the
  // player.
  const std::string room = database.maps.contains(progress.map)
                               ? localizedRoomName(localization, progress.map)
                               : localization.text("save.progress.unknown_room", "Unknown location");
  LocalizedMessage badgeText{"save.progress.badges", "{count} Badge", "{count} Badges", {}, {}, badges.size()};
  std::string summary = localization.text("save.progress.summary", "{room}, {badges}",
                                          {{"room", room}, {"badges", localization.format(badgeText)}});
  if (progress.hallOfFame) summary += ", " + localization.text("save.progress.hall", "Hall of Fame");
  return summary;
}

// Slots count from 0 but are spoken from 1. In the English defaults, slot 1 named "Mia" with
// summary "Cave, 2 Badges", occupied, known and current, gives "Save slot 2: Mia, Cave, 2 Badges,
// occupied, current".
std::string saveSlotEntryText(const Localization& localization, int slot, std::string_view name, bool occupied,
                              bool backupsOnly, std::string_view summary, bool known, bool current) {
  if (slot < 0 || slot > 4) throw std::out_of_range("Unknown save slot");
  validateSaveName(name);
  std::string label = localization.text("save.slot.number", "Save slot {slot}", {{"slot", std::to_string(slot + 1)}});
  if (!name.empty()) {
    label = localization.text("save.slot.named", "{slot}: {name}", {{"slot", label}, {"name", std::string(name)}});
  }
  if (!summary.empty()) label += ", " + std::string(summary);
  if (!known) label += ", " + localization.text("save.slot.unreadable", "progress unreadable");
  label += ", ";
  // Occupied wins over backups only, and both are said even when progress is unreadable. "Empty"
  // requires known, so a slot that could not be examined is not announced as free.
  if (occupied) {
    label += localization.text("save.slot.occupied", "occupied");
  } else if (backupsOnly) {
    label += localization.text("save.slot.backups_only", "backups only");
  } else if (known) {
    label += localization.text("save.slot.empty", "empty");
  } else {
    label += localization.text("save.slot.unknown", "availability unknown");
  }
  if (current) label += ", " + localization.text("save.slot.current", "current");
  return label;
}

}  // namespace yorl
