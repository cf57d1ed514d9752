#pragma once
// What a vertex path does with a distance outside [0, length]. The int values
// are stored in scene and template data and must not change.

namespace engine {

enum class EndOfPathInstruction : int {
  // The distance wraps: length + 1 is the point at 1, -1 the point at length - 1.
  Loop = 0,
  // The distance ping-pongs: length + 1 is the point at length - 1, -1 the point at 1.
  Reverse = 1,
  // The distance is clamped to the nearer end.
  Stop = 2,
};

}  // namespace engine
