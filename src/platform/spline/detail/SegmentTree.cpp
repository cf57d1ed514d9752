#include "platform/spline/detail/SegmentTree.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {

namespace {
// Segments per leaf: small enough that a leaf is a couple of cache lines,
// large enough that the tree stays shallow.
constexpr int kLeafSegments = 8;
// Depth-first traversal pushes at most two entries per level.
constexpr int kMaxStack = 128;
}  // namespace

void SegmentTree::Build(const std::vector<Vec3>& points) {
  segments_.clear();
  nodes_.clear();
  if (points.size() < 2) return;
  segments_.reserve(points.size() - 1);
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const Vec3 delta = points[i + 1] - points[i];
    const float lenSq = glm::dot(delta, delta);
    segments_.push_back({points[i], delta, lenSq > 0.0f ? 1.0f / lenSq : 0.0f});
  }
  nodes_.reserve(2 * (segments_.size() / kLeafSegments + 1));
  BuildNode(0, static_cast<int>(segments_.size()), points);
}

int SegmentTree::BuildNode(int firstSegment, int segmentCount, const std::vector<Vec3>& points) {
  // The sphere holds every vertex of the range, hence every segment between them.
  Vec3 lo = points[static_cast<size_t>(firstSegment)];
  Vec3 hi = lo;
  for (int v = firstSegment + 1; v <= firstSegment + segmentCount; ++v) {
    lo = glm::min(lo, points[static_cast<size_t>(v)]);
    hi = glm::max(hi, points[static_cast<size_t>(v)]);
  }
  const Vec3 center = (lo + hi) * 0.5f;
  float radiusSq = 0.0f;
  for (int v = firstSegment; v <= firstSegment + segmentCount; ++v) {
    const Vec3 d = points[static_cast<size_t>(v)] - center;
    radiusSq = std::max(radiusSq, glm::dot(d, d));
  }
  const int index = static_cast<int>(nodes_.size());
  // A hair of slack so that rounding never prunes a segment the sphere holds.
  nodes_.push_back({center, std::sqrt(radiusSq) * 1.0001f + 1e-5f, firstSegment, segmentCount, -1});
  if (segmentCount > kLeafSegments) {
    const int leftCount = segmentCount / 2;
    BuildNode(firstSegment, leftCount, points);
    const int right = BuildNode(firstSegment + leftCount, segmentCount - leftCount, points);
    nodes_[static_cast<size_t>(index)].right = right;
  }
  return index;
}

float SegmentTree::LowerBound(const Node& node, const Vec3& p) const {
  return std::max(0.0f, glm::length(p - node.center) - node.radius);
}

SegmentTree::Nearest SegmentTree::FindNearest(const Vec3& p) const {
  Nearest best;
  if (nodes_.empty()) return best;
  struct Entry {
    int node;
    float lowerBound;
  };
  Entry stack[kMaxStack];
  int top = 0;
  stack[top++] = {0, LowerBound(nodes_[0], p)};
  while (top > 0) {
    const Entry e = stack[--top];
    if (e.lowerBound * e.lowerBound >= best.distanceSq) continue;
    const Node& node = nodes_[static_cast<size_t>(e.node)];
    if (node.right < 0) {
      // Selects rather than branches: far points see many near-equal
      // distances, and a mispredicted branch per segment would dominate.
      const int end = node.firstSegment + node.segmentCount;
      for (int s = node.firstSegment; s < end; ++s) {
        const Segment& seg = segments_[static_cast<size_t>(s)];
        const Vec3 rel = p - seg.start;
        const float t = std::clamp(glm::dot(rel, seg.delta) * seg.invLengthSq, 0.0f, 1.0f);
        const Vec3 off = rel - seg.delta * t;
        const float dSq = glm::dot(off, off);
        const bool closer = dSq < best.distanceSq;
        best.segment = closer ? s : best.segment;
        best.t = closer ? t : best.t;
        best.distanceSq = closer ? dSq : best.distanceSq;
      }
      continue;
    }
    const int left = e.node + 1;
    const Entry l{left, LowerBound(nodes_[static_cast<size_t>(left)], p)};
    const Entry r{node.right, LowerBound(nodes_[static_cast<size_t>(node.right)], p)};
    // The nearer child goes on top, so it is searched first and tightens the bound.
    if (l.lowerBound <= r.lowerBound) {
      stack[top++] = r;
      stack[top++] = l;
    } else {
      stack[top++] = l;
      stack[top++] = r;
    }
  }
  return best;
}

}  // namespace engine::detail
