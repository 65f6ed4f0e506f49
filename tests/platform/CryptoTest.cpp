// The crypto module against published vectors and against the openssl command line, which is the
// reference the save files must match byte for byte.

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/crypto/Base64.h"
#include "platform/crypto/Cipher.h"
#include "platform/crypto/Hmac.h"
#include "platform/crypto/UriEscape.h"
#include "platform/crypto/Utf8.h"
#include "support/CommandRunner.h"

using namespace platform::crypto;
using platform::testing::runCommand;

namespace {

// Runs the module's ciphers, padding, MAC, base64, URI escaping and UTF-8 decoding on known inputs
// and checks exact bytes, digests or text. The helpers turn literals, hex and seeded random
// numbers into byte containers, and opensslEnc repeats a cipher call in a child process so that
// both results can be compared as base64. Where a message constant exists for a refusal, the tests
// mostly check it along with the exception type. The tests share no state, and those that start
// openssl first assert that the command is available.
Bytes bytesOf(std::string_view s) { return Bytes(s.begin(), s.end()); }

// The key and IV go in as raw hex, so openssl derives nothing from a password and writes no salt
// header before the ciphertext. With -a -A the ciphertext side is base64 on a single line: the
// output when encrypting, the input when decrypting. A failed run is recorded but does not stop
// the caller, which still gets whatever was printed.
std::string opensslEnc(const std::string& cipher, const std::string& keyHex, const std::string& ivHex,
                       std::string_view input, bool decrypt) {
    std::vector<std::string> argv{"openssl", "enc", "-" + cipher, "-K", keyHex, "-iv", ivHex, "-a", "-A"};
    // Index 2 is just after "openssl enc", so -d lands among the options of the subcommand.
    if (decrypt) argv.insert(argv.begin() + 2, "-d");
    // OpenSSL 3 keeps single DES in its legacy provider. Naming a provider switches off the
    // automatic loading of the default one, so both have to be listed.
    if (cipher == "des-cbc") {
        argv.push_back("-provider");
        argv.push_back("legacy");
        argv.push_back("-provider");
        argv.push_back("default");
    }
    auto result = runCommand(argv, input);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    return result.out;
}

// The caller must pass at least N characters, because s[i] is not checked; characters beyond N are
// ignored.
template <std::size_t N>
std::array<std::uint8_t, N> arrayOf(std::string_view s) {
    std::array<std::uint8_t, N> a{};
    for (std::size_t i = 0; i < N; ++i) a[i] = static_cast<std::uint8_t>(s[i]);
    return a;
}

// Reads two digits at a time, so "0a0b" gives 10 and 11. An odd last digit is dropped, and the
// test i + 1 < size also holds for empty input, where size - 1 would wrap.
Bytes fromHex(std::string_view hex) {
    Bytes out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return out;
}

// Keeps the low eight bits of each draw. The standard fixes the mt19937 sequence, so a seed gives
// the same bytes on every run; the generator is taken by reference so that later calls go on from
// there.
Bytes randomBytes(std::mt19937& rng, std::size_t n) {
    Bytes b(n);
    for (auto& x : b) x = static_cast<std::uint8_t>(rng());
    return b;
}

}  // namespace

TEST(Base64, Rfc4648Vectors) {
    // The lengths run through all three remainders modulo 3: one byte over gives two padding signs
    // ("f"), two over give one ("fo"), and whole groups give none ("foo").
    const std::pair<const char*, const char*> cases[] = {{"", ""},
                                                         {"f", "Zg=="},
                                                         {"fo", "Zm8="},
                                                         {"foo", "Zm9v"},
                                                         {"foob", "Zm9vYg=="},
                                                         {"fooba", "Zm9vYmE="},
                                                         {"foobar", "Zm9vYmFy"}};
    for (auto [plain, encoded] : cases) {
        EXPECT_EQ(base64Encode(std::string_view(plain)), encoded);
        EXPECT_EQ(asString(base64Decode(encoded)), plain);
    }
}

TEST(Base64, RoundTripsEveryByteValue) {
    Bytes all(256);
    // The counter is an int because an eight-bit one would wrap at 255 and never end the loop. The
    // 256 bytes make 85 groups of three and one left over, so the padded ending is covered too.
    for (int i = 0; i < 256; ++i) all[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    EXPECT_EQ(base64Decode(base64Encode(all)), all);
}

TEST(Base64, IgnoresWhiteSpace) { EXPECT_EQ(asString(base64Decode(" Zm9v\r\nYmFy\t")), "foobar"); }

TEST(Base64, RefusesMalformedTextWithTheDecodersMessage) {
    // The list mixes wrong lengths, misplaced padding, foreign characters and text after the
    // padding. "QR==" is subtler: R is 17, binary 010001, and its low four bits belong to no byte,
    // so they must be zero; the accepted spelling of that byte is "QQ==".
    for (const char* bad : {"Zg=", "Zg===", "Z===", "Zm9v!", "Zg==Zg==", "=Zg=", "Zm=v", "QR==", "Zm9",
                            "ab.d", "{\"A\":\"1\"}"}) {
        try {
            base64Decode(bad);
            ADD_FAILURE() << "accepted " << bad;
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), kInvalidBase64) << bad;
        }
    }
}

TEST(Pkcs7, PadsOneToAFullBlock) {
    // With blocks of 8, n = 7 gains one byte, n = 8 gains a whole block to reach 16, and n = 17
    // gains 7 to reach 24.
    for (std::size_t n = 0; n <= 17; ++n) {
        Bytes data(n, 0xAB);
        const Bytes padded = pkcs7Pad(data, 8);
        ASSERT_EQ(padded.size() % 8, 0u);
        // The subtraction is unsigned: a result shorter than the data would wrap to a huge number
        // and fail the upper bound below.
        const std::size_t pad = padded.size() - n;
        EXPECT_GE(pad, 1u);
        EXPECT_LE(pad, 8u);
        for (std::size_t i = n; i < padded.size(); ++i) EXPECT_EQ(padded[i], pad);
        EXPECT_EQ(pkcs7Unpad(padded, 8), data);
    }
}

TEST(Pkcs7, RefusesBadPadding) {
    const std::vector<Bytes> bad{
        {},                        // empty
        {1, 2, 3},                 // not whole blocks
        {1, 2, 3, 4, 5, 6, 7, 0},  // zero pad
        {1, 2, 3, 4, 5, 6, 7, 9},  // longer than a block
        {1, 2, 3, 4, 5, 6, 2, 3},  // not uniform
        {8, 8, 8, 8, 8, 8, 7, 8},  // not uniform, full block
    };
    for (const auto& b : bad) {
        try {
            pkcs7Unpad(b, 8);
            ADD_FAILURE() << "accepted padding of " << b.size() << " bytes";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), kBadPadding);
        }
    }
}

TEST(DesCbc, MatchesTheOpensslCommandLineByteForByte) {
    ASSERT_TRUE(platform::testing::commandAvailable("openssl"));
    std::mt19937 rng(4);
    // Printable keys, and two weak keys made of ASCII control characters: openssl uses them as
    // given, so must we.
    const std::vector<std::string> keys{"8charKey", "Sv3#kL0p", "        ", std::string(8, '\x01'),
                                        "\x1f\x1f\x1f\x1f\x0e\x0e\x0e\x0e"};
    std::vector<std::string> texts{"",
                                   "a",
                                   "1234567",
                                   "12345678",
                                   "123456789",
                                   R"({"A":"1", "B":"true"})",
                                   "Se descarcă animațiile... ăâîșț ĂÂÎȘȚ"};
    for (std::size_t n : {15u, 16u, 31u, 100u}) {
        const auto b = randomBytes(rng, n);
        // Built from a pair of iterators, the string keeps zero bytes that a C string would end
        // at.
        texts.emplace_back(b.begin(), b.end());
    }
    for (const auto& key : keys) {
        const auto k = arrayOf<8>(key);
        const std::string hex = hexLower(k);
        for (const auto& text : texts) {
            // The key doubles as the IV here, which is why opensslEnc gets the same hex twice.
            const std::string ours = base64Encode(desCbcEncrypt(k, k, asBytes(text)));
            const std::string theirs = opensslEnc("des-cbc", hex, hex, text, false);
            EXPECT_EQ(ours, theirs) << "key " << hex << ", " << text.size() << " bytes";
            EXPECT_EQ(base64Decode(ours).size() % 8, 0u);
            EXPECT_EQ(asString(desCbcDecrypt(k, k, base64Decode(theirs))), text);
            if (!text.empty()) {
                EXPECT_EQ(opensslEnc("des-cbc", hex, hex, ours, true), text);
            }
        }
    }
}

TEST(DesCbc, EachMessageStartsFromTheGivenIv) {
    const auto k = arrayOf<8>("8charKey");
    const auto text = bytesOf("the same message twice");
    // Equal results show that no chaining value is carried over from one call to the next.
    EXPECT_EQ(desCbcEncrypt(k, k, text), desCbcEncrypt(k, k, text));
    const auto iv = arrayOf<8>("otherIV!");
    EXPECT_NE(desCbcEncrypt(k, iv, text), desCbcEncrypt(k, k, text));
    EXPECT_EQ(desCbcDecrypt(k, iv, desCbcEncrypt(k, iv, text)), text);
}

TEST(DesCbc, RefusesPartialBlocksAndBadPadding) {
    const auto k = arrayOf<8>("8charKey");
    try {
        // Twelve bytes are a block and a half, so the length is refused with its own message
        // before padding comes into play.
        desCbcDecrypt(k, k, Bytes(12, 1));
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), kIncompleteBlock);
    }
    EXPECT_THROW(desCbcDecrypt(k, k, Bytes{}), std::runtime_error);
    // A wrong key almost never leaves valid padding; over many messages, most fail.
    const auto wrong = arrayOf<8>("8charKez");
    // DES ignores the lowest bit of each key byte. 'y' (0x79) and 'z' (0x7a) also differ in the
    // next bit, so the keys are really different. Random bytes end in valid padding about once in
    // 256 times, so the bound of 40 out of 50 leaves ample room.
    int failures = 0;
    for (int i = 0; i < 50; ++i) {
        const auto cipher = desCbcEncrypt(k, k, bytesOf("message number " + std::to_string(i)));
        try {
            desCbcDecrypt(wrong, wrong, cipher);
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), kBadPadding);
            ++failures;
        }
    }
    EXPECT_GT(failures, 40);
}

TEST(Aes256Cbc, MatchesTheOpensslCommandLine) {
    ASSERT_TRUE(platform::testing::commandAvailable("openssl"));
    std::mt19937 rng(7);
    const auto keyBytes = randomBytes(rng, 32);
    const auto ivBytes = randomBytes(rng, 16);
    std::array<std::uint8_t, 32> key{};
    std::array<std::uint8_t, 16> iv{};
    std::copy(keyBytes.begin(), keyBytes.end(), key.begin());
    std::copy(ivBytes.begin(), ivBytes.end(), iv.begin());
    // The lengths cover empty text, a partial block, exactly one block, which grows to two with
    // padding, and text of more than two blocks.
    for (const std::string& text :
         std::vector<std::string>{std::string(), std::string("x"), std::string(16, 'y'),
                                  std::string(R"({"logs":[{"uuid":"a","level":4}]})")}) {
        const std::string ours = base64Encode(aes256CbcEncrypt(key, iv, asBytes(text)));
        EXPECT_EQ(ours, opensslEnc("aes-256-cbc", hexLower(key), hexLower(iv), text, false));
        EXPECT_EQ(asString(aes256CbcDecrypt(key, iv, base64Decode(ours))), text);
    }
}

TEST(Aes256Cbc, Sp800_38aVector) {
    // NIST SP 800-38A F.2.5, first block (no padding in the vector; ours adds one block).
    const auto key = fromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    const auto iv = fromHex("000102030405060708090a0b0c0d0e0f");
    const auto plain = fromHex("6bc1bee22e409f96e93d7e117393172a");
    std::array<std::uint8_t, 32> k{};
    std::array<std::uint8_t, 16> v{};
    std::copy(key.begin(), key.end(), k.begin());
    std::copy(iv.begin(), iv.end(), v.begin());
    const auto cipher = aes256CbcEncrypt(k, v, plain);
    // The 16 bytes of text and a full block of padding make 32. This has to be an ASSERT, since
    // first(16) below needs that many bytes.
    ASSERT_EQ(cipher.size(), 32u);
    // In CBC the first ciphertext block depends only on the key, the IV and the first plain block,
    // so the added padding cannot change it.
    EXPECT_EQ(hexLower(std::span(cipher).first(16)), "f58c4c04d6e5f1ba779eabfb5f7bfbd6");
}

TEST(HmacSha256, Rfc4231Vectors) {
    // The keys are 20, 4 and 131 bytes long; only the last exceeds the 64-byte block of SHA-256
    // and is therefore hashed before use.
    EXPECT_EQ(hmacSha256Hex(Bytes(20, 0x0b), asBytes("Hi There")),
              "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7");
    EXPECT_EQ(hmacSha256Hex(asBytes("Jefe"), asBytes("what do ya want for nothing?")),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    EXPECT_EQ(
        hmacSha256Hex(Bytes(131, 0xaa), asBytes("Test Using Larger Than Block-Size Key - Hash Key First")),
        "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54");
}

TEST(HmacSha256, MatchesTheOpensslCommandLineWithA63ByteKey) {
    ASSERT_TRUE(platform::testing::commandAvailable("openssl"));
    std::mt19937 rng(9);
    const auto key = randomBytes(rng, 63);
    const std::string data = "c29tZSBiYXNlNjQgdGV4dA==";
    auto result = runCommand(
        {"openssl", "dgst", "-sha256", "-mac", "HMAC", "-macopt", "hexkey:" + hexLower(key)}, data);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::string hex = hmacSha256Hex(key, asBytes(data));
    // The length check also gives the search below its meaning, since an empty string would be
    // found in any output.
    EXPECT_EQ(hex.size(), 64u);
    // openssl prints a label before the digest, so the digest is searched for rather than compared
    // with the whole output.
    EXPECT_NE(result.out.find(hex), std::string::npos) << result.out;
}

TEST(UriEscape, KeepsOnlyTheUnreservedSet) {
    EXPECT_EQ(uriEscapeDataString("AZaz09-_.~"), "AZaz09-_.~");
    EXPECT_EQ(uriEscapeDataString("a b&c=d/e+f;g"), "a%20b%26c%3Dd%2Fe%2Bf%3Bg");
    // Escaping works on UTF-8 bytes, not characters: this one letter is C4 83 and becomes two
    // upper-case escapes.
    EXPECT_EQ(uriEscapeDataString("ă"), "%C4%83");
    EXPECT_EQ(uriEscapeDataString("x/y=="), "x%2Fy%3D%3D");
    EXPECT_EQ(uriEscapeDataString(""), "");
}

TEST(Utf8, DropsALeadingByteOrderMarkOnly) {
    EXPECT_EQ(decodeUtf8(std::string_view("\xEF\xBB\xBF{}")), "{}");
    EXPECT_EQ(decodeUtf8(std::string_view("{}\xEF\xBB\xBF")), "{}\xEF\xBB\xBF");
    EXPECT_EQ(decodeUtf8(std::string_view("ăâîșț")), "ăâîșț");
}

TEST(Utf8, ReplacesIllFormedSequences) {
    // This is U+FFFD in UTF-8. A cut-off but so far legal prefix such as E2 82 yields one of them.
    // After F0 a byte of at least 90 must follow, so in F0 80 80 80 no two bytes belong together
    // and each is replaced alone.
    const std::string r = "\xEF\xBF\xBD";
    EXPECT_EQ(decodeUtf8(std::string_view("a\x80z")), "a" + r + "z");
    EXPECT_EQ(decodeUtf8(std::string_view("\xE2\x82")), r);                      // truncated: one
    EXPECT_EQ(decodeUtf8(std::string_view("\xF0\x80\x80\x80")), r + r + r + r);  // overlong: each
    EXPECT_EQ(decodeUtf8(std::string_view("\xED\xA0\x80")), r + r + r);          // surrogate
    EXPECT_EQ(decodeUtf8(std::string_view("\xC0\xAF")), r + r);
    EXPECT_EQ(decodeUtf8(std::string_view("\xF4\x90\x80\x80")), r + r + r + r);  // above U+10FFFF
    EXPECT_TRUE(isValidUtf8(decodeUtf8(std::string_view("\xFF\xFE\xE2\x82\xACok\xF0\x9F\x98"))));
    EXPECT_FALSE(isValidUtf8("\xC3"));
    EXPECT_TRUE(isValidUtf8("€😀"));
}
