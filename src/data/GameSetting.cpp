/*
 * Turns the id lists in the settings into record pointers, once the catalogue tables are loaded.
 * StaticData keeps ownership, so the pointers are valid only while that catalogue lives.
 */
#include "data/GameSetting.h"

#include "data/ContentLoader.h"
#include "data/StaticData.h"

namespace Vexlar {

namespace {

template <typename T, typename Table>
void ResolveList(const std::vector<std::string>& ids, std::vector<const T*>& out, const Table& table,
                 ContentLoader& loader, const std::string& file, const char* member) {
  // Clearing first lets a second Resolve replace the pointers instead of doubling them. A repeated
  // id still gives a repeated pointer.
  out.clear();
  for (const std::string& id : ids) {
    if (const T* record = table.GetData(id)) out.push_back(record);
    else loader.Report(file, "GameSetting", std::string(member) + ": no record \"" + id + "\"");
  }
}

}  // namespace

void GameSetting::Resolve(const StaticData& data, ContentLoader& loader, const std::string& sourceFile) {
  ResolveList(StartListGemIds, StartListGem, data.gemData, loader, sourceFile, "StartListGem");
  ResolveList(StartListOwnerBBIds, StartListOwnerBB, data.babyBossData, loader, sourceFile, "StartListOwnerBB");
  ResolveList(ListItemAddTutorialIds, ListItemAddTutorial, data.itemData, loader, sourceFile, "ListItemAddTutorial");
}

}  // namespace Vexlar
