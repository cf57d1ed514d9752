/*
 * Turns sampled positions and up vectors into track geometry by sweeping tubes along the line and
 * stamping boxes and cylinders at measured distances. Samples become orientation frames plus a
 * parallel list of cumulative lengths, which both cuts the line into chunks and places ties and
 * supports. Each chunk is built from the full frame and length lists, so the two must keep the
 * same indices. Neighbouring chunks share one sample, and placed parts belong to the chunk whose
 * distance range holds them.
 */
#include "platform/render/TrackMesh.h"

#include <algorithm>
#include <cmath>

#include "platform/render/ProceduralMesh.h"
#include "platform/render/detail/MeshBuilder.h"

namespace engine {

namespace {

// Orientation of the track at one point: forward along the line, up square
// to it, right = up x forward (the game's left-handed axes).
struct Frame {
  Vec3 position;
  Vec3 forward;
  Vec3 up;
  Vec3 right;
};

// The inputs need not be unit length or square to each other. A forward of almost zero length, as
// coinciding samples give, becomes kVecForward so that normalizing never divides by zero.
Frame MakeFrame(const Vec3& position, const Vec3& forwardIn, const Vec3& upIn) {
  Frame f;
  f.position = position;
  f.forward = glm::length(forwardIn) > 1e-8f ? glm::normalize(forwardIn) : kVecForward;
  // Taking out the share of up that runs along forward leaves only the part square to it. Nothing
  // usable remains when the two are parallel, hence the fallback below.
  Vec3 up = upIn - f.forward * glm::dot(upIn, f.forward);
  if (glm::length(up) < 1e-6f) up = std::fabs(f.forward.y) < 0.99f ? kVecUp : kVecRight;
  f.up = glm::normalize(up);
  f.right = glm::normalize(glm::cross(f.up, f.forward));
  return f;
}

// Direction is the difference between the next and the previous sample, which smooths corners; the
// clamped indices make it one-sided at both ends.
std::vector<Frame> SampleFrames(const std::vector<TrackSample>& s) {
  std::vector<Frame> frames;
  const size_t n = s.size();
  for (size_t i = 0; i < n; ++i) {
    const Vec3 ahead = s[std::min(i + 1, n - 1)].position;
    const Vec3 behind = s[i > 0 ? i - 1 : 0].position;
    frames.push_back(MakeFrame(s[i].position, ahead - behind, s[i].up));
  }
  return frames;
}

// A tube following the frames, offset in each frame's (right, up) plane.
void Tube(Mesh& mesh, const std::vector<Frame>& frames, Vec2 offset, float radius, int sides,
          const Vec4& color) {
  detail::MeshBuilder b(mesh);
  sides = std::max(3, sides);
  // Each ring repeats its first position as its last vertex, so k + 1 needs no wrap-around.
  const auto stride = static_cast<std::uint32_t>(sides + 1);
  // Several tubes go into one mesh, so indices start after the vertices already there.
  const auto first = static_cast<std::uint32_t>(mesh.positions.size());
  for (const Frame& f : frames) {
    const Vec3 c = f.position + f.right * offset.x + f.up * offset.y;
    for (int k = 0; k <= sides; ++k) {
      const float a = 2.0f * kPi * static_cast<float>(k) / sides;
      const Vec3 n = f.right * std::cos(a) + f.up * std::sin(a);
      b.Vertex(c + n * radius, n, color);
    }
  }
  for (std::uint32_t i = 0; i + 1 < frames.size(); ++i) {
    for (std::uint32_t k = 0; k < static_cast<std::uint32_t>(sides); ++k) {
      // With 6 sides the stride is 7: for first 0, i 1 and k 2 the quad joins 9 and 10 to 17 and
      // 16 on the next ring.
      const std::uint32_t a = first + i * stride + k;
      b.Quad(a, a + 1, a + stride + 1, a + stride);
    }
  }
}

// The columns send a part's x across the track, y along its up and z along the line.
Mat4 FrameMatrix(const Frame& f, const Vec3& at) {
  Mat4 m(1.0f);
  m[0] = Vec4(f.right, 0);
  m[1] = Vec4(f.up, 0);
  m[2] = Vec4(f.forward, 0);
  m[3] = Vec4(at, 1);
  return m;
}

// Frame at a distance along the polyline (cumulative lengths given).
Frame FrameAt(const std::vector<Frame>& frames, const std::vector<float>& dist, float d) {
  // Needs at least two entries. For lengths 0, 1, 2, 3 and d 1.5, hi is 2, lo is 1 and t is 0.5;
  // the clamp keeps d at or past either end on an existing segment.
  const auto it = std::upper_bound(dist.begin(), dist.end(), d);
  const size_t hi = std::clamp<size_t>(static_cast<size_t>(it - dist.begin()), 1, dist.size() - 1);
  const size_t lo = hi - 1;
  const float span = dist[hi] - dist[lo];
  const float t = span > 1e-6f ? std::clamp((d - dist[lo]) / span, 0.0f, 1.0f) : 0.0f;
  const Frame& a = frames[lo];
  const Frame& c = frames[hi];
  return MakeFrame(glm::mix(a.position, c.position, t), glm::mix(a.forward, c.forward, t),
                   glm::mix(a.up, c.up, t));
}

// Ties and supports stand at fixed distances along the whole line; a chunk
// takes those in [from, to).
void AddTies(Mesh& mesh, const TrackMeshDef& def, const std::vector<Frame>& frames,
             const std::vector<float>& dist, float from, float to) {
  if (def.tieSpacing <= 0) return;
  const Mesh tie = ProceduralMesh::Box(def.tieSize, def.tieColor);
  // The start below stays at half the plain spacing, so sparse ties land on every third full one:
  // 0.6, 4.2, 7.8 with the default 1.2.
  const float spacing = def.simplified ? def.tieSpacing * 3.0f : def.tieSpacing;
  // The strut joins each tie to the spine below it.
  const float strutHeight = std::max(0.0f, def.spineDrop - def.railRadius - def.tieSize.y);
  const Mesh strut = ProceduralMesh::Box({0.08f, strutHeight, def.tieSize.z * 0.8f}, def.tieColor);
  // Puts the tie's top face at the underside of the rails. By default the tie centre is at -0.11
  // and the 0.17 strut spans -0.15 to -0.32, the spine's centre.
  const float tieY = def.railHeight - def.railRadius - def.tieSize.y * 0.5f;
  for (float d = def.tieSpacing * 0.5f; d < dist.back(); d += spacing) {
    // Counting from the start of the line keeps the spacing even across cuts, and the half-open
    // range gives a tie on a boundary to one chunk only.
    if (d < from || d >= to) continue;
    const Frame f = FrameAt(frames, dist, d);
    AppendMesh(mesh, tie, FrameMatrix(f, f.position + f.up * tieY));
    if (strutHeight > 0.01f && !def.simplified) {
      const float strutY = tieY - def.tieSize.y * 0.5f - strutHeight * 0.5f;
      AppendMesh(mesh, strut, FrameMatrix(f, f.position + f.up * strutY));
    }
  }
}

void AddSupports(Mesh& mesh, const TrackMeshDef& def, const std::vector<Frame>& frames,
                 const std::vector<float>& dist, float from, float to) {
  if (def.supportSpacing <= 0) return;
  // The y of a unit up vector is the cosine of its lean, so the limit compares directly; 50
  // degrees gives about 0.64.
  const float minUpY = std::cos(def.maxSupportLean * kDeg2Rad);
  const Mesh foot = ProceduralMesh::Box({def.supportRadius * 4, 0.2f, def.supportRadius * 4},
                                        def.supportColor * Vec4(0.8f, 0.8f, 0.8f, 1));
  for (float d = def.supportSpacing * 0.5f; d < dist.back(); d += def.supportSpacing) {
    if (d < from || d >= to) continue;
    const Frame f = FrameAt(frames, dist, d);
    if (f.up.y < minUpY) continue;
    const Vec3 top = f.position + f.up * (def.railHeight - def.spineDrop);
    const float height = top.y - def.groundY;
    if (height < def.minSupportHeight) continue;
    const Mesh column =
        ProceduralMesh::Cylinder(def.supportRadius, height, def.simplified || def.shadowCaster ? 4 : 6, def.supportColor);
    // Only a translation: columns stand upright in the world even where the track leans, centred
    // halfway between ground and spine.
    Mat4 at(1.0f);
    at[3] = Vec4(top.x, def.groundY + height * 0.5f, top.z, 1);
    AppendMesh(mesh, column, at);
    at[3] = Vec4(top.x, def.groundY + 0.1f, top.z, 1);
    AppendMesh(mesh, foot, at);
  }
}

// The part of the track between two distances; the tubes run over the
// samples from `first` to `last` so neighbouring chunks meet without a gap.
Mesh BuildRange(const TrackMeshDef& def, const std::vector<Frame>& frames, const std::vector<float>& dist,
                size_t first, size_t last, float from, float to) {
  Mesh mesh;
  mesh.name = "Track";
  // The far view and the shadow's outline keep every other ring along the
  // line (and both ends), on 4-sided tubes.
  const bool coarseTubes = def.simplified || def.shadowCaster;
  std::vector<Frame> part;
  const size_t step = coarseTubes ? 2 : 1;
  // Stops short of last, which is then added unconditionally: 0 to 5 in steps of 2 gives 0, 2, 4,
  // 5. Without that end ring, coarse chunks would not meet.
  for (size_t i = first; i < last; i += step) part.push_back(frames[i]);
  part.push_back(frames[last]);
  const float half = def.gauge * 0.5f;
  const int railSides = coarseTubes ? 4 : def.railSides;
  Tube(mesh, part, {-half, def.railHeight}, def.railRadius, railSides, def.railColor);
  Tube(mesh, part, {half, def.railHeight}, def.railRadius, railSides, def.railColor);
  if (def.spineRadius > 0) {
    Tube(mesh, part, {0, def.railHeight - def.spineDrop}, def.spineRadius, coarseTubes ? 4 : 8,
         def.spineColor);
  }
  AddTies(mesh, def, frames, dist, from, to);
  AddSupports(mesh, def, frames, dist, from, to);
  mesh.MarkChanged();
  return mesh;
}

}  // namespace

std::vector<Mesh> BuildTrackMeshes(const TrackMeshDef& def, float chunkLength) {
  std::vector<Mesh> chunks;
  if (def.samples.size() < 2) return chunks;
  const std::vector<Frame> frames = SampleFrames(def.samples);
  std::vector<float> dist{0.0f};
  for (size_t i = 1; i < frames.size(); ++i) {
    dist.push_back(dist.back() + glm::length(frames[i].position - frames[i - 1].position));
  }
  // A length beyond the whole line yields exactly one chunk, which BuildTrackMesh relies on.
  if (chunkLength <= 0) chunkLength = dist.back() + 1.0f;
  size_t first = 0;
  while (first + 1 < frames.size()) {
    const float from = dist[first];
    size_t last = first + 1;
    while (last + 1 < frames.size() && dist[last] < from + chunkLength) ++last;
    // The final range reaches past the end; the others stop exactly where the next begins. Samples
    // 1 apart over 100 units with chunks of 40 give [0, 40), [40, 80) and [80, 101).
    const float to = last + 1 < frames.size() ? dist[last] : dist.back() + 1.0f;
    chunks.push_back(BuildRange(def, frames, dist, first, last, from, to));
    // The shared sample gives both chunks the same end ring.
    first = last;
  }
  return chunks;
}

Mesh BuildTrackMesh(const TrackMeshDef& def) {
  std::vector<Mesh> whole = BuildTrackMeshes(def, 0);
  if (whole.empty()) {
    Mesh empty;
    empty.name = "Track";
    return empty;
  }
  return std::move(whole.front());
}

}  // namespace engine
