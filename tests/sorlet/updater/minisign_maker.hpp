#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace sorlet_test {

// Base64 (standard alphabet, padded), as the feed and the key setting carry files.
std::string base64(std::string_view bytes);

// A minisign key pair made in the test, writing public-key and signature files the way the
// minisign tool does, with parts the tests may spoil.
struct MinisignKey {
    std::array<unsigned char, 32> pk{};
    std::array<unsigned char, 64> sk{};
    std::array<unsigned char, 8> key_id{};

    // The base64 text of the public-key file.
    std::string pubkey() const;

    struct Options {
        std::string algorithm = "ED";  // "ED" prehashed, "Ed" legacy, anything else to spoil
        std::string trusted_comment = "timestamp:1700000000\tfile:package.bin\thashed";
        std::string signed_trusted_comment;  // what the global signature covers; empty: the same
        bool other_key_id = false;
    };
    // The base64 text of the signature file for `message`.
    std::string sign(std::string_view message, const Options& options) const;
    std::string sign(std::string_view message) const { return sign(message, Options{}); }
};

MinisignKey make_minisign_key();

}  // namespace sorlet_test
