/*
 * Exercises the global key-value store GlobalMgr and the sign-in and folder helpers that read it.
 * MemoryStorage stands in for the persistent ParamStorage: ReadParam copies its rows out and
 * AddParam replaces them while counting saves, so tests can inspect what would be stored and
 * reload it. Each fixture Open builds a store over that storage, with a SecretBox keyed by a file
 * in the config folder, and installs it as the process-wide instance. TearDown uninstalls the
 * instance so no later test reaches a destroyed store. Destroying a store saves it, which the
 * secret tests rely on.
 */
#include "core/globalmgr.h"

#include <gtest/gtest.h>

#include <chrono>

#include "core/fileutil.h"
#include "core/paths.h"
#include "core/testenv.h"

namespace ts {
namespace {

using globalmgr::GlobalMgr;

// Storage that keeps what was saved, as the database would.
class MemoryStorage : public ParamStorage {
  public:
    // Merges into target rather than clearing it, so keys already there survive unless a row
    // overwrites them.
    bool ReadParam(std::map<std::string, std::string>& target) override {
        for (const auto& [key, value] : rows) {
            target[key] = value;
        }
        return true;
    }
    // Replaces every row with the source, as a full save would, and counts the call.
    bool AddParam(const std::map<std::string, std::string>& source) override {
        rows = source;
        ++saves;
        return true;
    }
    std::map<std::string, std::string> rows;
    int saves = 0;
};

class GlobalMgrTest : public ::testing::Test {
  protected:
    // The returned store must outlive its use as the instance. Destroying it triggers a save into
    // storage.
    std::unique_ptr<GlobalMgr> Open() {
        auto store = std::make_unique<GlobalMgr>(
            &storage, std::make_unique<SecretBox>(GetConfigFolder() + "secret.key"));
        GlobalMgr::SetInstance(store.get());
        return store;
    }
    void TearDown() override { GlobalMgr::SetInstance(nullptr); }

    test::TempHome home;
    MemoryStorage storage;
};

// Current wall-clock time plus an offset, as decimal milliseconds since the epoch, which is the
// form the validtime key holds.
std::string MillisFromNow(std::chrono::milliseconds offset) {
    const auto when = std::chrono::system_clock::now() + offset;
    return std::to_string(
        std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count());
}

TEST_F(GlobalMgrTest, BooleanTexts) {
    auto store = Open();
    const struct {
        const char* text;
        bool readable;
        bool value;
    } cases[] = {{"true", true, true},   {"TRUE", true, true},  {"false", true, false},
                 {"FALSE", true, false}, {"yes", false, false}, {"True", false, false},
                 {"", false, false}};
    // Only all-lowercase or all-uppercase true/false are readable. For unreadable text GetBool
    // returns false and leaves the out value untouched, which the pre-set inverted value detects.
    for (const auto& c : cases) {
        store->Set("flag", c.text);
        bool value = !c.value;  // a value the call must overwrite when readable
        const bool before = value;
        EXPECT_EQ(store->GetBool("flag", value), c.readable) << c.text;
        EXPECT_EQ(value, c.readable ? c.value : before) << c.text;
    }
}

TEST_F(GlobalMgrTest, NumberEncodings) {
    auto store = Open();
    const struct {
        double value;
        const char* text;
    } doubles[] = {
        {2.0, "2"}, {10.25, "10.25"}, {10.5, "10.5"}, {0.1, "0.1"}, {1234567.0, "1.23457e+06"}};
    // Doubles are written with at most six significant digits and no trailing zeros, so 1234567.0
    // becomes 1.23457e+06.
    for (const auto& c : doubles) {
        store->SetDouble("d", c.value);
        EXPECT_EQ(store->Get("d"), c.text);
    }
    store->SetInt("i", -42);
    EXPECT_EQ(store->Get("i"), "-42");
    store->SetBool("b", false);
    EXPECT_EQ(store->Get("b"), "false");
    // A key that was never set reads as the empty string.
    EXPECT_EQ(store->Get("absent"), "");
}

TEST_F(GlobalMgrTest, SignInQuestions) {
    auto store = Open();
    store->Set("loginsuccess", "TRUE");
    store->Set("memberid", "1001");
    // IsLoggedIn needs both a readable true flag and a non-empty member id.
    EXPECT_TRUE(IsLoggedIn());
    EXPECT_EQ(GetMemberId(), "1001");
    store->Set("memberid", "");
    EXPECT_FALSE(IsLoggedIn());
    store->Set("memberid", "1001");
    store->Set("loginsuccess", "yes");
    EXPECT_FALSE(IsLoggedIn());

    const struct {
        std::string validTime;
        bool valid;
    } cases[] = {{MillisFromNow(std::chrono::minutes(-1)), false},
                 {MillisFromNow(std::chrono::minutes(1)), true},
                 {"", false},
                 {"12abc", false},
                 {" " + MillisFromNow(std::chrono::minutes(1)) + "ms", true},  // leading number
                 {"99999999999999999999", false}};
    // Sign-in is valid only while validtime lies in the future. The leading number is read after
    // spaces and trailing text is ignored. "12abc" reads as 12 ms, long past, and an empty value
    // or one too large for the integer type is invalid.
    for (const auto& c : cases) {
        store->Set("validtime", c.validTime);
        EXPECT_EQ(IsSignInValid(), c.valid) << c.validTime;
    }
    // The fractional part is dropped, so 1700000000000.5 reads as 1700000000000.
    store->Set("validtime", "1700000000000.5");
    EXPECT_EQ(GetValidTime(), 1700000000000);
}

// The member id is sanitised before it names a folder: each '/' becomes '_' and a bare ".."
// becomes "_", keeping the result under tscaches.
TEST_F(GlobalMgrTest, MemberFoldersAreCreatedAndStayInsideTheTree) {
    auto store = Open();
    const std::string root = GetAppDataFolder() + "/tscaches/";
    // Asking for a folder also creates it on disk, as the IsDirectory checks confirm.
    EXPECT_EQ(GetUserVideoFolder(), root + "alluser/video/");
    EXPECT_TRUE(IsDirectory(root + "alluser/video"));
    store->SetBool("loginsuccess", true);
    store->Set("memberid", "1001");
    EXPECT_EQ(GetUserConfigFolder(), root + "1001/config/");
    EXPECT_TRUE(IsDirectory(root + "1001/config"));
    store->Set("memberid", "../../evil");
    EXPECT_EQ(GetUserVideoFolder(), root + ".._.._evil/video/");
    store->Set("memberid", "..");
    EXPECT_EQ(GetUserVideoFolder(), root + "_/video/");
    // Signed out (the flag false, the id emptied): the shared folder, never "tscaches//".
    store->SetBool("loginsuccess", false);
    store->Set("memberid", "");
    EXPECT_EQ(GetUserConfigFolder(), root + "alluser/config/");
}

TEST_F(GlobalMgrTest, SecretsAreProtectedAtRestAndReadBack) {
    {
        auto store = Open();
        store->Set("password", "p@ss'word\"中");
        store->Set("passwordsuccess", "other secret");
        store->Set("username", "alice");
    }  // the destructor saves
    // Exactly one save, from the destructor. Secret keys are stored with a "v1:" prefix and
    // without their plain text, while other keys stay as written.
    ASSERT_EQ(storage.saves, 1);
    EXPECT_EQ(storage.rows.at("username"), "alice");
    EXPECT_EQ(storage.rows.at("password").rfind("v1:", 0), 0u);
    EXPECT_EQ(storage.rows.at("password").find("p@ss"), std::string::npos);
    EXPECT_EQ(storage.rows.at("passwordsuccess").rfind("v1:", 0), 0u);

    // A second store over the same storage and key file must recover the secrets, including quotes
    // and non-ASCII text.
    auto reloaded = Open();
    EXPECT_EQ(reloaded->Get("password"), "p@ss'word\"中");
    EXPECT_EQ(reloaded->Get("passwordsuccess"), "other secret");
}

TEST_F(GlobalMgrTest, UndecryptableStoredSecretIsTakenAsItStands) {
    // A stored value that cannot be decrypted, with or without the prefix, is read as it stands.
    // Saving then protects it, so its plain text no longer appears in storage.
    storage.rows = {{"password", "legacy-plain"}, {"passwordsuccess", "v1:AAAA"}};
    auto store = Open();
    EXPECT_EQ(store->Get("password"), "legacy-plain");
    EXPECT_EQ(store->Get("passwordsuccess"), "v1:AAAA");
    ASSERT_TRUE(store->Save());
    EXPECT_EQ(storage.rows.at("password").find("legacy-plain"), std::string::npos);
}

TEST_F(GlobalMgrTest, DamagedProtectedSecretsAreTakenAsTheyStandOnceTheKeyExists) {
    // Creating the key first ensures decryption is really attempted on each damaged value, which
    // must still come back unchanged.
    SecretBox(GetConfigFolder() + "secret.key").Protect("creates the key");
    // The prefix alone, base64 too short for a nonce and a tag, no base64, a wrong tag.
    for (const std::string& damaged : {std::string("v1:"), std::string("v1:AAAA"),
                                       std::string("v1:!!!!"), "v1:" + std::string(56, 'A')}) {
        storage.rows = {{"password", damaged}};
        auto store = Open();
        EXPECT_EQ(store->Get("password"), damaged);
    }
}

TEST_F(GlobalMgrTest, WithoutStorageTheStoreStartsEmptyAndCannotSave) {
    // With no storage and no SecretBox, reads return empty and Save reports failure.
    GlobalMgr store(nullptr, nullptr);
    EXPECT_EQ(store.Get("loginsuccess"), "");
    store.Set("k", "v");
    EXPECT_FALSE(store.Save());
}

TEST(GlobalMgrDeathTest, InstanceBeforeInstallationAbortsWithAMessage) {
    GlobalMgr::SetInstance(nullptr);
    // Instance() with nothing installed must terminate with this message. The message is matched
    // as a regular expression, hence the escaped parentheses.
    EXPECT_DEATH(GlobalMgr::Instance(), "GlobalMgr::Instance\\(\\) used while no instance");
}

}  // namespace
}  // namespace ts
