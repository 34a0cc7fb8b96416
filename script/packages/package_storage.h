// Append-only text and list storage of a package registry; nothing stored ever moves.
#pragma once

#include <deque>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace yorl::scriptPackages {

// Records of a registry hold views and spans into this storage. A deque keeps every stored string
// in place as it grows, and each list lives in its own heap block that is never reallocated, so
// views stay valid for the registry's whole life.
class PackageStorage {
 public:
  PackageStorage() = default;
  PackageStorage(const PackageStorage&) = delete;
  PackageStorage& operator=(const PackageStorage&) = delete;

  std::string_view storeText(std::string_view text) {
    texts_.emplace_back(text);
    return texts_.back();
  }

  template <class T>
  std::span<const T> storeList(std::vector<T> items) {
    auto block = std::make_unique<TypedBlock<T>>(std::move(items));
    std::span<const T> view(block->items);
    lists_.push_back(std::move(block));
    return view;
  }

 private:
  struct Block {
    virtual ~Block() = default;
  };
  template <class T>
  struct TypedBlock final : Block {
    explicit TypedBlock(std::vector<T> values) : items(std::move(values)) {}
    const std::vector<T> items;
  };

  std::deque<std::string> texts_;
  std::vector<std::unique_ptr<Block>> lists_;
};

}  // namespace yorl::scriptPackages
