// Placeholders of the storage list operations until the storage menus land; that change replaces this file.
#include "game/party/party_feature.h"

#include <stdexcept>

namespace yorl {

void PartyFeature::storageList(const std::string&) { throw std::logic_error("not built"); }

bool PartyFeature::storageBoxCompare(int, int) const { throw std::logic_error("not built"); }

}  // namespace yorl
