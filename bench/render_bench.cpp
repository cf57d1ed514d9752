// Frame time at 540 x 960 offscreen of
//  - real race levels, raced by the game's autoplay bot, with their HUD
//    (BM_RaceLevelFrame), multi-player tracks with both trains
//    (BM_MultiPlayerFrame), and the hub over a level (BM_HubFrame): a whole
//    game frame (update, UI draw list, render; one frame in flight), with
//    the processor time of every thread per frame (a software renderer's
//    own threads too);
//  - a race-like scene of about 200 meshes (track, train, coins, trees,
//    rocks, shield bubble, ghost car, particles) with a HUD-sized UI draw
//    list over it (BM_RaceSceneFrame).
// RENDER_BENCH_PNG=FILE also writes one frame of the race-like scene as a picture.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include <time.h>

#include <glm/gtc/matrix_transform.hpp>

#include "app/Autoplay.h"
#include "platform/audio/Audio.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/input/InputDriver.h"
#include "platform/render/Animator.h"
#include "platform/storage/Prefs.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiDraw.h"
#include "profile/S_PreferenceHandler.h"
#include "race/LevelInfo.h"
#include "scenes/BuildList.h"

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/FrameFence.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OffscreenGl.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ProceduralMesh.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/TrackMesh.h"
#include "platform/render/UiDrawList.h"

using namespace engine;

namespace {

constexpr int kW = 540, kH = 960;

Vec3 TrackPoint(float d) {
  // A gently winding, rising and falling line running along +z.
  return {std::sin(d * 0.035f) * 9.0f, 4.0f + std::sin(d * 0.06f) * 2.5f, d};
}

GameObject* AddMesh(Scene& s, const std::string& name, std::shared_ptr<Mesh> mesh, Vec3 at,
                    std::shared_ptr<Material> m, Quat rot = kQuatIdentity, Vec3 scale = Vec3(1)) {
  GameObject* go = s.CreateObject(name);
  go->transform().SetPosition(at);
  go->transform().SetRotation(rot);
  go->transform().SetLocalScale(scale);
  go->AddComponent<MeshFilter>(std::move(mesh));
  go->AddComponent<MeshRenderer>(std::move(m));
  return go;
}

void BuildTrack(Scene& s, const std::shared_ptr<Material>& white) {
  TrackMeshDef def;
  for (float d = -20; d <= 260; d += 1.0f) {
    const Vec3 p = TrackPoint(d), ahead = TrackPoint(d + 1);
    const float bank = std::cos(d * 0.035f) * 0.25f;
    const Vec3 right = glm::normalize(glm::cross(kVecUp, ahead - p));
    def.samples.push_back({p, glm::normalize(kVecUp + right * bank)});
  }
  std::vector<Mesh> pieces = BuildTrackMeshes(def);
  def.simplified = true;
  std::vector<Mesh> farPieces = BuildTrackMeshes(def);
  for (size_t i = 0; i < pieces.size(); ++i) {
    GameObject* go = AddMesh(s, "Track", std::make_shared<Mesh>(std::move(pieces[i])), {0, 0, 0}, white);
    go->GetComponent<MeshFilter>()->farMesh = std::make_shared<Mesh>(std::move(farPieces[i]));
  }
}

void BuildTrain(Scene& s, const std::shared_ptr<Material>& white) {
  auto body = std::make_shared<Mesh>(ProceduralMesh::RoundedBox({1.3f, 0.7f, 2.0f}, 0.25f, 3));
  auto head = std::make_shared<Mesh>(ProceduralMesh::Sphere(0.22f, 8, 12));
  auto torso = std::make_shared<Mesh>(ProceduralMesh::Capsule(0.2f, 0.7f, 10));
  const Vec4 colours[] = {{0.98f, 0.78f, 0.16f, 1}, {0.2f, 0.62f, 0.98f, 1}};
  const Vec4 shirts[] = {{0.95f, 0.35f, 0.55f, 1}, {0.35f, 0.85f, 0.45f, 1}, {0.6f, 0.4f, 0.95f, 1}};
  for (int i = 0; i < 5; ++i) {
    const float d = 24.0f - i * 2.3f;
    const Vec3 p = TrackPoint(d) + Vec3(0, 0.55f, 0);
    const Quat rot = LookRotation(TrackPoint(d + 1) - TrackPoint(d));
    GameObject* car = AddMesh(s, "Car" + std::to_string(i), body, p, Material::Opaque(colours[i % 2]), rot);
    for (int k = 0; k < 2; ++k) {
      GameObject* rider = s.CreateObject("Rider", &car->transform());
      rider->transform().SetLocalPosition({k ? 0.3f : -0.3f, 0.55f, 0});
      rider->AddComponent<MeshFilter>(torso);
      rider->AddComponent<MeshRenderer>(Material::Opaque(shirts[(i + k) % 3]));
      GameObject* h = s.CreateObject("Head", &rider->transform());
      h->transform().SetLocalPosition({0, 0.5f, 0});
      h->AddComponent<MeshFilter>(head);
      h->AddComponent<MeshRenderer>(Material::Opaque({1.0f, 0.82f, 0.66f, 1}));
    }
  }
  // The head car's shield bubble.
  auto bubble = Material::Transparent({0.45f, 0.8f, 1.0f, 0.18f});
  bubble->rim = 0.9f;
  bubble->doubleSided = true;
  AddMesh(s, "Shield", std::make_shared<Mesh>(ProceduralMesh::Sphere(1.6f, 14, 20)),
          TrackPoint(24) + Vec3(0, 1.0f, 0), bubble)->GetComponent<MeshRenderer>()->castShadow = false;
  // A rival car in its see-through look beside the track.
  auto ghost = Material::Transparent({0.85f, 0.3f, 0.95f, 0.45f});
  AddMesh(s, "Ghost", body, TrackPoint(32) + Vec3(0, 0.55f, 0), ghost, LookRotation(TrackPoint(33) - TrackPoint(32)));
  (void)white;
}

void BuildPickups(Scene& s) {
  auto coin = std::make_shared<Mesh>(ProceduralMesh::Coin(0.45f, 0.12f, 20));
  auto star = std::make_shared<Mesh>(ProceduralMesh::Star(0.6f, 0.27f, 0.22f));
  auto shiny = Material::Opaque();
  shiny->emissive = {0.12f, 0.08f, 0.0f};
  for (int i = 0; i < 40; ++i) {
    const float d = 30.0f + i * 1.6f;
    AddMesh(s, "Coin", coin, TrackPoint(d) + Vec3(std::sin(i * 0.5f) * 0.4f, 1.1f, 0), shiny, Euler(0, i * 20.0f, 0));
  }
  for (int i = 0; i < 4; ++i) {
    AddMesh(s, "Star", star, TrackPoint(100.0f + i * 25) + Vec3(0, 1.4f, 0), shiny);
  }
  auto ring = std::make_shared<Mesh>(ProceduralMesh::Torus(2.4f, 0.25f, 28, 10, {1.0f, 0.45f, 0.2f, 1}));
  AddMesh(s, "Hoop", ring, TrackPoint(60) + Vec3(0, 0.8f, 0), Material::Opaque(), Euler(90, 0, 0));
}

void BuildScenery(Scene& s, const std::shared_ptr<Material>& white) {
  AddMesh(s, "Ground", std::make_shared<Mesh>(ProceduralMesh::Plane(400, 400, 1, {0.47f, 0.78f, 0.33f, 1})),
          {0, 0, 100}, white)->GetComponent<MeshRenderer>()->castShadow = false;
  auto trunk = std::make_shared<Mesh>(ProceduralMesh::Cylinder(0.18f, 1.2f, 6, {0.55f, 0.36f, 0.2f, 1}));
  auto crown = std::make_shared<Mesh>(ProceduralMesh::Facet(ProceduralMesh::Cone(1.1f, 2.6f, 7, {0.2f, 0.62f, 0.3f, 1})));
  auto rock = std::make_shared<Mesh>(ProceduralMesh::Facet(ProceduralMesh::Sphere(0.8f, 4, 6, {0.7f, 0.7f, 0.74f, 1})));
  for (int i = 0; i < 60; ++i) {
    const float d = static_cast<float>(i) * 4.0f - 10.0f;
    const float side = (i % 2 ? 1.0f : -1.0f) * (8.0f + static_cast<float>((i * 37) % 9));
    const Vec3 base(TrackPoint(d).x + side, 0, d + static_cast<float>((i * 13) % 5));
    const float sc = 0.8f + static_cast<float>((i * 7) % 5) * 0.15f;
    AddMesh(s, "Trunk", trunk, base + Vec3(0, 0.6f * sc, 0), white, kQuatIdentity, Vec3(sc));
    AddMesh(s, "Crown", crown, base + Vec3(0, 2.3f * sc, 0), white, Euler(0, i * 33.0f, 0), Vec3(sc));
  }
  for (int i = 0; i < 20; ++i) {
    const float d = static_cast<float>(i) * 11.0f;
    const Vec3 at(TrackPoint(d).x + (i % 2 ? -5.0f : 5.5f), 0.2f, d + 3);
    AddMesh(s, "Rock", rock, at, white, Euler(0, i * 47.0f, 0), Vec3(1.0f + (i % 3) * 0.3f, 0.7f, 1.0f));
  }
}

void BuildRaceScene(Scene& s) {
  auto white = Material::Opaque();
  GameObject* cam = s.CreateObject("Main Camera");
  cam->tag = "MainCamera";
  const Vec3 eye = TrackPoint(12) + Vec3(0, 4.5f, -3.0f);
  cam->transform().SetPosition(eye);
  cam->transform().LookAt(TrackPoint(30) + Vec3(0, 0.5f, 0));
  cam->AddComponent<Camera>()->fieldOfView = 62;
  GameObject* sun = s.CreateObject("Sun");
  sun->transform().SetEulerAngles({48, -35, 0});
  sun->AddComponent<Light>();
  s.CreateObject("Look")->AddComponent<RenderSettings>();
  BuildTrack(s, white);
  BuildTrain(s, white);
  BuildPickups(s);
  BuildScenery(s, white);
  GameObject* fx = s.CreateObject("Sparkles");
  fx->transform().SetPosition(TrackPoint(20) + Vec3(0, 0.6f, 0));
  fx->transform().SetRotation(LookRotation(-kVecForward + kVecUp * 0.3f));
  auto* ps = fx->AddComponent<ParticleSystem>();
  ps->looping = true;
  ps->emissionRate = 60;
  ps->shape = ParticleSystem::Shape::Cone;
  ps->startColorA = {1.0f, 0.9f, 0.3f, 1};
  ps->startColorB = {1.0f, 0.5f, 0.1f, 1};
  ps->sprite = ParticleSystem::Sprite::Star;
  ps->blend = ParticleSystem::Blend::Additive;
}

// A HUD-sized draw list: 80 textured quads from one 256 x 256 atlas page,
// as many as a race HUD with its texts sends.
void BuildHud(UiDrawList& ui, UiImage& atlas) {
  atlas.width = atlas.height = 256;
  atlas.rgba.assign(256 * 256 * 4, 255);
  for (size_t i = 3; i < atlas.rgba.size(); i += 4) atlas.rgba[i] = static_cast<std::uint8_t>((i / 4) % 256);
  atlas.version = 1;
  ui.drawableSize = {kW, kH};
  for (int q = 0; q < 80; ++q) {
    const float x = 20.0f + static_cast<float>(q % 10) * 50.0f, y = 30.0f + static_cast<float>(q / 10) * 24.0f;
    const auto base = static_cast<std::uint32_t>(ui.vertices.size());
    const Vec4 c{1.0f, 0.85f, 0.2f, 0.9f};
    ui.vertices.push_back({{x, y}, {0, 0}, c});
    ui.vertices.push_back({{x + 44, y}, {0.2f, 0}, c});
    ui.vertices.push_back({{x + 44, y + 20}, {0.2f, 0.1f}, c});
    ui.vertices.push_back({{x, y + 20}, {0, 0.1f}, c});
    for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) ui.indices.push_back(base + k);
  }
  UiDrawCommand cmd;
  cmd.image = &atlas;
  cmd.indexCount = static_cast<std::uint32_t>(ui.indices.size());
  ui.commands.push_back(cmd);
}

int CountRenderers(Scene& s) {
  int n = 0;
  for (const auto& go : s.objects()) n += go->GetComponent<MeshRenderer>() ? 1 : 0;
  return n;
}

void BM_RaceSceneFrame(benchmark::State& state) {
  std::string error;
  auto gl = OffscreenGl::Create(kW, kH, error);
  if (!gl) {
    state.SkipWithError(("no offscreen GL: " + error).c_str());
    return;
  }
  RendererOptions options;
  options.msaaSamples = static_cast<int>(state.range(0));
  options.shadowMapSize = static_cast<int>(state.range(1));
  Renderer renderer(options);
  if (!renderer.Init(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  Engine engine;
  engine.scenes().Register("Race", BuildRaceScene);
  engine.scenes().LoadImmediately("Race");
  for (int i = 0; i < 30; ++i) engine.Frame(1.0f / 60.0f);
  UiDrawList ui;
  UiImage atlas;
  BuildHud(ui, atlas);
  for (auto _ : state) {
    engine.Frame(1.0f / 60.0f);
    renderer.Render({kW, kH}, &ui);
    gl->Finish();
  }
  state.counters["meshes"] = CountRenderers(engine.scenes().GetActiveScene());
  state.counters["drawn"] = renderer.stats().meshesDrawn;
  state.counters["draw_calls"] = renderer.stats().drawCalls;
  state.counters["triangles"] = renderer.stats().trianglesDrawn;
  state.counters["casters"] = renderer.stats().shadowCasters;
  state.counters["msaa"] = renderer.msaaSamples();
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  if (const char* png = std::getenv("RENDER_BENCH_PNG")) {
    // The picture shows the scene alone: the timing HUD is only a load.
    renderer.Render({kW, kH}, nullptr);
    std::vector<std::uint8_t> rgba;
    if (renderer.ReadPixels(kW, kH, rgba)) WritePng(png, kW, kH, rgba, error);
  }
}


// ---- the game's own scenes ------------------------------------------------------

double CpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

const char* const kLevels[] = {"Sky_Level_1", "Choco_Level_2", "Blue_Level_3", "Mountain_Level_2", "Candy_Level_3"};

// Runs a scene of the game as the offscreen game does: `warmSeconds` of
// frames first (with the bot racing when `race`), then timed frames.
// `choose` sets the saved race choice (mode, theme, track) before the scene loads.
void RunGameScene(benchmark::State& state, const std::string& scene, bool race, float warmSeconds,
                  RendererOptions options = {}, const std::function<void()>& choose = {}) {
  std::string error;
  auto gl = OffscreenGl::Create(kW, kH, error);
  if (!gl) {
    state.SkipWithError(("no offscreen GL: " + error).c_str());
    return;
  }
  Renderer renderer(options);
  if (!renderer.Init(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  Prefs::OpenInMemory();
  Audio::Init(true);
  Animator::playMotions = true;
  Random::InitState(7);
  // Past the tutorial, so that the menu opens the hub over a level.
  S_PreferenceHandler::UnlockedLevelsSP(3);
  S_PreferenceHandler::SelectedLevelSP(3);
  if (choose) choose();
  {
    Engine e;
    Input::Reset();
    Input::SetScreenSize({kW, kH});
    Input::Install(e);
    Ui::Install(e);
    Tweener::Install(e);
    InputDriver driver;
    driver.Attach(e);
    scenes::RegisterBuildList(e.scenes());
    e.scenes().LoadImmediately(scene);
    UiDrawList ui;
    // Paced as the offscreen game is: one frame in flight.
    FrameFence fence;
    auto frame = [&] {
      e.Frame(1.0f / 60.0f);
      ui.Clear();
      BuildUiDrawList({kW, kH}, ui);
      ui.drawableSize = {kW, kH};
      renderer.Render({kW, kH}, &ui);
      fence.Submit();
    };
    {
      app::Autoplay bot(driver, !race);
      for (int i = 0; i < static_cast<int>(warmSeconds * 60); ++i) {
        frame();
        if (race) bot.Step();
      }
      const double cpuStart = CpuMs();
      long frames = 0;
      for (auto _ : state) {
        frame();
        if (race) bot.Step();
        ++frames;
      }
      fence.Drain();
      state.counters["cpu_ms"] = (CpuMs() - cpuStart) / static_cast<double>(std::max(1L, frames));
    }
    state.counters["draw_calls"] = renderer.stats().drawCalls;
    state.counters["triangles"] = renderer.stats().trianglesDrawn;
    state.counters["casters"] = renderer.stats().shadowCasters;
    state.counters["shadow_triangles"] = renderer.stats().shadowTriangles;
    state.counters["still_layer"] = renderer.stats().stillLayer ? 1 : 0;
    state.counters["ui_commands"] = renderer.stats().uiCommands;
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    driver.Detach();
  }
  Prefs::Close();
}

// Argument: the level (index into kLevels); the race is 6 s in when timing starts.
void BM_RaceLevelFrame(benchmark::State& state) {
  const std::string level = kLevels[state.range(0)];
  state.SetLabel(level);
  RunGameScene(state, level, true, 6.0f);
}

// Argument: the theme; its track theme % 3, so that the five runs cover each
// track index. The AI's train races beside the player's; 6 s in when timing starts.
void BM_MultiPlayerFrame(benchmark::State& state) {
  const int theme = static_cast<int>(state.range(0));
  const int track = theme % 3;
  const LevelInfo& info = LevelInfo::Get();
  if (static_cast<size_t>(theme) >= info.m_Themes.size()) {
    state.SkipWithError("no such theme");
    return;
  }
  const std::string scene = info.m_Themes[static_cast<size_t>(theme)].ThemeName + "_Level_" + std::to_string(track + 1);
  state.SetLabel("--mp " + std::to_string(theme) + " " + std::to_string(track));
  RunGameScene(state, scene, true, 6.0f, {}, [&] {
    S_PreferenceHandler::SelectedMode(1);
    S_PreferenceHandler::SelectedTheme(theme);
    S_PreferenceHandler::SelectedLevelMP(track);
  });
}

// The menu scene: the hub's main page over the player's current level, timed
// once the race camera has come to rest (6 s in). Argument: whether the
// renderer keeps the still part of the view (1, as the game does) or draws
// the whole view every frame (0).
void BM_HubFrame(benchmark::State& state) {
  RendererOptions options;
  options.keepStillLayer = state.range(0) != 0;
  RunGameScene(state, "S_MainMenu", false, 6.0f, options);
}

}  // namespace

BENCHMARK(BM_RaceLevelFrame)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_MultiPlayerFrame)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_HubFrame)->ArgName("still_layer")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// Arguments: multisampling and shadow map size (-1: the renderer's own
// choice for this machine, what the game uses).
BENCHMARK(BM_RaceSceneFrame)
    ->ArgNames({"msaa", "shadow"})
    ->Args({RendererOptions::kAutoSamples, RendererOptions::kAutoShadowMap})
    ->Args({4, 2048})
    ->Args({0, 2048})
    ->Args({0, 768})
    ->Args({0, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1.0);
