/*
 * Produces minisign-format public keys and signatures with libsodium, so tests can feed the
 * updater's verifier both well-formed and deliberately damaged input. make_minisign_key draws a
 * random Ed25519 pair and a random 8-byte key id. pubkey and sign build the text files line by
 * line and return the whole text base64-encoded once more. Options decide which parts of a
 * signature are spoiled.
 */
#include "minisign_maker.hpp"

#include <sodium.h>

namespace sorlet_test {

std::string base64(std::string_view bytes) {
    // sodium_base64_encoded_len counts the terminating NUL as well, so 3 input bytes give 4
    // characters plus 1.
    std::string out(sodium_base64_encoded_len(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                      sodium_base64_VARIANT_ORIGINAL);
    out.resize(out.size() - 1);  // the terminating NUL
    return out;
}

namespace {
std::string as_text(const unsigned char* p, std::size_t n) { return std::string(reinterpret_cast<const char*>(p), n); }
}  // namespace

MinisignKey make_minisign_key() {
    MinisignKey k;
    crypto_sign_keypair(k.pk.data(), k.sk.data());
    randombytes_buf(k.key_id.data(), k.key_id.size());
    return k;
}

std::string MinisignKey::pubkey() const {
    // The key blob is a 2-byte algorithm tag, the 8-byte id and the 32-byte public key, 42 bytes
    // in all, base64-encoded as the file's second line.
    const std::string raw = "Ed" + as_text(key_id.data(), 8) + as_text(pk.data(), 32);
    return base64("untrusted comment: minisign public key of the test\n" + base64(raw) + "\n");
}

std::string MinisignKey::sign(std::string_view message, const Options& o) const {
    unsigned char sig[crypto_sign_BYTES];
    // "Ed" signs the message itself; every other tag signs its 64-byte BLAKE2b hash, so a spoiled
    // tag such as "EX" still carries a valid prehashed signature and only the tag is wrong.
    if (o.algorithm == "Ed") {
        crypto_sign_detached(sig, nullptr, reinterpret_cast<const unsigned char*>(message.data()), message.size(),
                             sk.data());
    } else {
        unsigned char hash[crypto_generichash_BYTES_MAX];
        crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char*>(message.data()), message.size(),
                           nullptr, 0);
        crypto_sign_detached(sig, nullptr, hash, sizeof hash, sk.data());
    }
    std::array<unsigned char, 8> id = key_id;
    // Flipping every bit of the first byte guarantees the id differs from the one in pubkey().
    if (o.other_key_id) id[0] ^= 0xff;
    // Only the first two characters of the algorithm are kept, so the line is always 2 + 8 + 64 =
    // 74 bytes.
    const std::string line = o.algorithm.substr(0, 2) + as_text(id.data(), 8) + as_text(sig, sizeof sig);

    // The global signature covers the 64 signature bytes followed by the trusted comment; a
    // non-empty signed_trusted_comment signs one comment while the file shows another.
    const std::string covered = o.signed_trusted_comment.empty() ? o.trusted_comment : o.signed_trusted_comment;
    const std::string global_message = as_text(sig, sizeof sig) + covered;
    unsigned char global[crypto_sign_BYTES];
    crypto_sign_detached(global, nullptr, reinterpret_cast<const unsigned char*>(global_message.data()),
                         global_message.size(), sk.data());
    return base64("untrusted comment: signature from the test key\n" + base64(line) +
                  "\ntrusted comment: " + o.trusted_comment + "\n" + base64(as_text(global, sizeof global)) + "\n");
}

}  // namespace sorlet_test
