#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/core/result.hpp"

namespace sorlet::updater {

// A minisign Ed25519 public key.
struct PublicKey {
    std::array<std::uint8_t, 8> key_id{};
    std::array<std::uint8_t, 32> key{};
};

// The base64 text of a whole minisign public-key file (comment line and key line).
platform::Result<PublicKey> parse_public_key(std::string_view base64_file);

// Checks `message` against the base64 text of a whole minisign signature file: both comment
// prefixes, every length, the algorithm ("ED": BLAKE2b-512 prehash; legacy "Ed": the message
// itself), the key id, the signature, and the global signature over the trusted comment.
// Needs libsodium initialised.
platform::Result<void> verify_signature(const PublicKey& key, std::string_view base64_signature_file,
                                        std::string_view message);

// The same check over the whole file open for reading at `fd`: "ED" hashes it as it is
// read, the legacy "Ed" maps it read-only. A read failure is an error with the system's reason.
platform::Result<void> verify_file_signature(const PublicKey& key, std::string_view base64_signature_file, int fd);

}  // namespace sorlet::updater
