// What the phone offers the rest of the game: the calls after direction input, the wins against its contacts and
// their count, the steps into rooms that count down the contacts' rest and the Vs. Seeker's charge, the Vs. Seeker
// itself, and the numbers and rematches package scripts ask for.
#pragma once

#include <cstdint>
#include <string>

namespace yorl {

// The answer to a contact request; package scripts receive the same numbers.
enum class ContactOutcome : std::int32_t {
  Registered = 0,
  AlreadyRegistered = 1,
  Ready = 2,
  Unavailable = 3,
  Resting = 4,
  NoZevuduz = 5,
};

// The phone's tick after a direction action that ran outside battles.
class PhoneCalls {
 public:
  virtual ~PhoneCalls() = default;
  // Expires invitations and may place one call.
  virtual void phoneTick() = 0;
};

// Told by the end of a won trainer battle whose trainer is a phone contact, once the trainer counts as defeated.
class ContactWins {
 public:
  virtual ~ContactWins() = default;
  virtual void recordContactWin(const std::string& contact) = 0;
};

// Told of every completed step into a room.
class PhoneSteps {
 public:
  virtual ~PhoneSteps() = default;
  virtual void phoneStep() = 0;
};

// The Vs. Seeker used from the Bag or its quick action.
class VsSeekerUse {
 public:
  virtual ~VsSeekerUse() = default;
  virtual void useVsSeeker() = 0;
};

// The rematch wins counted against each phone contact, as package scripts read them.
class ContactWinCounts {
 public:
  virtual ~ContactWinCounts() = default;
  // The contact's counted wins; 0 for none.
  virtual std::int64_t contactWins(const std::string& contact) const = 0;
};

// A contact's number and rematch, as a package character's script asks for them.
class ContactServices {
 public:
  virtual ~ContactServices() = default;
  // Saves the number: Registered, AlreadyRegistered, or Unavailable when the contact is not here now.
  virtual ContactOutcome registerContact(const std::string& id) = 0;
  // Ready when a rematch can start now; else Unavailable, Resting or NoZevuduz.
  virtual ContactOutcome contactRematchState(const std::string& id) const = 0;
  // Starts the rematch, ending any conversation first; std::invalid_argument "Contact battle unavailable" unless the
  // rematch state is Ready.
  virtual void startContactBattle(const std::string& id) = 0;
};

}  // namespace yorl
