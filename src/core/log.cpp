/*
 * Writes diagnostic lines. WriteLog formats the caller's module, function and line ahead of the
 * text, recreates the log folder, and names the file after the local date. It then prefixes the
 * time, process id and thread id and appends the whole line with one open, write and close under a
 * process-wide lock. The clock is an optional replacement set with SetLogClock and read under its
 * own lock. ModuleFromPath and QualifiedFunction shorten __FILE__ and __PRETTY_FUNCTION__ into the
 * names that TS_WRITE_LOG passes in.
 */
#include "core/log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <mutex>

#include "core/paths.h"

namespace ts {

namespace {

// Function-local statics are built on first use, so logging works even during static
// initialisation of other files.
std::mutex& AppendLock() {
    static std::mutex lock;
    return lock;
}

std::mutex& ClockLock() {
    static std::mutex lock;
    return lock;
}

LogClock& ClockSlot() {
    static LogClock clock;
    return clock;
}

std::chrono::system_clock::time_point Now() {
    std::lock_guard guard(ClockLock());
    const LogClock& clock = ClockSlot();
    // An empty function selects the system clock. The replacement runs under ClockLock, so it must
    // not call SetLogClock itself.
    return clock ? clock() : std::chrono::system_clock::now();
}

bool LocalTime(std::chrono::system_clock::time_point when, std::tm& local) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    // localtime_r fills the caller's tm instead of a shared buffer, so concurrent calls do not
    // clash.
    return localtime_r(&seconds, &local) != nullptr;
}

// Both levels are checked on every line, so a deleted log folder comes back with the
// next line. 0700: the log may hold request texts of this user.
std::string EnsureLogFolder() {
    std::string folder = GetTempFolder() + "tscaches/";
    // mkdir failures (usually "already exists") are ignored; if the folder is still missing, the
    // open in AppendLine fails and the line is dropped.
    mkdir(folder.c_str(), 0700);
    folder += "log/";
    mkdir(folder.c_str(), 0700);
    return folder;
}

void AppendLine(const std::string& path, const std::string& line) {
    // O_NOFOLLOW: a planted symbolic link is not written through.
    const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        return;
    }
    std::size_t done = 0;
    // The loop resumes after a partial write or EINTR; any other error, or a zero-byte write,
    // drops the rest of the line.
    while (done < line.size()) {
        const ssize_t wrote = write(fd, line.data() + done, line.size() - done);
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (wrote <= 0) {
            break;
        }
        done += static_cast<std::size_t>(wrote);
    }
    close(fd);
}

}  // namespace

void WriteLog(const std::string& text, const std::string& module, const std::string& function,
              int line) {
    std::string message = "[" + module + "(" + function + ")(" + std::to_string(line) + ")]-";
    message += text;
    message += '\n';

    const std::string folder = EnsureLogFolder();

    std::tm day{};
    // When the local time is unavailable, the fields print as "debug-0000.00.00.log": year -1900 +
    // 1900 = 0, month -1 + 1 = 0, and day 0 from the zeroed tm.
    if (!LocalTime(Now(), day)) {
        day = std::tm{};
        day.tm_year = -1900;
        day.tm_mon = -1;
    }
    char name[64];
    std::snprintf(name, sizeof name, "debug-%04d.%02d.%02d.log", day.tm_year + 1900, day.tm_mon + 1,
                  day.tm_mday);

    std::tm stamp{};
    char prefix[96];
    // Now is read a second time, so a line written at midnight can carry a stamp from the day
    // after its file name.
    if (LocalTime(Now(), stamp)) {
        std::snprintf(prefix, sizeof prefix, "[%02d:%02d:%02d]", stamp.tm_hour, stamp.tm_min,
                      stamp.tm_sec);
    } else {
        // Printed as "[-1:-1:-1]".
        std::snprintf(prefix, sizeof prefix, "[%02d:%02d:%02d]", -1, -1, -1);
    }
    char ids[48];
    std::snprintf(ids, sizeof ids, "[%d][%d]", static_cast<int>(getpid()),
                  static_cast<int>(gettid()));

    const std::string whole = std::string(prefix) + ids + message;
    // Only the append is serialised, so whole lines from different threads never interleave within
    // the file.
    std::lock_guard guard(AppendLock());
    AppendLine(folder + name, whole);
}

void SetLogClock(LogClock clock) {
    std::lock_guard guard(ClockLock());
    ClockSlot() = std::move(clock);
}

namespace log_detail {

std::string ModuleFromPath(std::string_view file) {
#ifdef TS_SOURCE_ROOT
    // A matching TS_SOURCE_ROOT prefix is removed; otherwise everything up to the last "/src/" or
    // a leading "src/" is removed.
    const std::string_view root = TS_SOURCE_ROOT;
    if (file.substr(0, root.size()) == root) {
        file.remove_prefix(root.size());
    } else
#endif
    {
        const std::size_t src = file.rfind("/src/");
        if (src != std::string_view::npos) {
            // For example, "/home/b/src/core/log.cpp" becomes "core/log.cpp".
            file.remove_prefix(src + 5);
        } else if (file.substr(0, 4) == "src/") {
            file.remove_prefix(4);
        }
    }
    const std::size_t dot = file.rfind('.');
    const std::size_t slash = file.rfind('/');
    // The extension is cut only when the dot lies after the last slash, so "a.b/c" stays whole.
    if (dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash)) {
        file = file.substr(0, dot);
    }
    return std::string(file);
}

std::string QualifiedFunction(std::string_view pretty) {
    // Inside a lambda the enclosing function is the one worth naming.
    const std::size_t lambda = pretty.find("::<lambda");
    if (lambda != std::string_view::npos) {
        pretty = pretty.substr(0, lambda);
    }
    // Template arguments "[with T = ...]" follow the parameter list.
    const std::size_t with = pretty.find(" [with ");
    if (with != std::string_view::npos) {
        pretty = pretty.substr(0, with);
    }
    // The parameter list is the last balanced "(...)"; qualifiers may follow it.
    std::size_t close = pretty.rfind(')');
    if (close == std::string_view::npos) {
        return std::string(pretty);
    }
    int depth = 0;
    std::size_t open = std::string_view::npos;
    // The scan walks back from the last ')' and counts depth, so a parameter such as "int
    // (*)(int)" does not end the list early.
    for (std::size_t i = close + 1; i-- > 0;) {
        if (pretty[i] == ')') {
            ++depth;
        } else if (pretty[i] == '(' && --depth == 0) {
            open = i;
            break;
        }
    }
    if (open == std::string_view::npos) {
        return std::string(pretty);
    }
    // The name starts after the last space outside template brackets (return type).
    std::size_t start = 0;
    depth = 0;
    // '>' and ')' raise the depth while walking back, so the space in a return type such as
    // "std::map<int, int>" is passed over and the name starts after the last top-level space.
    for (std::size_t i = open; i-- > 0;) {
        const char c = pretty[i];
        if (c == '>' || c == ')') {
            ++depth;
        } else if (c == '<' || c == '(') {
            --depth;
        } else if (c == ' ' && depth == 0) {
            start = i + 1;
            break;
        }
    }
    std::string name(pretty.substr(start, open - start));
    // A return type written as "char *f(" leaves '*' attached to the name, and it is stripped
    // here.
    while (!name.empty() && (name.front() == '*' || name.front() == '&')) {
        name.erase(0, 1);
    }
    return name;
}

}  // namespace log_detail

}  // namespace ts
