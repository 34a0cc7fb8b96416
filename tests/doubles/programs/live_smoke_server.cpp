// The test game server of the live multiplayer smoke: the game-API and room stand-ins on this machine, the game API on
// a loopback port of its own, with test accounts already signed in. It prints one JSON line with what a driver needs
// ({"api", "authority", "accounts": [{"username", "session"}]}; "api" carries the port it got) and serves until its
// standard input closes.
// The authority is made for this run; a driver names it to the game through SSL_CERT_FILE, so the game verifies the
// server's certificate as it would any other and trusts nothing beyond that one process.
//
// Usage: live_smoke_server [port] [partner] [inviter]; port 0, the default, takes a free one, so that runs side by
// side never meet. With the partner "battle" or "trade" the second account is played by a game of this process: it
// waits at home in the shared world for the first account and invites it (inviter "partner", the default), or waits
// for that account's invitation and accepts it (inviter "window"); in a battle it plays the other seat, in a trade
// it offers a Zevuduz of the smoke's default species and agrees. With the inviter "driver" the partner is played by
// the lines of the standard input ("invite", "escape", "offer"; see LivePartner::command) and writes what it sees as
// one JSON line each ({"event": ...}) after the first line. The room server keeps invitations, and every encounter it
// confirms, whoever invited, is opened on the game server as the real server does: a battle between the inviter
// (side a) and the invited player with the teams they declared ready with, a trade with both seats taken.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <exception>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "content/database.h"
#include "doubles/game_server_stand_in.h"
#include "doubles/loopback_trust.h"
#include "doubles/programs/live_smoke_partner.h"
#include "doubles/room_stand_in.h"

int main(int argc, char** argv) {
  try {
    const std::uint16_t port = argc > 1 ? static_cast<std::uint16_t>(std::stoul(argv[1])) : 0;
    const std::string partnerPlan = argc > 2 ? argv[2] : "none";
    if (partnerPlan != "none" && partnerPlan != "battle" && partnerPlan != "trade") {
      throw std::invalid_argument("unknown partner " + partnerPlan);
    }
    const std::string inviter = argc > 3 ? argv[3] : "partner";
    if (inviter != "partner" && inviter != "window" && inviter != "driver")
      throw std::invalid_argument("unknown inviter " + inviter);
    const std::string authority = yorl::test::trustedAuthority().certificateFile().string();
    yorl::test::GameServerStandIn server("/api-test/index.php", port);
    yorl::test::RoomStandIn rooms([&server](const std::string& ticket) { return server.redeemTicket(ticket); });
    server.setRoomEndpoint(rooms.url());
    nlohmann::json accounts = nlohmann::json::array();
    for (const char* name : {"Rowan", "Linden"}) {
      server.addAccount({name, "secret5", std::string(name) + "@example.org", true});
      accounts.push_back({{"username", name}, {"session", server.signIn(name)}});
    }

    std::optional<yorl::Database> database;
    std::unique_ptr<yorl::test::LivePartner> partner;
    if (partnerPlan != "none") {
      // The species the smoke's fixture names when it names none: the window's Zevuduz, and what a trade brings it.
      constexpr int kSmokeSpecies = 25;
      database.emplace(yorl::Database::load(ORVANE_DATA_DIR));
      const std::string guest = accounts[0].at("username");
      const std::string host = accounts[1].at("username");
      partner = std::make_unique<yorl::test::LivePartner>(*database, server.endpoint(), host,
                                                          accounts[1].at("session").get<std::string>(), guest,
                                                          partnerPlan == "trade", inviter == "partner", kSmokeSpecies);
      if (inviter == "driver")
        partner->takeCommands([](const nlohmann::json& event) { std::cout << event.dump() << std::endl; });
      rooms.keepInvitations();
      rooms.tellEncounterTeams([&server](const std::string& id, const std::string& kind, const std::string& from,
                                         const std::string& fromTeam, const std::string& to,
                                         const std::string& toTeam) {
        if (kind == "battle") server.addEncounterBattle(id, from, fromTeam, to, toTeam);
        if (kind == "trade") server.addEncounterTrade(id, from, to);
      });
    }

    const nlohmann::json ready = {{"api", server.endpoint()}, {"authority", authority}, {"accounts", accounts}};
    std::cout << ready.dump() << std::endl;
    // Serves on its own threads, and plays the partner on this one, until the driver closes the pipe; the lines the
    // driver writes meanwhile are the partner's commands.
    std::atomic<bool> open{true};
    std::mutex linesLock;
    std::deque<std::string> lines;
    std::thread input([&open, &linesLock, &lines] {
      std::string line;
      while (std::getline(std::cin, line)) {
        const std::lock_guard lock(linesLock);
        lines.push_back(line);
      }
      open = false;
    });
    while (open) {
      std::deque<std::string> commands;
      {
        const std::lock_guard lock(linesLock);
        commands.swap(lines);
      }
      for (const std::string& command : commands)
        if (partner && !command.empty()) partner->command(command);
      if (partner) partner->poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    input.join();
    partner.reset();
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "live smoke server: " << error.what() << std::endl;
    return 1;
  }
}
