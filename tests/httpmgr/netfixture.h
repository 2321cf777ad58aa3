// The common setting of the request and download tests: fresh per-user folders, an empty
// global store, a loopback server, UrlMgr pointed at it, and a main window stand-in that
// keeps every posted message.
#pragma once

#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/globalmgr.h"
#include "core/mainwindowpost.h"
#include "core/paths.h"
#include "core/testenv.h"
#include "httpmgr/testserver.h"
#include "httpmgr/tsurlmgr.h"

namespace ts::test {

struct PostedMessage {
    unsigned message;
    std::shared_ptr<PostedRecord> record;
};

// Registers itself as the main window for its lifetime.
class MessageSink {
  public:
    MessageSink() {
        SetMainWindowPoster([this](unsigned message, std::unique_ptr<PostedRecord> record) {
            std::lock_guard<std::mutex> lock(m_lock);
            m_messages.push_back({message, std::shared_ptr<PostedRecord>(std::move(record))});
            return true;
        });
    }
    ~MessageSink() { SetMainWindowPoster(nullptr); }

    std::vector<PostedMessage> All() const {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_messages;
    }

    // Records of one message type (and, when given, one task), in posting order.
    template <class Record>
    std::vector<Record> Of(unsigned message, const std::string& taskNo = {}) const {
        std::vector<Record> records;
        for (const PostedMessage& posted : All()) {
            const auto* record = dynamic_cast<const Record*>(posted.record.get());
            if (posted.message == message && record != nullptr &&
                (taskNo.empty() || record->taskno == taskNo)) {
                records.push_back(*record);
            }
        }
        return records;
    }

  private:
    mutable std::mutex m_lock;
    std::vector<PostedMessage> m_messages;
};

class NetTest : public ::testing::Test {
  protected:
    NetTest()
        : m_store(nullptr, nullptr),
          m_urls(Endpoint{"http", "127.0.0.1", std::to_string(m_server.Port()),
                          TestServer::kServicePath}) {
        globalmgr::GlobalMgr::SetInstance(&m_store);
        UrlMgr::SetInstance(&m_urls);
    }
    ~NetTest() override {
        UrlMgr::SetInstance(nullptr);
        globalmgr::GlobalMgr::SetInstance(nullptr);
    }

    // Every log line written so far in this test's folders.
    std::string LogText() const {
        std::string text;
        const std::filesystem::path folder = GetTempFolder() + "tscaches/log/";
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            text += ReadWholeFile(entry.path().string());
        }
        return text;
    }

    std::string Folder() const { return m_home.Root() + "/"; }

    TempHome m_home;  // first: the folders exist before anything uses them
    TestServer m_server;
    globalmgr::GlobalMgr m_store;
    UrlMgr m_urls;
};

}  // namespace ts::test
