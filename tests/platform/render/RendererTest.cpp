#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OffscreenGl.h"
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
