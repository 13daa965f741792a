#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/profile/StoredValues.h"

namespace Vexlar {

// One counter of the red-dot tree. A leaf holds the value it was set to; an inner node always holds
// the sum of its children, so a button bound to it lights up when anything below wants attention.
class RedDotNode {
 public:
  using OnRdCountChange = std::function<void(RedDotNode&)>;
  // Identifies one registered callback; ids are unique for the whole process, so a stale id removes
  // nothing from a tree it was never registered in. 0 is "none".
  using CallbackId = uint64_t;

  RedDotNode(std::string name, RedDotNode* parentNode) : rdName(std::move(name)), parent(parentNode) {}
  RedDotNode(const RedDotNode&) = delete;
  RedDotNode& operator=(const RedDotNode&) = delete;

  std::string rdName;
  int32_t rdCount = 0;
  RedDotNode* parent = nullptr;  // null for the root

  bool IsLeaf() const { return rdChildrenDic.empty(); }
  RedDotNode* FindChild(std::string_view name) const;
  RedDotNode& GetOrAddChild(std::string_view name);
  // The children in the order they were made (the stored form's member order).
  const std::vector<std::unique_ptr<RedDotNode>>& children() const { return rdChildrenDic; }
  // "Root/Hall/..." of this node.
  std::string Path() const;

  // A leaf takes max(0, count) and calls its callbacks even when the value is the same; then each
  // ancestor recomputes its sum and, only when that changed, calls its own. Inner nodes ignore it.
  void SetRedDotCount(int32_t count);

  CallbackId AddCallback(OnRdCountChange callback);
  bool RemoveCallback(CallbackId id);
  size_t CallbackCount() const { return countChangeFunc.size(); }

 private:
  void NotifyCountChange();

  std::vector<std::pair<CallbackId, OnRdCountChange>> countChangeFunc;
  std::vector<std::unique_ptr<RedDotNode>> rdChildrenDic;
};

// Where a tree keeps its counts between launches.
class ISave {
 public:
  virtual ~ISave() = default;
  virtual void SaveData(const SaveJson& data, bool writeImmediately) = 0;
  // The stored object, or nothing when there is none (or it cannot be read).
  virtual std::optional<SaveJson> LoadData() = 0;
};

// The tree of red-dot counters, addressed by "/"-separated paths under "Root". The shape is fixed
// when it is made; only leaves change afterwards, and every Set writes the whole tree to its save
// service. Wrong paths are logged and do nothing; they never throw.
//
// Path rules: a path of one segment names nothing (and, unless it is "Root", is reported as a wrong
// root); for longer paths the first segment is not compared and the walk starts at the root's
// children with the second.
class RedDotSystem {
 public:
  // The system constructed last (null once it is destroyed); every RedDotItem uses it.
  static inline RedDotSystem* Instance = nullptr;
  // The full paths the last tree was built from, "Root" first.
  static inline std::vector<std::string> lstRedDotTreeList;

  // Prefixes every key with "Root/", builds the tree, then loads the stored counts. A null service
  // keeps nothing.
  RedDotSystem(const std::vector<std::string>& keys, std::shared_ptr<ISave> saveService);
  ~RedDotSystem();
  RedDotSystem(const RedDotSystem&) = delete;
  RedDotSystem& operator=(const RedDotSystem&) = delete;

  // Sets a leaf (max(0, count)); inner nodes and unknown paths change nothing. The tree is saved in
  // every case but a wrong root; `autoSave` is not consulted.
  void Set(std::string_view nodePath, int32_t rdCount, bool autoSave = true);
  // The count of the named node; 0 when the path names none.
  int32_t GetRedDotCount(std::string_view nodePath) const;
  bool IsPathValid(std::string_view strNode) const;
  // Registers or removes a callback on the named node; a wrong path is logged as an error (and the
  // add returns 0).
  RedDotNode::CallbackId AddRedDotCallback(std::string_view strNode, RedDotNode::OnRdCountChange callBack);
  void RemoveRedDotCallback(std::string_view strNode, RedDotNode::CallbackId id);

  // Restores the stored counts: leaves take their stored values, inner nodes recompute from them.
  void LoadData();

  // The stored form: {"Root": node}, node = {"value": count, then one member per child}.
  SaveJson ToJson() const;
  const RedDotNode& root() const { return *mRootNode; }
  // The node a path names, or null (nothing is logged).
  const RedDotNode* FindNode(std::string_view nodePath) const;

 private:
  RedDotNode* Walk(std::string_view nodePath, bool logErrors) const;
  void LoadNode(const SaveJson& object, const std::string& path);
  void Save();

  std::shared_ptr<ISave> _saveService;
  std::unique_ptr<RedDotNode> mRootNode;
  bool isLoading_ = false;
};

// A path split at every "/".
std::vector<std::string_view> SplitRedDotPath(std::string_view path);

}  // namespace Vexlar
