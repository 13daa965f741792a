#pragma once

#include <string>

namespace Engine {
class GameObject;
}

namespace Vexlar {

class BasePopup;

// The frame of a lobby screen or popup whose content is not built yet: an object `name` covering
// `parent` with the popup `title` (its registry id) and a caption; a popup also gets a dim
// backdrop and a "Back" button that closes the topmost popup. It logs when it opens, so a run
// shows which screens a player reached that have nothing in them yet.
BasePopup& BuildFrameScreen(Engine::GameObject& parent, const std::string& name, const std::string& title,
                            const std::string& caption, bool isPopup);

}  // namespace Vexlar
