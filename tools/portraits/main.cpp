// coaster_portraits: renders each coaster of the catalogue from its own car
// models into the pictures the menu pages show (data/portraits/coaster_<i>.png).
//
//   build/tools/portraits/coaster_portraits [OUT_DIR]   (default: the data folder's portraits/)
//
// Each coaster stands as a head car and two trailers on a short piece of
// track, seen from the front at three quarters, cropped to what it covers. The scene is drawn twice,
// over black and over white, through the game's renderer in an offscreen
// context; the difference of the two gives every pixel's coverage, so the
// pictures have soft, exact edges over any menu background.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/DataPath.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OffscreenGl.h"
#include "platform/render/ProceduralMesh.h"
#include "platform/render/Renderer.h"
#include "race/CoasterCarMeshes.h"
#include "race/CoasterDetails.h"

using namespace engine;

namespace {

constexpr int kWidth = 720, kHeight = 420;
constexpr float kCarSpacing = 0.75f;  // units between cars on the track
constexpr int kCars = 3;

void Show(GameObject& go, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) {
  go.AddComponent<MeshFilter>(std::move(mesh));
  go.AddComponent<MeshRenderer>(std::move(material))->castShadow = false;
}

std::shared_ptr<Mesh> Shared(Mesh m) { return std::make_shared<Mesh>(std::move(m)); }

void BuildCoaster(Scene& scene, const Coaster& coaster, int index) {
  const CoasterCarMeshes meshes = CoasterCarMeshes::Build(coaster.look);
  // The fifth coaster's trailers alternate their colours, as on the track.
  const bool alternating = index == 4;
  for (int car = 0; car < kCars; ++car) {
    GameObject* root = scene.CreateObject("Car_" + std::to_string(car));
    root->transform().SetLocalPosition({0, 0, -kCarSpacing * static_cast<float>(car)});
    const Vec4 body = alternating && car >= 2 && car % 2 == 0 ? coaster.look.trailerAlt : coaster.look.body;
    Show(*scene.CreateObject("Body", &root->transform()), meshes.shell, Material::Opaque(body));
    Show(*scene.CreateObject("Details", &root->transform()), car == 0 ? meshes.headDetails : meshes.trailerDetails,
         Material::Opaque());
    for (int side = 0; side < 2; ++side) {
      GameObject* rider = scene.CreateObject("Rider", &root->transform());
      rider->transform().SetLocalPosition(
          {side == 0 ? -CoasterCarMeshes::kRiderSide : CoasterCarMeshes::kRiderSide, CoasterCarMeshes::kSeatHeight, -0.04f});
      Show(*rider, meshes.riders[static_cast<size_t>((index + car + side) % CoasterCarMeshes::kRiderLooks)],
           Material::Opaque());
    }
  }
  // The track under the train: two rails on sleepers.
  const float length = kCarSpacing * kCars + 0.3f;
  const float mid = -kCarSpacing * (kCars - 1) * 0.5f;
  for (int side = 0; side < 2; ++side) {
    GameObject* rail = scene.CreateObject("Rail");
    rail->transform().SetLocalPosition({side == 0 ? -0.3f : 0.3f, -0.04f, mid});
    Show(*rail, Shared(ProceduralMesh::Box({0.06f, 0.06f, length}, {0.75f, 0.76f, 0.8f, 1})), Material::Opaque());
  }
  for (float z = mid - length * 0.5f + 0.15f; z < mid + length * 0.5f; z += 0.3f) {
    GameObject* tie = scene.CreateObject("Tie");
    tie->transform().SetLocalPosition({0, -0.09f, z});
    Show(*tie, Shared(ProceduralMesh::Box({0.8f, 0.05f, 0.1f}, {0.45f, 0.3f, 0.2f, 1})), Material::Opaque());
  }
}

void BuildStudio(Scene& scene, Vec4 background) {
  GameObject* eye = scene.CreateObject("Camera");
  eye->tag = "MainCamera";
  auto* cam = eye->AddComponent<Camera>();
  cam->fieldOfView = 25;
  cam->backgroundColor = background;
  const Vec3 target{0, 0.25f, -0.72f};
  const Vec3 from = target + Vec3(2.9f, 1.45f, 3.3f);
  eye->transform().SetPosition(from);
  eye->transform().SetRotation(LookRotation(target - from, {0, 1, 0}));
  GameObject* sun = scene.CreateObject("Sun");
  auto* light = sun->AddComponent<Light>();
  light->intensity = 1.0f;
  light->shadowStrength = 0;
  sun->transform().SetRotation(Euler(50, -30, 0));
}

// Colour and coverage from a picture over black (b) and over white (w):
// w - b = 1 - alpha, and b = colour x alpha.
std::vector<std::uint8_t> Unblend(const std::vector<std::uint8_t>& b, const std::vector<std::uint8_t>& w) {
  std::vector<std::uint8_t> out(b.size());
  for (size_t i = 0; i + 3 < b.size(); i += 4) {
    int diff = 0;
    for (int c = 0; c < 3; ++c) diff += static_cast<int>(w[i + c]) - static_cast<int>(b[i + c]);
    const float alpha = std::clamp(1.0f - static_cast<float>(diff) / (3.0f * 255.0f), 0.0f, 1.0f);
    for (int c = 0; c < 3; ++c) {
      const float colour = alpha > 0.004f ? static_cast<float>(b[i + c]) / alpha : 0.0f;
      out[i + c] = static_cast<std::uint8_t>(std::clamp(colour, 0.0f, 255.0f));
    }
    out[i + 3] = static_cast<std::uint8_t>(std::lround(alpha * 255.0f));
  }
  return out;
}

// The part of the picture the coaster covers, with a margin of `pad` pixels.
struct Crop {
  int x = 0, y = 0, w = 0, h = 0;
};
Crop CoverageOf(const std::vector<std::uint8_t>& rgba, int width, int height, int pad) {
  int x0 = width, y0 = height, x1 = -1, y1 = -1;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (rgba[(static_cast<size_t>(y) * width + x) * 4 + 3] < 8) continue;
      x0 = std::min(x0, x);
      y0 = std::min(y0, y);
      x1 = std::max(x1, x);
      y1 = std::max(y1, y);
    }
  }
  if (x1 < 0) return {0, 0, width, height};
  x0 = std::max(0, x0 - pad);
  y0 = std::max(0, y0 - pad);
  x1 = std::min(width - 1, x1 + pad);
  y1 = std::min(height - 1, y1 + pad);
  return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

std::vector<std::uint8_t> CropTo(const std::vector<std::uint8_t>& rgba, int width, const Crop& c) {
  std::vector<std::uint8_t> out(static_cast<size_t>(c.w) * c.h * 4);
  for (int y = 0; y < c.h; ++y) {
    const auto* from = &rgba[(static_cast<size_t>(c.y + y) * width + c.x) * 4];
    std::copy(from, from + static_cast<size_t>(c.w) * 4, &out[static_cast<size_t>(y) * c.w * 4]);
  }
  return out;
}

bool RenderOver(Engine& engine, Renderer& renderer, int index, Vec4 background, std::vector<std::uint8_t>& rgba) {
  const Coaster* coaster = CoasterDetails::Get().Find(index);
  if (!coaster) return false;
  const std::string name = "Portrait_" + std::to_string(index) + (background.r > 0.5f ? "_w" : "_b");
  engine.scenes().Register(name, [coaster, index, background](Scene& s) {
    BuildCoaster(s, *coaster, index);
    BuildStudio(s, background);
  });
  engine.scenes().LoadImmediately(name);
  engine.Frame(1.0f / 60.0f);
  renderer.Render({static_cast<float>(kWidth), static_cast<float>(kHeight)}, nullptr);
  return renderer.ReadPixels(kWidth, kHeight, rgba);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string outDir = argc > 1 ? argv[1] : DataPath("portraits");
  std::filesystem::create_directories(outDir);
  std::string error;
  auto gl = OffscreenGl::Create(kWidth, kHeight, error);
  if (!gl) {
    std::cerr << "coaster_portraits: no offscreen drawing: " << error << "\n";
    return 2;
  }
  RendererOptions options;
  options.msaaSamples = 8;
  options.shadowMapSize = 0;
  Renderer renderer(options);
  if (!renderer.Init(error)) {
    std::cerr << "coaster_portraits: " << error << "\n";
    return 2;
  }
  Engine engine;
  const int count = static_cast<int>(CoasterDetails::Get().m_Coasters.size());
  for (int i = 0; i < count; ++i) {
    std::vector<std::uint8_t> overBlack, overWhite;
    if (!RenderOver(engine, renderer, i, {0, 0, 0, 1}, overBlack) ||
        !RenderOver(engine, renderer, i, {1, 1, 1, 1}, overWhite)) {
      std::cerr << "coaster_portraits: coaster " << i << " could not be drawn\n";
      return 1;
    }
    const std::string path = outDir + "/coaster_" + std::to_string(i) + ".png";
    const std::vector<std::uint8_t> picture = Unblend(overBlack, overWhite);
    const Crop crop = CoverageOf(picture, kWidth, kHeight, 8);
    if (!WritePng(path, crop.w, crop.h, CropTo(picture, kWidth, crop), error)) {
      std::cerr << "coaster_portraits: " << error << "\n";
      return 1;
    }
    std::cout << "wrote " << path << "\n";
  }
  return 0;
}
