// The daily diagnostic log: one line per call, one open/append/close per line.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

namespace ts {

// Appends "[hh:mm:ss][pid][tid][module(function)(line)]-text\n" to
// GetTempFolder() + "tscaches/log/debug-YYYY.MM.DD.log". Never fails its caller.
void WriteLog(const std::string& text, const std::string& module, const std::string& function,
              int line);

// Replaces the clock used for the file name and the time stamp (tests); nullptr restores it.
using LogClock = std::function<std::chrono::system_clock::time_point()>;
void SetLogClock(LogClock clock);

namespace log_detail {
// "/abs/path/src/httpmgr/tsurlmgr.cpp" -> "httpmgr/tsurlmgr".
std::string ModuleFromPath(std::string_view file);
// "bool ts::UrlMgr::ExecAccess(const string&)" -> "ts::UrlMgr::ExecAccess".
std::string QualifiedFunction(std::string_view prettyFunction);
}  // namespace log_detail

}  // namespace ts

// A file whose class belongs to another log module (a split file) defines TS_LOG_MODULE
// before including this header, e.g. #define TS_LOG_MODULE "httpmgr/httpmgr".
#ifndef TS_LOG_MODULE
#define TS_LOG_MODULE ::ts::log_detail::ModuleFromPath(__FILE__)
#endif

#define TS_WRITE_LOG(text)                \
    ::ts::WriteLog((text), TS_LOG_MODULE, \
                   ::ts::log_detail::QualifiedFunction(__PRETTY_FUNCTION__), __LINE__)
