/*
 * Builds an object tree from a template between BeginBuild and EndBuild, in the parent's scene or
 * else the active one; a template without a recipe gives a bare root.
 */
#include "platform/core/Template.h"

#include "platform/core/Engine.h"

namespace engine {

GameObject* Instantiate(const Template& t, Transform* parent) {
  Scene& scene = parent ? *parent->gameObject().scene() : Engine::Get().scenes().GetActiveScene();
  scene.BeginBuild();
  GameObject* root = scene.CreateObject(t.name, parent);
  if (t.build) t.build(*root);
  scene.EndBuild(root);
  return root;
}

GameObject* Instantiate(const Template& t, const Vec3& position, const Quat& rotation, Transform* parent) {
  Scene& scene = parent ? *parent->gameObject().scene() : Engine::Get().scenes().GetActiveScene();
  scene.BeginBuild();
  GameObject* root = scene.CreateObject(t.name, parent);
  // Placed before the recipe runs, so the recipe already sees the final pose.
  root->transform().SetPositionAndRotation(position, rotation);
  if (t.build) t.build(*root);
  scene.EndBuild(root);
  return root;
}

}  // namespace engine
