/*
 * Tests the updater's minisign verification. Signatures made by the real minisign tool are checked
 * against fixture files, and signatures built by MinisignKey are checked with one part spoiled at
 * a time. The public-key parser is checked against malformed key files. Each signature is checked
 * both from memory and through a file descriptor, the way an installation reads a downloaded
 * package.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "minisign_maker.hpp"
#include "sorlet/updater/minisign.hpp"

namespace {

using sorlet::updater::parse_public_key;
using sorlet::updater::verify_file_signature;
using sorlet::updater::verify_signature;
using sorlet_test::base64;
using sorlet_test::make_minisign_key;
using sorlet_test::MinisignKey;

// Reads the whole fixture file as bytes from the minisign subfolder of the test data directory.
std::string fixture(const char* name) {
    std::ifstream in(std::string(TUMLET_TEST_DATA) + "/minisign/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The check made from a file holding `message`, as the installation makes it.
platform::Result<void> verify_from_file(const sorlet::updater::PublicKey& key, const std::string& signature,
                                        const std::string& message, int flags = O_RDONLY) {
    // One path per process; the file is written, checked and removed within each call.
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("sorlet_minisign_" + std::to_string(::getpid()));
    std::ofstream(path, std::ios::binary) << message;
    // `flags` lets a test open the file write-only, so the verifier's reads of the descriptor
    // fail.
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    auto r = verify_file_signature(key, signature, fd);
    ::close(fd);
    std::filesystem::remove(path);
    return r;
}

TEST(Minisign, SignaturesOfTheMinisignToolPass) {
    // Made by the minisign program: the prehashed default and the legacy form (-l).
    const std::string pubkey = base64(fixture("fixture.pub"));
    // Pins the fixture's encoded size, so a missing or truncated fixture fails here instead of as
    // a parse error further on.
    ASSERT_EQ(pubkey.size(), 152u);
    const auto key = parse_public_key(pubkey);
    ASSERT_TRUE(key.ok()) << key.error().message;
    const std::string payload = fixture("payload.bin");
    for (const char* sig : {"payload.ED.minisig", "payload.Ed.minisig"}) {
        SCOPED_TRACE(sig);
        const std::string signature = base64(fixture(sig));
        auto ok = verify_signature(key.value(), signature, payload);
        EXPECT_TRUE(ok.ok()) << ok.error().message;
        auto from_file = verify_from_file(key.value(), signature, payload);
        EXPECT_TRUE(from_file.ok()) << from_file.error().message;
        std::string flipped = payload;
        // Flipping the lowest bit of the fourth byte must break both the in-memory and the file
        // checks for both signature forms.
        flipped[3] ^= 0x01;
        EXPECT_FALSE(verify_signature(key.value(), signature, flipped).ok());
        EXPECT_FALSE(verify_from_file(key.value(), signature, flipped).ok());
    }
}

TEST(Minisign, OnlyAnIntactSignatureOfOurKeyPasses) {
    const MinisignKey key = make_minisign_key();
    // A second, unrelated key, used below to forge a signature that carries our key id.
    const MinisignKey stranger = make_minisign_key();
    const auto ours = parse_public_key(key.pubkey()).value();
    auto algorithm = [](const char* name) {
        MinisignKey::Options o;
        o.algorithm = name;
        return o;
    };
    MinisignKey::Options other_id;
    other_id.other_key_id = true;
    // The literal is split after "\x7f" so that 'E' is not read as another hex digit. The explicit
    // length of 29 (1 + 17 + 1 + 10) keeps the embedded NUL and the bytes after it.
    const std::string package = std::string(
        "\x7f"
        "ELF package bytes\0with a NUL",
        29);
    // Longer than one piece of the file hash.
    std::string large(200000, '\0');
    // Multiplying by the prime 7919 modulo 251 gives a varied byte pattern, so a misplaced or
    // skipped piece changes the hash.
    for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>(i * 7919 % 251);
    std::string large_flipped = large;
    large_flipped.back() ^= 0x01;

    // Signs the package.bin comment but writes other.bin into the file, so only the global
    // signature check can catch the edit.
    std::string edited_comment = [&] {
        MinisignKey::Options o;
        o.trusted_comment = "timestamp:1700000000\tfile:other.bin";
        o.signed_trusted_comment = "timestamp:1700000000\tfile:package.bin";
        return key.sign(package, o);
    }();
    struct Case {
        const char* name;
        std::string signature;
        std::string message;
        // The expected error is matched as a substring of the message.
        const char* error;  // nullptr: passes
    };
    const Case cases[] = {
        {"prehashed", key.sign(package), package, nullptr},
        {"legacy", key.sign(package, algorithm("Ed")), package, nullptr},
        {"empty package", key.sign(""), "", nullptr},
        {"legacy, empty package", key.sign("", algorithm("Ed")), "", nullptr},
        {"large prehashed", key.sign(large), large, nullptr},
        {"large legacy", key.sign(large, algorithm("Ed")), large, nullptr},
        {"large, last byte flipped", key.sign(large), large_flipped, "does not match"},
        {"large legacy, last byte flipped", key.sign(large, algorithm("Ed")), large_flipped, "does not match"},
        {"flipped byte", key.sign(package), package.substr(0, 5) + "X" + package.substr(6), "does not match"},
        {"one byte more", key.sign(package), package + "!", "does not match"},
        {"other key id", key.sign(package, other_id), package, "another key"},
        {"other key, same id",
         [&] {
             // Stranger's key wearing our id gets past the key-id check, so it must fail on the
             // signature itself.
             MinisignKey forged = stranger;
             forged.key_id = key.key_id;
             return forged.sign(package);
         }(),
         package, "does not match"},
        {"edited trusted comment", edited_comment, package, "trusted comment"},
        {"unknown algorithm", key.sign(package, algorithm("EX")), package, "unsupported algorithm"},
        {"not base64", "!!!!", package, "not valid base64"},
        {"not a signature file", base64("hello\n"), package, "not a minisign signature"},
        {"short signature line",
         base64("untrusted comment: x\n" + base64("EDabc") + "\ntrusted comment: c\n" + base64(std::string(64, 'g')) +
                "\n"),
         package, "wrong length"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Memory and file checks must give the same outcome and the same error for every case.
        for (const bool from_file : {false, true}) {
            SCOPED_TRACE(from_file ? "from a file" : "from memory");
            auto r = from_file ? verify_from_file(ours, c.signature, c.message)
                               : verify_signature(ours, c.signature, c.message);
            if (!c.error) {
                EXPECT_TRUE(r.ok()) << r.error().message;
            } else {
                ASSERT_FALSE(r.ok());
                EXPECT_NE(r.error().message.find(c.error), std::string::npos) << r.error().message;
            }
        }
    }
    // A file that cannot be read is an error with the system's reason, in either form.
    for (const char* name : {"ED", "Ed"}) {
        SCOPED_TRACE(name);
        // The large message keeps the file read going through the file-hash path as well as the
        // legacy form.
        auto r = verify_from_file(ours, key.sign(large, algorithm(name)), large, O_WRONLY);
        ASSERT_FALSE(r.ok());
        EXPECT_NE(r.error().message.find("Could not read the downloaded package: "), std::string::npos)
            << r.error().message;
    }
}

TEST(Minisign, RefusesKeysThatAreNotMinisignEd25519Keys) {
    const MinisignKey key = make_minisign_key();
    // A correctly sized 42-byte legacy key blob; each entry below spoils one thing: no comment
    // line, a wrong comment prefix, a 41-byte blob, the "ED" tag in a public key, or truncated
    // text.
    const std::string raw = "Ed" + std::string(40, 'k');
    const std::string bad[] = {
        "",
        "%%%",
        base64("RWQpYVQ7ikI3LLQvEkB/xhMMlgXSWEGHjSI8oJ47CedBSgCbLFZSlnKj\n"),  // the key line alone
        base64("comment: x\n" + base64(raw) + "\n"),
        base64("untrusted comment: x\n" + base64(raw.substr(0, 41)) + "\n"),
        base64("untrusted comment: x\n" + base64("ED" + raw.substr(2)) + "\n"),
        key.pubkey().substr(0, 100),
    };
    for (const std::string& text : bad) EXPECT_FALSE(parse_public_key(text).ok()) << text;
    EXPECT_TRUE(parse_public_key(key.pubkey()).ok());
}

}  // namespace
