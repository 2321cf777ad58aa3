/*
 * Checks CoreServices over its lifetime. An instance bound to a scope loads the configuration and
 * the endpoint, and the global store is saved when the instance is destroyed. After that, the
 * manager singletons can no longer be reached.
 */
#include "app/coreservices.h"

#include <gtest/gtest.h>

#include "core/globalmgr.h"
#include "core/paths.h"
#include "core/testenv.h"
#include "core/xmlmgr.h"
#include "sqlite3/localdbmgr.h"

namespace ts {
namespace {

using globalmgr::GlobalMgr;

TEST(CoreServicesTest, PasswordSurvivesRestartButNeverReachesTheFileInClear) {
    test::TempHome home;
    const std::string password = "Sup3r-Secret-Passw0rd";
    {
        CoreServices services;
        EXPECT_EQ(services.GetEndpoint().address, "127.0.0.1");
        EXPECT_EQ(XmlMgr::Instance().GetValue("VersionMode"), "debug");
        GlobalMgr::Instance().Set("password", password);
        GlobalMgr::Instance().Set("username", "alice");
    }  // the store saves on the way out, before the database closes
    // The raw database bytes are searched: the username must be there, which proves the save ran,
    // but the password must not appear in plain text.
    const std::string file =
        test::ReadWholeFile(GetAppDataFolder() + "/tscaches/data/localdata.db");
    ASSERT_NE(file.find("alice"), std::string::npos);  // the save did reach the file
    EXPECT_EQ(file.find(password), std::string::npos);

    // A second instance reloads the store from the file, so the password is recovered from its
    // stored form rather than from memory.
    CoreServices restarted;
    EXPECT_EQ(GlobalMgr::Instance().Get("password"), password);
    EXPECT_EQ(GlobalMgr::Instance().Get("username"), "alice");
}

TEST(CoreServicesDeathTest, ManagersAreUninstalledAfterShutdown) {
    test::TempHome home;
    { CoreServices services; }
    // EXPECT_DEATH runs each call in a child process and matches the regex against what it writes
    // to stderr; after shutdown, each Instance() must abort and name itself.
    EXPECT_DEATH(LocalDBMgr::Instance(), "LocalDBMgr::Instance");
    EXPECT_DEATH(XmlMgr::Instance(), "XmlMgr::Instance");
}

}  // namespace
}  // namespace ts
