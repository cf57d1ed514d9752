#pragma once
// The 3D part of a frame: the sun's shadow map, opaque surfaces near to far,
// the sky behind them, then transparent surfaces far to near.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <epoxy/gl.h>

#include "platform/render/Renderer.h"
#include "platform/render/detail/FrameView.h"
#include "platform/render/detail/GlMeshCache.h"
#include "platform/render/detail/GlProgram.h"
#include "platform/render/detail/GlShadowCache.h"
#include "platform/render/detail/GlTextureCache.h"

namespace engine {
struct Material;
class MeshRenderer;
}

namespace engine::detail {

// What one GlScenePass::Draw covers. A frame drawn in two parts (a kept
// picture of what stands still, then what moves over it) skips the sky and
// keeps the shadow map of the part drawn first.
struct ScenePassParts {
  bool shadowMap = true;  // false: the last drawn shadow map stays in use
  bool sky = true;
  // The shadows of the casters that stand still come from the kept map
  // (GlShadowCache); for the draws of a whole view.
  bool keptShadows = false;
  // Clears the caller's framebuffer (colour to this, depth) once the shadow
  // map is handed to the driver rather than before it: a software driver
  // then starts the view's work after the map, not a frame of its own for
  // the clear alone.
  bool clear = false;
  Vec3 clearColor{0.0f};
};

class GlScenePass {
 public:
  ~GlScenePass();
  // Makes the buffers and the shadow map; the programs are built when first
  // drawn with or by WarmUp.
  bool Init(const RendererOptions& options, std::string& error);
  // Draws into the bound framebuffer (depth cleared by the caller).
  void Draw(const FrameView& view, const SceneItems& items, GlMeshCache& meshes,
            GlTextureCache& textures, RenderStats& stats, ScenePassParts parts = {});

  // Warming up: a software driver compiles the code of each program in
  // each pipeline state at its first draw, a hitch of tens of milliseconds.
  // WarmState draws a small box once in one state (a bit of WantedStates)
  // into the bound framebuffer, WarmExtra builds or draws one of the shadow
  // and sky programs (false once all are done). What they draw is meant to
  // be cleared by the next frame.
  // The states the materials of the scenes' renderers (shown or not) are drawn in.
  std::uint64_t WantedStates(const FrameView& view, const SceneItems& items) const;
  // Every state a material could be drawn in.
  std::uint64_t AllStates() const;
  std::uint64_t warmed() const { return warmed_; }
  void WarmState(int bit, GlMeshCache& meshes, GlTextureCache& textures);
  bool WarmExtra(GlMeshCache& meshes);
  // depth build, sky build, shadow depth draw, sky draw, shadow copy build, shadow copy draw
  static constexpr int kWarmExtras = 6;
  bool extrasWarm() const { return extrasDone_ >= kWarmExtras; }

 private:
  struct Item {
    const GlMesh* mesh;
    const GlMesh* shadowMesh;  // drawn into the shadow map: the far twin from half its distance on
    const Material* material;
    Mat4 model;
    Vec3 centre;  // world centre of the bounds
    float radius; // world radius enclosing the bounds
    float distance;
    bool castShadow;
    bool receiveShadow;
    const MeshRenderer* owner;
    const GlMesh* keptMesh;  // what it casts with in the kept shadow map: the finest outline
  };
  // Items drawn with one instanced call: same mesh, material and shadow flag.
  struct Batch {
    const GlMesh* mesh;
    const Material* material;
    bool receiveShadow;
    std::size_t first;  // into instances_
    std::size_t count;
    float distance;     // sort key: opaque, the least distance + radius of its items; else distance
    float nearest;      // the least distance - radius of its items
    bool shadowed;      // drawn with the shadow lookup: receives shadows and reaches into the shadowed region
  };
  void Collect(const FrameView& view, const SceneItems& items, GlMeshCache& meshes, RenderStats& stats);
  // Groups items into batches and their model matrices into instances_.
  void MakeBatches(std::vector<Item>& items, bool group, std::vector<Batch>& out);
  void UploadInstances();
  void BindInstances(const Batch& b);
  void DrawShadowMap(const FrameView& view, RenderStats& stats, bool keptShadows);
  // Draws casters_ (batched by their shadow mesh) into the bound depth target.
  void DrawCasters(const Mat4& lightViewProj, RenderStats& stats);
  void DrawSky(const FrameView& view);
  // Starts a run of lit batches; each variant gets the frame's uniforms on first use.
  void BeginLit(const FrameView& view);
  // Bit flags of the lit shader variants (see GlShaders.cpp).
  enum LitFlags { kLitTextured = 1, kLitRim = 2, kLitUnlit = 4, kLitShadows = 8, kLitVariants = 16 };
  GlProgram& UseLit(int variant);
  bool BuildLit(int variant);
  bool EnsureDepth();
  bool EnsureSky();
  void EnsureWarmAssets();
  // cull: GL_FRONT or GL_BACK forces that face culled; GL_NONE follows the material.
  void DrawBatch(const Batch& b, GlTextureCache& textures, std::int64_t frame, RenderStats& stats,
                 GLenum cull = GL_NONE);

  RendererOptions options_;
  GlProgram lit_[kLitVariants];
  GlProgram depth_, sky_;
  const FrameView* litView_ = nullptr;
  std::int64_t litRun_ = 0;                 // counts BeginLit calls
  std::int64_t litReady_[kLitVariants] = {};  // the run whose uniforms a variant holds
  int litCurrent_ = -1;
  GLuint shadowFbo_ = 0, shadowTexture_ = 0;
  GLuint emptyVao_ = 0;
  GLuint repeatSampler_ = 0;
  Mat4 shadowMatrix_{1.0f};
  bool shadowsOn_ = false;
  bool programsFailed_ = false;  // a program did not build (logged once)
  // The warm-up's box, its picture and view.
  std::shared_ptr<Mesh> warmMesh_;
  std::shared_ptr<UiImage> warmPicture_;
  FrameView warmView_;
  std::uint64_t warmed_ = 0;
  int extrasDone_ = 0;
  std::vector<Item> opaque_, transparent_, casters_;
  GlShadowCache shadowCache_;
  std::vector<GlShadowCache::Caster> cacheCasters_;
  std::vector<std::size_t> casterIndex_;  // of each of cacheCasters_ in opaque_
  std::vector<Batch> batches_;
  // Per instance: model matrix columns, then the normal matrix columns.
  struct Instance {
    Mat4 model;
    Vec4 normal[3];
  };
  std::vector<Instance> instances_;
  GLuint instanceVbo_ = 0;
};

}  // namespace engine::detail
