#pragma once
// A fresh engine with a one-scene build list; `build` fills the scene.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"

struct CoreFixture {
  engine::Engine engine;
  static constexpr float kDt = 1.0f / 60.0f;

  void Load(const std::string& name, std::function<void(engine::Scene&)> build) {
    engine.scenes().Register(name, std::move(build));
    engine.scenes().LoadImmediately(name);
  }
  void Frames(int n, float dt = kDt) {
    for (int i = 0; i < n; ++i) engine.Frame(dt);
  }
};

// Records every lifecycle call as "<who>.<Hook>".
struct CallLog {
  std::vector<std::string> calls;
  void Add(const std::string& s) { calls.push_back(s); }
  int Count(const std::string& s) const {
    int n = 0;
    for (const auto& c : calls) n += c == s ? 1 : 0;
    return n;
  }
  int IndexOf(const std::string& s) const {
    for (size_t i = 0; i < calls.size(); ++i) {
      if (calls[i] == s) return static_cast<int>(i);
    }
    return -1;
  }
};
