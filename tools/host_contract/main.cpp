// Writes (or checks) the host contract of the data folder's "script_packages.json", keeping its package set.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "tools/host_contract/host_contract.h"

namespace {

// Status 2 marks a wrong command line, apart from status 1 for a stale file or a failure.
int usage() {
  std::cerr << "usage: orvane_host_contract [--check] <data folder>\n"
               "Regenerates the host contract of <data folder>/script_packages.json from the content tables;\n"
               "with --check only reports whether the file is up to date (exit status 1 when it is not).\n";
  return 2;
}

// Binary mode keeps line ends as they are, so the comparison under --check is made on the exact
// bytes.
std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

int main(int argc, char** argv) {
  bool check = false;
  std::filesystem::path data;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--check") {
      check = true;
    } else if (data.empty()) {
      data = argument;
    } else {
      return usage();
    }
  }
  if (data.empty()) {
    return usage();
  }
  try {
    const std::filesystem::path target = data / "script_packages.json";
    // Stands only when the folder has no contract yet; an existing file's own "registry" replaces
    // it below.
    nlohmann::ordered_json packageSet = yorl::tools::emptyPackageSet();
    std::string current;
    if (std::filesystem::exists(target)) {
      current = readFile(target);
      const auto existing = nlohmann::ordered_json::parse(current);
      // A missing key throws here, as bad JSON does above, and ends in status 1 before anything is
      // written.
      packageSet = existing.at("registry");
      if (packageSet.at("baseWorld") != yorl::tools::kBaseWorld) {
        std::cerr << "The package set names another base world than " << yorl::tools::kBaseWorld << "\n";
        return 1;
      }
    }
    // The ordered JSON type keeps its keys in insertion order. The closing newline belongs to the
    // compared text, and packageSet is moved from here on.
    const std::string generated = yorl::tools::buildBootstrap(data, std::move(packageSet)).dump(1) + "\n";
    if (check) {
      // Without a file, current is empty while generated has at least its newline, so an absent
      // contract counts as out of date.
      if (generated != current) {
        std::cerr << target.string() << " is out of date; run orvane_host_contract " << data.string() << "\n";
        return 1;
      }
      return 0;
    }
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out << generated;
    if (!out) {
      std::cerr << "Cannot write " << target.string() << "\n";
      return 1;
    }
    return 0;
  } catch (const std::exception& error) {
    std::cerr << error.what() << "\n";
    return 1;
  }
}
