/*
 * Keeps a tree of counters in which leaves are set and inner nodes are sums, and stores it as
 * JSON. The constructor builds the shape from the keys and then loads the counts, since loading
 * fills only nodes that exist. Set walks to a leaf, the change climbs to the root calling
 * callbacks on the way, and the tree is then saved. Loading goes through the same Set, with saving
 * held back until the end.
 */
#include "lobby/reddot/RedDotSystem.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "services/DebugCustom.h"

namespace Vexlar {

namespace {

constexpr std::string_view kRootName = "Root";

// Counting starts at 1, which keeps 0 free as "none".
RedDotNode::CallbackId NextCallbackId() {
  static RedDotNode::CallbackId last = 0;
  return ++last;
}

// The count and the children share one JSON object, so no key segment may be named "value".
SaveJson NodeToJson(const RedDotNode& node) {
  SaveJson json = SaveJson::object();
  json["value"] = node.rdCount;
  for (const auto& child : node.children()) json[child->rdName] = NodeToJson(*child);
  return json;
}

// A stored integer as a count; a value out of range is taken as the nearest one (negatives become 0
// when set).
int32_t StoredCount(const SaveJson& value) {
  constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
  // Unsigned values are compared as unsigned, because a very large one would not fit int64_t. For
  // example, 3000000000 becomes 2147483647.
  if (value.is_number_unsigned()) return static_cast<int32_t>(std::min<uint64_t>(value.get<uint64_t>(), kMax));
  return static_cast<int32_t>(std::clamp<int64_t>(value.get<int64_t>(), -kMax, kMax));
}

}  // namespace

// Empty parts are kept: "a//b" gives "a", "" and "b", and an empty path gives one empty segment.
// The views point into the caller's text, which must outlive them.
std::vector<std::string_view> SplitRedDotPath(std::string_view path) {
  std::vector<std::string_view> segments;
  size_t start = 0;
  while (true) {
    const size_t slash = path.find('/', start);
    if (slash == std::string_view::npos) {
      segments.push_back(path.substr(start));
      return segments;
    }
    segments.push_back(path.substr(start, slash - start));
    start = slash + 1;
  }
}

// --- Nodes ----------------------------------------------------------------------------------------

RedDotNode* RedDotNode::FindChild(std::string_view name) const {
  for (const auto& child : rdChildrenDic)
    if (child->rdName == name) return child.get();
  return nullptr;
}

// Keys with a common start share nodes: "Hall/A" and "Hall/B" make one "Hall" with two children.
// Children are held by pointer, so a node's address stays valid when the list grows.
RedDotNode& RedDotNode::GetOrAddChild(std::string_view name) {
  if (RedDotNode* child = FindChild(name)) return *child;
  rdChildrenDic.push_back(std::make_unique<RedDotNode>(std::string(name), this));
  return *rdChildrenDic.back();
}

std::string RedDotNode::Path() const { return parent == nullptr ? rdName : parent->Path() + "/" + rdName; }

// With leaves 2 and 3 under one parent holding 5, setting the second to 0 calls that leaf's
// callbacks, then makes the parent 2 and calls the parent's. A callback on the leaf therefore
// still sees the old counts above it.
void RedDotNode::SetRedDotCount(int32_t count) {
  if (!IsLeaf()) return;
  rdCount = std::max(0, count);
  NotifyCountChange();
  for (RedDotNode* node = parent; node != nullptr; node = node->parent) {
    // Summed in 64 bits, since two leaves near the int32_t maximum would overflow; the result is
    // then capped at that maximum.
    int64_t sum = 0;
    for (const auto& child : node->rdChildrenDic) sum += child->rdCount;
    const auto clamped = static_cast<int32_t>(std::min<int64_t>(sum, std::numeric_limits<int32_t>::max()));
    if (clamped == node->rdCount) continue;
    node->rdCount = clamped;
    node->NotifyCountChange();
  }
}

RedDotNode::CallbackId RedDotNode::AddCallback(OnRdCountChange callback) {
  const CallbackId id = NextCallbackId();
  countChangeFunc.emplace_back(id, std::move(callback));
  return id;
}

bool RedDotNode::RemoveCallback(CallbackId id) {
  return std::erase_if(countChangeFunc, [id](const auto& entry) { return entry.first == id; }) > 0;
}

void RedDotNode::NotifyCountChange() {
  // A snapshot: a callback may remove itself or register another.
  const auto snapshot = countChangeFunc;
  // A callback removed during this round is still called once more, from the snapshot.
  for (const auto& [id, callback] : snapshot)
    if (callback) callback(*this);
}

// --- The tree -------------------------------------------------------------------------------------

RedDotSystem::RedDotSystem(const std::vector<std::string>& keys, std::shared_ptr<ISave> saveService)
    : _saveService(std::move(saveService)), mRootNode(std::make_unique<RedDotNode>(std::string(kRootName), nullptr)) {
  Instance = this;
  lstRedDotTreeList.assign(1, std::string(kRootName));
  for (const std::string& key : keys) lstRedDotTreeList.push_back(std::string(kRootName) + "/" + key);
  for (const std::string& path : lstRedDotTreeList) {
    const std::vector<std::string_view> segments = SplitRedDotPath(path);
    // The bare "Root" entry is skipped, as that node already exists.
    if (segments.size() < 2 || segments.front() != kRootName) continue;
    RedDotNode* node = mRootNode.get();
    for (size_t i = 1; i < segments.size(); ++i) node = &node->GetOrAddChild(segments[i]);
  }
  LoadData();
}

RedDotSystem::~RedDotSystem() {
  // Destroying an older tree must not clear the pointer to a newer one.
  if (Instance == this) Instance = nullptr;
}

// Resolves paths for reading, setting and registering alike. Callers that only probe pass false
// for logErrors, so a missing node stays silent.
RedDotNode* RedDotSystem::Walk(std::string_view nodePath, bool logErrors) const {
  const std::vector<std::string_view> segments = SplitRedDotPath(nodePath);
  if (segments.size() == 1 && segments.front() != kRootName) {
    if (logErrors) DebugCustom::LogError("Get Wrong Root Node! current is {0}", segments.front());
    return nullptr;
  }
  if (segments.size() < 2) return nullptr;
  RedDotNode* node = mRootNode.get();
  for (size_t i = 1; i < segments.size(); ++i) {
    node = node->FindChild(segments[i]);
    if (node == nullptr) {
      if (logErrors) DebugCustom::LogError("Does Not Contain child Node: {0}", segments[i]);
      return nullptr;
    }
  }
  return node;
}

const RedDotNode* RedDotSystem::FindNode(std::string_view nodePath) const { return Walk(nodePath, false); }

void RedDotSystem::Set(std::string_view nodePath, int32_t rdCount, bool /*autoSave*/) {
  const std::vector<std::string_view> segments = SplitRedDotPath(nodePath);
  if (segments.size() == 1 && segments.front() != kRootName) {
    DebugCustom::LogWarning("Get Wrong RootNod? current is {0}", segments.front());
    return;
  }
  if (segments.size() >= 2) {
    if (RedDotNode* node = Walk(nodePath, false))
      node->SetRedDotCount(rdCount);
    else
      DebugCustom::LogWarning("red dots: no node at {0}; nothing set", nodePath);
  }
  // Reached for unknown paths and inner nodes too. While stored counts are loading, Save returns
  // at once.
  Save();
}

int32_t RedDotSystem::GetRedDotCount(std::string_view nodePath) const {
  const RedDotNode* node = FindNode(nodePath);
  return node != nullptr ? node->rdCount : 0;
}

bool RedDotSystem::IsPathValid(std::string_view strNode) const { return FindNode(strNode) != nullptr; }

RedDotNode::CallbackId RedDotSystem::AddRedDotCallback(std::string_view strNode, RedDotNode::OnRdCountChange callBack) {
  // The callback is not called on registering; a caller that needs the present count reads it
  // separately.
  RedDotNode* node = Walk(strNode, true);
  return node != nullptr ? node->AddCallback(std::move(callBack)) : 0;
}

void RedDotSystem::RemoveRedDotCallback(std::string_view strNode, RedDotNode::CallbackId id) {
  if (RedDotNode* node = Walk(strNode, true)) node->RemoveCallback(id);
}

SaveJson RedDotSystem::ToJson() const {
  SaveJson json = SaveJson::object();
  json[mRootNode->rdName] = NodeToJson(*mRootNode);
  return json;
}

void RedDotSystem::Save() {
  if (isLoading_ || !_saveService) return;
  _saveService->SaveData(ToJson(), true);
}

void RedDotSystem::LoadData() {
  if (!_saveService) return;
  std::optional<SaveJson> stored = _saveService->LoadData();
  if (!stored || !stored->is_object()) return;
  // Each restored leaf would rewrite the whole store; the tree is written once, complete, at the end.
  isLoading_ = true;
  LoadNode(*stored, "");
  isLoading_ = false;
  // Writes the tree as it now stands, so stored members without a node in it are not part of the
  // new data.
  Save();
  DebugCustom::Log("LOAD DATA {0}", stored->dump());
}

// Rebuilds each path from the nesting: in {"Root": {"Hall": {"value": 5}}} the 5 arrives as
// Set("Root/Hall", 5). Any integer member counts for the object around it, whatever its key. Nodes
// that have no stored value keep 0, and a stored path without a node only logs a warning.
void RedDotSystem::LoadNode(const SaveJson& object, const std::string& path) {
  for (auto it = object.begin(); it != object.end(); ++it) {
    const SaveJson& value = it.value();
    if (value.is_object()) {
      const std::string childPath = path.empty() ? it.key() : path + "/" + it.key();
      DebugCustom::Log("===> SET NODE DATA {0}", childPath);
      LoadNode(value, childPath);
    } else if (value.is_number_integer()) {
      // Inner nodes ignore theirs (Set does nothing on them) and end up as the sums of their leaves.
      const int32_t count = StoredCount(value);
      Set(path, count);
      DebugCustom::Log("===> SET NODE DATA {0} AND VALUE: {1}", path, count);
    }
  }
}

}  // namespace Vexlar
