// The table of renamed item keys: each older key is known by its SHA-256, so that the retired words, which were
// not names of this game's world, stay out of the source while older saves keep every item.
#include "saves/item_key_renames.h"

#include <string_view>

#include "core/sha256.h"

namespace yorl {
namespace {

struct RenamedItemKey {
  std::string_view oldKeyDigest;
  std::string_view currentKey;
};

constexpr RenamedItemKey kRenamedItemKeys[] = {
    {"500ac130e43e7470ff4c161f7d877ab7f2df5a6d7c94844136069f9b5487d136", "husknut_black"},
    {"7e3a7de0f7a849cced36d1a1cba04ea5e313cb65226b228f303a4c422c697b3d", "husknut_blue"},
    {"3085c5d14bfbdefcfee8d54f3b0c8e55b08d4a05ec8749b67e1fdddcfecee0eb", "husknut_green"},
    {"cbf2a975192a5a588384bbd8a59e957db8b2b54649393f9fd233bab2a6126e05", "husknut_pink"},
    {"d88d648da0db107261504320286cf31d4bd96a2d220a6766adc8c317c0d3b5f2", "husknut_red"},
    {"888801091e16e6049a9acbed608b162c667de0862e5722cdfa3f6b305f280180", "husknut_white"},
    {"c5854c32ce63c61a6a65c714399cb4299a70bcd0a37ae7bc32adbeb07d9df051", "husknut_yellow"},
    {"7dea14b68d7c3c1a287523a7d51b9d35951259d959ef48667acf0bbdd599561c", "quellbach_yard_key"},
    {"40299e0aeb0598f7655f91c4dcf58ffdeacafc31cabc98934e7738114324374d", "kj_quellbach_key"},
    {"9beee6fb1efb73d0fc644e3e9b5495a2dc761a168752c6b9df69413e0f42a1c8", "kj_rabenmarkt_key"},
    {"c8c7bdc8e97ba281ead9934b36facb9c588dddae32070ad45486aec1af0c5fda", "kj_nebelried_key"},
    {"2a603d8d4e6d7a0cb5e48017b441004b999cbb7aff21d36f306d62d70978317f", "kj_birkental_key"},
    {"1d50043da2ca674d07a04c2532b3d06e7d24533604daa6c97d8370b1161f2688", "relic_ball"},
};

}  // namespace

std::string currentItemKey(std::string savedKey) {
  if (savedKey.empty()) return savedKey;
  const std::string digest = sha256Hex(savedKey);
  for (const RenamedItemKey& renamed : kRenamedItemKeys) {
    if (renamed.oldKeyDigest == digest) return std::string(renamed.currentKey);
  }
  return savedKey;
}

}  // namespace yorl
