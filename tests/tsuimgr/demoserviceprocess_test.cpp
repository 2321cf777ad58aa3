// The demo service of the tests, halted as an outage and started again: its port stays its own
// meanwhile, so the restart cannot lose it to another program.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>

#include "windows/login_demoservice.h"

namespace ts::test {
namespace {

// Binds the loopback port as a program of its own would, without address reuse; the errno.
int BindOutright(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    const int result = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    const int error = result == 0 ? 0 : errno;
    close(fd);
    return error;
}

TEST(DemoServiceProcessTest, AHaltedServiceKeepsItsPortAndStartsAgainOnIt) {
    DemoServiceProcess service;
    std::string error;
    ASSERT_TRUE(service.Start(&error)) << error;
    const int port = service.Port();
    ASSERT_GT(port, 0);
    EXPECT_NE(service.Get("/control/faults"), "");

    service.Halt();
    EXPECT_EQ(service.Get("/control/faults"), "") << "a halted service answered";
    EXPECT_EQ(BindOutright(port), EADDRINUSE) << "another program could take the port";

    ASSERT_TRUE(service.Start(&error)) << error;
    EXPECT_EQ(service.Port(), port);
    EXPECT_NE(service.Get("/control/faults"), "");
    service.Stop();
}

}  // namespace
}  // namespace ts::test
