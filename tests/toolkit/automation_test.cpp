// The automation interface end to end: the gallery runs as its own process and this test
// drives it through the socket, as the client's end-to-end tests will.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <memory>
#include <string>

namespace {

// Client speaks a line-based protocol over a Unix stream socket: each request is one line of JSON
// and each answer is one line. m_buffer keeps any bytes received past the end of an answer, so
// they are there for the next call.
class Client {
  public:
    bool Connect(const std::string& path) {
        // If socket() or connect() fails, Connect returns false. m_fd is kept either way so that
        // the destructor can close it.
        m_fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::snprintf(addr.sun_path, sizeof(addr.sun_path), "%s", path.c_str());
        // Fifteen seconds is the receive timeout. If the gallery stops answering, recv fails and
        // Raw returns an empty object instead of blocking the whole suite.
        timeval tv{15, 0};
        setsockopt(m_fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof(tv));
        return ::connect(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0;
    }
    ~Client() {
        if (m_fd >= 0) close(m_fd);
    }
    // Sends one raw line and reads one answer line.
    QJsonObject Raw(const std::string& line) {
        // The trailing newline is what ends a request. With MSG_NOSIGNAL, a closed peer makes send
        // return an error instead of raising SIGPIPE in the test process. A short send counts as
        // failure.
        std::string out = line + "\n";
        if (send(m_fd, out.data(), out.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(out.size()))
            return {};
        size_t pos;
        // The loop reads until a newline is in the buffer. If one recv brings "{a}\n{b", then
        // "{a}" is returned and "{b" stays buffered.
        while ((pos = m_buffer.find('\n')) == std::string::npos) {
            char buf[4096];
            ssize_t n = recv(m_fd, buf, sizeof(buf), 0);
            // Zero means the peer closed, and a negative value means an error or the timeout. Both
            // give an empty object, so every "ok" check on it then reads false.
            if (n <= 0) return {};
            m_buffer.append(buf, static_cast<size_t>(n));
        }
        std::string answer = m_buffer.substr(0, pos);
        m_buffer.erase(0, pos + 1);
        // Text that is not valid JSON, or JSON that is not an object, also turns into an empty
        // object.
        return QJsonDocument::fromJson(QByteArray::fromStdString(answer)).object();
    }
    // Cmd stamps each request with the next id (1, 2, 3, ...) and checks that the reply echoes it
    // back. Raw skips this, which lets a test send requests that have no id at all.
    QJsonObject Cmd(QJsonObject req) {
        req["id"] = ++m_id;
        QJsonObject reply = Raw(QJsonDocument(req).toJson(QJsonDocument::Compact).toStdString());
        EXPECT_EQ(reply["id"].toInt(), m_id) << QJsonDocument(reply).toJson().toStdString();
        return reply;
    }
    // Actions take effect in the gallery after the reply. Tests call Idle, which lets the gallery
    // wait up to 5000 ms, before they read state that an action changed.
    void Idle() { EXPECT_TRUE(Cmd({{"cmd", "idle"}, {"timeout_ms", 5000}})["ok"].toBool()); }
    // No window is named, so the control is looked up by its name alone.
    QString Text(const char* name) {
        return Cmd({{"cmd", "control"}, {"name", name}})["text"].toString();
    }

  private:
    int m_fd = -1;
    int m_id = 0;
    std::string m_buffer;
};

// All tests share one gallery process and one connection, and they run in declaration order. State
// carries over from test to test, such as the deleted row and the tab switched back.
class Automation : public testing::Test {
  protected:
    // The environment variable tells the gallery where to put its socket, and the offscreen
    // platform lets it run with no display. The gallery's stderr is forwarded into the test
    // output.
    static void SetUpTestSuite() {
        s_dir = std::make_unique<QTemporaryDir>();
        s_socket = s_dir->filePath("automation.sock").toStdString();
        s_process = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TESSALY_AUTOMATION", QString::fromStdString(s_socket));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        s_process->setProcessEnvironment(env);
        s_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        s_process->start(TS_GALLERY_EXE, {});
        ASSERT_TRUE(s_process->waitForStarted(10000));
        // Polls for the socket file up to 200 times at 50 ms each, so it waits at most about ten
        // seconds.
        for (int i = 0; i < 200 && !QFile::exists(QString::fromStdString(s_socket)); ++i)
            QThread::msleep(50);
        s_client = std::make_unique<Client>();
        ASSERT_TRUE(s_client->Connect(s_socket));
        // One Idle before any test runs means the first test starts from a settled gallery.
        s_client->Idle();
    }
    static void TearDownTestSuite() {
        // The connection is closed before the process is stopped. After the Escape test the
        // process has already exited, so the kill is skipped.
        s_client.reset();
        if (s_process && s_process->state() != QProcess::NotRunning) {
            s_process->kill();
            s_process->waitForFinished(5000);
        }
        s_process.reset();
        s_dir.reset();
    }
    Client& C() { return *s_client; }

    static std::unique_ptr<QTemporaryDir> s_dir;
    static std::string s_socket;
    static std::unique_ptr<QProcess> s_process;
    static std::unique_ptr<Client> s_client;
};

std::unique_ptr<QTemporaryDir> Automation::s_dir;
std::string Automation::s_socket;
std::unique_ptr<QProcess> Automation::s_process;
std::unique_ptr<Client> Automation::s_client;

TEST_F(Automation, SocketIsPrivateAndWindowsAreListed) {
    struct stat st {};
    // The checks below pass only because they run before the grab test adds its "shot" folder to
    // the same directory.
    ASSERT_EQ(stat(s_socket.c_str(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // Staged in a private folder that is gone again: the socket is the folder's only entry.
    EXPECT_EQ(QDir(s_dir->path())
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList{QFileInfo(QString::fromStdString(s_socket)).fileName()});

    // Exactly one window is expected, and it is the gallery's modal main window.
    QJsonObject reply = C().Cmd({{"cmd", "windows"}});
    ASSERT_TRUE(reply["ok"].toBool());
    QJsonArray windows = reply["windows"].toArray();
    ASSERT_EQ(windows.size(), 1);
    QJsonObject w = windows[0].toObject();
    EXPECT_EQ(w["title"].toString(), QString("控件一览"));
    EXPECT_EQ(w["class"].toString(), "TessalyGallery");
    EXPECT_TRUE(w["visible"].toBool());
    EXPECT_TRUE(w["modal"].toBool());
}

TEST_F(Automation, ControlReportsItsState) {
    // Besides the name, this request also names the window by its title.
    QJsonObject c = C().Cmd({{"cmd", "control"}, {"window", "控件一览"}, {"name", "btnPrimary"}});
    ASSERT_TRUE(c["ok"].toBool());
    EXPECT_TRUE(c["exists"].toBool());
    EXPECT_EQ(c["class"].toString(), "ButtonUI");
    EXPECT_EQ(c["text"].toString(), QString("立即学习"));
    EXPECT_EQ(c["tooltip"].toString(), QString("主要按钮"));
    EXPECT_TRUE(c["visible"].toBool());
    EXPECT_TRUE(c["enabled"].toBool());
    EXPECT_EQ(c["w"].toInt(), 92);
    EXPECT_EQ(c["h"].toInt(), 32);
    EXPECT_FALSE(C().Cmd({{"cmd", "control"}, {"name", "btnDisabled"}})["enabled"].toBool());
    EXPECT_TRUE(C().Cmd({{"cmd", "control"}, {"name", "optHome"}})["selected"].toBool());
    // There are four rows at this point. The row test later deletes one, leaving three.
    EXPECT_EQ(C().Cmd({{"cmd", "control"}, {"name", "lstDownloads"}})["count"].toInt(), 4);
    // "within" and "index" pick the nth match inside a container. Index 2 is the third row.
    QJsonObject row = C().Cmd(
        {{"cmd", "control"}, {"name", "lblRowName"}, {"within", "lstDownloads"}, {"index", 2}});
    EXPECT_EQ(row["text"].toString(), QString("第三章 历年真题精讲（上）.mp4"));
    // An index past the rows, or a container that holds no such control, gives "exists" false and
    // not an error.
    EXPECT_FALSE(
        C().Cmd({{"cmd", "control"}, {"name", "lblRowName"}, {"index", 9}})["exists"].toBool());
    EXPECT_FALSE(
        C().Cmd({{"cmd", "control"}, {"name", "lblRowName"}, {"within", "tlyCourses"}})["exists"]
            .toBool());
    EXPECT_EQ(C().Cmd({{"cmd", "control"}, {"name", "cboType"}})["text"].toString(),
              QString("单选题"));
}

TEST_F(Automation, TextsInTreeOrder) {
    // The first three texts all come from the first row of the list: its name, its size and its
    // delete button.
    QJsonArray texts = C().Cmd({{"cmd", "texts"}, {"name", "lstDownloads"}})["texts"].toArray();
    ASSERT_GE(texts.size(), 4);
    EXPECT_EQ(texts[0].toString(), QString("第一章 课程导学：如何高效备考.mp4"));
    EXPECT_EQ(texts[1].toString(), QString("128MB/256MB"));
    EXPECT_EQ(texts[2].toString(), QString("删除"));
    // Markup is not part of what a reader sees; hidden tab pages are left out.
    QJsonArray all = C().Cmd({{"cmd", "texts"}})["texts"].toArray();
    EXPECT_TRUE(all.contains(QString("共 4 项")));
    EXPECT_FALSE(all.contains(QString("使用说明")));
}

TEST_F(Automation, ClicksHoversAndTypingRunTheUsersPath) {
    // Two clicks give a count of 2. This relies on no earlier test having clicked btnPrimary.
    ASSERT_TRUE(C().Cmd({{"cmd", "click"}, {"name", "btnPrimary"}})["ok"].toBool());
    ASSERT_TRUE(C().Cmd({{"cmd", "click"}, {"name", "btnPrimary"}})["ok"].toBool());
    C().Idle();
    EXPECT_EQ(C().Text("lblClicks"), QString("点击 2 次"));
    // A disabled button takes the click and does nothing, as for a user.
    ASSERT_TRUE(C().Cmd({{"cmd", "click"}, {"name", "btnDisabled"}})["ok"].toBool());
    C().Idle();
    EXPECT_EQ(C().Text("lblClicks"), QString("点击 2 次"));

    ASSERT_TRUE(C().Cmd({{"cmd", "hover"}, {"name", "btnHoverProbe"}})["ok"].toBool());
    C().Idle();
    EXPECT_EQ(C().Text("lblHover"), QString("悬停：是"));

    ASSERT_TRUE(
        C().Cmd({{"cmd", "settext"}, {"name", "edtAccount"}, {"text", "张三"}})["ok"].toBool());
    C().Idle();
    EXPECT_EQ(C().Text("edtAccount"), QString("张三"));
    EXPECT_EQ(C().Text("lblEcho"), QString("你好，张三"));

    // Clicking the password edit gives it focus, and the key commands that follow go to whatever
    // has focus.
    ASSERT_TRUE(C().Cmd({{"cmd", "click"}, {"name", "edtPassword"}})["ok"].toBool());
    ASSERT_TRUE(C().Cmd({{"cmd", "key"}, {"key", "x"}})["ok"].toBool());
    ASSERT_TRUE(C().Cmd({{"cmd", "key"}, {"key", "中"}})["ok"].toBool());
    C().Idle();
    EXPECT_EQ(C().Text("edtPassword"), QString("x中"));

    // The help tab is opened and checked here, then optTabList switches back. This leaves wwkHelp
    // hidden for the "not visible" case in BadRequestsGetErrors.
    ASSERT_TRUE(C().Cmd({{"cmd", "click"}, {"name", "optTabWeb"}})["ok"].toBool());
    C().Idle();
    EXPECT_TRUE(C().Cmd({{"cmd", "control"}, {"name", "wwkHelp"}})["visible"].toBool());
    EXPECT_TRUE(C().Cmd({{"cmd", "control"}, {"name", "optTabWeb"}})["selected"].toBool());
    EXPECT_TRUE(
        C().Cmd({{"cmd", "texts"}, {"name", "wwkHelp"}})["texts"].toArray()[0].toString().contains(
            "使用说明"));
    ASSERT_TRUE(C().Cmd({{"cmd", "click"}, {"name", "optTabList"}})["ok"].toBool());
    C().Idle();
}

TEST_F(Automation, RowsDoubleClickDeleteAndRawNotifications) {
    // Index 1 is the second row, so its name shows up in lblActivated.
    ASSERT_TRUE(
        C().Cmd({{"cmd", "dblclick"}, {"name", "lceDownloadRow"}, {"index", 1}})["ok"].toBool());
    C().Idle();
    EXPECT_EQ(C().Text("lblActivated"), QString("打开：第二章 单选题解题技巧讲义.pdf"));

    ASSERT_TRUE(C().Cmd({{"cmd", "click"},
                         {"name", "btnRowDelete"},
                         {"within", "lstDownloads"},
                         {"index", 0}})["ok"]
                    .toBool());
    C().Idle();
    // Deleting row 0 leaves 3 rows, and the former second row becomes the first match for
    // lblRowName.
    EXPECT_EQ(C().Cmd({{"cmd", "control"}, {"name", "lstDownloads"}})["count"].toInt(), 3);
    // Read through "control", the label keeps its markup. The "texts" command strips that markup.
    EXPECT_EQ(C().Text("lblCount"), QString("共 {c #F12C1D}3{/c} 项"));
    EXPECT_EQ(C().Cmd({{"cmd", "control"}, {"name", "lblRowName"}})["text"].toString(),
              QString("第二章 单选题解题技巧讲义.pdf"));

    // The count is compared with its value just before, not with a fixed number, so it does not
    // depend on how many clicks earlier tests made.
    const QString before = C().Text("lblClicks");
    ASSERT_TRUE(
        C().Cmd({{"cmd", "notify"}, {"name", "btnPrimary"}, {"type", "click"}})["ok"].toBool());
    C().Idle();
    EXPECT_NE(C().Text("lblClicks"), before);
}

TEST_F(Automation, GrabWritesAPicture) {
    const QString path = s_dir->filePath("shot/window.png");
    ASSERT_TRUE(C().Cmd({{"cmd", "grab"}, {"path", path}})["ok"].toBool());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file must begin with the standard eight-byte PNG signature.
    EXPECT_EQ(file.read(8), QByteArray("\x89PNG\r\n\x1a\n", 8));
    // A relative path is refused.
    EXPECT_FALSE(C().Cmd({{"cmd", "grab"}, {"path", "relative.png"}})["ok"].toBool());
}

TEST_F(Automation, BadRequestsGetErrors) {
    QJsonObject bad = C().Raw("this is not json");
    EXPECT_FALSE(bad["ok"].toBool());
    // A line that cannot be parsed gets an error reply whose id is null.
    EXPECT_TRUE(bad["id"].isNull());
    EXPECT_FALSE(bad["error"].toString().isEmpty());
    EXPECT_FALSE(C().Raw(R"({"cmd":"windows"})")["ok"].toBool());  // no id
    struct Case {
        QJsonObject req;
        const char* error;
    };
    const Case cases[] = {
        {{{"cmd", "fly"}}, "unknown command"},
        {{{"cmd", "click"}, {"name", "noSuchControl"}}, "no such control"},
        {{{"cmd", "control"}, {"window", "没有这个窗口"}}, "no such window"},
        {{{"cmd", "settext"}, {"name", "lblClicks"}, {"text", "x"}}, "not an edit"},
        {{{"cmd", "key"}, {"key", "NoSuchKey"}}, "unknown key"},
        {{{"cmd", "tray"}, {"action", "left"}}, "no tray icon"},
        {{{"cmd", "click"}, {"name", "wwkHelp"}}, "not visible"},
    };
    // Each failing request must say ok false, and its error text must contain the expected phrase.
    for (const auto& c : cases) {
        QJsonObject r = C().Cmd(c.req);
        EXPECT_FALSE(r["ok"].toBool()) << c.error;
        EXPECT_TRUE(r["error"].toString().contains(c.error)) << r["error"].toString().toStdString();
    }
}

// Last: Escape closes the gallery through its default key handling, ending the process.
TEST_F(Automation, ZzEscapeClosesTheWindow) {
    ASSERT_TRUE(C().Cmd({{"cmd", "key"}, {"key", "Escape"}})["ok"].toBool());
    // Escape ends the gallery process, so this test has to run last. TearDownTestSuite then finds
    // nothing to kill.
    ASSERT_TRUE(s_process->waitForFinished(10000));
    EXPECT_EQ(s_process->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(s_process->exitCode(), 2);  // IDCANCEL
    // Once the gallery has exited, its socket file must no longer exist.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(s_socket)));
}

}  // namespace
