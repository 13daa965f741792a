// vexlar-content-check [DIR]: loads the design data of DIR (default: the shipped assets/) and
// prints one line per problem, "file: record: reason". Exit 0 when clean, 1 otherwise.
#include <filesystem>
#include <iostream>
#include <optional>

#include "data/ContentCheck.h"
#include "engine/assets/AssetSource.h"

int main(int argc, char** argv) {
  std::optional<std::filesystem::path> given;
  if (argc > 2 || (argc == 2 && std::string(argv[1]).starts_with("-"))) {
    std::cerr << "usage: vexlar-content-check [DIR]\n";
    return 2;
  }
  if (argc == 2) given = argv[1];
  std::filesystem::path exeDir = std::filesystem::absolute(argv[0]).parent_path();
  Engine::AssetSource::Location where = Engine::AssetSource::Locate(given, exeDir);
  if (!where.folder) {
    std::cerr << "vexlar-content-check: no content folder; looked at:\n";
    for (const auto& p : where.tried) std::cerr << "  " << p.string() << "\n";
    return 1;
  }
  Engine::AssetSource assets(*where.folder);
  std::vector<Vexlar::ContentProblem> problems = Vexlar::CheckContent(assets);
  for (const Vexlar::ContentProblem& p : problems) std::cout << p.Text() << "\n";
  if (problems.empty()) std::cout << "content clean: " << where.folder->string() << "\n";
  return problems.empty() ? 0 : 1;
}
