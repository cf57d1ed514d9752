#pragma once
// The sun's shadows of what stands still (the track, the scenery), kept from
// frame to frame. They are drawn once into a map wider than a frame's by a
// margin on every side, on the same texel grid and depth scale, and each
// frame copies its own square out of it before it draws only the casters
// that move. On a software renderer the casters' vertex work is most of a
// shadow map's cost, and most casters stand still.
//
// The kept map is drawn again when the frame's square leaves it, the sun
// turns, the shadowed region changes size (the camera's lens), a kept caster
// moves, changes or goes, or casters that have come to rest are waiting to
// join it.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>

#include "platform/core/Math.h"
#include "platform/render/detail/GlProgram.h"

namespace engine::detail {

struct GlMesh;

// A square depth texture of `edge` texels and a framebuffer that draws into
// it. `compare` makes it a shadow map (filtered depth tests when sampled),
// else its texels read as they are. False, with nothing made, when the
// driver cannot draw into it.
bool MakeDepthMap(int edge, bool compare, GLuint& texture, GLuint& fbo);

class GlShadowCache {
 public:
  // A frame's light space: the axes across and along the sun's rays, and
  // the centre of its shadow map (x, y on the texel grid; z along the rays).
  struct Space {
    Vec3 right{1, 0, 0}, up{0, 1, 0}, fwd{0, 0, 1};
    Vec3 centre{0.0f};
    float radius = 0;  // half the map's width, world units
    float texel = 0;
    float reach = 0;   // how far beyond the map toward the sun casters still cast
  };
  // One shadow caster of the frame: `owner` names it from frame to frame.
  struct Caster {
    const void* owner;
    const GlMesh* mesh;  // what it casts with when kept (the finest outline)
    Mat4 model;
    Vec3 centre;
    float radius;
  };
  // Frames a caster must stand still for before it joins the kept map.
  static constexpr int kStillFrames = 10;

  GlShadowCache() = default;
  ~GlShadowCache();
  GlShadowCache(const GlShadowCache&) = delete;
  GlShadowCache& operator=(const GlShadowCache&) = delete;

  // mapSize: the frame's map edge in texels; margin: texels added on each side.
  bool Init(int mapSize, int margin);
  bool ready() const { return fbo_ != 0; }

  // Called once per frame that uses the cache, with all of the frame's
  // casters (before culling). Sorts them: afterwards kept(i) says whether
  // caster i is in the kept map and need not be drawn this frame, and
  // rebuild() whether the kept map must be drawn first (its casters are
  // toKeep()). Returns false when the kept map cannot serve this frame
  // (a new lens or sun not yet settled): then every caster is drawn.
  bool Update(const Space& frame, const std::vector<Caster>& casters, std::int64_t frameNo);
  bool kept(std::size_t i) const { return kept_[i]; }
  bool rebuild() const { return rebuild_; }
  const std::vector<std::size_t>& toKeep() const { return toKeep_; }

  // Depth scale shared by the frame and the kept map: light-space z of the
  // map's near plane and its depth range.
  float nearZ() const { return nearZ_; }
  float depthRange() const { return depthRange_; }
  // The kept map's light view-projection (after Update asked for a rebuild).
  Mat4 KeptViewProj() const;
  // Binds the kept map's framebuffer and viewport, cleared, for the rebuild.
  void BeginRebuild();
  // Copies the frame's square into the bound shadow framebuffer (the
  // frame's map, whose viewport is set): every texel written, so no clear
  // is needed. Leaves depth testing on (GL_LEQUAL) and polygon offset off.
  void CopyInto(GLuint emptyVao);

  // Warming up (see GlScenePass::WarmExtra): builds the copy program, then
  // draws one copy into the bound framebuffer.
  void WarmUp(int step, GLuint emptyVao);

 private:
  struct Track {
    Mat4 model{1.0f};
    const GlMesh* mesh = nullptr;
    int stillFrames = 0;
    bool member = false;  // in the kept map
    bool moved = false;   // it moved or changed once: it may again, so it is never kept
    std::int64_t seen = -1;
  };
  bool EnsureProgram();
  Vec2 OffsetOf(const Space& frame) const;  // frame centre - kept centre, in texels (x, y)

  int mapSize_ = 0, margin_ = 0;
  GLuint fbo_ = 0, texture_ = 0;
  GlProgram copy_;
  bool programFailed_ = false;
  std::unordered_map<const void*, Track> tracks_;
  Space keptSpace_;      // the frame space the kept map was drawn for
  bool built_ = false;
  std::int64_t builtAt_ = 0;
  Space pendingSpace_;   // a frame space that differs in lens or sun, and since when
  int pendingFrames_ = 0;
  float nearZ_ = 0, depthRange_ = 0;
  std::vector<bool> kept_;
  std::vector<std::size_t> toKeep_;
  bool rebuild_ = false;
  Vec2 offset_{0.0f};
};

}  // namespace engine::detail
