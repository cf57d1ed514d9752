#pragma once
// Places a level's content into a race scene under construction: every
// trigger volume with its collider, trigger component and look (spinning
// coins, extra-car pickups, booster pads, shield gates, magnets, chunky
// obstacle blocks, finish arches), the track runs that fall, the finish point
// with its effects and gift chests, and the scenery (knock-over pieces, glass
// panes, decoration) in the theme's colours.
//
// Tutorial content of stage one goes under a root object named "Obj1", of
// stage two under "Obj2" (the tutorial controller shows one of them).
namespace engine {
class Scene;
class VertexPath;
}  // namespace engine

namespace scenes {

struct LevelFile;

// Root names of the tutorial's two stage contents.
inline constexpr const char* kStageOneRoot = "Obj1";
inline constexpr const char* kStageTwoRoot = "Obj2";

// `track` is the built spline the content is placed along (distances past
// its end land on its last point).
void PlaceLevelContent(engine::Scene& scene, const LevelFile& level, const engine::VertexPath& track);

}  // namespace scenes
