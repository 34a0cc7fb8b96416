// The binding of the running game to one online save slot: the slot, the revision it was loaded or last stored at, the
// account that owns it, the other slot it is being moved to, a discarded transfer of it whose landing the next slot
// list tells, and the server's answer on the sealed regions for it. The online saves session owns one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace yorl {

class OnlineSaveBinding {
 public:
  // A transfer of the bound save that the player discarded: the next slot list tells whether it landed after all.
  struct Discarded {
    std::string account;
    std::string digest;
    int slot = -1;
    std::uint64_t revision = 0;
  };

  bool bound() const { return slot >= 0; }
  // Binds the running game to the slot it was loaded from or started in; nothing of an earlier binding stays.
  void bind(std::string account, int toSlot, std::uint64_t atRevision);
  // The running game belongs to no online slot any more. The revision stays: nothing reads it until the next binding.
  void unbind();
  // Whether the sealed regions are open to the bound save for the account named, while it is signed in.
  bool sealedRegionAccess(const std::string& account, bool signedIn) const;
  // Whether the confirmed upload of the held envelope keeps or moves the binding: the bound slot's own upload, or the
  // running game saved into another slot from the save list. A transfer held from an earlier game never moves it, or
  // the next quick save would overwrite that slot.
  bool takes(const nlohmann::json& held) const;
  // Remembers the held envelope as a discarded transfer when it was the bound save's own upload at its revision.
  void rememberDiscarded(const nlohmann::json& held);
  // Takes the revision a discarded transfer landed at from the slot list, once; the account is the one signed in.
  void reconcile(const nlohmann::json& slotList, const std::string& account);

  int slot = -1;
  std::uint64_t revision = 0;
  std::string owner;
  // The other slot the running game is being saved into from the save list; -1 when none.
  int movingTo = -1;
  std::optional<Discarded> discarded;
  bool sealedAccess = false;
};

}  // namespace yorl
