#pragma once
// Scene component holding a track's BezierPath and the VertexPath sampled
// from it. Paths are in world coordinates; the object's transform does not
// move them.
//
//   auto* creator = go->AddComponent<engine::PathCreator>();
//   engine::BezierPath bezier(waypoints);           // open, free 3D space
//   bezier.SetGlobalNormalsAngle(globalangle);
//   creator->SetBezierPath(std::move(bezier));        // rebuilds, raises pathUpdated
//   creator->pathUpdated.Add(this, "OnPathChanged", [this] { OnPathChanged(); });
//   Vec3 p = creator->path().GetPointAtDistance(d, EndOfPathInstruction::Stop);
#include "platform/core/Component.h"
#include "platform/core/Hook.h"
#include "platform/spline/BezierPath.h"
#include "platform/spline/VertexPath.h"

namespace engine {

class PathCreator : public Component {
 public:
  // World units between vertices of the vertex path; VertexPath::kDefaultVertexSpacing
  // (0.1) unless set. Read by the next SetBezierPath or RefreshPath.
  float vertexSpacing = VertexPath::kDefaultVertexSpacing;

  // Raised after every rebuild of the vertex path, once the new path is in place.
  // Handlers are owned: they are dropped when their owner is destroyed.
  MultiHook<> pathUpdated;

  // The empty path (no anchors) until a path is set.
  const BezierPath& bezierPath() const { return bezier_; }
  // Replaces the Bezier path, rebuilds the vertex path and raises pathUpdated.
  void SetBezierPath(BezierPath bezier);
  // Rebuilds the vertex path from the current Bezier path (for a new
  // vertexSpacing) and raises pathUpdated.
  void RefreshPath();
  // The vertex path; the reference stays valid across rebuilds.
  const VertexPath& path() const { return vertexPath_; }

 private:
  BezierPath bezier_;
  VertexPath vertexPath_;
};

}  // namespace engine
