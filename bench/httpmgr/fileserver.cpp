// Serves /files/<n> (n = 0..count-1), each `size` bytes of a fixed pattern, with HEAD,
// Content-Length and byte ranges, on a free loopback port. Prints "port <n>" and serves until
// its standard input closes.
#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <thread>

int main(int argc, char** argv) {
    std::size_t size = 200u << 20;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::string(argv[i]) == "--size-mb") {
            size = std::strtoull(argv[i + 1], nullptr, 10) << 20;
        }
    }
    // One megabyte of pattern, repeated: serving costs a copy, not a computation.
    auto pattern = std::make_shared<std::string>(1u << 20, '\0');
    for (std::size_t i = 0; i < pattern->size(); ++i) {
        (*pattern)[i] = static_cast<char>('a' + (i * 7 + i / 251) % 26);
    }

    httplib::Server server;
    server.new_task_queue = [] { return new httplib::ThreadPool(16); };
    server.Get("/files/([0-9]+)", [size, pattern](const httplib::Request&, httplib::Response& res) {
        res.set_content_provider(
            size, "application/octet-stream",
            [pattern](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                const std::size_t at = offset % pattern->size();
                const std::size_t n = std::min(length, pattern->size() - at);
                return sink.write(pattern->data() + at, n);
            });
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    if (port <= 0) {
        return 1;
    }
    std::thread loop([&server] { server.listen_after_bind(); });
    while (!server.is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::printf("port %d\n", port);
    std::fflush(stdout);
    std::string line;
    while (std::getline(std::cin, line)) {
    }
    server.stop();
    loop.join();
    return 0;
}
