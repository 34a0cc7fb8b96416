// Reading and checking the world text bindings document.
#include "content/world_text_bindings.h"

#include <set>
#include <stdexcept>

#include "content/world_text.h"
#include "core/bounded_json.h"

namespace yorl {
namespace {

// Reads a JSON document that ties table fields, named by table, row and column, to catalog keys.
// Loading checks the size, schema and table revisions first, then the authored bindings, then the
// shared references that reuse their contexts. The lookup and the catalog check afterwards work on
// the loaded bindings.
constexpr std::size_t kDocumentLimit = 33554432;
constexpr std::uint64_t kFieldIndexLimit = 1000000;

// Exactly 64 lowercase hexadecimal digits; uppercase ones are refused.
bool isRevision(const std::string& text) {
  if (text.size() != 64) {
    return false;
  }
  for (const char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
      return false;
    }
  }
  return true;
}

// Unlike a context, a table name may hold no dot: the caller appends ".txt" itself, so "rooms" is
// looked up as "rooms.txt".
bool isTableName(const std::string& name) {
  if (name.empty() || name.size() > 512) {
    return false;
  }
  for (const char c : name) {
    const bool allowed =
        (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!allowed) {
      return false;
    }
  }
  return true;
}

enum class BindingKind { Authored, Shared };

// `tables` refers into the parsed document, which must outlive this state. Both passes share one
// state, so a shared reference sees every authored context and cannot take a field already bound.
struct BindingState {
  const nlohmann::json& tables;
  std::set<std::string> authoredContexts;
  std::map<WorldTextField, std::string> fields;
};

// Checks one element and records its field. A missing member or one of the wrong JSON type raises
// the JSON library's own exception instead of std::invalid_argument.
void readWorldTextBinding(const nlohmann::json& element, BindingKind kind, BindingState& state) {
  if (!element.is_object()) {
    throw std::invalid_argument("Invalid world text binding");
  }
  std::string table = element.at("table").get<std::string>();
  if (!isTableName(table) || !state.tables.contains(table + ".txt")) {
    throw std::invalid_argument("Unknown world text table");
  }
  std::string context = checkWorldTextContext(element.at("context").get<std::string>());
  // An authored context may appear once only, while a shared one must already be authored and may
  // be reused for any number of fields.
  if (kind == BindingKind::Authored) {
    if (!state.authoredContexts.insert(context).second) {
      throw std::invalid_argument("Duplicate authored world text identity");
    }
  } else if (state.authoredContexts.count(context) == 0) {
    throw std::invalid_argument("Unknown shared world text context");
  }
  const std::uint64_t row = readWorldTextFieldIndex(element.at("row"));
  const std::uint64_t column = readWorldTextFieldIndex(element.at("column"));
  // The key is the whole triple, so two elements for the same table, row and column are refused
  // even when their contexts agree.
  if (!state.fields.emplace(WorldTextField{std::move(table), row, column}, std::move(context)).second) {
    throw std::invalid_argument("Duplicate world text field binding");
  }
}

}  // namespace

std::uint64_t readWorldTextFieldIndex(const nlohmann::json& value) {
  // Holds only for a value stored as an unsigned integer, so -1, 2.5 and "3" are all refused.
  if (!value.is_number_unsigned()) {
    throw std::invalid_argument("Invalid world text field index");
  }
  const auto index = value.get<std::uint64_t>();
  // The limit itself is allowed: 1000000 passes, 1000001 does not.
  if (index > kFieldIndexLimit) {
    throw std::invalid_argument("World text field index exceeds limit");
  }
  return index;
}

void loadWorldTextBindings(WorldTextBindings& output, std::string_view document,
                           const std::map<std::string, std::string>& expectedTableRevisions) {
  // Tested before parsing, so an oversized document costs no parsing work.
  if (document.size() > kDocumentLimit) {
    throw std::invalid_argument("World text bindings exceed size limit");
  }
  nlohmann::json root;
  BoundedJsonParser(document, nullptr, true, false, nullptr).parse(true, root);

  const auto schemaError = [] { return std::invalid_argument("Invalid world text bindings schema"); };
  if (!root.is_object() || !(root.at("schema") == 1)) {
    throw schemaError();
  }
  const nlohmann::json& bindings = root.at("bindings");
  if (!bindings.is_array()) {
    throw schemaError();
  }
  const nlohmann::json& references = root.at("references");
  if (!references.is_array()) {
    throw schemaError();
  }
  const nlohmann::json& tables = root.at("tables");
  if (!tables.is_object()) {
    throw schemaError();
  }

  const auto revisions = tables.get<std::map<std::string, std::string>>();
  // Compares the whole maps: a table missing on either side is refused just like a differing
  // revision.
  if (revisions != expectedTableRevisions) {
    throw std::invalid_argument("World text table revisions differ");
  }
  // The maps are equal by now, so this also refuses a malformed revision supplied by the caller.
  for (const auto& [table, revision] : revisions) {
    if (!isRevision(revision)) {
      throw std::invalid_argument("Invalid world text table digest");
    }
  }
  const nlohmann::json& worldRevision = root.at("worldRevision");
  if (!worldRevision.is_string() || !isRevision(worldRevision.get<std::string>())) {
    throw std::invalid_argument("Invalid world text revision");
  }

  // Every authored context is known before the first shared reference is read.
  BindingState state{tables, {}, {}};
  for (const nlohmann::json& element : bindings) {
    readWorldTextBinding(element, BindingKind::Authored, state);
  }
  for (const nlohmann::json& element : references) {
    readWorldTextBinding(element, BindingKind::Shared, state);
  }
  // Reached only after every check, so a refused document leaves `output` as it was. Earlier
  // fields are replaced, not merged.
  output.fields = std::move(state.fields);
  output.worldRevision = worldRevision.get<std::string>();
}

// The returned reference points into `bindings` and lasts only while that entry does; loading
// again into the same object ends it.
const std::string& authoredWorldTextContext(const WorldTextBindings& bindings, std::string_view table,
                                            std::uint64_t row, std::uint64_t column) {
  const auto found = bindings.fields.find(WorldTextField{std::string(table), row, column});
  if (found == bindings.fields.end()) {
    throw std::out_of_range("Missing authored world text binding");
  }
  return found->second;
}

void checkWorldTextCatalog(const WorldTextBindings& bindings, const Localization& localization) {
  // Works on a copy, so the caller's language preference stays unchanged.
  Localization english = localization;
  english.setLanguagePreference("en");
  // The views point at texts owned by `bindings`, which outlives this set. A context shared by
  // several fields is looked up once.
  std::set<std::string_view> checked;
  for (const auto& [field, context] : bindings.fields) {
    if (!checked.insert(context).second) {
      continue;
    }
    if (!english.hasMessage(context)) {
      throw std::invalid_argument("Missing world text catalog entry: " + context);
    }
  }
}

}  // namespace yorl
