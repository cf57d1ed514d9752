#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include <epoxy/gl.h>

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

using namespace engine;

namespace {

constexpr int kW = 108, kH = 192;

struct Pixel {
  int r, g, b;
};

// One offscreen context and renderer for the whole binary: contexts are slow
// to make on the software renderer.
struct Gpu {
  std::unique_ptr<OffscreenGl> gl;
  std::unique_ptr<Renderer> renderer;
  std::string error;
  static Gpu& Get() {
    static Gpu gpu = [] {
      Gpu g;
      g.gl = OffscreenGl::Create(kW, kH, g.error);
      if (g.gl) {
        g.renderer = std::make_unique<Renderer>();
        if (!g.renderer->Init(g.error)) g.renderer.reset();
      }
      return g;
    }();
    return gpu;
  }
};

class RendererFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Gpu& gpu = Gpu::Get();
    if (!gpu.renderer) GTEST_SKIP() << "no OpenGL 3.3 context here: " << gpu.error;
  }
  static GameObject* AddMesh(Scene& s, const char* name, Mesh mesh, Vec3 at, Vec4 color) {
    GameObject* go = s.CreateObject(name);
    go->transform().SetPosition(at);
    go->AddComponent<MeshFilter>(std::make_shared<Mesh>(std::move(mesh)));
    go->AddComponent<MeshRenderer>(Material::Opaque(color));
    return go;
  }
  static void AddCameraAndSun(Scene& s, Vec3 sky, Vec3 sunEuler) {
    GameObject* cam = s.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().SetPosition({0, 1, -6});
    cam->AddComponent<Camera>();
    GameObject* sun = s.CreateObject("Sun");
    sun->transform().SetEulerAngles(sunEuler);
    sun->AddComponent<Light>();
    auto* look = s.CreateObject("Look")->AddComponent<RenderSettings>();
    look->skyTopColor = look->skyHorizonColor = sky;
    look->fog = false;
  }
  void Render(const UiDrawList* ui = nullptr) {
    Gpu& gpu = Gpu::Get();
    gpu.renderer->Render({kW, kH}, ui);
    ASSERT_TRUE(gpu.renderer->ReadPixels(kW, kH, pixels));
  }
  // Row 0 is the top of the picture.
  Pixel At(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * kW + x) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2]};
  }
  Engine engine;
  std::vector<std::uint8_t> pixels;
};

}  // namespace

TEST_F(RendererFixture, DrawsTheSceneUnmirroredUnderItsSky) {
  const Vec3 sky{0.2f, 0.5f, 0.9f};
  engine.scenes().Register("Boxes", [&](Scene& s) {
    AddCameraAndSun(s, sky, {50, 30, 0});
    AddMesh(s, "Red", ProceduralMesh::Box({1.5f, 1.5f, 1.5f}), {0, 1, 0}, {1, 0.1f, 0.1f, 1});
    AddMesh(s, "Green", ProceduralMesh::Box({1, 1, 1}), {2.2f, 1, 0}, {0.1f, 1, 0.1f, 1});
  });
  engine.scenes().LoadImmediately("Boxes");
  Render();

  const Pixel top = At(kW / 2, 2);
  EXPECT_NEAR(top.r, sky.r * 255, 4);
  EXPECT_NEAR(top.g, sky.g * 255, 4);
  EXPECT_NEAR(top.b, sky.b * 255, 4);
  const Pixel centre = At(kW / 2, kH / 2);
  EXPECT_GT(centre.r, 2 * centre.g) << "the red box fills the centre";
  EXPECT_GT(centre.r, 2 * centre.b);

  // The green box is on the right half of the picture and nowhere on the left.
  int greenRight = 0, greenLeft = 0;
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      const Pixel p = At(x, y);
      if (p.g > 2 * p.r && p.g > 2 * p.b) (x > kW / 2 ? greenRight : greenLeft)++;
    }
  }
  EXPECT_GT(greenRight, 20);
  EXPECT_EQ(greenLeft, 0);
}

TEST_F(RendererFixture, ObjectsDarkenTheGroundUnderThemInTheSun) {
  engine.scenes().Register("Shadow", [&](Scene& s) {
    AddCameraAndSun(s, {0.5f, 0.7f, 1.0f}, {90, 0, 0});  // straight down
    Camera* cam = s.Find("Main Camera")->GetComponent<Camera>();
    cam->transform().SetPosition({0, 8, -6});
    cam->transform().LookAt({0, 0, 2});
    AddMesh(s, "Ground", ProceduralMesh::Plane(40, 40), {0, 0, 0}, {0.5f, 0.5f, 0.5f, 1});
    AddMesh(s, "Block", ProceduralMesh::Box({2, 0.5f, 2}), {0, 3, 2}, {0.9f, 0.2f, 0.2f, 1});
  });
  engine.scenes().LoadImmediately("Shadow");
  Render();
  Camera* cam = Camera::main();
  // Ground points beside the block are seen past it; the one under it is in
  // its shadow but, seen from above and behind, not hidden by it.
  const Vec3 under = cam->WorldToScreenPoint({0, 0, 2.0f}, {kW, kH});
  const Vec3 open = cam->WorldToScreenPoint({4.5f, 0, 2.0f}, {kW, kH});
  const Pixel shaded = At(static_cast<int>(under.x), kH - 1 - static_cast<int>(under.y));
  const Pixel lit = At(static_cast<int>(open.x), kH - 1 - static_cast<int>(open.y));
  EXPECT_LT(shaded.g + 30, lit.g) << "shadow " << shaded.g << " vs sun " << lit.g;
  if (const char* dump = std::getenv("RENDER_TEST_DUMP")) {
    std::string err;
    WritePng(dump, kW, kH, pixels, err);
  }
}

TEST_F(RendererFixture, UiQuadsBlendWithStraightAlphaInsideTheirClip) {
  engine.scenes().Register("Empty", [&](Scene& s) { AddCameraAndSun(s, {0, 0, 1}, {50, 30, 0}); });
  engine.scenes().LoadImmediately("Empty");
  UiDrawList ui;
  ui.drawableSize = {kW, kH};
  const Vec4 half{1, 0, 0, 0.5f};
  ui.vertices = {{{0, 0}, {0, 0}, half}, {{kW, 0}, {1, 0}, half}, {{kW, 40}, {1, 1}, half}, {{0, 40}, {0, 1}, half}};
  ui.indices = {0, 1, 2, 0, 2, 3};
  UiDrawCommand cmd;
  cmd.indexCount = 6;
  cmd.clip = {0, 0, kW / 2.0f, 40};  // left half only
  ui.commands.push_back(cmd);
  Render(&ui);
  const Pixel inside = At(10, 20);
  EXPECT_NEAR(inside.r, 128, 3);
  EXPECT_NEAR(inside.b, 128, 3);
  const Pixel clipped = At(kW - 10, 20);
  EXPECT_LT(clipped.r, 4);
  EXPECT_GT(clipped.b, 250);
}

namespace {

// A picture drawn in a square quad of edge w with its top-left corner at (x, y).
void AddPicture(UiDrawList& ui, const UiImage* image, float x, float y, float w, const UiEffect& effect) {
  const auto base = static_cast<std::uint32_t>(ui.vertices.size());
  const Vec4 white{1, 1, 1, 1};
  ui.vertices.push_back({{x, y}, {0, 0}, white});
  ui.vertices.push_back({{x + w, y}, {1, 0}, white});
  ui.vertices.push_back({{x + w, y + w}, {1, 1}, white});
  ui.vertices.push_back({{x, y + w}, {0, 1}, white});
  UiDrawCommand cmd;
  cmd.image = image;
  cmd.firstIndex = static_cast<std::uint32_t>(ui.indices.size());
  cmd.indexCount = 6;
  cmd.effect = effect;
  for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) ui.indices.push_back(base + i);
  ui.commands.push_back(cmd);
}

}  // namespace

TEST_F(RendererFixture, UiEffectsBlurGlowDissolveAndSplitThePicture) {
  engine.scenes().Register("Dark", [&](Scene& s) { AddCameraAndSun(s, {0, 0, 0}, {50, 30, 0}); });
  engine.scenes().LoadImmediately("Dark");
  UiImage square;
  square.width = square.height = 32;
  square.rgba.assign(32 * 32 * 4, 0);
  for (int y = 8; y < 24; ++y) {
    for (int x = 8; x < 24; ++x) std::fill_n(&square.rgba[(y * 32 + x) * 4], 4, 255);
  }
  square.version = 1;
  struct Case {
    const char* name;
    UiEffect effect;
    // Probe in the picture's 0..1 space and what it must show.
    float u, v;
    std::function<bool(Pixel)> holds;
  };
  const float edge = 6.5f / 32.0f;  // two texels outside the square's left side
  const Case cases[] = {
      {"plain: clear border stays clear", {}, edge, 0.5f, [](Pixel p) { return p.r < 10; }},
      {"plain: square is white", {}, 0.5f, 0.5f, [](Pixel p) { return p.r > 245 && p.b > 245; }},
      {"blur spreads sideways", {1, 0, 0, 0}, edge, 0.5f, [](Pixel p) { return p.r > 30; }},
      {"glow lights the border", {0, 1, 0, 0}, edge, 0.5f, [](Pixel p) { return p.r > 30; }},
      {"fade 1 dissolves everything", {0, 0, 1, 0}, 0.5f, 0.5f, [](Pixel p) { return p.r < 10; }},
      {"glitch splits red from blue", {0, 0, 0, 1}, edge, 0.5f, [](Pixel p) { return p.r > 60 && p.b < 10; }},
  };
  // Three pictures a row, about one pixel per texel.
  const float w = static_cast<float>(kW) / 3.0f;
  auto corner = [&](size_t i) { return Vec2(w * static_cast<float>(i % 3), w * static_cast<float>(i / 3)); };
  UiDrawList ui;
  ui.drawableSize = {kW, kH};
  for (size_t i = 0; i < std::size(cases); ++i) AddPicture(ui, &square, corner(i).x, corner(i).y, w, cases[i].effect);
  Render(&ui);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const Pixel p = At(static_cast<int>(corner(i).x + c.u * w), static_cast<int>(corner(i).y + c.v * w));
    EXPECT_TRUE(c.holds(p)) << c.name << ": " << p.r << "," << p.g << "," << p.b;
  }
  if (const char* dump = std::getenv("RENDER_TEST_DUMP_UI")) {
    std::string err;
    WritePng(dump, kW, kH, pixels, err);
  }
}

TEST_F(RendererFixture, SeeThroughSurfacesBlendOverWhatIsBehindThem) {
  engine.scenes().Register("Glass", [&](Scene& s) {
    AddCameraAndSun(s, {0, 0, 0}, {50, 30, 0});
    AddMesh(s, "Far", ProceduralMesh::Box({3, 3, 0.5f}), {0, 1, 3}, {1, 0.1f, 0.1f, 1});
    GameObject* glass = AddMesh(s, "Near", ProceduralMesh::Box({3, 3, 0.2f}), {0, 1, 0}, {0.1f, 0.2f, 1, 1});
    glass->GetComponent<MeshRenderer>()->SetMaterial(Material::Transparent({0.1f, 0.2f, 1, 0.5f}));
  });
  engine.scenes().LoadImmediately("Glass");
  Render();
  const Pixel centre = At(kW / 2, kH / 2);
  EXPECT_GT(centre.r, 40) << "the red wall shows through";
  EXPECT_GT(centre.b, 40) << "the blue glass tints it";
}

TEST_F(RendererFixture, ParticlesShowAsQuadsFacingTheCamera) {
  ParticleSystem* fx = nullptr;
  engine.scenes().Register("Sparks", [&](Scene& s) {
    AddCameraAndSun(s, {0, 0, 0}, {50, 30, 0});
    GameObject* go = s.CreateObject("Sparks");
    go->transform().SetPosition({0, 1, 0});
    fx = go->AddComponent<ParticleSystem>();
    fx->playOnAwake = false;
    fx->burstCount = 1;
    fx->startSpeedMin = fx->startSpeedMax = 0;
    fx->startSizeMin = fx->startSizeMax = 2;
    fx->startColorA = fx->startColorB = {1, 0.9f, 0.1f, 1};
    fx->endColor = Vec4(1);
    fx->endSizeFactor = 1;
  });
  engine.scenes().LoadImmediately("Sparks");
  fx->Play();
  Render();
  const Pixel centre = At(kW / 2, kH / 2);
  EXPECT_GT(centre.r, 200);
  EXPECT_GT(centre.g, 180);
  EXPECT_LT(centre.b, 80);
  EXPECT_LT(At(5, kH / 2).r, 20) << "a 2-unit quad does not fill the picture";
}

TEST_F(RendererFixture, FarObjectsDrawTheirStandInMesh) {
  MeshFilter* filter = nullptr;
  engine.scenes().Register("Far", [&](Scene& s) {
    AddCameraAndSun(s, {0, 0, 0}, {50, 30, 0});
    GameObject* go = AddMesh(s, "Box", ProceduralMesh::Box({2, 2, 2}, {1, 0, 0, 1}), {0, 1, 0}, Vec4(1));
    filter = go->GetComponent<MeshFilter>();
    filter->farMesh = std::make_shared<Mesh>(ProceduralMesh::Box({2, 2, 2}, {0, 1, 0, 1}));
  });
  engine.scenes().LoadImmediately("Far");
  struct Case {
    float farDistance;
    bool green;
  };
  for (const Case c : {Case{20, false}, Case{3, true}}) {
    filter->farDistance = c.farDistance;
    Render();
    const Pixel p = At(kW / 2, kH / 2);
    EXPECT_EQ(p.g > p.r, c.green) << "far distance " << c.farDistance << ": " << p.r << "," << p.g;
  }
}

// Unlit, lit and rim materials in one frame take different shader variants;
// each must still get the frame's camera and light.
TEST_F(RendererFixture, UnlitLitAndRimSurfacesShareAFrame) {
  engine.scenes().Register("Kinds", [&](Scene& s) {
    AddCameraAndSun(s, {0.1f, 0.1f, 0.1f}, {50, 30, 0});
    GameObject* flat = AddMesh(s, "Flat", ProceduralMesh::Box({1, 1, 1}), {-1.2f, 1, 0}, {0.2f, 0.6f, 0.4f, 1});
    flat->GetComponent<MeshRenderer>()->materials[0]->unlit = true;
    AddMesh(s, "Lit", ProceduralMesh::Box({1, 1, 1}), {1.2f, 1, 0}, {0.9f, 0.2f, 0.2f, 1});
    GameObject* rim = AddMesh(s, "Rim", ProceduralMesh::Sphere(0.5f, 12, 16), {0, 2.6f, 0}, {0.1f, 0.1f, 0.9f, 1});
    rim->GetComponent<MeshRenderer>()->materials[0]->rim = 0.6f;
  });
  engine.scenes().LoadImmediately("Kinds");
  Render();
  Camera* cam = Camera::main();
  auto pixelAt = [&](Vec3 world) {
    const Vec3 p = cam->WorldToScreenPoint(world, {kW, kH});
    return At(static_cast<int>(p.x), kH - 1 - static_cast<int>(p.y));
  };
  const Pixel flat = pixelAt({-1.2f, 1, -0.5f});
  EXPECT_NEAR(flat.r, 0.2f * 255, 3);
  EXPECT_NEAR(flat.g, 0.6f * 255, 3);
  EXPECT_NEAR(flat.b, 0.4f * 255, 3);
  const Pixel lit = pixelAt({1.2f, 1, -0.5f});
  EXPECT_GT(lit.r, 2 * lit.g) << "the lit box is red, where the camera puts it";
  EXPECT_GT(lit.r, 60);
  const Pixel rim = pixelAt({0, 2.6f, -0.5f});
  EXPECT_GT(rim.b, 2 * rim.r) << "the rim sphere is blue, where the camera puts it";
}

// A caster out of the camera's view still darkens the ground in view where
// its shadow falls (here a block above and behind the camera, the sun low
// behind it).
TEST_F(RendererFixture, CastersOutOfViewShadowTheGroundInView) {
  engine.scenes().Register("Behind", [&](Scene& s) {
    AddCameraAndSun(s, {0.5f, 0.7f, 1.0f}, {45, 0, 0});  // rays forward and down
    Camera* cam = s.Find("Main Camera")->GetComponent<Camera>();
    cam->transform().SetPosition({0, 3, -6});
    cam->transform().LookAt({0, 0, 2});
    AddMesh(s, "Ground", ProceduralMesh::Plane(60, 60), {0, 0, 0}, {0.5f, 0.5f, 0.5f, 1});
    AddMesh(s, "Block", ProceduralMesh::Box({3, 0.5f, 3}), {0, 12, -6}, {0.9f, 0.2f, 0.2f, 1});
  });
  engine.scenes().LoadImmediately("Behind");
  Render();
  Camera* cam = Camera::main();
  const Vec3 block = cam->WorldToViewportPoint({0, 12, -6}, static_cast<float>(kW) / kH);
  ASSERT_FALSE(block.z > 0 && block.x > 0 && block.x < 1 && block.y > 0 && block.y < 1) << "the block is out of view";
  const auto groundAt = [&](float x, float z) {
    const Vec3 p = cam->WorldToScreenPoint({x, 0, z}, {kW, kH});
    return At(static_cast<int>(p.x), kH - 1 - static_cast<int>(p.y));
  };
  EXPECT_LT(groundAt(0, 5.75f).g + 30, groundAt(4.5f, 5.75f).g);
}

// Surfaces fade into the fog colour with distance; near ones keep their own.
TEST_F(RendererFixture, FarSurfacesFadeIntoTheFog) {
  const Vec3 fogColour{0.9f, 0.2f, 0.9f};
  engine.scenes().Register("Fog", [&](Scene& s) {
    AddCameraAndSun(s, {0.2f, 0.4f, 0.9f}, {50, 30, 0});
    auto* look = s.Find("Look")->GetComponent<RenderSettings>();
    look->fog = true;
    look->fogColor = fogColour;
    look->fogStart = 8;
    look->fogEnd = 40;
    AddMesh(s, "Near", ProceduralMesh::Box({1, 1, 1}), {-0.8f, 1, -2}, {0.1f, 0.8f, 0.1f, 1});
    AddMesh(s, "Far", ProceduralMesh::Box({8, 8, 1}), {5, 1, 30}, {0.1f, 0.8f, 0.1f, 1});
  });
  engine.scenes().LoadImmediately("Fog");
  Render();
  Camera* cam = Camera::main();
  const auto pixelOf = [&](Vec3 world) {
    const Vec3 p = cam->WorldToScreenPoint(world, {kW, kH});
    return At(static_cast<int>(p.x), kH - 1 - static_cast<int>(p.y));
  };
  const Pixel nearBox = pixelOf({-0.8f, 1, -2.5f});
  const Pixel farBox = pixelOf({5, 1, 29.5f});
  EXPECT_GT(nearBox.g, 2 * nearBox.r) << "the near box keeps its green";
  EXPECT_GT(farBox.r, 2 * farBox.g) << "the far box (about 36 units away) is mostly fog";
  EXPECT_NEAR(farBox.b, fogColour.b * 255, 40);
}

// Two frames in flight share the renderer's shadow map: the one drawn
// first must keep its own shadows while the next is set up and drawn.
// Each frame starts from a cleared picture and depth, also when the clear
// waits until the shadow map is drawn: a box that moved leaves no trace
// where it stood, and the sky shows there again.
TEST_F(RendererFixture, AMovedObjectLeavesNothingWhereItStood) {
  const Vec3 sky{0.2f, 0.5f, 0.9f};
  GameObject* box = nullptr;
  engine.scenes().Register("Mover", [&](Scene& s) {
    AddCameraAndSun(s, sky, {50, 30, 0});
    box = AddMesh(s, "Red", ProceduralMesh::Box({1, 1, 1}), {-1.2f, 1, 0}, {1, 0.1f, 0.1f, 1});
  });
  engine.scenes().LoadImmediately("Mover");
  Camera* cam = Camera::main();
  const auto pixelAt = [&](float x) {
    const Vec3 p = cam->WorldToScreenPoint({x, 1, 0}, {kW, kH});
    return At(static_cast<int>(p.x), kH - 1 - static_cast<int>(p.y));
  };
  Render();
  ASSERT_GT(pixelAt(-1.2f).r, 2 * pixelAt(-1.2f).b) << "the box shows on the left";
  box->transform().SetPosition({1.2f, 1, 0});
  Render();
  const Pixel left = pixelAt(-1.2f), right = pixelAt(1.2f);
  EXPECT_NEAR(left.r, sky.r * 255, 4);
  EXPECT_NEAR(left.g, sky.g * 255, 4);
  EXPECT_NEAR(left.b, sky.b * 255, 4);
  EXPECT_GT(right.r, 2 * right.b) << "the box shows on the right";
}

TEST_F(RendererFixture, FramesInFlightKeepTheirOwnShadows) {
  GameObject* block = nullptr;
  engine.scenes().Register("Moving", [&](Scene& s) {
    AddCameraAndSun(s, {0.5f, 0.7f, 1.0f}, {90, 0, 0});  // straight down
    Camera* cam = s.Find("Main Camera")->GetComponent<Camera>();
    cam->transform().SetPosition({0, 8, -6});
    cam->transform().LookAt({0, 0, 2});
    AddMesh(s, "Ground", ProceduralMesh::Plane(40, 40), {0, 0, 0}, {0.5f, 0.5f, 0.5f, 1});
    block = AddMesh(s, "Block", ProceduralMesh::Box({2, 0.5f, 2}), {-2.5f, 3, 2}, {0.9f, 0.2f, 0.2f, 1});
  });
  engine.scenes().LoadImmediately("Moving");
  // Each frame into its own framebuffer, so that both pictures can be read.
  GLuint fbo[2], colour[2], depth[2];
  glGenFramebuffers(2, fbo);
  glGenRenderbuffers(2, colour);
  glGenRenderbuffers(2, depth);
  for (int i = 0; i < 2; ++i) {
    glBindRenderbuffer(GL_RENDERBUFFER, colour[i]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kW, kH);
    glBindRenderbuffer(GL_RENDERBUFFER, depth[i]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, kW, kH);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo[i]);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour[i]);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth[i]);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);

  Renderer& renderer = *Gpu::Get().renderer;
  FrameFence fence;
  EXPECT_FALSE(fence.Drain()) << "nothing in flight yet";
  const auto steadyNs = [] {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
  };
  const std::int64_t before = steadyNs();
  renderer.Render({kW, kH}, nullptr, fbo[0]);
  EXPECT_FALSE(fence.Submit()) << "no frame before the first";
  EXPECT_TRUE(fence.inFlight());
  block->transform().SetPosition({2.5f, 3, 2});
  renderer.Render({kW, kH}, nullptr, fbo[1]);
  EXPECT_TRUE(fence.Submit()) << "the first frame is done once the second is submitted";
  if (fence.doneAtNs() >= 0) {
    // Its pixels were done after the frame began and before the fence found
    // them done, on the steady clock (not the driver's own).
    EXPECT_GE(fence.doneAtNs(), before);
    EXPECT_LE(fence.doneAtNs(), steadyNs());
  }
  EXPECT_TRUE(fence.Drain());
  EXPECT_FALSE(fence.inFlight());

  Camera* cam = Camera::main();
  const auto groundAt = [&](float x) {
    const Vec3 p = cam->WorldToScreenPoint({x, 0, 2.0f}, {kW, kH});
    return At(static_cast<int>(p.x), kH - 1 - static_cast<int>(p.y));
  };
  struct Case {
    int frame;
    float shadowX, sunX;
  } cases[] = {{0, -2.5f, 2.5f}, {1, 2.5f, -2.5f}};
  for (const Case& c : cases) {
    ASSERT_TRUE(renderer.ReadPixels(kW, kH, pixels, fbo[c.frame]));
    EXPECT_LT(groundAt(c.shadowX).g + 30, groundAt(c.sunX).g) << "frame " << c.frame;
  }
  glDeleteFramebuffers(2, fbo);
  glDeleteRenderbuffers(2, colour);
  glDeleteRenderbuffers(2, depth);
}

// While the view stays put the renderer keeps a picture of what stands still
// and draws only what moves over it; every frame must still look exactly as
// a whole draw of the same scene: what moves in front of and behind the kept
// surfaces, see-through surfaces over both, the shadows of what stands still.
// A shadow caster that moves away must not leave its old shadow in the picture.
TEST_F(RendererFixture, AStillViewLooksTheSameDrawnOverItsKeptPicture) {
  struct Case {
    const char* name;
    bool moverCasts;    // the moving box casts a shadow
    float finalJump;    // how far it moves in the last frame (units along x)
    bool keptInTheEnd;  // the last frame came from the kept picture
  } cases[] = {
      {"a moving box without a shadow", false, 0.0f, true},
      {"a shadow caster that jumps away", true, 3.0f, false},
  };
  Renderer reference(RendererOptions{.keepStillLayer = false});
  std::string error;
  ASSERT_TRUE(reference.Init(error)) << error;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* mover = nullptr;
    engine.scenes().Register("Still", [&](Scene& s) {
      AddCameraAndSun(s, {0.5f, 0.7f, 1.0f}, {50, -30, 0});
      Camera* cam = s.Find("Main Camera")->GetComponent<Camera>();
      cam->transform().SetPosition({0, 5, -7});
      cam->transform().LookAt({0, 0, 1});
      AddMesh(s, "Ground", ProceduralMesh::Plane(30, 30), {0, 0, 0}, {0.5f, 0.6f, 0.4f, 1});
      AddMesh(s, "Tower", ProceduralMesh::Box({1, 3, 1}), {-1.5f, 1.5f, 2}, {0.9f, 0.8f, 0.2f, 1});
      AddMesh(s, "Wall", ProceduralMesh::Box({2, 0.5f, 0.2f}), {0, 0.25f, 1}, {0.6f, 0.3f, 0.8f, 1});
      GameObject* glass = AddMesh(s, "Glass", ProceduralMesh::Box({1.5f, 1.5f, 0.2f}), {1.5f, 1, 0},
                                  {0.2f, 0.4f, 1, 1});
      glass->GetComponent<MeshRenderer>()->SetMaterial(Material::Transparent({0.2f, 0.4f, 1, 0.5f}));
      mover = AddMesh(s, "Mover", ProceduralMesh::Box({0.8f, 0.8f, 0.8f}), {0, 0.6f, 2}, {0.9f, 0.2f, 0.2f, 1});
      mover->GetComponent<MeshRenderer>()->castShadow = c.moverCasts;
    });
    engine.scenes().LoadImmediately("Still");
    // The mover sways a hundredth of a unit a frame (its foot behind a low
    // wall, beside the tower, behind the glass), long enough for the rest
    // to settle into the kept picture.
    Renderer& renderer = *Gpu::Get().renderer;
    bool kept = false;
    for (int frame = 0; frame < 80; ++frame) {
      mover->transform().SetPosition({(frame % 2) * 0.01f, 0.6f, 2});
      renderer.Render({kW, kH}, nullptr);
      kept = kept || renderer.stats().stillLayer;
    }
    EXPECT_TRUE(kept) << "the still part of the view was kept";
    mover->transform().SetPosition({c.finalJump, 0.6f, 2});
    Render();
    EXPECT_EQ(renderer.stats().stillLayer, c.keptInTheEnd);
    const std::vector<std::uint8_t> layered = pixels;
    reference.Render({kW, kH}, nullptr);
    ASSERT_TRUE(reference.ReadPixels(kW, kH, pixels));
    int differing = 0;
    for (size_t i = 0; i < pixels.size(); ++i) differing += layered[i] != pixels[i];
    EXPECT_EQ(differing, 0) << "of " << pixels.size() << " channel values";
  }
}

// The shadows of what stands still come from a kept map while the view
// travels; every frame must look as a frame that draws all its casters:
// while the view moves on inside the kept map and past it, and when a kept
// caster moves or goes (its old shadow must not stay behind).
TEST_F(RendererFixture, KeptShadowsLookAsShadowsDrawnEveryFrame) {
  struct Case {
    const char* name;
    float cameraStep;  // units along z per frame
    int changeAt;      // frame at which the tower moves (-1: never)
    bool towerGoes;    // ... or is switched off instead
  } cases[] = {
      {"a view creeping forward", 0.02f, -1, false},
      {"a view travelling past its kept map", 1.5f, -1, false},
      {"a kept caster that moves away", 0.02f, 30, false},
      {"a kept caster that goes", 0.02f, 30, true},
  };
  Renderer kept(RendererOptions{.keepStillLayer = false});
  Renderer reference(RendererOptions{.keepStillLayer = false, .keepStillShadows = false});
  std::string error;
  ASSERT_TRUE(kept.Init(error)) << error;
  ASSERT_TRUE(reference.Init(error)) << error;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* tower = nullptr;
    engine.scenes().Register("Kept", [&](Scene& s) {
      AddCameraAndSun(s, {0.5f, 0.7f, 1.0f}, {50, -30, 0});
      AddMesh(s, "Ground", ProceduralMesh::Plane(400, 400), {0, 0, 0}, {0.5f, 0.6f, 0.4f, 1});
      // Posts along the way, so that every view has still shadows in it.
      for (int i = 0; i < 40; ++i) {
        AddMesh(s, "Post", ProceduralMesh::Box({0.6f, 2.5f, 0.6f}), {(i % 2 ? 2.5f : -2.5f), 1.25f, 4.0f * i},
                {0.9f, 0.8f, 0.2f, 1});
      }
      tower = AddMesh(s, "Tower", ProceduralMesh::Box({1, 4, 1}), {0.5f, 2, 5}, {0.6f, 0.3f, 0.8f, 1});
    });
    engine.scenes().LoadImmediately("Kept");
    Camera* cam = Camera::main();
    int keptFrames = 0, redrawn = 0, worst = 0;
    for (int frame = 0; frame < 70; ++frame) {
      cam->transform().SetPosition({0, 5, -7 + c.cameraStep * static_cast<float>(frame)});
      cam->transform().LookAt(cam->transform().position() + Vec3(0, -5, 8));
      if (frame == c.changeAt) {
        if (c.towerGoes) {
          tower->SetActive(false);
        } else {
          tower->transform().SetPosition({-0.5f, 2, 3});
        }
      }
      kept.Render({kW, kH}, nullptr);
      keptFrames += kept.stats().keptShadowCasters > 0;
      redrawn += kept.stats().keptShadowsRedrawn;
      std::vector<std::uint8_t> fromKept;
      ASSERT_TRUE(kept.ReadPixels(kW, kH, fromKept));
      reference.Render({kW, kH}, nullptr);
      ASSERT_TRUE(reference.ReadPixels(kW, kH, pixels));
      int differing = 0;
      for (size_t i = 0; i < pixels.size(); i += 4) {
        for (int k = 0; k < 3; ++k) {
          if (std::abs(fromKept[i + k] - pixels[i + k]) > 8) {
            ++differing;
            break;
          }
        }
      }
      worst = std::max(worst, differing);
    }
    EXPECT_GT(keptFrames, 50) << "most frames took the posts' shadows from the kept map";
    EXPECT_GE(redrawn, 1);
    // Shadow edges may fall a texel apart (the kept map's depth scale is
    // wider); no shadow may be missing or left behind.
    EXPECT_LE(worst, kW * kH / 400) << "pixels differing in the worst frame, of " << kW * kH;
  }
}
