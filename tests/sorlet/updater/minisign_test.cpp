#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "minisign_maker.hpp"
#include "sorlet/updater/minisign.hpp"

namespace {

using sorlet::updater::parse_public_key;
using sorlet::updater::verify_signature;
using sorlet_test::base64;
using sorlet_test::make_minisign_key;
using sorlet_test::MinisignKey;

std::string fixture(const char* name) {
    std::ifstream in(std::string(TUMLET_TEST_DATA) + "/minisign/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(Minisign, SignaturesOfTheMinisignToolPass) {
    // Made by the minisign program: the prehashed default and the legacy form (-l).
    const std::string pubkey = base64(fixture("fixture.pub"));
    ASSERT_EQ(pubkey.size(), 152u);
    const auto key = parse_public_key(pubkey);
    ASSERT_TRUE(key.ok()) << key.error().message;
    const std::string payload = fixture("payload.bin");
    for (const char* sig : {"payload.ED.minisig", "payload.Ed.minisig"}) {
        SCOPED_TRACE(sig);
        const std::string signature = base64(fixture(sig));
        auto ok = verify_signature(key.value(), signature, payload);
        EXPECT_TRUE(ok.ok()) << ok.error().message;
        std::string flipped = payload;
        flipped[3] ^= 0x01;
        EXPECT_FALSE(verify_signature(key.value(), signature, flipped).ok());
    }
}

TEST(Minisign, OnlyAnIntactSignatureOfOurKeyPasses) {
    const MinisignKey key = make_minisign_key();
    const MinisignKey stranger = make_minisign_key();
    const auto ours = parse_public_key(key.pubkey()).value();
    auto algorithm = [](const char* name) {
        MinisignKey::Options o;
        o.algorithm = name;
        return o;
    };
    MinisignKey::Options other_id;
    other_id.other_key_id = true;
    const std::string package = std::string("\x7f" "ELF package bytes\0with a NUL", 29);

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
        const char* error;  // nullptr: passes
    };
    const Case cases[] = {
        {"prehashed", key.sign(package), package, nullptr},
        {"legacy", key.sign(package, algorithm("Ed")), package, nullptr},
        {"empty package", key.sign(""), "", nullptr},
        {"flipped byte", key.sign(package), package.substr(0, 5) + "X" + package.substr(6), "does not match"},
        {"one byte more", key.sign(package), package + "!", "does not match"},
        {"other key id", key.sign(package, other_id), package, "another key"},
        {"other key, same id", [&] {
             MinisignKey forged = stranger;
             forged.key_id = key.key_id;
             return forged.sign(package);
         }(), package, "does not match"},
        {"edited trusted comment", edited_comment, package, "trusted comment"},
        {"unknown algorithm", key.sign(package, algorithm("EX")), package, "unsupported algorithm"},
        {"not base64", "!!!!", package, "not valid base64"},
        {"not a signature file", base64("hello\n"), package, "not a minisign signature"},
        {"short signature line", base64("untrusted comment: x\n" + base64("EDabc") + "\ntrusted comment: c\n" +
                                        base64(std::string(64, 'g')) + "\n"),
         package, "wrong length"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = verify_signature(ours, c.signature, c.message);
        if (!c.error) {
            EXPECT_TRUE(r.ok()) << r.error().message;
        } else {
            ASSERT_FALSE(r.ok());
            EXPECT_NE(r.error().message.find(c.error), std::string::npos) << r.error().message;
        }
    }
}

TEST(Minisign, RefusesKeysThatAreNotMinisignEd25519Keys) {
    const MinisignKey key = make_minisign_key();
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
