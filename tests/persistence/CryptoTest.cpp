// The save-file cipher.

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "persistence/Crypto.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Cipher.h"
#include "support/CommandRunner.h"

using VetraUtils::Data::Crypto;

namespace {

// Crypto takes a key of exactly eight ASCII characters. opensslDecrypt spells the same bytes out
// in hexadecimal twice, so a new key must be changed there too.
constexpr const char* kKey = "Dem0K3y!";

// Checks the stored form with a second implementation, so a mistake made alike in Encrypt and
// Decrypt still shows. The key bytes serve as the initialization vector as well. Single DES sits
// in OpenSSL's legacy provider, and once a provider is named the default one must be named too.
std::string opensslDecrypt(const std::string& base64) {
    // "Dem0K3y!" in hexadecimal.
    auto r = platform::testing::runCommand(
        {"openssl", "enc", "-d", "-des-cbc", "-K", "44656d304b337921", "-iv", "44656d304b337921", "-a", "-A",
         "-provider", "legacy", "-provider", "default"},
        base64);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return r.out;
}

}  // namespace

TEST(Crypto, EncryptThenDecryptGivesTheTextBack) {
    Crypto crypto(kKey);
    for (const std::string& text :
         std::vector<std::string>{std::string("x"), std::string(R"({"A":"1", "B":"true"})"),
                                  std::string("Vă rugăm să așteptați!"), std::string(1000, 'z')}) {
        const std::string stored = crypto.Encrypt(text);
        // Padding always fills up to whole 8-byte blocks: "x" becomes 8 bytes, and the 1000 z's,
        // already 125 whole blocks, become 1008.
        EXPECT_EQ(platform::crypto::base64Decode(stored).size() % 8, 0u);
        EXPECT_EQ(crypto.Decrypt(stored), text);
    }
}

TEST(Crypto, StoredFormIsWhatTheOpensslCommandLineDecrypts) {
    Crypto crypto(kKey);
    const std::string json = R"({"RESOLUTION":"1920x1080", "BACKGROUND_VOLUME":"0.126"})";
    EXPECT_EQ(opensslDecrypt(crypto.Encrypt(json)), json);
}

TEST(Crypto, EmptyTextsAreRefusedWithTheirMessages) {
    Crypto crypto(kKey);
    try {
        crypto.Encrypt("");
        ADD_FAILURE();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "The string which needs to be encrypted can not be null.");
    }
    try {
        crypto.Decrypt("");
        ADD_FAILURE();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "The string which needs to be decrypted can not be null.");
    }
}

TEST(Crypto, MalformedInputFailsWithTheUnderlyingError) {
    Crypto crypto(kKey);
    EXPECT_THROW(crypto.Decrypt("not base64!"), std::invalid_argument);
    EXPECT_THROW(crypto.Decrypt("QUJD"), std::runtime_error);  // 3 bytes: not a whole block
    // Valid Base64 of a whole block whose padding is wrong.
    EXPECT_THROW(crypto.Decrypt(platform::crypto::base64Encode(std::string_view("12345678"))),
                 std::runtime_error);
}

TEST(Crypto, DecryptHonoursALeadingByteOrderMark) {
    Crypto crypto(kKey);
    // The mark is three bytes in UTF-8, so five bytes go in and two come back: a text that begins
    // with one does not survive the round trip unchanged.
    EXPECT_EQ(crypto.Decrypt(crypto.Encrypt("\xEF\xBB\xBF{}")), "{}");
}

TEST(Crypto, TwiceEncryptedTextNeedsTwoDecryptions) {
    Crypto crypto(kKey);
    const std::string once = crypto.Encrypt("{}");
    const std::string twice = crypto.Encrypt(once);
    EXPECT_EQ(crypto.Decrypt(twice), once);
    EXPECT_EQ(crypto.Decrypt(crypto.Decrypt(twice)), "{}");
}

TEST(Crypto, KeyIsEightAsciiCharacters) {
    EXPECT_THROW(Crypto("short"), std::invalid_argument);
    EXPECT_THROW(Crypto("nine char"), std::invalid_argument);
    // The first letter takes two bytes in UTF-8, so the length is right and only the ASCII check
    // can refuse this key.
    EXPECT_THROW(Crypto("ăbcdefg"), std::invalid_argument);  // 8 bytes, not ASCII
    EXPECT_NO_THROW(Crypto("12345678"));
    EXPECT_FALSE(Crypto::isValidKey("1234567"));
    // 0x7F is the highest ASCII code, the upper edge of what is accepted.
    EXPECT_TRUE(Crypto::isValidKey("1234567\x7F"));
}

TEST(Crypto, DefaultConstructionUsesTheProductKey) {
    // The key is shared by the whole process, so one set by an earlier test has to go first.
    Crypto::clearSaveFileKey();
    EXPECT_THROW(Crypto(), std::logic_error);
    EXPECT_THROW(Crypto::setSaveFileKey("bad"), std::invalid_argument);
    // A refused key leaves nothing behind.
    EXPECT_FALSE(Crypto::hasSaveFileKey());
    Crypto::setSaveFileKey(kKey);
    EXPECT_EQ(Crypto().Decrypt(Crypto(kKey).Encrypt("{}")), "{}");
    Crypto::clearSaveFileKey();
}
