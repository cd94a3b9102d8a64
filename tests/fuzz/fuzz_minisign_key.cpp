// Feeds arbitrary bytes to the minisign public-key reader, both as the base64 text the
// program holds and as the key file inside it (encoded here), so both layers are explored.
#include <sodium.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "sorlet/updater/minisign.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using sorlet::updater::parse_public_key;
    (void)parse_public_key(std::string_view(reinterpret_cast<const char*>(data), size));

    std::string encoded(sodium_base64_ENCODED_LEN(size, sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(encoded.data(), encoded.size(), data, size, sodium_base64_VARIANT_ORIGINAL);
    encoded.resize(encoded.size() - 1);  // the terminating NUL
    (void)parse_public_key(encoded);
    return 0;
}
