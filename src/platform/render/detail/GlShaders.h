#pragma once
// GLSL sources of the renderer's programs (the version line is added when built).
namespace engine::detail::shaders {

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;
extern const char* const kUiPlainFragment;
extern const char* const kViewportVertex;
extern const char* const kShadowCopyFragment;

}  // namespace engine::detail::shaders
