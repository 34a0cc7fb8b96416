// Fixture trade payloads for the checkpoint tests: the older text carries the record after its header line.
#pragma once

#include <string>

#include "saves/save_fixture.h"
#include "saves/trade_payloads.h"
#include "saves/zevuduz_record.h"

namespace yorl::test {

// Stands in for the real trade payloads with plain JSON, so the checkpoint tests can build and
// read offers themselves. The older form is a header followed by the record, and the newer one is
// an object with a format name and the record. readTradeText tells the two apart by the header and
// passes a text without it to readTradeDocument.
class FixtureTradePayloads final : public TradePayloads {
 public:
  std::string writeTradeBody(const Zevuduz& zevuduz) const override {
    return writeZevuduzJson(saveDatabase(), zevuduz).dump();
  }
  std::string writeTradeText(const Zevuduz& zevuduz) const override {
    return std::string(kLegacyTradeHeader) + writeTradeBody(zevuduz);
  }
  Zevuduz readTradeText(std::string_view payload) const override {
    if (!payload.starts_with(kLegacyTradeHeader)) return readTradeDocument(payload);
    return readZevuduzJson(saveDatabase(), nlohmann::json::parse(payload.substr(kLegacyTradeHeader.size())));
  }
  Zevuduz readTradeDocument(std::string_view document) const override {
    nlohmann::json parsed = nlohmann::json::parse(document);
    // A missing format falls back to a default that does not match, so it is refused in the same
    // way as a wrong one.
    if (parsed.value("format", "") != "fixture-trade") throw std::invalid_argument("Not a trade offer");
    return readZevuduzJson(saveDatabase(), std::move(parsed["zevuduz"]));
  }
  Zevuduz roundTripTradeZevuduz(const Zevuduz& zevuduz, std::string_view account) const override {
    Zevuduz sent = zevuduz;
    // An empty trainer becomes the account name, while an existing one is kept. The filled copy is
    // then written and read again in the older form.
    if (sent.originalTrainer.empty()) sent.originalTrainer = std::string(account);
    return readTradeText(writeTradeText(sent));
  }
  Zevuduz prepareTradeZevuduz(const Zevuduz& zevuduz, std::string_view account) const override {
    Zevuduz prepared = zevuduz;
    if (prepared.originalTrainer.empty()) prepared.originalTrainer = std::string(account);
    // The preferred move and the day-care level do not travel with a trade, so offers that differ
    // only in these give the same text.
    prepared.preferredMove.clear();
    prepared.daycareLevel = 0;
    return prepared;
  }
  ReceivedTradeZevuduz receiveTradeText(std::string_view payload) const override {
    ReceivedTradeZevuduz received{readTradeText(payload), 0, false};
    received.speciesBefore = received.zevuduz.species;
    // Eggs keep the friendship value they were sent with.
    if (received.zevuduz.eggSteps == 0) received.zevuduz.friendship = 70;
    return received;
  }

  // A trade offer document of the newer form.
  static std::string document(const Zevuduz& zevuduz) {
    return nlohmann::json{{"format", "fixture-trade"}, {"zevuduz", writeZevuduzJson(saveDatabase(), zevuduz)}}.dump();
  }
};

}  // namespace yorl::test
