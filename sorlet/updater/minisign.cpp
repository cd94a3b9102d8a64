#include "sorlet/updater/minisign.hpp"

#include <sodium.h>

#include <optional>
#include <string>
#include <vector>

namespace sorlet::updater {
namespace {

constexpr std::string_view kUntrusted = "untrusted comment: ";
constexpr std::string_view kTrusted = "trusted comment: ";

std::optional<std::string> decode_base64(std::string_view text) {
    std::string out(text.size() / 4 * 3 + 3, '\0');
    std::size_t len = 0;
    const char* end = nullptr;
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), text.data(), text.size(), nullptr,
                          &len, &end, sodium_base64_VARIANT_ORIGINAL) != 0 ||
        end != text.data() + text.size())
        return std::nullopt;
    out.resize(len);
    return out;
}

// The lines of a small text file; "\r\n" ends a line as "\n" does, a last line break is optional.
std::vector<std::string_view> lines_of(std::string_view text) {
    std::vector<std::string_view> out;
    while (!text.empty()) {
        const std::size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        out.push_back(line);
        if (nl == std::string_view::npos) break;
        text.remove_prefix(nl + 1);
    }
    return out;
}

platform::Error fail(std::string text) { return platform::make_error(std::move(text)); }

}  // namespace

platform::Result<PublicKey> parse_public_key(std::string_view base64_file) {
    const auto file = decode_base64(base64_file);
    if (!file) return fail("The update public key is not valid base64");
    const auto lines = lines_of(*file);
    if (lines.size() != 2 || lines[0].substr(0, kUntrusted.size()) != kUntrusted)
        return fail("The update public key is not a minisign public key");
    const auto raw = decode_base64(lines[1]);
    if (!raw || raw->size() != 42 || raw->compare(0, 2, "Ed") != 0)
        return fail("The update public key is not a minisign Ed25519 public key");
    PublicKey key;
    std::copy(raw->begin() + 2, raw->begin() + 10, key.key_id.begin());
    std::copy(raw->begin() + 10, raw->end(), key.key.begin());
    return key;
}

platform::Result<void> verify_signature(const PublicKey& key, std::string_view base64_signature_file,
                                        std::string_view message) {
    const auto file = decode_base64(base64_signature_file);
    if (!file) return fail("The update signature is not valid base64");
    const auto lines = lines_of(*file);
    if (lines.size() != 4 || lines[0].substr(0, kUntrusted.size()) != kUntrusted ||
        lines[2].substr(0, kTrusted.size()) != kTrusted)
        return fail("The update signature is not a minisign signature");
    const auto sig = decode_base64(lines[1]);
    const auto global = decode_base64(lines[3]);
    if (!sig || sig->size() != 74 || !global || global->size() != crypto_sign_BYTES)
        return fail("The update signature has the wrong length");

    const std::string algorithm = sig->substr(0, 2);
    if (algorithm != "ED" && algorithm != "Ed")
        return fail("The update signature uses an unsupported algorithm");
    if (sig->compare(2, 8, reinterpret_cast<const char*>(key.key_id.data()), 8) != 0)
        return fail("The update signature was made with another key");
    const auto* signature = reinterpret_cast<const unsigned char*>(sig->data() + 10);

    int verified = -1;
    if (algorithm == "ED") {
        unsigned char hash[crypto_generichash_BYTES_MAX];
        crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char*>(message.data()), message.size(),
                           nullptr, 0);
        verified = crypto_sign_verify_detached(signature, hash, sizeof hash, key.key.data());
    } else {
        verified = crypto_sign_verify_detached(signature, reinterpret_cast<const unsigned char*>(message.data()),
                                               message.size(), key.key.data());
    }
    if (verified != 0) return fail("The update signature does not match the downloaded package");

    // The trusted comment is signed together with the file signature.
    const std::string_view comment = lines[2].substr(kTrusted.size());
    std::string signed_comment(sig->data() + 10, crypto_sign_BYTES);
    signed_comment.append(comment);
    if (crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(global->data()),
                                    reinterpret_cast<const unsigned char*>(signed_comment.data()),
                                    signed_comment.size(), key.key.data()) != 0)
        return fail("The update signature's trusted comment was altered");
    return {};
}

}  // namespace sorlet::updater
