// The storage lists' rows as the party offers them to the other groups.
#include "game/party/party_feature.h"

namespace yorl {

const StorageView& PartyFeature::storageRows() const { return storageView; }

}  // namespace yorl
