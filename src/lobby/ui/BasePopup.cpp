/*
 * Opens and closes a popup by switching its object's active flag; no separate open state is kept.
 */
#include "lobby/ui/BasePopup.h"

#include "engine/object/GameObject.h"

namespace Vexlar {

void BasePopup::Open() { gameObject().SetActive(true); }

void BasePopup::Close() {
  if (!isStaticScreen) gameObject().SetActive(false);
}

bool BasePopup::IsOpen() const { return gameObject().activeSelf(); }

}  // namespace Vexlar
