// The end of a followed trade as the player hears it.
#include "online/trade_ending.h"

#include <gtest/gtest.h>

#include "game/base/neighbour_rules.h"
#include "saves/save_fixture.h"
#include "saves/save_test_support.h"

namespace yorl {
namespace {

// Only nickname and species vary between the fixtures, so differing endings for Spark as 25 and as
// 201 come from the species alone.
Zevuduz named(const std::string& nickname, std::int32_t species) {
  Zevuduz zevuduz = test::sampleZevuduz(7);
  zevuduz.nickname = nickname;
  zevuduz.species = species;
  return zevuduz;
}

TEST(TradeEnding, TheEndIsToldWithTheReceivedZevuduzItsCryOrItsEvolution) {
  Zevuduz egg = named("", 1);
  egg.eggSteps = 40;
  const Zevuduz spark = named("Spark", 25);
  const Zevuduz evolved = named("Spark", 201);
  const struct {
    const char* name;
    bool cancelled;
    std::optional<Zevuduz> received;
    // Points to the Zevuduz now in the traded slot, or is null when there is none. The pointers
    // lead to the locals above, which must outlive the table.
    const Zevuduz* placed;
    std::string partner;
    std::string english;
    std::string german;
    bool cry;
    bool evolution;
  } cases[] = {
      {"cancelled", true, spark, &spark, "tom", "The trade was cancelled.", "Der Tausch wurde abgebrochen.", false,
       false},
      {"no traded slot", false, spark, nullptr, "tom", "The trade is complete.", "Der Tausch ist abgeschlossen.", false,
       false},
      {"with the partner's name", false, spark, &spark, "tom", "The trade is complete. You received Spark from tom.",
       "Der Tausch ist abgeschlossen. Du hast Spark von tom erhalten.", true, false},
      {"without a partner name", false, spark, &spark, "", "The trade is complete. You received Spark.",
       "Der Tausch ist abgeschlossen. Du hast Spark erhalten.", true, false},
      {"an egg", false, egg, &egg, "tom", "The trade is complete. You received an Egg from tom.",
       "Der Tausch ist abgeschlossen. Du hast ein Ei von tom erhalten.", false, false},
      {"evolved by the trade", false, spark, &evolved, "tom", "The trade is complete. You received Spark from tom.",
       "Der Tausch ist abgeschlossen. Du hast Spark von tom erhalten.", false, true},
      {"offer not known, the slot tells", false, std::nullopt, &spark, "", "The trade is complete. You received Spark.",
       "Der Tausch ist abgeschlossen. Du hast Spark erhalten.", true, false},
  };
  // Cancelling wins even when a Zevuduz was received and placed. Without a slot the ending names
  // nobody, although the offer is known. When the offer is unknown, the placed one supplies the
  // name and the cry.
  for (const auto& item : cases) {
    const TradeEnding ending = tradeEnding(item.cancelled, item.received, item.placed, item.partner);
    EXPECT_EQ(ending.text.render(test::shippedCatalogs().fixedLanguage("en")), item.english) << item.name;
    EXPECT_EQ(ending.text.render(test::shippedCatalogs().fixedLanguage("de")), item.german) << item.name;
    // Each row that expects a cry has species 25 in the slot, hence the fixed key. An egg stays
    // silent, and so does an evolved Zevuduz.
    EXPECT_EQ(ending.cryCue, item.cry ? std::optional<std::string>(cryCueKeyFor(25, false)) : std::nullopt)
        << item.name;
    // Received as 25 and placed as 201 means it evolved on arrival. The ending then reports 25,
    // the species before, and its text still uses the received name.
    EXPECT_EQ(ending.evolvedFrom, item.evolution ? std::optional<std::int32_t>(25) : std::nullopt) << item.name;
  }
}

}  // namespace
}  // namespace yorl
