/*
 * Checks minisign signatures with libsodium. A public key or signature arrives as base64 of the
 * whole minisign file text, which is decoded, split into lines, and each field decoded and
 * length-checked. read_signature checks everything that does not need the message. check_signature
 * then verifies the Ed25519 signature over either the message or its BLAKE2b-512 hash, and after
 * that the global signature that binds the trusted comment. verify_signature works on bytes in
 * memory; verify_file_signature works on a descriptor, hashing it in chunks or mapping it.
 */
#include "sorlet/updater/minisign.hpp"

#include <fmt/format.h>
#include <sodium.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/file_io.hpp"

namespace sorlet::updater {
namespace {

// kUntrusted opens the first line of both key and signature files and the rest of that line is
// ignored; kTrusted opens the signature's third line, whose remainder is the trusted comment.
constexpr std::string_view kUntrusted = "untrusted comment: ";
constexpr std::string_view kTrusted = "trusted comment: ";

// Every 4 characters give at most 3 bytes, plus 3 spare: 8 characters get 9 bytes of room, decode
// to at most 6, and out is then trimmed to len. Requiring end to reach the text's end rejects any
// character libsodium stopped at, so trailing junk fails instead of being dropped.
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
        // "a\nb\n" gives two lines and "a\n\nb" gives three with an empty middle one; a last line
        // without a line break is taken here and ends the loop.
        if (nl == std::string_view::npos) break;
        text.remove_prefix(nl + 1);
    }
    return out;
}

platform::Error fail(std::string text) { return platform::make_error(std::move(text)); }

}  // namespace

// The argument is base64 of the entire key file, so decoding happens twice: once to the file's
// text and once for its key line. Exactly two lines are required, so an extra blank line after the
// key ("...\n\n") makes three and is rejected.
platform::Result<PublicKey> parse_public_key(std::string_view base64_file) {
    const auto file = decode_base64(base64_file);
    if (!file) return fail("The update public key is not valid base64");
    const auto lines = lines_of(*file);
    if (lines.size() != 2 || lines[0].substr(0, kUntrusted.size()) != kUntrusted)
        return fail("The update public key is not a minisign public key");
    const auto raw = decode_base64(lines[1]);
    // 42 bytes are the 2-byte algorithm "Ed", the 8-byte key id at offsets 2 to 9 and the 32-byte
    // key from offset 10 to the end, matching PublicKey's arrays.
    if (!raw || raw->size() != 42 || raw->compare(0, 2, "Ed") != 0)
        return fail("The update public key is not a minisign Ed25519 public key");
    PublicKey key;
    std::copy(raw->begin() + 2, raw->begin() + 10, key.key_id.begin());
    std::copy(raw->begin() + 10, raw->end(), key.key.begin());
    return key;
}

namespace {

// A signature file read and checked as far as it goes without the message.
struct Signature {
    bool prehashed = false;  // "ED": the signature is over the BLAKE2b-512 hash of the message
    std::string raw;         // algorithm, key id, signature
    std::string comment;     // the trusted comment
    std::string global;      // the signature over signature and trusted comment
    // The 64-byte Ed25519 signature follows the 2-byte algorithm and the 8-byte key id, so it
    // starts at offset 10 of raw, which read_signature only accepts at 74 bytes.
    const unsigned char* signature() const { return reinterpret_cast<const unsigned char*>(raw.data() + 10); }
};

// The four lines must be: untrusted comment, signature, trusted comment, global signature. None of
// this needs the message, so a malformed file or a foreign key fails before any package bytes are
// read.
platform::Result<Signature> read_signature(const PublicKey& key, std::string_view base64_signature_file) {
    const auto file = decode_base64(base64_signature_file);
    if (!file) return fail("The update signature is not valid base64");
    const auto lines = lines_of(*file);
    if (lines.size() != 4 || lines[0].substr(0, kUntrusted.size()) != kUntrusted ||
        lines[2].substr(0, kTrusted.size()) != kTrusted)
        return fail("The update signature is not a minisign signature");
    auto sig = decode_base64(lines[1]);
    auto global = decode_base64(lines[3]);
    // 74 = 2 + 8 + crypto_sign_BYTES (64); the global signature is a bare 64-byte signature.
    if (!sig || sig->size() != 74 || !global || global->size() != crypto_sign_BYTES)
        return fail("The update signature has the wrong length");

    const std::string algorithm = sig->substr(0, 2);
    if (algorithm != "ED" && algorithm != "Ed") return fail("The update signature uses an unsupported algorithm");
    // Bytes 2 to 9 must equal the key's id; this only turns away signatures from another key, and
    // the cryptographic proof comes in check_signature.
    if (sig->compare(2, 8, reinterpret_cast<const char*>(key.key_id.data()), 8) != 0)
        return fail("The update signature was made with another key");
    // The trusted comment is the text after its prefix, without the line break lines_of removed;
    // the global signature is checked over exactly these bytes.
    return Signature{algorithm == "ED", std::move(*sig), std::string(lines[2].substr(kTrusted.size())),
                     std::move(*global)};
}

// The signature over `signed_bytes` (the hash for "ED", the message for "Ed"), then the
// trusted comment, which is signed together with the file signature.
platform::Result<void> check_signature(const PublicKey& key, const Signature& sig, const unsigned char* signed_bytes,
                                       std::size_t size) {
    if (crypto_sign_verify_detached(sig.signature(), signed_bytes, size, key.key.data()) != 0)
        return fail("The update signature does not match the downloaded package");
    // The global signature covers the 64 file-signature bytes followed by the trusted comment, so
    // changing the comment, or pairing it with a different file signature, fails the second check.
    std::string signed_comment(reinterpret_cast<const char*>(sig.signature()), crypto_sign_BYTES);
    signed_comment.append(sig.comment);
    if (crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(sig.global.data()),
                                    reinterpret_cast<const unsigned char*>(signed_comment.data()),
                                    signed_comment.size(), key.key.data()) != 0)
        return fail("The update signature's trusted comment was altered");
    return {};
}

// err goes along with the message, so callers receive the system error code as well as its text.
platform::Error read_failure(int err) {
    return platform::make_error(fmt::format("Could not read the downloaded package: {}", platform::os_error_text(err)),
                                err);
}

// The BLAKE2b-512 hash of the whole file, read in pieces from its start.
platform::Result<std::array<unsigned char, crypto_generichash_BYTES_MAX>> hash_file(int fd) {
    // Unkeyed (null key of length 0) with a 64-byte output, the same digest that
    // crypto_generichash gives in verify_signature for a message in memory.
    crypto_generichash_state state;
    crypto_generichash_init(&state, nullptr, 0, crypto_generichash_BYTES_MAX);
    std::vector<unsigned char> buffer(1 << 16);
    for (off_t at = 0;;) {
        // pread reads from byte 0 whatever the descriptor's current position, and leaves that
        // position alone; EINTR retries the same offset, and a read of 0 bytes marks the end.
        const ssize_t n = ::pread(fd, buffer.data(), buffer.size(), at);
        if (n < 0) {
            if (errno == EINTR) continue;
            return read_failure(errno);
        }
        if (n == 0) break;
        crypto_generichash_update(&state, buffer.data(), static_cast<unsigned long long>(n));
        at += n;
    }
    std::array<unsigned char, crypto_generichash_BYTES_MAX> hash{};
    crypto_generichash_final(&state, hash.data(), hash.size());
    return hash;
}

}  // namespace

platform::Result<void> verify_signature(const PublicKey& key, std::string_view base64_signature_file,
                                        std::string_view message) {
    auto sig = read_signature(key, base64_signature_file);
    if (!sig) return sig.error();
    const auto* bytes = reinterpret_cast<const unsigned char*>(message.data());
    if (!sig.value().prehashed) return check_signature(key, sig.value(), bytes, message.size());
    // For "ED" the 64-byte BLAKE2b-512 digest is what was signed, so the message is hashed in one
    // call and the digest is verified in its place.
    unsigned char hash[crypto_generichash_BYTES_MAX];
    crypto_generichash(hash, sizeof hash, bytes, message.size(), nullptr, 0);
    return check_signature(key, sig.value(), hash, sizeof hash);
}

platform::Result<void> verify_file_signature(const PublicKey& key, std::string_view base64_signature_file, int fd) {
    auto sig = read_signature(key, base64_signature_file);
    if (!sig) return sig.error();
    if (sig.value().prehashed) {
        auto hash = hash_file(fd);
        if (!hash) return hash.error();
        return check_signature(key, sig.value(), hash.value().data(), hash.value().size());
    }
    // The legacy form signs the message itself, which Ed25519 reads twice: mapped, not copied.
    struct stat st {};
    // The size is fstat's at this moment, and the map covers that many bytes from offset 0.
    if (::fstat(fd, &st) != 0) return read_failure(errno);
    const auto size = static_cast<std::size_t>(st.st_size);
    static const unsigned char nothing = 0;
    // mmap rejects a zero length, so an empty file is checked as an empty message with a dummy
    // non-null pointer.
    if (size == 0) return check_signature(key, sig.value(), &nothing, 0);
    void* mapped = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (mapped == MAP_FAILED) return read_failure(errno);
    // The mapping is released whether the check passed or not, and only then is the result
    // returned.
    auto checked = check_signature(key, sig.value(), static_cast<const unsigned char*>(mapped), size);
    ::munmap(mapped, size);
    return checked;
}

}  // namespace sorlet::updater
