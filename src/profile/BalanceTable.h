#pragma once
// A fixed table of the game's balance data, read like an array.
//
// Indices into these tables often come from saved settings (a coaster's
// speed level, a gift slot's type), which may hold anything, so an index
// outside 0 ... size() - 1 never reads past the table. It reads either the
// nearest end of the table (the default: a price or a card need of the last
// coaster is a sane stand-in, never a free item) or the table's own "outside"
// value where a neighbour's entry would do harm (the timestamp key of another
// gift slot). Each such read logs a warning.
#include <array>
#include <cstddef>

#include "platform/core/Log.h"

template <class T, std::size_t N>
class BalanceTable {
  static_assert(N > 0, "a balance table holds at least one entry");

 public:
  // Out-of-range indices read the nearest end.
  constexpr explicit BalanceTable(const std::array<T, N>& values)
      : values_(values), clamps_(true), outside_(values[0]) {}
  // Out-of-range indices read `outside`.
  constexpr BalanceTable(const std::array<T, N>& values, const T& outside)
      : values_(values), clamps_(false), outside_(outside) {}

  static constexpr int size() { return static_cast<int>(N); }

  constexpr const T& operator[](int index) const {
    if (index >= 0 && index < size()) return values_[static_cast<std::size_t>(index)];
    ReportOutside(index);
    if (!clamps_) return outside_;
    return values_[index < 0 ? 0 : N - 1];
  }

  constexpr auto begin() const { return values_.begin(); }
  constexpr auto end() const { return values_.end(); }

 private:
  static void ReportOutside(int index) {
    engine::Log::Warn("---- balance table index ", index, " is outside 0..", N - 1,
                      "; a safe entry is read instead");
  }

  std::array<T, N> values_;
  bool clamps_;
  T outside_;
};
