#pragma once
// One stored setting: its kind and value. Internal to the settings store.
#include <cstdint>
#include <string>
#include <variant>

namespace engine::detail {

// The index is the kind: 0 int, 1 float, 2 string.
using PrefValue = std::variant<std::int32_t, float, std::string>;

// "int", "float" or "string": the kind as stored beside each value.
const char* KindName(const PrefValue& value);

}  // namespace engine::detail
