/*
 * Installs the toolkit application environment for the window test binary, writes layout markup
 * into one temporary folder shared by every call, and implements the recording owner window's
 * notification handler. The environment is registered during static initialisation, before any
 * test runs.
 */
#include "guitestenv.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "appenvironment.h"

namespace ts::test {

namespace {

// One application object for the whole binary, created before the first test.
char g_binaryName[] = "tessaly_windows_tests";

[[maybe_unused]] ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment(g_binaryName));

}  // namespace

std::string WriteLayout(const std::string& name, const std::string& markup) {
    // The folder is made once, on the first call, through a function-local static; later calls
    // reuse it, so a second layout with the same name replaces the first.
    static const std::string folder = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tessaly-layouts-XXXXXX").string();
        return std::string(mkdtemp(pattern.data()));
    }();
    const std::string path = folder + "/" + name;
    std::ofstream(path, std::ios::trunc) << markup;
    return path;
}

void RecordingOwnerWnd::Notify(TNotifyUI& msg) {
    // A windowinit notification neither runs the handler nor is recorded, but the base class still
    // receives it.
    if (msg.sType != "windowinit") {
        if (onNotify) onNotify();
        // Checking the lifetime first keeps m_watched from being dereferenced after the popup is
        // gone; with nothing watched the weak pointer is empty, so open is false.
        const bool open = !m_watchedLife.expired() && m_watched->IsWindow();
        m_seen.push_back({msg.sType, msg.pSender != nullptr ? msg.pSender->GetName() : "", open});
    }
    WindowImplBase::Notify(msg);
}

}  // namespace ts::test
