/*
 * Assembles and runs the demo HTTP service. DemoService owns a Parts bundle whose members depend
 * on one another in declaration order. Start prepares the data folder, opens and seeds the
 * database, generates media and registers the interface groups. It then builds the API dispatcher
 * and control API, configures an HTTP or HTTPS server, binds a port and runs the accept loop on a
 * listener thread. Stop raises the stop signal, stops the server and joins that thread.
 */
#include "demoservice.h"

#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <thread>

#include <httplib.h>

#include "accountinterfaces.h"
#include "apidispatcher.h"
#include "codebook.h"
#include "controlapi.h"
#include "courseinterfaces.h"
#include "database.h"
#include "embeddedseed.h"
#include "examinterfaces.h"
#include "faultinjector.h"
#include "fileserver.h"
#include "interfaceregistry.h"
#include "mediagenerator.h"
#include "mycourseinterfaces.h"
#include "probleminterfaces.h"
#include "qrbook.h"
#include "requestlog.h"
#include "resourceinterfaces.h"
#include "runtimesettings.h"
#include "seeder.h"
#include "servicecontext.h"
#include "sessionbook.h"
#include "signininterfaces.h"
#include "sitepages.h"
#include "stopsignal.h"
#include "uploadstore.h"

namespace demo {

namespace fs = std::filesystem;

namespace {

void Say(const std::string& line) {
    static std::mutex mutex;
    // The static mutex keeps lines from different threads from interleaving.
    std::lock_guard lock(mutex);
    std::cout << line << std::endl;  // flushed: tests and scripts read it line by line
}

}  // namespace

// Members are constructed in declaration order. options must precede settings, db must precede
// sessions, db through uploads must precede ctx, and faults, log and stop must precede files.
// Moving a field below its user would pass it unconstructed. ctx starts with an empty baseUrl,
// which Start fills in after binding.
struct DemoService::Parts {
    explicit Parts(ServiceOptions o)
        : options(std::move(o)),
          settings(options.settings),
          sessions(db),
          uploads(options.dataDir + "/uploads"),
          ctx{db, settings, sessions, codes, qr, uploads, "", Say},
          files(options.dataDir + "/media", options.dataDir + "/uploads", faults, log, stop) {}

    ServiceOptions options;
    Database db;
    RuntimeSettings settings;
    SessionBook sessions;
    CodeBook codes;
    QrBook qr;
    UploadStore uploads;
    ServiceContext ctx;
    FaultInjector faults;
    RequestLog log;
    StopSignal stop;
    InterfaceRegistry registry;
    SeedSource seed;
    FileServer files;
    std::unique_ptr<ApiDispatcher> api;
    std::unique_ptr<ControlApi> control;
    std::unique_ptr<httplib::Server> server;  // an SSLServer when serving https
    int port = 0;
    bool stopped = false;
};

DemoService::DemoService(ServiceOptions options)
    : parts_(std::make_unique<Parts>(std::move(options))) {}

DemoService::~DemoService() {
    Stop();
}

int DemoService::Port() const {
    return parts_->port;
}

std::string DemoService::BaseUrl() const {
    return parts_->ctx.baseUrl;
}

const ServiceOptions& DemoService::Options() const {
    return parts_->options;
}

void DemoService::ResetData() {
    // Needs Start to have created the control API first; until then control is null.
    parts_->control->ResetData();
}

namespace {

bool ReadText(const std::string& path, std::string* text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream buffer;
    buffer << in.rdbuf();
    *text = buffer.str();
    return true;
}

}  // namespace

bool DemoService::Start(std::string* error) {
    Parts& p = *parts_;
    const ServiceOptions& o = p.options;
    // The "reset" fault leaves the library writing to a dropped connection; that must not
    // end the process (in tests the service runs inside the test program).
    signal(SIGPIPE, SIG_IGN);
    std::error_code ec;
    fs::create_directories(o.dataDir, ec);
    if (ec) {
        *error = "cannot create data folder " + o.dataDir + ": " + ec.message();
        return false;
    }
    chmod(o.dataDir.c_str(), 0700);  // member data and uploads stay private to this user
    // A reset run clears uploads up front; the folder is recreated either way.
    if (o.reset) fs::remove_all(p.uploads.Dir(), ec);
    fs::create_directories(p.uploads.Dir(), ec);

    p.seed.schema = EmbeddedSeed::Schema();
    p.seed.data = EmbeddedSeed::Data();
    // A seed file replaces only the embedded data; the schema always comes from the embedded seed.
    // A read failure aborts start before the database is opened.
    if (!o.seedFile.empty() && !ReadText(o.seedFile, &p.seed.data)) {
        *error = "cannot read seed file " + o.seedFile;
        return false;
    }
    if (!p.db.Open(o.dataDir + "/demo.db", error)) return false;
    try {
        if (Seeder::Ensure(p.db, p.seed, o.reset)) {
            fs::remove_all(p.uploads.Dir(), ec);  // uploads belonged to the data just replaced
            fs::create_directories(p.uploads.Dir(), ec);
            Say("sample data seeded into " + o.dataDir + "/demo.db");
        }
        // Media generation is given the seeded database and runs only after seeding. A DbError
        // from either step becomes a start error.
        if (!MediaGenerator::Generate(p.db, o.dataDir + "/media", o.videoSeconds, Say, error))
            return false;
    } catch (const DbError& e) {
        *error = std::string("database: ") + e.what();
        return false;
    }

    // Registration happens before ApiDispatcher and ControlApi are built around the registry.
    SignInInterfaces::Register(p.registry);
    AccountInterfaces::Register(p.registry);
    CourseInterfaces::Register(p.registry);
    MyCourseInterfaces::Register(p.registry);
    ExamInterfaces::Register(p.registry);
    ProblemInterfaces::Register(p.registry);
    ResourceInterfaces::Register(p.registry);

    p.api = std::make_unique<ApiDispatcher>(p.registry, p.ctx, p.faults, p.log, p.stop, o.verbose);
    p.control = std::make_unique<ControlApi>(ControlDeps{
        p.log, p.faults, p.codes, p.qr, p.settings, p.db, p.seed, p.registry, p.uploads.Dir(),
        [this] { return parts_->ctx.baseUrl; }, o.servicePath, o.allowRemoteControl, Say});
    // Each fault rule from the options goes through the control API, and the first bad rule aborts
    // start with its message.
    for (const std::string& rule : o.faults) {
        if (!p.control->AddFaultRule(rule, error)) return false;
    }

    // HTTPS is chosen when a certificate path is given; an unusable certificate and key pair fails
    // start.
    const bool https = !o.tlsCertificate.empty();
    if (https) {
        auto secure =
            std::make_unique<httplib::SSLServer>(o.tlsCertificate.c_str(), o.tlsKey.c_str());
        if (!secure->is_valid()) {
            *error = "cannot use the certificate " + o.tlsCertificate + " with key " + o.tlsKey;
            return false;
        }
        p.server = std::move(secure);
    } else {
        p.server = std::make_unique<httplib::Server>();
    }
    httplib::Server& server = *p.server;
    // Requests are handled on a pool of 32 threads.
    server.new_task_queue = [] { return new httplib::ThreadPool(32); };
    // The library's default also sets SO_REUSEPORT, which would let a second service share
    // a port already in use; only SO_REUSEADDR (fast restarts) is wanted.
    server.set_socket_options([](int sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    // Bodies up to 256 MiB are accepted, and idle keep-alive connections close after 2 seconds.
    server.set_payload_max_length(256ull * 1024 * 1024);
    server.set_keep_alive_timeout(2);
    // Handlers capture this and reach parts_ when called, so they use the dispatcher and file
    // server built above.
    auto api = [this](const httplib::Request& req, httplib::Response& res) {
        parts_->api->Handle(req, res);
    };
    server.Get(o.servicePath, api);
    server.Post(o.servicePath, api);
    auto files = [this](const httplib::Request& req, httplib::Response& res) {
        parts_->files.Handle(req, res);
    };
    server.Get(R"(/files/.*)", files);
    p.control->Mount(server);
    server.Get("/", [this](const httplib::Request&, httplib::Response& res) {
        res.set_content(SitePages::Index(parts_->ctx.baseUrl, parts_->options.servicePath),
                        "text/html; charset=utf-8");
    });
    server.Get("/regist.do", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(SitePages::Regist(), "text/html; charset=utf-8");
    });
    // Any package name made of letters, digits, dots, underscores or hyphens gets a fixed text
    // body that names the requested path.
    server.Get(R"(/download/[A-Za-z0-9._-]+)",
               [](const httplib::Request& req, httplib::Response& res) {
                   res.set_content("Tessaly package placeholder: " + req.path + "\n",
                                   "application/vnd.debian.binary-package");
               });

    // Port 0 lets the library pick a free port and keeps its number, while a failed fixed bind
    // gives -1. Either non-positive result fails start.
    if (o.port == 0) {
        p.port = server.bind_to_any_port(o.bind);
    } else {
        p.port = server.bind_to_port(o.bind, o.port) ? o.port : -1;
    }
    if (p.port <= 0) {
        *error = "cannot listen on " + o.bind + ":" + std::to_string(o.port);
        return false;
    }
    const std::string host = o.bind == "0.0.0.0" || o.bind == "::" ? "127.0.0.1" : o.bind;
    p.ctx.baseUrl = (https ? "https://" : "http://") + host + ":" + std::to_string(p.port);
    listener_ = std::thread([this] { parts_->server->listen_after_bind(); });
    // A stop that comes before the accept loop runs would be lost and the loop would run for
    // ever, so "listening" is announced only once the loop is up.
    for (int i = 0; i < 5000 && !server.is_running(); ++i) {
        // Polls every millisecond for at most 5000 tries, about five seconds. Start still reports
        // success if the loop is not up by then.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    Say("listening on " + host + ":" + std::to_string(p.port) + " (" + (https ? "https, " : "") +
        "service path " + o.servicePath + ", data " + o.dataDir + ")");
    return true;
}

void DemoService::Stop() {
    // The stopped flag makes later calls, including the destructor's, do nothing. The stop signal
    // is raised before the server is stopped, and then the listener thread is joined.
    if (!parts_ || parts_->stopped) return;
    parts_->stopped = true;
    parts_->stop.Raise();
    if (parts_->server) parts_->server->stop();
    if (listener_.joinable()) listener_.join();
}

}  // namespace demo
