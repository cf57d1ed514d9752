#pragma once
// A cubic Bezier spline through ordered anchor points in free 3D space.
//
// Segment i runs from anchor i to anchor i + 1 (a closed path has one more
// segment, from the last anchor back to the first). The two control points of
// every segment are placed automatically so that the curve is smooth (C1)
// through every anchor: at an inner anchor the tangent follows the bisector of
// the directions to its neighbours and each handle is about a third of the
// distance to the neighbour on its side (lengthened slightly at bends so that
// anchors on a circle give a near-perfect circle). The ends of an open path
// have no curvature (natural ends); a two-point path is a straight line with
// uniform speed.
//
// The global normals angle rolls every normal of the derived vertex path about
// its tangent (see VertexPath); it does not change the curve.
//
// Fewer than two anchors give a path with no segments.
#include <array>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

class BezierPath {
 public:
  // No anchors, open, normals angle 0.
  BezierPath() = default;
  explicit BezierPath(std::vector<Vec3> anchors, bool isClosed = false);

  const std::vector<Vec3>& anchors() const { return anchors_; }
  int NumAnchorPoints() const { return static_cast<int>(anchors_.size()); }
  // Open: anchors - 1 (0 with fewer than two); closed: anchors.
  int NumSegments() const;

  // A closed path needs three anchors; with fewer it stays open.
  bool isClosed() const { return isClosed_; }
  void SetClosed(bool closed);

  // Degrees; positive angles roll the normals about the tangent by the right-hand
  // rule (seen from behind, the up vector turns toward the left). Default 0.
  float globalNormalsAngle() const { return globalNormalsAngle_; }
  void SetGlobalNormalsAngle(float degrees) { globalNormalsAngle_ = degrees; }

  // Anchor, first control, second control, anchor of segment i.
  std::array<Vec3, 4> GetPointsInSegment(int segment) const;
  // Point and first derivative (d point / d t) of segment i at t in [0, 1].
  Vec3 EvaluatePoint(int segment, float t) const;
  Vec3 EvaluateDerivative(int segment, float t) const;

 private:
  void PlaceControlPoints();
  Vec3 Anchor(int i) const;

  std::vector<Vec3> anchors_;
  // Two per segment: controls_[2 i] leaves anchor i, controls_[2 i + 1] enters the next one.
  std::vector<Vec3> controls_;
  bool isClosed_ = false;
  float globalNormalsAngle_ = 0.0f;
};

}  // namespace engine
