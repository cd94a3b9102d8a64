// Feeds arbitrary bytes to the minisign signature reader and check, against the test
// fixture's key and package: as the base64 text the feed carries, and as the signature file
// inside it (encoded here), so both layers are explored.
#include <sodium.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "sorlet/updater/minisign.hpp"

namespace {

// tests/data/minisign/fixture.pub and payload.bin.
constexpr std::string_view kKeyFile =
    "untrusted comment: minisign public key 77A5D33A1F2D6C36\n"
    "RWQ2bC0fOtOld06XU/wAT30/Lhth+oh1shM/dHPwfACA5rcOxgFIiaSt\n";
constexpr std::string_view kPackage = "Korvo | Tumlet test package\n";

std::string base64(const unsigned char* data, std::size_t size) {
    std::string out(sodium_base64_ENCODED_LEN(size, sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(out.data(), out.size(), data, size, sodium_base64_VARIANT_ORIGINAL);
    out.resize(out.size() - 1);  // the terminating NUL
    return out;
}

const sorlet::updater::PublicKey& fixture_key() {
    static const sorlet::updater::PublicKey key = [] {
        if (sodium_init() < 0) std::abort();
        auto k = sorlet::updater::parse_public_key(
            base64(reinterpret_cast<const unsigned char*>(kKeyFile.data()), kKeyFile.size()));
        if (!k) std::abort();
        return k.value();
    }();
    return key;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using sorlet::updater::verify_signature;
    const sorlet::updater::PublicKey& key = fixture_key();
    (void)verify_signature(key, std::string_view(reinterpret_cast<const char*>(data), size), kPackage);
    (void)verify_signature(key, base64(data, size), kPackage);
    return 0;
}
