// The party feature's storage operations: transfers and releases spoken to the player, and the view state reset.
#include "game/party/party_feature.h"

#include <stdexcept>

namespace yorl {

bool PartyFeature::transferStorageZevuduz(bool, int) { throw std::logic_error("not built"); }

void PartyFeature::releaseZevuduz() { throw std::logic_error("not built"); }

void PartyFeature::resetStorageState() { throw std::logic_error("not built"); }

bool PartyFeature::storageHelp(const std::string&, int) { throw std::logic_error("not built"); }

}  // namespace yorl
