// The side of the online saves session that its driver serves: the session leaves one game-API request and one local
// work order at a time as text and takes their outcomes back, on the driver's thread.
#pragma once

#include <cstdint>
#include <string>

namespace yorl {

class Database;
class GameParts;

class OnlineSavesWork {
 public:
  virtual ~OnlineSavesWork() = default;

  // The request waiting to go out (empty when none), and the sign-in token it goes out with.
  virtual std::string takeRequest() = 0;
  virtual std::string token() const = 0;
  // A reply of the game server to the request taken last, or its failure to answer.
  virtual void response(std::uint32_t status, const std::string& body) = 0;
  virtual void serviceFailed() = 0;
  // The local work order waiting (empty when none), and its outcome.
  virtual std::string takeLocalWork() = 0;
  virtual void localResult(bool ok, const std::string& result) = 0;
  // The account signed in now: the working copies a request concerns are that account's.
  virtual std::string signedInAccount() const = 0;
  // Whether the running game is bound to an online slot.
  virtual bool hasBoundSave() const = 0;
  // The game whose saves the local work reads and writes, and the content they are read with.
  virtual GameParts& workGame() = 0;
  virtual const Database& workDatabase() const = 0;
};

}  // namespace yorl
