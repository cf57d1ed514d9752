// Saved settings: the cost of a write between commits and of the end-of-frame
// commit, on a real settings file in a temporary folder.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/storage/Prefs.h"

namespace {

class ScratchStore {
 public:
  ScratchStore() {
    char pattern[] = "/tmp/coaster-prefs-bench-XXXXXX";
    dir_ = mkdtemp(pattern) ? pattern : "";
    ok_ = !dir_.empty() && engine::Prefs::Open(dir_) == engine::PrefsOpenResult::Ok;
  }
  ~ScratchStore() {
    engine::Prefs::Close();
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }
  bool ok() const { return ok_; }

 private:
  std::string dir_;
  bool ok_ = false;
};

std::vector<std::string> Keys(int n) {
  std::vector<std::string> keys;
  for (int i = 0; i < n; ++i) keys.push_back("setting_" + std::to_string(i));
  return keys;
}

// Every call changes a value, so every call is a pending write.
void BM_SetInt(benchmark::State& state) {
  ScratchStore store;
  if (!store.ok()) return state.SkipWithError("cannot open a settings file");
  auto keys = Keys(1000);
  int value = 0;
  for (auto _ : state) {
    engine::Prefs::SetInt(keys[value % 1000], value);
    ++value;
  }
  engine::Prefs::Commit();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetInt);

// The end-of-frame commit of 100 changed keys (ints, floats and strings).
void BM_Commit100ChangedKeys(benchmark::State& state) {
  ScratchStore store;
  if (!store.ok()) return state.SkipWithError("cannot open a settings file");
  auto keys = Keys(100);
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ++round;
    for (int i = 0; i < 100; ++i) {
      switch (i % 3) {
        case 0: engine::Prefs::SetInt(keys[i], round); break;
        case 1: engine::Prefs::SetFloat(keys[i], round * 0.25f); break;
        default: engine::Prefs::SetString(keys[i], "value " + std::to_string(round));
      }
    }
    state.ResumeTiming();
    engine::Prefs::Commit();
  }
}
BENCHMARK(BM_Commit100ChangedKeys)->Unit(benchmark::kMicrosecond);

// The commit of a frame that changed nothing: it runs every frame.
void BM_CommitNothingChanged(benchmark::State& state) {
  ScratchStore store;
  if (!store.ok()) return state.SkipWithError("cannot open a settings file");
  engine::Prefs::SetInt("coins", 1);
  engine::Prefs::Commit();
  for (auto _ : state) engine::Prefs::Commit();
}
BENCHMARK(BM_CommitNothingChanged);

}  // namespace
