#pragma once
// Finding UI objects by path for the automation commands (`tap PATH`,
// `until active PATH`): names joined by '/' from a root object of the active
// scene, then of the persistent scene ("HUD/Btn_Start"). Inactive objects are
// found too, so a caller can tell "hidden" from "missing".
#include <string>

#include "platform/core/Math.h"

namespace engine {

class GameObject;

// The first object along the path, or nullptr. When no root starts the
// path, the first active object whose own name and ancestors' names end
// with the path is taken ("Btn_Start" alone finds a button anywhere).
GameObject* FindUiPath(const std::string& path);
// Centre of the object's drawn rectangle in window pixels, origin bottom-left
// (what Input's Inject* calls take). (-1, -1) when the object is not below a canvas.
Vec2 UiCenterOnScreen(GameObject* go);

}  // namespace engine
