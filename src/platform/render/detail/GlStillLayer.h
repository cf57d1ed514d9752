#pragma once
// A kept picture of the part of the 3D view that stands still. While the
// camera, the sun and the scene look stay put (the menu over a waiting
// race), the sky and every opaque surface that has not changed for a while
// are drawn once into the layer; later frames copy it (colour and depth) and
// draw only what moves, every see-through surface and the particles over it.
// Depth testing against the copied depth gives the same pixels as drawing
// everything, and the shadow map of the frame that drew the layer stays in
// use, so the layer is kept only while every moving shadow caster stays
// within a fraction of a shadow-map texel of where it was then.
#include <cstdint>
#include <unordered_map>

#include <epoxy/gl.h>

#include "platform/render/detail/FrameView.h"
#include "platform/render/detail/GlProgram.h"

namespace engine::detail {

class GlStillLayer {
 public:
  GlStillLayer() = default;
  ~GlStillLayer();
  GlStillLayer(const GlStillLayer&) = delete;
  GlStillLayer& operator=(const GlStillLayer&) = delete;

  enum class Plan {
    Off,     // draw the whole view as usual
    Build,   // draw stillItems() into the layer first (with a new shadow map), then as Reuse
    Reuse,   // copy the layer, then draw movingItems() without a new shadow map or sky
  };
  // Frames a surface (and the view) must stay unchanged before it joins the layer.
  static constexpr int kSettleFrames = 12;

  // Compares the frame's view and renderers with the frames before and
  // sorts the renderers into the layer's and the rest. `shadowSlack` is how
  // far (world units) a moving shadow caster may stray from where it was
  // when the layer was drawn.
  Plan Update(const FrameView& view, const SceneItems& items, float shadowSlack);
  // Forgets the layer (a frame was drawn some other way, or the driver refused it).
  void Drop();

  // Build: the layer's surfaces, with every other renderer as a shadow caster only.
  const SceneItems& stillItems() const { return still_; }
  // Reuse: everything else.
  const SceneItems& movingItems() const { return moving_; }

  // Build: after the layer's surfaces were drawn into the bound framebuffer
  // `from` (w x h, with depth), keeps its colour and depth. False when the
  // driver refused (the layer is then dropped).
  bool Keep(GLuint from, int w, int h);
  // Reuse: puts the kept colour and depth into the bound framebuffer, with a
  // draw rather than a copy, so the driver's threads do it and the frame
  // before need not be finished.
  void Show();
  // Warming up, one step at a time: copies an 8 x 8 corner of the bound
  // framebuffer (w x h) into each picture and draws them back, so that the
  // first layer kept and shown is no hitch.
  static constexpr int kWarmUpSteps = 3;
  void WarmUp(int step, int w, int h);

 private:
  // What decides a renderer's pixels, besides the view.
  struct Look {
    Mat4 model{1.0f};
    const void* mesh = nullptr;
    std::uint64_t meshVersion = 0;
    const void* farMesh = nullptr;
    std::uint64_t farVersion = 0;
    float farDistance = 0;
    const void* midMesh = nullptr;
    std::uint64_t midVersion = 0;
    float midDistance = 0;
    std::uint64_t materials = 0;  // digest of the materials' pointers and values
    bool castShadow = false;
    bool receiveShadow = false;
    bool transparent = false;  // any material blends
    bool operator==(const Look&) const = default;
  };
  struct Track {
    Look look;
    int stillFrames = 0;
    std::int64_t seen = 0;  // the last Update that found it
    bool inLayer = false;
    bool hadPose = false;   // drawn into the layer's shadow map, at buildModel
    Mat4 buildModel{1.0f};
  };
  static Look LookOf(const MeshRenderer& r);
  static std::uint64_t ViewDigest(const FrameView& view);
  bool Valid(const SceneItems& items, float shadowSlack) const;
  void Split(const SceneItems& items, bool building);
  bool EnsurePictures(int w, int h);
  bool EnsureProgram();
  void FreePictures();

  std::unordered_map<const MeshRenderer*, Track> tracks_;
  std::int64_t update_ = 0;
  std::uint64_t view_ = 0;
  int viewStill_ = 0;
  bool built_ = false;        // the layer holds a picture of this view
  bool lostMember_ = false;   // a layer surface left the scene since the last Update
  int sinceBuild_ = 0;
  int sinceDrop_ = kSettleFrames;
  SceneItems still_, moving_;
  GLuint colour_ = 0, depth_ = 0, emptyVao_ = 0;
  int width_ = 0, height_ = 0;
  GlProgram copy_;
  bool programFailed_ = false;
};

}  // namespace engine::detail
