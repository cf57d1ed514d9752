#pragma once
// Which pairs of object layers meet: the process-wide table behind
// PhysicsWorld::IgnoreLayerCollision. Internal to the physics module.
#include <array>
#include <cstdint>

namespace engine::detail {

class LayerMatrix {
 public:
  static constexpr int kLayers = 32;
  static void Set(int a, int b, bool ignore) {
    if (!Valid(a) || !Valid(b) || Ignored(a, b) == ignore) return;
    Bit(rows_[static_cast<size_t>(a)], b, ignore);
    Bit(rows_[static_cast<size_t>(b)], a, ignore);
    ++version_;
  }
  // Layers outside 0..31 meet everything.
  static bool Ignored(int a, int b) {
    return Valid(a) && Valid(b) && (rows_[static_cast<size_t>(a)] >> b & 1u) != 0;
  }
  // Changes whenever the table does.
  static std::uint64_t version() { return version_; }

 private:
  static bool Valid(int layer) { return layer >= 0 && layer < kLayers; }
  static void Bit(std::uint32_t& row, int bit, bool on) {
    if (on) {
      row |= 1u << bit;
    } else {
      row &= ~(1u << bit);
    }
  }
  static inline std::array<std::uint32_t, kLayers> rows_{};
  static inline std::uint64_t version_ = 0;
};

}  // namespace engine::detail
