#pragma once
// A BezierPath sampled into evenly spaced vertices, addressed by distance.
//
// Vertices lie exactly on the Bezier curve, at equal arc-length steps (the
// requested spacing, shrunk slightly so that it divides the length evenly);
// vertex i is at distance i * spacing() from the start, and the last vertex is
// the end of the curve (the start again for a closed path). Between vertices
// points are interpolated linearly: with the default spacing of 0.1 units the
// interpolated point stays within 1 cm of the curve wherever the curve's
// radius of curvature is above 0.125 units, and distances are true arc length
// (integrated, not summed chords), so a car 500 units down the track is where
// the curve says.
//
// Frames: the direction is the curve's unit tangent. Normals are rotation-
// minimising (they do not twist about the tangent more than the curve
// demands, and do not flip on loops or vertical climbs); the first normal is
// world up (+y) with its component along the tangent removed, so a flat path
// with normals angle 0 has normal +y everywhere. A closed path spreads the
// twist left over after one lap evenly along the lap, so that its normals meet
// at the seam. Finally every normal is rolled about its tangent by the path's
// global normals angle (right-hand rule).
//
// Fewer than two anchors, or anchors that all coincide: length() is 0, every
// point query returns the first anchor (the origin with no anchors), the
// direction is +z, the normal +y, the rotation identity and the closest
// distance 0.
//
// Distances outside [0, length()] are mapped by an EndOfPathInstruction (Loop
// wraps, Reverse ping-pongs, Stop clamps), also for closed paths. With Reverse,
// directions and rotations are still those of the path, not of the travel.
#include <vector>

#include "platform/core/Math.h"
#include "platform/spline/BezierPath.h"
#include "platform/spline/EndOfPathInstruction.h"
#include "platform/spline/detail/SegmentTree.h"

namespace engine {

class VertexPath {
 public:
  // World units between vertices.
  static constexpr float kDefaultVertexSpacing = 0.1f;
  // The finest spacing accepted; smaller requests are raised to it.
  static constexpr float kMinVertexSpacing = 0.001f;

  // The empty path: no anchors.
  VertexPath();
  explicit VertexPath(const BezierPath& bezier, float vertexSpacing = kDefaultVertexSpacing);

  // Total arc length in world units; 0 for a path with fewer than two anchors.
  float length() const { return length_; }
  bool isClosedLoop() const { return isClosed_; }
  // Arc length between consecutive vertices (0 when the path has one vertex).
  float spacing() const { return spacing_; }

  int NumPoints() const { return static_cast<int>(points_.size()); }
  const std::vector<Vec3>& points() const { return points_; }
  const std::vector<Vec3>& tangents() const { return tangents_; }
  const std::vector<Vec3>& normals() const { return normals_; }
  // Distance of each vertex from the start: i * spacing(), the last one length().
  const std::vector<float>& cumulativeDistances() const { return distances_; }

  Vec3 GetPointAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
  // Unit tangent of the path (the direction of increasing distance).
  Vec3 GetDirectionAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
  // Unit normal, perpendicular to the direction.
  Vec3 GetNormalAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
  // Forward (+z) along the direction, up (+y) along the normal (to within a
  // hundredth of a degree between vertices; exactly at vertices).
  Quat GetRotationAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;

  // Distance along the path of the path point nearest to worldPoint, in
  // [0, length()]. Where several parts are equally near, one of them.
  float GetClosestDistanceAlongPath(const Vec3& worldPoint) const;
  Vec3 GetClosestPointOnPath(const Vec3& worldPoint) const;

  // The distance in [0, length()] that `distance` stands for under `end`.
  float MapDistance(float distance, EndOfPathInstruction end) const;

 private:
  struct Location {
    int index;       // vertex before the distance
    float fraction;  // 0 at that vertex, 1 at the next
  };
  Location Locate(float distance, EndOfPathInstruction end) const;
  Vec3 DirectionAt(const Location& at) const;
  void Sample(const BezierPath& bezier, float requestedSpacing);
  void ComputeNormals(float globalAngleDeg);
  void MakeDegenerate(const BezierPath& bezier);

  std::vector<Vec3> points_;
  std::vector<Vec3> tangents_;
  std::vector<Vec3> normals_;
  // The frame of each vertex as a rotation (forward = tangent, up = normal).
  std::vector<Quat> rotations_;
  std::vector<float> distances_;
  detail::SegmentTree tree_;
  float length_ = 0.0f;
  float spacing_ = 0.0f;
  float invSpacing_ = 0.0f;
  bool isClosed_ = false;
};

}  // namespace engine
