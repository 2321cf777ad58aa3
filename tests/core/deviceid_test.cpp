/*
 * Tests the machine id and the system description. SetHardwareTextSource replaces the hardware
 * text the id is computed from, and TearDown removes that hook so no later test sees it; each test
 * also runs under its own temporary home. The tests show that the id is CMD5Class::Digest of that
 * text, that concurrent first calls compute it once, and that it is kept as a MachineId line in
 * the config file and read back from there afterwards.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <regex>
#include <set>
#include <thread>
#include <vector>

#include "core/deviceid.h"
#include "core/hardwareid.h"
#include "core/md5.h"
#include "core/paths.h"
#include "core/testenv.h"

namespace ts {
namespace {

class MachineIdTest : public ::testing::Test {
  protected:
    void TearDown() override { deviceid_detail::SetHardwareTextSource(nullptr); }
    std::string StorePath() const { return GetConfigFolder() + "TessalyDesktopApp.conf"; }
    test::TempHome home;
};

TEST_F(MachineIdTest, ConcurrentFirstCallsAgreeOnOneComputedValue) {
    // Every computation yields a different text, so two computations would disagree.
    std::atomic<int> computations{0};
    deviceid_detail::SetHardwareTextSource([&computations]() -> std::optional<std::string> {
        return "hardware " + std::to_string(computations++);
    });
    constexpr int kThreads = 8;
    std::vector<std::string> ids(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        // Eight threads ask for the id at the same time, while none is stored yet.
        threads.emplace_back([&ids, i] { ids[i] = GetMachineId(); });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    // Only one computation ran, and every thread got its result: the digest of "hardware 0", the
    // first text the source returned. The file then holds only that one line.
    EXPECT_EQ(computations.load(), 1);
    EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), 1u);
    EXPECT_EQ(ids[0], CMD5Class::Digest("hardware 0"));
    EXPECT_EQ(test::ReadWholeFile(StorePath()), "MachineId=" + ids[0] + "\n");
}

TEST_F(MachineIdTest, StoredValueWinsAndOtherLinesSurvive) {
    test::WriteWholeFile(StorePath(), "Other=1\nMachineId=\nLast=2\n");
    deviceid_detail::SetHardwareTextSource([] { return std::optional<std::string>("hw"); });
    const std::string id = GetMachineId();  // an empty stored value is computed again
    EXPECT_EQ(id, CMD5Class::Digest("hw"));
    // Only the empty MachineId line is filled in; the lines around it keep their text and their
    // order.
    EXPECT_EQ(test::ReadWholeFile(StorePath()), "Other=1\nMachineId=" + id + "\nLast=2\n");

    deviceid_detail::SetHardwareTextSource([] { return std::optional<std::string>("changed"); });
    // Once an id is stored it wins, even when the hardware text changes.
    EXPECT_EQ(GetMachineId(), id);
}

TEST_F(MachineIdTest, WithoutEthernetTheTimeTextIsUsedAndKept) {
    deviceid_detail::SetHardwareTextSource([] { return std::optional<std::string>(); });
    const std::string id = GetMachineId();
    EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{32}"))) << id;
    // Sleeping more than a second means a time-based text computed again would differ. Getting the
    // same id back proves the first one was stored.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    EXPECT_EQ(GetMachineId(), id);
}

TEST_F(MachineIdTest, RealHardwareTextHasItsShape) {
    const auto text = deviceid_detail::BuildHardwareText();
    if (!text) {
        GTEST_SKIP() << "no wired Ethernet adapter on this machine";
    }
    // Skipped when the machine has no hardware text. Otherwise the text must be three fields, each
    // closed by "|": 32 upper-case hex digits, lower-case hex, and a MAC address as six
    // dash-separated pairs.
    EXPECT_TRUE(std::regex_match(
        *text, std::regex("[0-9A-F]{32}\\|[0-9a-f]*\\|([0-9A-F]{2}-){5}[0-9A-F]{2}\\|")))
        << *text;
}

TEST(SystemDescriptionTest, NameEditionArchitecture) {
    const std::string description = GetSystemDescription();
    // The description contains no spaces and has the shape name_major.minor_64Bit or
    // name_major.minor_32Bit.
    EXPECT_EQ(description.find(' '), std::string::npos);
    EXPECT_TRUE(std::regex_match(description, std::regex(".+_\\d+\\.\\d+_(64|32)Bit")))
        << description;
}

}  // namespace
}  // namespace ts
