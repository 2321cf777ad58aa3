// tessaly-demo-service: plays the client's web service on loopback with sample data.
#include <signal.h>

#include <iostream>

#include "demoservice.h"

int main(int argc, char** argv) {
    demo::ServiceOptions options;
    std::string message;
    switch (demo::ServiceOptions::Parse(argc, argv, &options, &message)) {
        case demo::ServiceOptions::Outcome::Help:
            std::cout << demo::ServiceOptions::Usage();
            return 0;
        case demo::ServiceOptions::Outcome::Error:
            std::cerr << message << "\n" << demo::ServiceOptions::Usage();
            return 2;
        case demo::ServiceOptions::Outcome::Run:
            break;
    }

    // Block the stop signals before any thread exists, so that only sigwait below sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // A shell starting us in the background may have left SIGINT ignored; an ignored signal
    // is discarded and would never reach sigwait.
    signal(SIGINT, SIG_DFL);
    signal(SIGTERM, SIG_DFL);
    signal(SIGPIPE, SIG_IGN);  // a client that hangs up must not end the service

    demo::DemoService service(options);
    if (!service.Start(&message)) {
        std::cerr << "tessaly-demo-service: " << message << std::endl;
        return 1;
    }
    int received = 0;
    sigwait(&stopSignals, &received);
    std::cout << "stopping (" << (received == SIGINT ? "SIGINT" : "SIGTERM") << ")" << std::endl;
    service.Stop();
    return 0;
}
