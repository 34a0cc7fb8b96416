// The Trade Center's room rules: passwords, the create request, retries without a kept password, room paging.
#include "online/trade_rooms.h"

#include <gtest/gtest.h>

#include <regex>

#include "game/base/mersenne_random.h"
#include "saves/save_test_support.h"

namespace yorl {
namespace {

using Json = nlohmann::json;

// Renders with the shipped English catalog, so the texts expected below must match its wording
// exactly.
std::string english(const LocalizedText& text) { return text.render(test::shippedCatalogs().fixedLanguage("en")); }

TEST(TradeRooms, RoomPasswordsAreCheckedInTheirOrder) {
  // The limits count differently at each end: "äöü!" passes with four characters in seven bytes,
  // while 72 bytes is the longest accepted. The 73 bytes of \xff break two rules and must report
  // the length, which pins the length check ahead of the character check.
  const struct {
    std::string password;
    std::string refusal;
  } cases[] = {
      {"abc", "A room password needs at least four characters."},
      {std::string(73, 'p'), "This password is too long. Use no more than 72 UTF-8 bytes."},
      {"ab\xff\xfe", "The password contains an unsupported character."},
      {std::string(73, '\xff'), "This password is too long. Use no more than 72 UTF-8 bytes."},
      {"abcd", ""},
      {std::string(72, 'p'), ""},
      {"äöü!", ""},
  };
  for (const auto& item : cases) {
    const std::optional<LocalizedText> refusal = tradeRoomPasswordRefusal(item.password);
    EXPECT_EQ(refusal ? english(*refusal) : "", item.refusal) << item.password.size() << " bytes";
  }
}

TEST(TradeRooms, ACreatedRoomSendsItsIdNameAndPasswordOnceOnly) {
  MersenneRandom random(5);
  const std::string id = newTradeRoomId(random);
  // regex_match has to cover the whole string, so this demands exactly 32 lowercase hex digits.
  EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{32}"))) << id;

  TradeCenterRequests requests;
  requests.queue("trade.create", {{"id", id}, {"room", "Swap"}, {"roomPassword", "abcd"}});
  // Nothing has been taken yet, so a request counts as running from the moment it is queued. The
  // refused call must also leave the first request intact, as the next take() shows.
  EXPECT_EQ(test::thrownText([&] { requests.queue("trade.rooms", Json::object()); }), "The request is still running.");
  // Comparing the body as text works because nlohmann::json writes object keys in sorted order.
  EXPECT_EQ(requests.take(), R"({"action":"trade.create","id":")" + id + R"(","room":"Swap","roomPassword":"abcd"})");
  EXPECT_EQ(requests.lastRequest().dump().find("abcd"), std::string::npos) << "the password is not kept";
  requests.finish();
  EXPECT_FALSE(requests.retry()) << "a retry asks for the password again";
  EXPECT_EQ(requests.take(), "");

  requests.queue("trade.rooms", Json::object());
  const std::string sent = requests.take();
  requests.finish();
  // Without a password in the request, a retry queues the same bytes again.
  EXPECT_TRUE(requests.retry());
  EXPECT_EQ(requests.take(), sent);
}

// Ids are the decimal positions, so page(5000, 5000, nullptr) holds "5000" to "9999". A string in
// next is the cursor of a following page; null ends the list.
Json page(std::size_t first, std::size_t count, Json next) {
  Json rooms = Json::array();
  for (std::size_t i = first; i < first + count; ++i) {
    rooms.push_back({{"id", std::to_string(i)}, {"room", "Room"}, {"host", "tom"}});
  }
  return {{"rooms", rooms}, {"next", next}};
}

TEST(TradeRooms, TheRoomListFollowsCursorsWithinItsLimits) {
  TradeRoomList list;
  EXPECT_EQ(list.addPage(page(0, 5000, "c1")), "c1");
  EXPECT_EQ(list.addPage(page(5000, 5000, nullptr)), std::nullopt);
  EXPECT_EQ(list.rooms().size(), 10000u) << "exactly 10000 rooms are accepted";

  list.clear();
  list.addPage(page(0, 5000, "c1"));
  list.addPage(page(5000, 5000, "c2"));
  // The second page filled the list to exactly 10000 and was accepted even with a cursor; the
  // 10001st room is what throws.
  EXPECT_EQ(test::thrownText([&] { list.addPage(page(10000, 1, nullptr)); }), "Too many trade rooms.");

  list.clear();
  list.addPage(page(0, 2, "c1"));
  // The rooms are new, but the cursor repeats. Following it again could page forever. After
  // clear(), "c1" is usable once more.
  EXPECT_EQ(test::thrownText([&] { list.addPage(page(2, 2, "c1")); }), "Invalid trade room list.");

  list.clear();
  EXPECT_EQ(list.addPage(page(0, 0, nullptr)), std::nullopt);
  EXPECT_TRUE(list.rooms().empty());

  list.addPage(page(0, 3, nullptr));
  EXPECT_EQ(list.find("2"), std::optional<std::size_t>(2));
  EXPECT_EQ(list.find("7"), std::nullopt);
}

}  // namespace
}  // namespace yorl
