// Build-time tool: turns the fourth-generation data files into constant C++ tables, or names the faulty line.
#include "content/gen4/generator/table_generator.h"

#include <iostream>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: " << (argc > 0 ? argv[0] : "orvane_gen4_tablegen") << " DATA_FOLDER OUTPUT_FOLDER\n";
    return 2;
  }
  return yorl::gen4::tablegen::runGenerator(argv[1], argv[2], std::cerr);
}
