// Feeds arbitrary bytes to the minisign signature reader and check, against the test
// fixture's key and package: as the base64 text the feed carries, and as the signature file
// inside it (encoded here), so both layers are explored. Each form also goes through the
// check the installer makes, over the package held in a file, which must come to the same
// verdict.
#include <sodium.h>
#include <sys/mman.h>
#include <unistd.h>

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

// The package in a memory-backed file; the check reads it from the start each time.
int package_file() {
    static const int fd = [] {
        const int f = ::memfd_create("package", MFD_CLOEXEC);
        if (f < 0 || ::write(f, kPackage.data(), kPackage.size()) != static_cast<ssize_t>(kPackage.size()))
            std::abort();
        return f;
    }();
    return fd;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using sorlet::updater::verify_file_signature;
    using sorlet::updater::verify_signature;
    const sorlet::updater::PublicKey& key = fixture_key();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string encoded = base64(data, size);
    for (const std::string_view signature : {text, std::string_view(encoded)}) {
        const bool in_memory = verify_signature(key, signature, kPackage).ok();
        if (verify_file_signature(key, signature, package_file()).ok() != in_memory) std::abort();
    }
    return 0;
}
