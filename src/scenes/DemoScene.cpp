/*
 * Builds two independent moving parts: a car that computes its place from the distance run, and a
 * post whose routine switches its child lamp on and off.
 */
#include "scenes/DemoScene.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace scenes {

namespace {

using namespace engine;

// Drives its object round a circle and reports the lap every second.
class DemoOrbit : public Component {
 public:
  float radius = 8;         // units
  float speed = 6;          // units per second
  float travelled = 0;      // units since start

  void Start() override { InvokeRepeating("Report", 1, 1, [this] { Report(); }); }
  void Update() override {
    travelled += speed * Time::deltaTime();
    // Arc length over radius gives the angle in radians: 8 units at radius 8 is 1 radian.
    const float a = travelled / radius;
    transform().SetPosition({radius * std::sin(a), 0.5f, radius * std::cos(a)});
    // At angle 0 the car stands on +z and moves towards +x, so its heading is the angle plus a
    // quarter turn.
    transform().SetRotation(Euler(0, a * kRad2Deg + 90, 0));
  }
  void Report() {
    // One lap is about 50.3 units at radius 8, so 120 units give 2 full laps and the report says
    // lap 3.
    Log::Info("demo: the car has run ", static_cast<int>(travelled), " units (lap ",
              static_cast<int>(travelled / (2 * kPi * radius)) + 1, ")");
  }
};

// Runs on the post and not on the lamp, so switching the lamp off does not touch the object that
// has to switch it on again.
class DemoBlink : public Component {
 public:
  void Start() override { StartRoutine(Blink()); }
  Routine Blink() {
    for (;;) {
      co_await Wait(0.5f);
      GameObject* lamp = transform().childCount() ? &transform().GetChild(0)->gameObject() : nullptr;
      if (lamp) lamp->SetActive(!lamp->activeSelf());
    }
  }
};

}  // namespace

void BuildDemoScene(Scene& scene) {
  GameObject* car = scene.CreateObject("DemoCar");
  car->AddComponent<DemoOrbit>();
  GameObject* post = scene.CreateObject("DemoLampPost");
  post->AddComponent<DemoBlink>();
  scene.CreateObject("Lamp", &post->transform());
}

}  // namespace scenes
