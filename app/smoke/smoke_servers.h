// The loopback stand-ins a smoke run plays against: the game API, the room server and OneDrive, each on a free port of
// 127.0.0.1 with a certificate of a throwaway authority that only this process trusts.
#pragma once

#include <memory>
#include <string>

namespace yorl::test {
class GameServerStandIn;
class OneDriveFixture;
class RoomStandIn;
}  // namespace yorl::test

namespace yorl::smoke {

class SmokeServers {
 public:
  // Starts both servers; the room tickets the game API issues point at the room server. Throws when a server cannot
  // start.
  SmokeServers();
  ~SmokeServers();
  SmokeServers(const SmokeServers&) = delete;
  SmokeServers& operator=(const SmokeServers&) = delete;

  // "https://127.0.0.1:<port>/api-test/index.php" of the game API's bound port.
  std::string testApiAddress() const;
  test::GameServerStandIn& gameServer() { return *gameServer_; }
  test::RoomStandIn& rooms() { return *rooms_; }
  // The identity platform and Graph app folder of the window's OneDrive front.
  test::OneDriveFixture& oneDrive() { return *oneDrive_; }

  // The game API answers from the smoke documents from now on (the developer path).
  void useSmokeDocuments();
  // The sign-in document the run restores: {"username":<the account>,"token":<the fixed dummy token>}.
  static std::string smokeSignIn(const std::string& account = "SmokeAlice");

 private:
  std::unique_ptr<test::GameServerStandIn> gameServer_;
  std::unique_ptr<test::RoomStandIn> rooms_;
  std::unique_ptr<test::OneDriveFixture> oneDrive_;
};

}  // namespace yorl::smoke
