// The running game's binding to an online save slot.
#include "online/online_save_binding.h"

#include <utility>

#include "core/sha256.h"

namespace yorl {

using Json = nlohmann::json;

// Ties the running game to an online slot by account, slot number and revision, and measures held
// envelopes and slot lists against these. An upload the player gave up is remembered by its
// digest, and the next slot list either moves the revision on or drops that memory.
void OnlineSaveBinding::bind(std::string account, int toSlot, std::uint64_t atRevision) {
  owner = std::move(account);
  slot = toSlot;
  revision = atRevision;
  movingTo = -1;
  discarded.reset();
}

void OnlineSaveBinding::unbind() {
  slot = -1;
  movingTo = -1;
  owner.clear();
  sealedAccess = false;
  discarded.reset();
}

bool OnlineSaveBinding::sealedRegionAccess(const std::string& account, bool signedIn) const {
  return sealedAccess && slot >= 0 && account == owner && signedIn;
}

bool OnlineSaveBinding::takes(const Json& held) const {
  if (!held.value("bind", false) || slot < 0 || held.at("owner") != owner) return false;
  // With slot 1 bound, an envelope for slot 3 is taken only while movingTo is 3; at -1 it is
  // refused.
  return held.at("slot") == slot || (movingTo >= 0 && held.at("slot") == movingTo);
}

void OnlineSaveBinding::rememberDiscarded(const Json& held) {
  if (held.value("bind", false) && held.at("slot") == slot && held.at("owner") == owner &&
      held.at("revision") == revision) {
    discarded = Discarded{owner, sha256Hex(held.at("bytes").get<std::string>()), slot, revision};
  }
}

void OnlineSaveBinding::reconcile(const Json& slotList, const std::string& account) {
  if (discarded && discarded->account == account && discarded->account == owner && discarded->slot == slot &&
      discarded->revision == revision && slot >= 0 && static_cast<std::size_t>(slot) < slotList.size()) {
    const Json& entry = slotList.at(static_cast<std::size_t>(slot));
    const Json& listed = entry.at("revision");
    const std::string digest = entry.contains("digest") ? entry.at("digest").get<std::string>() : std::string();
    // With revision 7 bound, the discarded upload counts as landed only if the list shows 8 with
    // the same digest. An 8 with another digest is a different save and leaves the revision at 7.
    if (listed.get<std::uint64_t>() == discarded->revision + 1 && digest == discarded->digest) {
      revision = listed.get<std::uint64_t>();
    }
  }
  discarded.reset();
}

}  // namespace yorl
