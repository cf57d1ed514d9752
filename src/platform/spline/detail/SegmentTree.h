#pragma once
// Bounding-sphere hierarchy over the segments of a polyline, for nearest-point
// queries on a vertex path. Internal to the spline module.
#include <limits>
#include <vector>

#include "platform/core/Math.h"

namespace engine::detail {

class SegmentTree {
 public:
  struct Nearest {
    // Segment i runs from point i to point i + 1; -1 when the tree is empty.
    int segment = -1;
    // Parameter of the nearest point along the segment, in [0, 1].
    float t = 0.0f;
    float distanceSq = std::numeric_limits<float>::infinity();
  };

  // Segments between consecutive points; fewer than two points give an empty tree.
  void Build(const std::vector<Vec3>& points);
  bool empty() const { return nodes_.empty(); }
  // The nearest segment to p; of equally near ones, the first one visited.
  Nearest FindNearest(const Vec3& p) const;

 private:
  struct Segment {
    Vec3 start;
    Vec3 delta;
    // 1 / |delta|^2, or 0 for a zero-length segment.
    float invLengthSq;
  };
  // Nodes in depth-first order: the left child of node k is node k + 1.
  struct Node {
    Vec3 center;
    float radius;
    int firstSegment;
    int segmentCount;
    // Index of the right child; -1 for a leaf.
    int right;
  };

  int BuildNode(int firstSegment, int segmentCount, const std::vector<Vec3>& points);
  float LowerBound(const Node& node, const Vec3& p) const;

  std::vector<Segment> segments_;
  std::vector<Node> nodes_;
};

}  // namespace engine::detail
