/*
 * Builds the vertex-coloured meshes for a level's pickups, obstacles, arches and scenery out of
 * simple boxes, cylinders, cones, spheres and rings. A look function collects its shapes in a
 * Compose, which merges them into one mesh; many looks then pass that mesh through Faceted. Detail
 * travels through the shared flag gFar: a public function that takes a Detail opens a DetailScope
 * first, and Sides, Rings and Rounding read the flag while the shapes are made. CoinLook picks its
 * side count directly instead. Theme colours arrive as a ContentPalette, which PaletteOf derives
 * from a ThemeLook.
 */
#include "scenes/LevelLooks.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/ProceduralMesh.h"
#include "scenes/ThemeLook.h"

namespace scenes {

using engine::Mesh;
using engine::ProceduralMesh;
using engine::Vec3;
using engine::Vec4;

namespace {

const Vec4 kWhite{1, 1, 1, 1};
const Vec4 kGold{1.0f, 0.80f, 0.15f, 1};
const Vec4 kOrange{1.0f, 0.55f, 0.10f, 1};
const Vec4 kShieldBlue{0.30f, 0.75f, 1.0f, 1};
const Vec4 kMagnetRed{0.90f, 0.15f, 0.15f, 1};
const Vec4 kSilver{0.85f, 0.87f, 0.90f, 1};
const Vec4 kLampRed{1.0f, 0.20f, 0.15f, 1};
const Vec4 kDark{0.12f, 0.12f, 0.14f, 1};
const Vec4 kTrunk{0.45f, 0.30f, 0.18f, 1};
const Vec4 kLeaf{0.25f, 0.62f, 0.28f, 1};
const Vec4 kPine{0.15f, 0.45f, 0.28f, 1};
const Vec4 kStone{0.58f, 0.58f, 0.60f, 1};
const Vec4 kCloud{0.98f, 0.98f, 1.0f, 1};
const Vec4 kChoco{0.36f, 0.20f, 0.12f, 1};
const Vec4 kPink{1.0f, 0.55f, 0.75f, 1};

// The weights add up to 1, so black gives 0 and white gives 1; alpha plays no part.
float Luminance(const Vec4& c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

// The detail the look being built is made in (looks are built on one thread,
// one at a time); set for the length of a look by DetailScope.
bool gFar = false;

// Puts the earlier value of gFar back when it ends, so scopes may nest and an early return still
// restores the flag. It can't be copied, since a copy would restore the flag a second time.
class DetailScope {
 public:
  explicit DetailScope(Detail d) : previous_(gFar) { gFar = d == Detail::Far; }
  ~DetailScope() { gFar = previous_; }
  DetailScope(const DetailScope&) = delete;
  DetailScope& operator=(const DetailScope&) = delete;

 private:
  bool previous_;
};

// Sides around a round part, rings of a sphere and steps of a rounded edge
// for the current detail: far looks keep about three fifths of the sides,
// half the rings and one bevel.
int Sides(int near) { return gFar ? std::max(5, (near * 3 + 4) / 5) : near; }
// Rounds halves up and stops at 3: 8 rings become 4, 5 become 3, and 4 would become 2 but is held
// at 3. Sides has a similar floor of 5, so 16 becomes 10 while 6 stays at 5 instead of 4.
int Rings(int near) { return gFar ? std::max(3, (near + 1) / 2) : near; }
int Rounding(int near) { return gFar ? 1 : near; }

// Several shapes placed in one local space and merged into one mesh.
class Compose {
 public:
  // Scale acts first, in the shape's own axes, then the rotation, then the move to `at`. A
  // stretched and turned part therefore needs its scale given for the unturned shape. The part
  // keeps a pointer into meshes_, so a Compose is handed on by reference: a copy's parts would
  // still point at the first one's meshes.
  Compose& Add(Mesh mesh, const Vec3& at, const Vec3& eulerDeg = Vec3(0), const Vec3& scale = Vec3(1)) {
    meshes_.push_back(std::move(mesh));
    engine::Mat4 m = glm::translate(engine::Mat4(1.0f), at) * glm::mat4_cast(engine::Euler(eulerDeg));
    parts_.push_back({&meshes_.back(), glm::scale(m, scale), kWhite});
    return *this;
  }
  // Reads the shapes through the stored pointers, so the Compose has to live until the merge is
  // done; the returned mesh is separate from it.
  Mesh Build() const { return ProceduralMesh::Merge(parts_); }

 private:
  std::deque<Mesh> meshes_;  // stable addresses for the parts
  std::vector<ProceduralMesh::Part> parts_;
};

Mesh Faceted(const Mesh& m) { return ProceduralMesh::Facet(m); }

}  // namespace

ContentPalette PaletteOf(const ThemeLook& look) {
  ContentPalette p;
  p.hazard = look.support;
  // Picks the band colour that stands out from the body: a mid grey of 0.5 has luminance 0.5 and
  // gets dark bands, a pure red has 0.3 and gets near-white ones.
  p.hazardBand = Luminance(look.support) > 0.45f ? kDark : Vec4(0.97f, 0.97f, 0.95f, 1);
  p.rail = look.rail;
  p.tie = look.tie;
  p.support = look.support;
  p.ground = look.ground;
  p.groundAlt = look.groundAlt;
  return p;
}

// ---- pickups ------------------------------------------------------------------

// A coin is seen small: near (at most about a hundred pixels across) 16
// sides keep its rim within a pixel of round; far, 10 sides do.
Mesh CoinLook(Detail detail) { return ProceduralMesh::Coin(0.38f, 0.09f, detail == Detail::Far ? 10 : 16); }

Mesh CarPickupLook(const ContentPalette& p, Detail detail) {
  // Has to come before the first shape, because side and bevel counts are read from gFar at the
  // moment each shape is made.
  const DetailScope scope(detail);
  Compose c;
  c.Add(ProceduralMesh::RoundedBox({0.7f, 0.38f, 1.0f}, 0.12f, Rounding(2), p.rail), {0, 0, 0});
  c.Add(ProceduralMesh::Box({0.56f, 0.06f, 0.7f}, p.tie), {0, 0.2f, 0});
  for (float x : {-0.36f, 0.36f}) {
    for (float z : {-0.32f, 0.32f}) {
      // A cylinder is made upright along y; the 90 degrees about z lay it along x as a wheel's
      // axle.
      c.Add(ProceduralMesh::Cylinder(0.12f, 0.08f, Sides(10), kDark), {x, -0.2f, z}, {0, 0, 90});
    }
  }
  c.Add(ProceduralMesh::Box({0.5f, 0.14f, 0.14f}, kGold), {0, 0.75f, 0});
  c.Add(ProceduralMesh::Box({0.14f, 0.5f, 0.14f}, kGold), {0, 0.75f, 0});
  return c.Build();
}

Mesh BoosterPadLook() {
  Compose c;
  c.Add(ProceduralMesh::Box({1.3f, 0.04f, 2.2f}, Vec4(0.20f, 0.20f, 0.24f, 1)), {0, 0, 0});
  // Each pair of bars forms one chevron. Half a bar is 0.3 long and covers about 0.23 across at 40
  // degrees, so bars centred at 0.22 just meet in the middle.
  for (float z : {-0.6f, 0.1f, 0.8f}) {
    c.Add(ProceduralMesh::Box({0.6f, 0.06f, 0.18f}, kOrange), {-0.22f, 0.03f, z}, {0, 40, 0});
    c.Add(ProceduralMesh::Box({0.6f, 0.06f, 0.18f}, kOrange), {0.22f, 0.03f, z}, {0, -40, 0});
  }
  return c.Build();
}

// Takes no Detail and opens no scope, so its counts are the near ones unless it is called while a
// far scope is open.
Mesh ShieldGateLook() {
  Compose c;
  // A ring is made lying flat around y; 90 degrees about x stand it up to face along z. The
  // bubble's centre sits on the ring's centre line, at the same 1.45.
  c.Add(ProceduralMesh::Torus(1.45f, 0.09f, Sides(28), Sides(8), kShieldBlue), {0, 0, 0}, {90, 0, 0});
  c.Add(ProceduralMesh::Sphere(0.3f, Rings(8), Sides(12), Vec4(0.65f, 0.90f, 1.0f, 1)), {0, 1.45f, 0});
  return c.Build();
}

// The parts stack without gaps: the bar covers y -0.35 to -0.17, the legs reach up to 0.23 and the
// tips to 0.37. The tips are 0.01 wider and deeper so that their faces don't coincide with the
// legs' planes.
Mesh MagnetLook() {
  Compose c;
  c.Add(ProceduralMesh::Box({0.7f, 0.18f, 0.2f}, kMagnetRed), {0, -0.26f, 0});
  for (float x : {-0.26f, 0.26f}) {
    c.Add(ProceduralMesh::Box({0.18f, 0.4f, 0.2f}, kMagnetRed), {x, 0.03f, 0});
    c.Add(ProceduralMesh::Box({0.19f, 0.14f, 0.21f}, kSilver), {x, 0.3f, 0});
  }
  return c.Build();
}

// ---- obstacles and arches ---------------------------------------------------------

namespace {

const Vec4 kWarnYellow{1.0f, 0.82f, 0.05f, 1};
const Vec4 kWood{0.55f, 0.36f, 0.20f, 1};
const Vec4 kWafer{0.90f, 0.72f, 0.42f, 1};

// Bands of two colours along the beam's length from x0 to x1 (either way
// round), the first of colour a at x0, slightly proud of the beam.
void Bands(Compose& c, float x0, float x1, int count, const Vec3& size, const Vec4& a, const Vec4& b) {
  // The step keeps its sign, so the bands can run towards smaller x. From 1.5 to 0.5 in 4 bands it
  // is -0.25, with centres at 1.375, 1.125 and so on; the box width takes its absolute value.
  // `count` must be above zero, and size.x is not used here.
  const float step = (x1 - x0) / static_cast<float>(count);
  for (int i = 0; i < count; ++i) {
    c.Add(ProceduralMesh::Box({std::fabs(step), size.y * 1.04f, size.z * 1.04f}, (i & 1) ? b : a),
          {x0 + step * (i + 0.5f), 0, 0});
  }
}

}  // namespace

Mesh ObstacleLook(const Vec3& size, float side, const std::string& theme, const ContentPalette& p, Detail detail) {
  const DetailScope scope(detail);
  Compose c;
  // s mirrors the whole block about x = 0, and a side of exactly 0 counts as the right.
  const float s = side >= 0 ? 1.0f : -1.0f;
  const float inner = -s * size.x * 0.5f, outer = s * size.x * 0.5f;
  const float top = size.y * 0.5f, bottom = -size.y * 0.5f;
  // The inner end's warning bands, then the block's own look out to the marker.
  constexpr float kBandsLength = 0.32f, kMarkerWidth = 0.36f, kMarkerHeight = 0.95f;
  // With size.x = 2 on the right, inner is -1, bandsEnd -0.68 and outer 1, so the slab is 1.68
  // wide and centred at 0.16; on the left the same numbers change sign and the width stays 1.68.
  // This layout needs size.x greater than kBandsLength.
  const float bandsEnd = inner + s * kBandsLength;
  const Vec3 slab{std::fabs(outer - bandsEnd), size.y, size.z};
  const Vec3 slabAt{0.5f * (outer + bandsEnd), 0, 0};
  // Half a marker width in from the end, so the marker's outer face is flush with the block's.
  const float markerX = outer - s * kMarkerWidth * 0.5f;
  const float markerTop = top + kMarkerHeight;
  // The marker starts at the block's underside, not on its top: with size.y = 0.5 it runs from
  // -0.25 to 1.2, which is 1.45 high and centred at 0.475.
  const Vec3 marker{kMarkerWidth, markerTop - bottom, kMarkerWidth};
  const Vec3 markerAt{markerX, 0.5f * (markerTop + bottom), 0};

  // The branches draw only the slab and the marker; the warning bands, lamp and arrow are added
  // after them for all themes. Sky has no branch of its own and uses the last one, as does an
  // unknown name.
  if (theme == "Choco") {
    c.Add(ProceduralMesh::RoundedBox(slab, 0.04f, Rounding(2), kChoco), slabAt);
    for (float f : {0.3f, 0.6f}) {
      c.Add(ProceduralMesh::Box({0.04f, size.y * 1.03f, size.z * 1.03f}, Vec4(0.26f, 0.14f, 0.08f, 1)),
            {bandsEnd + (outer - bandsEnd) * f, 0, 0});
    }
    c.Add(ProceduralMesh::Box({slab.x, 0.06f, size.z * 1.05f}, kPink), {slabAt.x, top, 0});
    c.Add(ProceduralMesh::Box({marker.x * 0.7f, marker.y, marker.z * 0.7f}, kWafer), markerAt);
    c.Add(ProceduralMesh::Sphere(0.26f, Rings(6), Sides(10), kPink), {markerX, markerTop, 0});
  } else if (theme == "Blue") {
    c.Add(ProceduralMesh::RoundedBox(slab, 0.08f, Rounding(2), kShieldBlue), slabAt);
    Bands(c, bandsEnd, outer, 4, size, kWhite, kShieldBlue);
    // The buoy's body takes the lower 0.6 of the marker's height and the cone the upper 0.4,
    // centred at 0.8, so the two meet exactly and end at markerTop.
    c.Add(ProceduralMesh::Cylinder(marker.x * 0.5f, marker.y * 0.6f, Sides(12), kMagnetRed),
          {markerX, bottom + marker.y * 0.3f, 0});
    c.Add(ProceduralMesh::Cylinder(marker.x * 0.52f, 0.12f, Sides(12), kWhite), {markerX, bottom + marker.y * 0.45f, 0});
    c.Add(ProceduralMesh::Cone(marker.x * 0.45f, marker.y * 0.4f, Sides(12), kMagnetRed),
          {markerX, bottom + marker.y * 0.8f, 0});
  } else if (theme == "Mountain") {
    // A fallen log with pale cut ends, and the stump it broke from.
    c.Add(ProceduralMesh::Cylinder(0.5f, slab.x, Sides(10), kWood), slabAt, {0, 0, 90}, {size.y, 1, size.z});
    c.Add(ProceduralMesh::Cylinder(0.48f, 0.02f, Sides(10), kWafer), {bandsEnd, 0, 0}, {0, 0, 90}, {size.y, 1, size.z});
    c.Add(ProceduralMesh::Cylinder(marker.x * 0.5f, marker.y * 0.55f, Sides(10), kWood),
          {markerX, bottom + marker.y * 0.275f, 0});
    // The cone spans 0.48 to 1.08 of the marker's height, overlapping the stump, which ends at
    // 0.55, and rising a little past markerTop.
    c.Add(ProceduralMesh::Cone(marker.x * 0.9f, marker.y * 0.6f, Sides(8), kPine), {markerX, bottom + marker.y * 0.78f, 0});
  } else if (theme == "Candy") {
    Bands(c, bandsEnd, outer, 6, size, kPink, kWhite);
    const int bands = 6;
    for (int i = 0; i < bands; ++i) {
      c.Add(ProceduralMesh::Cylinder(marker.x * 0.3f, marker.y / bands, Sides(8), (i & 1) ? kWhite : kMagnetRed),
            {markerX, bottom + marker.y * (i + 0.5f) / bands, 0});
    }
    // Moved towards the track by its own ring radius, so that the ring passes over the stem's axis
    // and reads as the cane's hook.
    c.Add(ProceduralMesh::Torus(marker.x * 0.5f, marker.x * 0.15f, Sides(12), Sides(6), kMagnetRed),
          {markerX - s * marker.x * 0.5f, markerTop, 0}, {90, 0, 0});
  } else {
    // No slab is added here: the bands themselves are the body. An odd count makes both end bands
    // red.
    Bands(c, bandsEnd, outer, 5, size, kMagnetRed, kWhite);
    c.Add(ProceduralMesh::RoundedBox(marker, 0.06f, Rounding(2), p.hazard), markerAt);
    c.Add(ProceduralMesh::Box({marker.x * 1.04f, 0.14f, marker.z * 1.04f}, p.hazardBand),
          {markerX, markerTop - 0.3f, 0});
  }
  // The inner end over the track, the lamp on the marker, and on the
  // marker's front an arrow pointing away from the block: the way to lean.
  Bands(c, inner, bandsEnd, 4, {size.x, size.y * 1.02f, size.z * 1.02f}, kWarnYellow, kDark);
  // The lamp's radius is 0.01 more than its lift, so it dips into the marker top instead of
  // hovering over it.
  c.Add(ProceduralMesh::Sphere(0.13f, Rings(6), Sides(10), kLampRed), {markerX, markerTop + 0.12f, 0});
  // The front is the -z side. Taking the deeper of block and marker keeps the arrow outside both.
  const float front = -std::max(size.z, marker.z) * 0.5f - 0.04f;
  // Two bars tilted opposite ways make the arrow head. Half a bar's length rises about 0.077 at 40
  // degrees, slightly more than the 0.065 offset, so they meet at one end; s swaps that end for a
  // block on the left.
  for (float tilt : {-1.0f, 1.0f}) {
    if (gFar) break;  // too small to see from afar
    c.Add(ProceduralMesh::Box({0.24f, 0.07f, 0.03f}, kWarnYellow), {markerX, top + 0.45f + tilt * 0.065f, front},
          {0, 0, tilt * s * 40.0f});
  }
  return Faceted(c.Build());
}

Mesh ArchLook(bool finish, const ContentPalette& p) {
  Compose c;
  const float halfSpan = 1.9f, height = 3.4f;
  for (float x : {-halfSpan, halfSpan}) {
    // The posts reach 1 unit below the arch's origin and up to 2.4; the banner heights below carry
    // the same shift of -1.
    c.Add(ProceduralMesh::Box({0.3f, height, 0.3f}, p.support), {x, height * 0.5f - 1.0f, 0});
  }
  if (finish) {
    const int squares = 8;
    const float w = 2 * halfSpan / squares;
    for (int i = 0; i < squares; ++i) {
      for (int row = 0; row < 2; ++row) {
        // Adding column and row before testing for odd makes neighbours differ both sideways and
        // between the two rows.
        const Vec4& col = ((i + row) & 1) ? kDark : kWhite;
        c.Add(ProceduralMesh::Box({w, 0.3f, 0.12f}, col), {-halfSpan + w * (i + 0.5f), height - 1.0f - row * 0.3f, 0});
      }
    }
  } else {
    // The width of 4.1 reaches the posts' outer faces, at 2.05 on either side.
    c.Add(ProceduralMesh::Box({2 * halfSpan + 0.3f, 0.4f, 0.16f}, p.rail), {0, height - 1.15f, 0});
  }
  return c.Build();
}

// ---- scenery --------------------------------------------------------------------

Mesh KnockOverLook(const std::string& style, const Vec3& s, const ContentPalette& p, Detail detail) {
  const DetailScope scope(detail);
  Compose c;
  // In each style a part's centre is raised so that the piece stands on y = 0. The round parts
  // take their radius from s.x alone; s.z shapes only the cone's foot and the crate.
  if (style == "barrel") {
    c.Add(ProceduralMesh::Cylinder(s.x * 0.5f, s.y, Sides(12), Vec4(0.70f, 0.40f, 0.20f, 1)), {0, s.y * 0.5f, 0});
    for (float f : {0.2f, 0.8f}) {
      c.Add(ProceduralMesh::Cylinder(s.x * 0.52f, s.y * 0.06f, Sides(12), kDark), {0, s.y * f, 0});
    }
  } else if (style == "cone") {
    c.Add(ProceduralMesh::Cone(s.x * 0.5f, s.y, Sides(12), kOrange), {0, s.y * 0.5f, 0});
    // At this height the cone has narrowed to a radius of 0.225 * s.x, so the collar of 0.36 stays
    // visible around it.
    c.Add(ProceduralMesh::Cylinder(s.x * 0.36f, s.y * 0.12f, Sides(12), kWhite), {0, s.y * 0.55f, 0});
    c.Add(ProceduralMesh::Box({s.x * 1.1f, s.y * 0.06f, s.z * 1.1f}, kOrange), {0, s.y * 0.03f, 0});
  } else {
    c.Add(ProceduralMesh::Box(s, Vec4(0.80f, 0.60f, 0.32f, 1)), {0, s.y * 0.5f, 0});
    c.Add(ProceduralMesh::Box({s.x * 1.02f, s.y * 0.12f, s.z * 1.02f}, p.hazard), {0, s.y * 0.5f, 0});
  }
  return Faceted(c.Build());
}

Mesh PaneLook(const Vec3& size) { return ProceduralMesh::Box(size, Vec4(0.75f, 0.92f, 1.0f, 1)); }

// Shares the pane's origin and leaves exactly its opening free. For a pane 2 by 1.5 the posts
// stand at x = 1.06 either way, with inner faces at 1, and the top beam's underside is at y =
// 0.75. There is no beam below.
Mesh PaneFrameLook(const Vec3& s, const ContentPalette& p) {
  Compose c;
  const float t = 0.12f;
  for (float x : {-0.5f, 0.5f}) c.Add(ProceduralMesh::Box({t, s.y + t, t * 1.5f}, p.support), {x * (s.x + t), 0, 0});
  c.Add(ProceduralMesh::Box({s.x + 3 * t, t, t * 1.5f}, p.support), {0, 0.5f * (s.y + t), 0});
  return c.Build();
}

namespace {

// Like the other helpers in this block, it relies on the DetailScope opened by DecorationLook.
Mesh TreeLook(const Vec3& s, bool pine) {
  Compose c;
  c.Add(ProceduralMesh::Cylinder(s.x * 0.08f, s.y * 0.4f, Sides(8), kTrunk), {0, s.y * 0.2f, 0});
  if (pine) {
    for (int i = 0; i < 3; ++i) {
      // The three tiers narrow to 1, 0.75 and 0.5 of the width. They are 0.4 * s.y high but only
      // 0.18 * s.y apart, so they overlap and the tip ends at 0.96 * s.y.
      const float k = 1.0f - i * 0.25f;
      c.Add(ProceduralMesh::Cone(s.x * 0.5f * k, s.y * 0.4f, Sides(8), kPine), {0, s.y * (0.4f + i * 0.18f), 0});
    }
  } else {
    // The radius comes from s.x, and dividing by s.x in the scale cancels it: the crown's half
    // height is 0.315 * s.y whatever the width. s.x must not be zero.
    c.Add(ProceduralMesh::Sphere(s.x * 0.45f, Rings(5), Sides(8), kLeaf), {0, s.y * 0.62f, 0}, Vec3(0), {1, s.y / s.x * 0.7f, 1});
  }
  return Faceted(c.Build());
}

Mesh PalmLook(const Vec3& s) {
  Compose c;
  c.Add(ProceduralMesh::Cylinder(s.x * 0.06f, s.y * 0.85f, Sides(8), kTrunk), {0, s.y * 0.42f, 0}, {0, 0, 6});
  for (int i = 0; i < 5; ++i) {
    // Each leaf bar is centred on the trunk's top and sticks out at both ends, so five bars at 72
    // degrees give ten tips.
    c.Add(ProceduralMesh::Box({s.x * 0.5f, s.y * 0.03f, s.x * 0.14f}, kLeaf), {0, s.y * 0.85f, 0},
          {0, i * 72.0f, -25});
  }
  return Faceted(c.Build());
}

Mesh CloudLook(const Vec3& s, const Vec4& tint) {
  Compose c;
  // Each puff's centre is as high as its radius, so all three rest on y = 0. Radii follow s.y and
  // spacing follows s.x: the puffs begin to separate when the cloud is wider than roughly 2.7
  // times its height.
  const float r = s.y * 0.5f;
  c.Add(ProceduralMesh::Sphere(r, Rings(6), Sides(10), tint), {0, r, 0});
  c.Add(ProceduralMesh::Sphere(r * 0.8f, Rings(6), Sides(10), tint), {-s.x * 0.3f, r * 0.8f, 0});
  c.Add(ProceduralMesh::Sphere(r * 0.75f, Rings(6), Sides(10), tint), {s.x * 0.32f, r * 0.75f, s.z * 0.1f});
  return Faceted(c.Build());
}

Mesh LollipopLook(const Vec3& s, const ContentPalette& p) {
  Compose c;
  c.Add(ProceduralMesh::Cylinder(s.x * 0.05f, s.y * 0.7f, Sides(8), kWhite), {0, s.y * 0.35f, 0});
  // The disc's lower edge lies 0.15 * s.x below the stick's top, which hides the joint. The disc
  // is sized by s.x, so the full height is 0.7 * s.y + 0.75 * s.x.
  c.Add(ProceduralMesh::Cylinder(s.x * 0.45f, s.x * 0.15f, Sides(16), kPink), {0, s.y * 0.7f + s.x * 0.3f, 0}, {90, 0, 0});
  c.Add(ProceduralMesh::Torus(s.x * 0.3f, s.x * 0.06f, Sides(16), Sides(6), p.rail), {0, s.y * 0.7f + s.x * 0.3f, s.x * 0.08f},
        {90, 0, 0});
  return c.Build();
}

Mesh CandyCaneLook(const Vec3& s) {
  Compose c;
  const int bands = 6;
  for (int i = 0; i < bands; ++i) {
    c.Add(ProceduralMesh::Cylinder(s.x * 0.12f, s.y / bands, Sides(8), (i & 1) ? kWhite : kMagnetRed),
          {0, s.y * (i + 0.5f) / bands, 0});
  }
  c.Add(ProceduralMesh::Torus(s.x * 0.25f, s.x * 0.12f, Sides(12), Sides(6), kMagnetRed), {s.x * 0.25f, s.y, 0}, {90, 0, 0});
  return c.Build();
}

Mesh DonutLook(const Vec3& s, const ContentPalette& p) {
  Compose c;
  // Ring radius and tube add up to 0.5 * s.x, the same as the centre's height, so the donut
  // touches y = 0.
  c.Add(ProceduralMesh::Torus(s.x * 0.34f, s.x * 0.16f, Sides(16), Sides(8), Vec4(0.85f, 0.60f, 0.35f, 1)), {0, s.x * 0.5f, 0},
        {90, 0, 0});
  // The icing's tube is thinner but shifted forward: it reaches z = 0.18 * s.x against the dough's
  // 0.16, and so shows on the +z face only.
  c.Add(ProceduralMesh::Torus(s.x * 0.34f, s.x * 0.13f, Sides(16), Sides(8), p.rail), {0, s.x * 0.5f, s.x * 0.05f}, {90, 0, 0});
  return c.Build();
}

Mesh ChocoBarLook(const Vec3& s) {
  Compose c;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 2; ++j) {
      // Blocks of 0.3 at a spacing of 0.33 leave the grooves between the pieces. The two rows fill
      // only 0.02 to 0.65 of s.y.
      c.Add(ProceduralMesh::Box({s.x * 0.3f, s.y * 0.3f, s.z}, kChoco),
            {(i - 1) * s.x * 0.33f, s.y * (0.17f + j * 0.33f), 0});
    }
  }
  return Faceted(c.Build());
}

Mesh CupcakeLook(const Vec3& s, const ContentPalette& p) {
  Compose c;
  c.Add(ProceduralMesh::Cylinder(s.x * 0.4f, s.y * 0.45f, Sides(12), p.support), {0, s.y * 0.22f, 0});
  c.Add(ProceduralMesh::Sphere(s.x * 0.45f, Rings(6), Sides(12), kPink), {0, s.y * 0.5f, 0}, Vec3(0), {1, 0.8f, 1});
  c.Add(ProceduralMesh::Sphere(s.x * 0.1f, Rings(5), Sides(8), kMagnetRed), {0, s.y * 0.9f, 0});
  return Faceted(c.Build());
}

Mesh BuoyLook(const Vec3& s) {
  Compose c;
  c.Add(ProceduralMesh::Cylinder(s.x * 0.4f, s.y * 0.5f, Sides(12), kMagnetRed), {0, s.y * 0.25f, 0});
  c.Add(ProceduralMesh::Cylinder(s.x * 0.41f, s.y * 0.12f, Sides(12), kWhite), {0, s.y * 0.3f, 0});
  c.Add(ProceduralMesh::Cone(s.x * 0.2f, s.y * 0.4f, Sides(8), kMagnetRed), {0, s.y * 0.7f, 0});
  return Faceted(c.Build());
}

Mesh FlagLook(const Vec3& s, const ContentPalette& p) {
  Compose c;
  c.Add(ProceduralMesh::Cylinder(s.x * 0.04f, s.y, Sides(6), kSilver), {0, s.y * 0.5f, 0});
  // Centred at half its own width, so the cloth starts at the pole's axis and flies towards +x.
  c.Add(ProceduralMesh::Box({s.x * 0.6f, s.y * 0.25f, 0.04f}, p.rail), {s.x * 0.3f, s.y * 0.85f, 0});
  return c.Build();
}

}  // namespace

// Chooses the shape by exact style name; a name that matches none falls through to the rock at the
// end. The scope opened here also covers the helpers it calls.
Mesh DecorationLook(const std::string& style, const Vec3& s, const ContentPalette& p, Detail detail) {
  const DetailScope scope(detail);
  if (style == "tree") return TreeLook(s, false);
  if (style == "pine") return TreeLook(s, true);
  if (style == "palm") return PalmLook(s);
  if (style == "cloud") return CloudLook(s, kCloud);
  if (style == "island") {
    Compose c;
    // Turned upside down, the cone has its point on y = 0 and its wide end at 0.7 * s.y, where the
    // ground disc begins.
    c.Add(ProceduralMesh::Cone(s.x * 0.5f, s.y * 0.7f, Sides(8), kTrunk), {0, s.y * 0.35f, 0}, {180, 0, 0});
    c.Add(ProceduralMesh::Cylinder(s.x * 0.5f, s.y * 0.12f, Sides(8), p.ground), {0, s.y * 0.76f, 0});
    // A finished tree mesh is added as one part, set 0.02 * s.y into the disc's top. Its crown
    // rises above s.y, so an island is taller than its given size.
    c.Add(TreeLook({s.x * 0.3f, s.y * 0.6f, s.z * 0.3f}, false), {0, s.y * 0.8f, 0});
    return Faceted(c.Build());
  }
  if (style == "lollipop") return LollipopLook(s, p);
  if (style == "candycane") return CandyCaneLook(s);
  if (style == "donut") return DonutLook(s, p);
  if (style == "chocobar") return ChocoBarLook(s);
  if (style == "cupcake") return CupcakeLook(s, p);
  if (style == "buoy") return BuoyLook(s);
  if (style == "flag") return FlagLook(s, p);
  if (style == "pillar") {
    Compose c;
    c.Add(ProceduralMesh::Cylinder(s.x * 0.5f, s.y, Sides(8), p.tie), {0, s.y * 0.5f, 0});
    c.Add(ProceduralMesh::Box({s.x * 1.2f, s.y * 0.08f, s.z * 1.2f}, p.support), {0, s.y, 0});
    return Faceted(c.Build());
  }
  Compose c;  // rock
  // Dividing by s.x turns the sphere into the given proportions, and the 0.01 floor avoids a
  // division by zero. For a size of 2, 1, 1 the half height is 0.4 around a centre at 0.35, so the
  // rock sinks 0.05 into the ground.
  c.Add(ProceduralMesh::Sphere(s.x * 0.5f, Rings(4), Sides(6), kStone), {0, s.y * 0.35f, 0}, {0, 20, 0},
        {1, s.y / std::max(s.x, 0.01f) * 0.8f, s.z / std::max(s.x, 0.01f)});
  return Faceted(c.Build());
}

Mesh ChestLook(int type) {
  static const Vec4 kBodies[] = {{0.60f, 0.38f, 0.20f, 1}, {0.70f, 0.74f, 0.80f, 1},
                                 {0.95f, 0.75f, 0.20f, 1}, {0.55f, 0.25f, 0.85f, 1}};
  // Types outside 0 to 3 take the nearest body colour instead of reading past the table: -1 gives
  // the first, 9 the last.
  const Vec4 body = kBodies[std::clamp(type, 0, 3)];
  Compose c;
  c.Add(ProceduralMesh::Box({1.0f, 0.6f, 0.7f}, body), {0, 0.3f, 0});
  // The radius is half the box's depth and the axis lies on its top edge, so the lower half is
  // hidden in the box and the upper half forms a rounded lid.
  c.Add(ProceduralMesh::Cylinder(0.35f, 1.0f, Sides(10), body), {0, 0.6f, 0}, {0, 0, 90}, {1, 1, 1});
  c.Add(ProceduralMesh::Box({1.04f, 0.1f, 0.74f}, kGold), {0, 0.6f, 0});
  c.Add(ProceduralMesh::Box({0.16f, 0.2f, 0.06f}, kGold), {0, 0.5f, 0.37f});
  return Faceted(c.Build());
}

}  // namespace scenes
