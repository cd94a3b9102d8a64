// Feeds arbitrary bytes to the settings reader. Every accepted file must write back and read
// again as the same settings.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "models/app_settings.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto read = read_app_settings(text);
    if (!read) return 0;

    const auto written = write_app_settings(*read);
    if (!written) std::abort();  // everything read is UTF-8, so it must write
    const auto again = read_app_settings(written.value());
    if (!again || !(*again == *read)) std::abort();
    return 0;
}
