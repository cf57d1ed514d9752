#include "platform/physics/detail/Obb.h"

#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::detail {

// Keeps the edge-edge axes of parallel edges from separating boxes by rounding.
static constexpr float kParallelEpsilon = 1e-6f;

// x * 0 is NaN exactly when x is infinite or NaN, and a NaN anywhere makes
// the sum NaN: one test instead of sixteen.
bool Finite(const Mat4& m) {
  const Vec4 zeroOrNan = m[0] * 0.0f + m[1] * 0.0f + m[2] * 0.0f + m[3] * 0.0f;
  return zeroOrNan.x + zeroOrNan.y + zeroOrNan.z + zeroOrNan.w == 0.0f;
}

Obb MakeObb(const Mat4& m, const Vec3& localCenter, const Vec3& localSize) {
  // Below this an object matrix column counts as collapsed (zero scale).
  constexpr float kTinyScale = 1e-12f;
  Obb box;
  box.center = Vec3(m * Vec4(localCenter, 1.0f));
  for (int i = 0; i < 3; ++i) {
    const Vec3 column(m[i]);
    const float len = glm::length(column);
    box.axis[i] = len > kTinyScale ? column * (1.0f / len) : Vec3(i == 0, i == 1, i == 2);
    box.half[i] = std::fabs(localSize[i]) * 0.5f * len;
  }
  if (glm::dot(glm::cross(box.axis[0], box.axis[1]), box.axis[2]) < 0) box.axis[2] = -box.axis[2];
  return box;
}

Aabb BoundsOf(const Obb& box) {
  Vec3 extent(0.0f);
  for (int i = 0; i < 3; ++i) extent += glm::abs(box.axis[i]) * box.half[i];
  return {box.center - extent, box.center + extent};
}

#if defined(__SSE2__)

namespace {

template <int I>
__m128 Lane(__m128 v) {
  return _mm_shuffle_ps(v, v, _MM_SHUFFLE(I, I, I, I));
}

__m128 Lanes3(const Vec3& v) { return _mm_set_ps(0.0f, v.z, v.y, v.x); }

void Store(Vec3& out, __m128 v) {
  _mm_storel_pi(reinterpret_cast<__m64*>(&out.x), v);
  _mm_store_ss(&out.z, _mm_movehl_ps(v, v));
}

// (x, y, z) -> (y, z, x) and (z, x, y): the values at j + 1 and j + 2.
__m128 Next1(__m128 v) { return _mm_shuffle_ps(v, v, _MM_SHUFFLE(3, 0, 2, 1)); }
__m128 Next2(__m128 v) { return _mm_shuffle_ps(v, v, _MM_SHUFFLE(3, 1, 0, 2)); }

// Lanes 0 to 2 of |x| >= limit: a separating axis among three.
bool AnySeparates(__m128 x, __m128 limit, __m128 absMask) {
  return (_mm_movemask_ps(_mm_cmpge_ps(_mm_and_ps(x, absMask), limit)) & 7) != 0;
}

}  // namespace

// Each step below is the scalar code's operation, in its order, per lane:
// the centre as glm's matrix times vector, lengths and the handedness test
// as glm's dot and cross, the extent summed from zero axis by axis. A
// collapsed column (zero scale) takes the scalar way.
void MakeObbAndBounds(const Mat4& m, const Vec3& localCenter, const Vec3& localSize, Obb& box, Aabb& bounds) {
  const __m128 c0 = _mm_loadu_ps(&m[0][0]);
  const __m128 c1 = _mm_loadu_ps(&m[1][0]);
  const __m128 c2 = _mm_loadu_ps(&m[2][0]);
  const __m128 c3 = _mm_loadu_ps(&m[3][0]);
  // Squared entries, transposed so that lane i holds column i.
  __m128 x = _mm_mul_ps(c0, c0), y = _mm_mul_ps(c1, c1), z = _mm_mul_ps(c2, c2), w = _mm_setzero_ps();
  _MM_TRANSPOSE4_PS(x, y, z, w);
  const __m128 len = _mm_sqrt_ps(_mm_add_ps(_mm_add_ps(x, y), z));
  if ((_mm_movemask_ps(_mm_cmpgt_ps(len, _mm_set1_ps(1e-12f))) & 7) != 7) {
    box = MakeObb(m, localCenter, localSize);
    bounds = BoundsOf(box);
    return;
  }
  const __m128 center = _mm_add_ps(_mm_add_ps(_mm_mul_ps(c0, _mm_set1_ps(localCenter.x)),
                                              _mm_mul_ps(c1, _mm_set1_ps(localCenter.y))),
                                   _mm_add_ps(_mm_mul_ps(c2, _mm_set1_ps(localCenter.z)), c3));
  const __m128 inv = _mm_div_ps(_mm_set1_ps(1.0f), len);
  const __m128 absMask = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
  const __m128 size = _mm_set_ps(0.0f, localSize.z, localSize.y, localSize.x);
  const __m128 half = _mm_mul_ps(_mm_mul_ps(_mm_and_ps(size, absMask), _mm_set1_ps(0.5f)), len);
  const __m128 a0 = _mm_mul_ps(c0, Lane<0>(inv));
  const __m128 a1 = _mm_mul_ps(c1, Lane<1>(inv));
  __m128 a2 = _mm_mul_ps(c2, Lane<2>(inv));
  // cross(a0, a1) lane by lane: y z' - y' z, z x' - z' x, x y' - x' y.
  const __m128 cross = _mm_sub_ps(_mm_mul_ps(Next1(a0), Next2(a1)), _mm_mul_ps(Next1(a1), Next2(a0)));
  const __m128 t = _mm_mul_ps(cross, a2);
  const __m128 handed = _mm_add_ss(_mm_add_ss(t, Lane<1>(t)), Lane<2>(t));
  if (_mm_cvtss_f32(handed) < 0) a2 = _mm_xor_ps(a2, _mm_set1_ps(-0.0f));
  Store(box.center, center);
  Store(box.axis[0], a0);
  Store(box.axis[1], a1);
  Store(box.axis[2], a2);
  Store(box.half, half);
  __m128 extent = _mm_mul_ps(_mm_and_ps(a0, absMask), Lane<0>(half));
  extent = _mm_add_ps(extent, _mm_mul_ps(_mm_and_ps(a1, absMask), Lane<1>(half)));
  extent = _mm_add_ps(extent, _mm_mul_ps(_mm_and_ps(a2, absMask), Lane<2>(half)));
  Store(bounds.min, _mm_sub_ps(center, extent));
  Store(bounds.max, _mm_add_ps(center, extent));
}

#else

void MakeObbAndBounds(const Mat4& m, const Vec3& localCenter, const Vec3& localSize, Obb& box, Aabb& bounds) {
  box = MakeObb(m, localCenter, localSize);
  bounds = BoundsOf(box);
}

#endif

bool Overlaps(const Aabb& a, const Aabb& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y &&
         a.min.z < b.max.z && b.min.z < a.max.z;
}

// Separating-axis test over the 15 candidate axes: the three face normals of
// each box and the nine edge-edge cross products.
bool OverlapsOneByOne(const Obb& a, const Obb& b) {
  float r[3][3];
  float absR[3][3];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      r[i][j] = glm::dot(a.axis[i], b.axis[j]);
      absR[i][j] = std::fabs(r[i][j]);
    }
  }
  const Vec3 d = b.center - a.center;
  const float t[3] = {glm::dot(d, a.axis[0]), glm::dot(d, a.axis[1]), glm::dot(d, a.axis[2])};
  const Vec3& ha = a.half;
  const Vec3& hb = b.half;
  // A centre strictly inside the other box is a point of both: boxes that
  // stay overlapping (a train in a long volume) skip the fifteen axes.
  if (std::fabs(t[0]) < ha[0] && std::fabs(t[1]) < ha[1] && std::fabs(t[2]) < ha[2]) return true;

  for (int i = 0; i < 3; ++i) {
    const float rb = hb[0] * absR[i][0] + hb[1] * absR[i][1] + hb[2] * absR[i][2];
    if (std::fabs(t[i]) >= ha[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const float ra = ha[0] * absR[0][j] + ha[1] * absR[1][j] + ha[2] * absR[2][j];
    const float tj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
    if (std::fabs(tj) >= ra + hb[j]) return false;
  }
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) absR[i][j] += kParallelEpsilon;
  }
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3;
    const int i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3;
      const int j2 = (j + 2) % 3;
      // Axis a.axis[i] x b.axis[j].
      const float ra = ha[i1] * absR[i2][j] + ha[i2] * absR[i1][j];
      const float rb = hb[j1] * absR[i][j2] + hb[j2] * absR[i][j1];
      const float dist = t[i2] * r[i1][j] - t[i1] * r[i2][j];
      if (std::fabs(dist) >= ra + rb) return false;
    }
  }
  return true;
}

#if defined(__SSE2__)

// The same axes and the same sums as one by one, three axes at a time: lane j
// of a row is what the scalar test computes for index j, in its order.
bool Overlaps(const Obb& a, const Obb& b) {
  const __m128 absMask = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
  const Vec3 da = b.center - a.center;
  // Transposed axes: bx holds the x of b's three axes, and so on.
  __m128 bx = Lanes3(b.axis[0]), by = Lanes3(b.axis[1]), bz = Lanes3(b.axis[2]), bw = _mm_setzero_ps();
  _MM_TRANSPOSE4_PS(bx, by, bz, bw);
  __m128 ax = Lanes3(a.axis[0]), ay = Lanes3(a.axis[1]), az = Lanes3(a.axis[2]), aw = _mm_setzero_ps();
  _MM_TRANSPOSE4_PS(ax, ay, az, aw);
  // Row i of r: the dots of a's axis i with b's three axes.
  __m128 row[3];
  for (int i = 0; i < 3; ++i) {
    const Vec3& ai = a.axis[i];
    row[i] = _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_set1_ps(ai.x), bx), _mm_mul_ps(_mm_set1_ps(ai.y), by)),
                        _mm_mul_ps(_mm_set1_ps(ai.z), bz));
  }
  const __m128 t = _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_set1_ps(da.x), ax), _mm_mul_ps(_mm_set1_ps(da.y), ay)),
                              _mm_mul_ps(_mm_set1_ps(da.z), az));
  const __m128 ha = Lanes3(a.half);
  const __m128 hb = Lanes3(b.half);
  // A centre strictly inside the other box is a point of both.
  if ((_mm_movemask_ps(_mm_cmplt_ps(_mm_and_ps(t, absMask), ha)) & 7) == 7) return true;
  __m128 absRow[3] = {_mm_and_ps(row[0], absMask), _mm_and_ps(row[1], absMask), _mm_and_ps(row[2], absMask)};
  // a's faces: lane i needs column entries absR[i][0..2].
  __m128 c0 = absRow[0], c1 = absRow[1], c2 = absRow[2], c3 = _mm_setzero_ps();
  _MM_TRANSPOSE4_PS(c0, c1, c2, c3);
  const float hb0 = b.half.x, hb1 = b.half.y, hb2 = b.half.z;
  const float ha0 = a.half.x, ha1 = a.half.y, ha2 = a.half.z;
  const __m128 rbA = _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_set1_ps(hb0), c0), _mm_mul_ps(_mm_set1_ps(hb1), c1)),
                                _mm_mul_ps(_mm_set1_ps(hb2), c2));
  if (AnySeparates(t, _mm_add_ps(ha, rbA), absMask)) return false;
  // b's faces, lane j.
  const __m128 raB =
      _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_set1_ps(ha0), absRow[0]), _mm_mul_ps(_mm_set1_ps(ha1), absRow[1])),
                 _mm_mul_ps(_mm_set1_ps(ha2), absRow[2]));
  alignas(16) float tl[4];
  _mm_store_ps(tl, t);
  const __m128 tB =
      _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_set1_ps(tl[0]), row[0]), _mm_mul_ps(_mm_set1_ps(tl[1]), row[1])),
                 _mm_mul_ps(_mm_set1_ps(tl[2]), row[2]));
  if (AnySeparates(tB, _mm_add_ps(raB, hb), absMask)) return false;
  // Edge against edge, lane j for a's axis i.
  const __m128 eps = _mm_set1_ps(kParallelEpsilon);
  for (int i = 0; i < 3; ++i) absRow[i] = _mm_add_ps(absRow[i], eps);
  const float haL[3] = {ha0, ha1, ha2};
  const __m128 hbNext1 = Next1(hb), hbNext2 = Next2(hb);
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3;
    const int i2 = (i + 2) % 3;
    const __m128 ra =
        _mm_add_ps(_mm_mul_ps(_mm_set1_ps(haL[i1]), absRow[i2]), _mm_mul_ps(_mm_set1_ps(haL[i2]), absRow[i1]));
    const __m128 rb = _mm_add_ps(_mm_mul_ps(hbNext1, Next2(absRow[i])), _mm_mul_ps(hbNext2, Next1(absRow[i])));
    const __m128 dist = _mm_sub_ps(_mm_mul_ps(_mm_set1_ps(tl[i2]), row[i1]), _mm_mul_ps(_mm_set1_ps(tl[i1]), row[i2]));
    if (AnySeparates(dist, _mm_add_ps(ra, rb), absMask)) return false;
  }
  return true;
}

#else

bool Overlaps(const Obb& a, const Obb& b) { return OverlapsOneByOne(a, b); }

#endif

bool RayHit(const Obb& box, const Vec3& origin, const Vec3& unitDir, float maxDistance,
            float& distance, Vec3& normal) {
  const Vec3 rel = origin - box.center;
  float enter = -INFINITY;
  float leave = INFINITY;
  int enterAxis = -1;
  float enterSign = 1.0f;
  bool inside = true;
  for (int i = 0; i < 3; ++i) {
    const float o = glm::dot(rel, box.axis[i]);
    const float dir = glm::dot(unitDir, box.axis[i]);
    const float h = box.half[i];
    if (std::fabs(o) >= h) inside = false;
    if (std::fabs(dir) < 1e-12f) {
      if (std::fabs(o) >= h) return false;  // parallel to this slab and outside it
      continue;
    }
    float t0 = (-h - o) / dir;
    float t1 = (h - o) / dir;
    // Entering through the face whose normal points against the ray.
    float sign = -1.0f;
    if (t0 > t1) {
      std::swap(t0, t1);
      sign = 1.0f;
    }
    if (t0 > enter) {
      enter = t0;
      enterAxis = i;
      enterSign = sign;
    }
    leave = std::min(leave, t1);
    if (enter > leave) return false;
  }
  if (inside || enterAxis < 0 || enter < 0 || enter > maxDistance) return false;
  distance = enter;
  normal = box.axis[enterAxis] * enterSign;
  return true;
}

}  // namespace engine::detail
