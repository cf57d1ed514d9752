/*
 * Maps a setting's variant index to the kind text that marks its row.
 */
#include "platform/storage/detail/PrefValue.h"

namespace engine::detail {

const char* KindName(const PrefValue& value) {
  switch (value.index()) {
    case 0: return "int";
    case 1: return "float";
    default: return "string";
  }
}

}  // namespace engine::detail
