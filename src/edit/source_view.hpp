#pragma once
#include <cstdint>

namespace edit {

// The kind of source the source panel shows, in the order of its view buttons.
enum class SourceView : std::uint8_t { Madi, Dante, Waves, Milan, Aes, Embedded };

}  // namespace edit
