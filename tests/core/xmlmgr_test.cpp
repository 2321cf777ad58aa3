/*
 * Tests the configuration reader XmlMgr and SelectEndpoint, which picks protocol, address, port
 * and service from it. Load writes the XML to a file under the TempHome and constructs an XmlMgr
 * from that path, so each case reads a real file. The shipped-configuration test reads the file
 * from TESSALY_HOME instead.
 */
#include <gtest/gtest.h>

#include "core/endpoint.h"
#include "core/testenv.h"
#include "core/xmlmgr.h"

namespace ts {
namespace {

class XmlMgrTest : public ::testing::Test {
  protected:
    test::TempHome home;
    XmlMgr Load(const std::string& xml) {
        const std::string path = home.Root() + "/TessalyConfig.xml";
        test::WriteWholeFile(path, xml);
        return XmlMgr(path);
    }
};

// GetValue looks only at direct children of the root. It matches a child's first attribute, and
// the first child whose first attribute has that name wins. The root's own attributes, later
// attributes and nested elements are never seen.
TEST_F(XmlMgrTest, FirstAttributeOfDirectChildrenFirstOccurrenceWins) {
    const XmlMgr config = Load(R"(<?xml version="1.0"?>
<Root ignored="x">
  <A VersionNo="1.2" Second="no"/>
  <Anything ReleasePort="443">text</Anything>
  <B VersionNo="9.9"/>
  <!-- comment -->
  <Empty/>
  <Nested><Deep DebugPort="1"/></Nested>
</Root>)");
    EXPECT_EQ(config.GetValue("VersionNo"), "1.2");
    EXPECT_EQ(config.GetValue("Second"), "");
    EXPECT_EQ(config.GetValue("ReleasePort"), "443");
    EXPECT_EQ(config.GetValue("DebugPort"), "");
    EXPECT_EQ(config.GetValue("ignored"), "");
    EXPECT_EQ(config.GetValue(""), "");
}

TEST_F(XmlMgrTest, EndpointSelection) {
    const std::string children = R"(
  <p ProtocolType="https"/><ra ReleaseAddress="rel.example"/><rp ReleasePort="443"/>
  <da DebugAddress="127.0.0.1"/><dp DebugPort="18780"/><s ServiceName="/api"/>)";
    // Only the exact text "release" selects the release address and port. Any other or missing
    // VersionMode falls back to the debug ones, while protocol and service are the same either
    // way.
    const struct {
        const char* mode;
        const char* address;
        const char* port;
    } cases[] = {
        {R"(<m VersionMode="release"/>)", "rel.example", "443"},
        {R"(<m VersionMode="Release"/>)", "127.0.0.1", "18780"},  // case-sensitive
        {R"(<m VersionMode="release "/>)", "127.0.0.1", "18780"},
        {R"(<m VersionMode=""/>)", "127.0.0.1", "18780"},
        {"", "127.0.0.1", "18780"},
    };
    for (const auto& c : cases) {
        const XmlMgr config = Load(std::string("<c>") + c.mode + children + "</c>");
        const Endpoint endpoint = SelectEndpoint(config);
        EXPECT_EQ(endpoint.protocol, "https");
        EXPECT_EQ(endpoint.address, c.address) << c.mode;
        EXPECT_EQ(endpoint.port, c.port) << c.mode;
        EXPECT_EQ(endpoint.service, "/api");
    }
}

// A missing file or unclosed XML gives an empty reader, so every value and endpoint field reads
// empty.
TEST_F(XmlMgrTest, MissingOrMalformedFileReadsEmpty) {
    const XmlMgr missing(home.Root() + "/none.xml");
    EXPECT_EQ(missing.GetValue("VersionNo"), "");
    const Endpoint endpoint = SelectEndpoint(missing);
    EXPECT_EQ(endpoint.address, "");
    EXPECT_EQ(endpoint.protocol, "");
    const XmlMgr broken = Load(R"(<c><a VersionNo="1"/>)");
    EXPECT_EQ(broken.GetValue("VersionNo"), "");
}

TEST(XmlMgrShippedTest, ShippedConfigurationSelectsLocalDebugService) {
    const char* home = std::getenv("TESSALY_HOME");
    ASSERT_NE(home, nullptr);
    const XmlMgr config(std::string(home) + "/TessalyConfig.xml");
    EXPECT_EQ(config.GetValue("VersionMode"), "debug");
    EXPECT_FALSE(config.GetValue("VersionNo").empty());
    const Endpoint endpoint = SelectEndpoint(config);
    EXPECT_EQ(endpoint.protocol, "http");
    EXPECT_EQ(endpoint.address, "127.0.0.1");
    EXPECT_FALSE(endpoint.port.empty());
}

}  // namespace
}  // namespace ts
