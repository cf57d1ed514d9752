#pragma once
// The coaster track's look, built from the centre line alone (sampled
// positions with their up vectors), so drawing does not depend on the spline
// code: two rails, a spine tube under them, cross ties every tieSpacing, and
// supports down to the ground where the track runs upright above it.
#include <vector>

#include "platform/render/Mesh.h"

namespace engine {

struct TrackSample {
  Vec3 position{0, 0, 0};  // world position on the centre line (where the cars ride)
  Vec3 up{0, 1, 0};        // the track's up at that point (rolls with banking)
};

struct TrackMeshDef {
  // The centre line in running order; samples about 0.5 to 2 units apart.
  std::vector<TrackSample> samples;
  // Distance between the two rail centres. Default 1.1.
  float gauge = 1.1f;
  // Rail tube radius and sides. Defaults 0.07, 6.
  float railRadius = 0.07f;
  int railSides = 6;
  // Height of the rail centres above the centre line. Default 0.
  float railHeight = 0.0f;
  // Spine tube under the ties: drop below the rails and radius. Defaults 0.32, 0.13.
  float spineDrop = 0.32f;
  float spineRadius = 0.13f;
  // Distance along the line between cross ties. Default 1.2.
  float tieSpacing = 1.2f;
  // Tie across the rails (width), its thickness and its length along the line. Defaults 1.3, 0.08, 0.16.
  Vec3 tieSize{1.3f, 0.08f, 0.16f};
  // Distance along the line between supports; 0: none. Default 9.
  float supportSpacing = 9.0f;
  float supportRadius = 0.14f;
  // World height of the ground the supports stand on. Default 0.
  float groundY = 0.0f;
  // No support where the spine is less than this above the ground. Default 0.6.
  float minSupportHeight = 0.6f;
  // No support where the track's up leans further than this from vertical (degrees). Default 50.
  float maxSupportLean = 50.0f;

  // A far view of the same track: 4-sided tubes, every third tie, no struts,
  // square supports (about a third of the triangles). Pieces built with and
  // without it from the same samples and chunk length line up one to one,
  // for MeshFilter::farMesh. Default false.
  bool simplified = false;
  // The track's outline for the sun's shadow map: the simplified tubes, but
  // every tie and strut (their shadows read as a ladder on the ground).
  // Pieces line up with the others one to one, for MeshFilter::shadowMesh.
  // Default false.
  bool shadowCaster = false;

  Vec4 railColor{0.93f, 0.28f, 0.24f, 1};
  Vec4 spineColor{0.93f, 0.28f, 0.24f, 1};
  Vec4 tieColor{0.96f, 0.96f, 0.98f, 1};
  Vec4 supportColor{0.98f, 0.86f, 0.35f, 1};
};

// The whole track as one vertex-coloured mesh in world space. Fewer than two
// samples give an empty mesh.
Mesh BuildTrackMesh(const TrackMeshDef& def);
// The same cut into pieces of about chunkLength units along the line (each
// on its own object, the pieces out of view are not drawn); chunkLength <= 0
// gives one piece. Fewer than two samples give none.
std::vector<Mesh> BuildTrackMeshes(const TrackMeshDef& def, float chunkLength = 40.0f);

}  // namespace engine
