// Deterministic random mutations of package sets and bootstrap documents: every one is read or refused, none crashes.
#include <gtest/gtest.h>

#include <random>

#include "package_test_support.h"

namespace yorl::scriptPackages {
namespace {

using namespace testing;

Json richPackageSet() {
  Json town = minimalPackage("town_core");
  town["runtime"]["catalogs"] = Json::object({{"en", catalogOf("script-town-core", "en", {"town.greeting"})},
                                              {"de", catalogOf("script-town-core", "de", {"town.greeting"})}});
  town["runtime"]["declarations"] = Json::object({{"journey_introduction", true},
                                                  {"audio", Json::array({"bell", "chime"})},
                                                  {"capabilities", Json::array({"general_chat"})},
                                                  {"shops", Json::object()},
                                                  {"offers", Json::array()},
                                                  {"contacts", Json::object()},
                                                  {"npc_presence", Json::object()},
                                                  {"conditions", Json::object()}});
  town["runtime"]["clientCapabilities"] = Json::array({"voice"});
  Json harbor = minimalPackage("harbor_tales");
  harbor["runtime"]["declarations"] =
      Json::object({{"package_dependencies", Json::array({"town_core"})},
                    {"text_dependencies", Json::array({"town.greeting", "host.elder.about"})}});
  return packageSet(Json::array({town, harbor}));
}

// Every node of a document, so a mutation can pick any of them.
void collectNodes(Json& node, std::vector<Json*>& nodes) {
  nodes.push_back(&node);
  if (node.is_structured()) {
    for (auto& child : node) collectNodes(child, nodes);
  }
}

Json randomValue(std::mt19937& random, const Json& document) {
  static const char* const keys[] = {"schema", "packages",     "runtime",  "id",          "api",
                                     "actors", "catalogs",     "forms",    "audio",       "shops",
                                     "offers", "npc_presence", "revision", "declarations"};
  switch (std::uniform_int_distribution<int>(0, 11)(random)) {
    case 0:
      return nullptr;
    case 1:
      return true;
    case 2:
      return 0;
    case 3:
      return -1;
    case 4:
      return 4294967296ULL;
    case 5:
      return "";
    case 6:
      return keys[std::uniform_int_distribution<std::size_t>(0, std::size(keys) - 1)(random)];
    case 7:
      return std::string(300, 'x');
    case 8:
      return Json::array();
    case 9:
      return Json::object();
    case 10:
      return Json::object({{keys[random() % std::size(keys)], Json::array({1, "a"})}});
    default:
      return document;
  }
}

void mutateStructure(Json& document, std::mt19937& random) {
  const Json original = document;
  std::vector<Json*> nodes;
  collectNodes(document, nodes);
  Json& target = *nodes[std::uniform_int_distribution<std::size_t>(0, nodes.size() - 1)(random)];
  if (target.is_object() && !target.empty() && random() % 3 == 0) {
    auto member = target.begin();
    std::advance(member, random() % target.size());
    target.erase(member);
  } else if (target.is_array() && random() % 3 == 0) {
    target.push_back(randomValue(random, original));
  } else {
    target = randomValue(random, original);
  }
}

void mutateBytes(std::string& text, std::mt19937& random) {
  static const char tokens[] = "{}[]\",:0123456789-tfn\\ \x00\xff\xc3";
  const int edits = std::uniform_int_distribution<int>(1, 4)(random);
  for (int i = 0; i < edits && !text.empty(); ++i) {
    const std::size_t at = random() % text.size();
    switch (random() % 4) {
      case 0:
        text[at] = tokens[random() % (sizeof(tokens) - 1)];
        break;
      case 1:
        text.insert(at, 1, tokens[random() % (sizeof(tokens) - 1)]);
        break;
      case 2:
        text.erase(at, 1 + random() % 8);
        break;
      default:
        text.insert(at, text.substr(random() % text.size(), 1 + random() % 16));
        break;
    }
  }
}

// Returns true when the text was read; any refusal must be an exception, never a crash.
template <class Read>
bool readsOrRefuses(Read&& read) {
  try {
    read();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

TEST(PackageSetMutation, MutatedPackageSetsAreReadOrRefused) {
  const auto contract = testContract();
  const Json base = richPackageSet();
  ASSERT_TRUE(readsOrRefuses([&] { readSet(base, contract); }));
  std::mt19937 random(20261213);
  int read = 0;
  for (int round = 0; round < 2500; ++round) {
    std::string text = base.dump();
    mutateBytes(text, random);
    read += readsOrRefuses([&] { readPackageSet(text, contract, PackageRepresentation::executable); });
  }
  for (int round = 0; round < 2500; ++round) {
    Json document = base;
    for (int edits = 1 + random() % 3; edits > 0; --edits) mutateStructure(document, random);
    std::string text;
    try {
      text = document.dump();
    } catch (const nlohmann::json::exception&) {
      continue;  // a byte mutation can leave text the writer refuses
    }
    const auto representation =
        round % 2 == 0 ? PackageRepresentation::executable : PackageRepresentation::clientProjection;
    read += readsOrRefuses([&] { readPackageSet(text, contract, representation); });
  }
  // Some mutations keep the set valid (a changed text, a removed optional member).
  EXPECT_GT(read, 0);
}

TEST(PackageSetMutation, MutatedBootstrapsAreReadOrRefused) {
  const std::string base = bootstrapText(hostMembers(), richPackageSet());
  ASSERT_TRUE(readsOrRefuses([&] { loadBootstrap(base, kHostApi); }));
  std::mt19937 random(7);
  for (int round = 0; round < 1500; ++round) {
    std::string text = base;
    mutateBytes(text, random);
    readsOrRefuses([&] { loadBootstrap(text, kHostApi); });
    Json document = Json::parse(base);
    mutateStructure(document["host"], random);
    readsOrRefuses([&] { loadBootstrap(document.dump(), kHostApi); });
  }
}

}  // namespace
}  // namespace yorl::scriptPackages
