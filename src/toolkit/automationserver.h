// AutomationServer: the test interface of the running client. It listens on the Unix socket
// named by TESSALY_AUTOMATION (mode 0600), reads one JSON object per line and answers one
// per line (see AutomationCommands for the commands). Internal.
#pragma once

#include <map>
#include <memory>
#include <string>

class QSocketNotifier;
class QObject;

namespace ts {

class AutomationCommands;

class AutomationServer {
  public:
    AutomationServer();
    ~AutomationServer();

    // False (with Error()) when the socket cannot be opened.
    bool Start(const std::string& path);
    void Stop();
    bool IsRunning() const { return m_listenFd >= 0; }
    std::string Error() const { return m_error; }

  private:
    struct Client;
    void Accept();
    void Read(int id);
    void Write(int id, const std::string& line);
    void Flush(int id);
    void Drop(int id);

    std::string m_path;
    std::string m_error;
    int m_listenFd = -1;
    int m_nextClient = 1;
    std::unique_ptr<QObject> m_context;
    QSocketNotifier* m_acceptNotifier = nullptr;
    std::map<int, std::unique_ptr<Client>> m_clients;
    std::unique_ptr<AutomationCommands> m_commands;
};

}  // namespace ts
