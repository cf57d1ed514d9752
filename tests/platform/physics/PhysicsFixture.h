#pragma once
// A running engine with one scene, boxes to put in it and a component that
// writes down every trigger message it hears.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace physics_test {

using namespace engine;

inline constexpr float kFrame = 1.0f / 60.0f;

struct Heard {
  std::string what;      // "enter" or "exit"
  std::string listener;  // object of the component that heard it
  std::string other;     // object of the collider passed in
  std::int64_t frame;
  long step;             // physics steps completed before the one that sent it
  bool operator==(const Heard&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Heard& h) {
  return os << h.what << " " << h.listener << "<-" << h.other << " frame " << h.frame << " step " << h.step;
}

struct TriggerLog : Component {
  std::vector<Heard>* log = nullptr;
  void OnTriggerEnter(Collider& other) override { Note("enter", other); }
  void OnTriggerExit(Collider& other) override { Note("exit", other); }
  void Note(const char* what, Collider& other) {
    log->push_back({what, gameObject().name, other.gameObject().name, Time::frameCount(),
                    Engine::Get().fixedSteps()});
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  // Builds the scene with `build` and makes it live.
  void Load(std::function<void(Scene&)> build) {
    engine_.scenes().Register("Physics", std::move(build));
    engine_.scenes().LoadImmediately("Physics");
  }
  Scene& scene() { return engine_.scenes().GetActiveScene(); }
  PhysicsWorld& world() { return scene().Module<PhysicsWorld>(); }

  // An object with a box collider (and a TriggerLog listening).
  GameObject* Box(Scene& s, const std::string& name, const Vec3& position, const Vec3& size, bool trigger,
                  Transform* parent = nullptr) {
    GameObject* go = s.CreateObject(name, parent);
    go->transform().SetPosition(position);
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetTrigger(trigger);
    Listen(go);
    return go;
  }
  TriggerLog* Listen(GameObject* go) {
    auto* l = go->AddComponent<TriggerLog>();
    l->log = &log_;
    return l;
  }
  static Rigidbody* Kinematic(GameObject* go) {
    auto* rb = go->AddComponent<Rigidbody>();
    rb->isKinematic = true;
    rb->useGravity = false;
    return rb;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_.Frame(kFrame);
  }
  // Runs frames until a physics step has run (at most a few frames).
  void Step() {
    const long before = engine_.fixedSteps();
    while (engine_.fixedSteps() == before) engine_.Frame(kFrame);
  }
  std::vector<Heard> HeardBy(const std::string& listener) const {
    std::vector<Heard> out;
    for (const Heard& h : log_) {
      if (h.listener == listener) out.push_back(h);
    }
    return out;
  }
  int Count(const std::string& what, const std::string& listener, const std::string& other) const {
    int n = 0;
    for (const Heard& h : log_) n += h.what == what && h.listener == listener && h.other == other;
    return n;
  }

  Engine engine_;
  std::vector<Heard> log_;
};

}  // namespace physics_test
