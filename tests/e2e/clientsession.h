// The installed client as a user starts it, but fenced in for a test: an installation folder
// of its own (links to the built one, with a configuration pointing at the demo service's
// port), its own per-user folders, a display, and the automation socket switched on.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "e2e/automationclient.h"
#include "e2e/childprocess.h"

namespace ts::e2e {

class ClientSession {
  public:
    ClientSession() = default;
    ~ClientSession();
    ClientSession(const ClientSession&) = delete;
    ClientSession& operator=(const ClientSession&) = delete;

    // `installFolder`: the built installation folder (build-*/tessaly); `servicePort`: where
    // the demo service listens; `display`: ":N".
    bool Start(const std::string& installFolder, int servicePort, const std::string& display,
               std::string* error);
    // Variables added to (or, with "", removed from) the client's environment at the next
    // launch.
    void SetEnvironment(const std::string& name, const std::string& value) {
        m_extraEnv[name] = value;
    }
    // A configuration value (`attribute`="…" in TessalyConfig.xml) the next Start writes in
    // place of the installed one, e.g. ProtocolType or CaFile.
    void SetConfigValue(const std::string& attribute, const std::string& value) {
        m_config[attribute] = value;
    }
    // Starts the client again on the same folders (after it exited or was killed), so what
    // it left on disk is what it finds.
    bool Relaunch(std::string* error);
    // Asks nothing: kills the client if it still runs and removes its folders.
    void Stop();

    AutomationClient& Automation() { return m_automation; }
    ChildProcess& Process() { return m_process; }
    const std::string& Root() const { return m_root; }
    // The client's log files (its per-user temporary folder), concatenated.
    std::string LogText() const;
    // What the client printed since it was last started.
    std::string ConsoleText() const;
    // The file whose lines answer the client's open-file dialogs, one line a dialog.
    std::string OpenFileAnswers() const;

  private:
    bool PrepareHome(const std::string& installFolder, int servicePort, std::string* error);
    bool Launch(std::string* error);

    std::string m_root;
    std::string m_home;
    std::string m_installFolder;
    std::string m_display;
    std::string m_console;  // the latest launch's output
    std::map<std::string, std::string> m_config;
    int m_launches = 0;
    std::map<std::string, std::string> m_extraEnv;
    ChildProcess m_process;
    AutomationClient m_automation;
};

}  // namespace ts::e2e
