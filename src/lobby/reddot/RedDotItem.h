#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/util/Signal.h"
#include "lobby/reddot/RedDotSystem.h"

namespace Engine {
class GameObject;
class Text;
}  // namespace Engine

namespace Vexlar {

// The red dot of one button: `dotObj` shows while the node at "Root/" + `nodePath` counts above 0,
// with the count in `dotCountText` when there is one, and follows every change of that node. A path
// that names no node shows nothing and registers nothing. Uses RedDotSystem::Instance.
class RedDotItem : public Engine::Component {
 public:
  std::string nodePath;  // without "Root/"
  Engine::Ref<Engine::GameObject> dotObj;
  Engine::Ref<Engine::Text> dotCountText;
  // Raised after the dot followed a change of its node.
  Engine::Signal<const RedDotNode&> onTrigger;
  bool hasUpdateNodePath = false;  // code set the path; the first frame keeps it

  void Start() override;
  void OnDestroy() override;

  // Hides the dot, then binds to the path's node (when it exists) and shows its count.
  void Refresh();
  // Moves the dot to another node (set by code, so Start does not refresh it again).
  void UpdateNodePath(std::string newPath);
  // Sets the node's count (a leaf's; inner nodes ignore it).
  void SetValue(int32_t value);

  bool IsShown() const;

 private:
  void OnCountChange(RedDotNode& node);
  void Unbind();

  std::string boundPath_;  // the full path the callback is registered on ("" when none)
  RedDotNode::CallbackId callbackId_ = 0;
};

// Sets a node of the tree from a button or a screen, without showing anything.
class RedDotNodeSetter : public Engine::Component {
 public:
  std::string nodePath;  // without "Root/"
  void SetValue(int32_t value);
};

// A red dot at the top right of `button` (a "RedDot" child with its "Count") following `nodePath`.
RedDotItem& AddRedDot(Engine::GameObject& button, std::string nodePath);

// The dots of the lobby's tab bar under `lobbyCanvas` (the "LobbyCanvas" root): "Home" follows the
// companions newly available for the home screen ("LobbyUnlock"), "Collection" the companions that
// can be unlocked or upgraded ("Hall"), "Talent" the talents that can be bought ("Talent"). The
// other tabs and the home screen's buttons have nothing in the tree. A missing button is logged.
void AddLobbyRedDots(Engine::GameObject& lobbyCanvas);

}  // namespace Vexlar
