// The shared empty document metadata of a state not read from a save document.
#include "game/base/save_metadata.h"

#include "game/base/state.h"

namespace yorl {

const SaveDocumentMetadata& saveDocumentMetadata(const State& state) {
  static const SaveDocumentMetadata kEmpty;
  return state.documentMetadata ? *state.documentMetadata : kEmpty;
}

}  // namespace yorl
