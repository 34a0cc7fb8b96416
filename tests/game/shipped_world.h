// The shipped data folder's content, loaded once per test program and shared read-only by every test that plays on
// the shipped world.
#pragma once

#include "content/database.h"

namespace yorl::test {

inline const Database& shippedWorld() {
  static const Database database = Database::load(ORVANE_DATA_DIR);
  return database;
}

}  // namespace yorl::test
