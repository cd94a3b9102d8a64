// Feeds arbitrary bytes to the configuration document reader. Besides not crashing, every
// accepted document must write back and read again as the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "models/configuration_document.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto read = read_configuration_document(text);
    if (!read) return 0;

    const auto written = write_configuration_document(*read);
    if (!written) std::abort();  // everything read is UTF-8, so it must write
    const auto again = read_configuration_document(*written);
    if (!again) std::abort();
    read->version = kConfigurationFormatVersion;  // the writer always writes the current version
    if (!(*again == *read)) std::abort();
    return 0;
}
