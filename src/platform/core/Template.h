#pragma once
// An object template ("prefab"): a recipe that builds a fresh object tree.
// Instantiate runs the recipe on a new root, then wakes the whole tree, so
// the recipe's field values are in place before Awake.
#include <functional>
#include <string>

#include "platform/core/Math.h"

namespace engine {

class GameObject;
class Transform;

struct Template {
  std::string name;
  // Adds children and components to the root and sets their fields.
  std::function<void(GameObject& root)> build;
  explicit operator bool() const { return static_cast<bool>(build); }
};

// The new root is a child of parent, or a root of the active scene.
GameObject* Instantiate(const Template& t, Transform* parent = nullptr);
// As above, placed at a world position and rotation.
GameObject* Instantiate(const Template& t, const Vec3& position, const Quat& rotation,
                        Transform* parent = nullptr);

}  // namespace engine
