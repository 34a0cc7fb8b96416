// Reading the data folder and writing the generated sources: the file-system side of the table generator.
#include "content/gen4/generator/table_generator.h"

#include <fstream>
#include <ostream>
#include <sstream>

namespace yorl::gen4::tablegen {
namespace {

SourceText readSource(const std::filesystem::path& folder, const char* name) {
  const std::filesystem::path path = folder / name;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    failAt(Origin{path.string(), 0}, "cannot be read; every data file of the fourth-generation tables is required");
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) {
    failAt(Origin{path.string(), 0}, "reading failed");
  }
  return SourceText{path.string(), text.str()};
}

// Writes through a temporary file and a rename, so that an interrupted run never leaves half a source behind.
void writeFile(const std::filesystem::path& path, const std::string& text) {
  const std::filesystem::path temporary = path.string() + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    out.flush();
    if (!out) {
      failAt(Origin{temporary.string(), 0}, "cannot be written");
    }
  }
  std::filesystem::rename(temporary, path);
}

}  // namespace

DataFiles readDataFolder(const std::filesystem::path& folder) {
  DataFiles files;
  for (std::size_t i = 0; i < files.species.size(); ++i) {
    files.species[i] = readSource(folder, kSpeciesFiles[i]);
  }
  files.moves = readSource(folder, "moves.txt");
  files.items = readSource(folder, "items.txt");
  files.machines = readSource(folder, "machines.txt");
  files.tutors = readSource(folder, "tutors.txt");
  files.incense = readSource(folder, "incense.txt");
  files.typeChart = readSource(folder, "type_chart.txt");
  return files;
}

int runGenerator(const std::filesystem::path& dataFolder, const std::filesystem::path& outputFolder,
                 std::ostream& errors) {
  try {
    const Tables tables = buildTables(readDataFolder(dataFolder));
    const std::vector<GeneratedFile> sources = renderTables(tables);
    std::filesystem::create_directories(outputFolder);
    for (const GeneratedFile& source : sources) {
      writeFile(outputFolder / source.name, source.text);
    }
    return 0;
  } catch (const TableError& error) {
    errors << error.what() << '\n';
  } catch (const std::filesystem::filesystem_error& error) {
    errors << error.what() << '\n';
  }
  return 1;
}

}  // namespace yorl::gen4::tablegen
