// Creates the core managers in order (configuration, endpoint, local database, global
// store) and destroys them in reverse, so the store saves before the database closes.
#pragma once

#include <memory>

#include "core/endpoint.h"

namespace ts {
class XmlMgr;
class LocalDBMgr;
namespace globalmgr {
class GlobalMgr;
}

class CoreServices {
  public:
    CoreServices();  // uses GetInstallFolder() and the per-user folders
    ~CoreServices();
    CoreServices(const CoreServices&) = delete;
    CoreServices& operator=(const CoreServices&) = delete;

    const Endpoint& GetEndpoint() const { return m_endpoint; }

  private:
    std::unique_ptr<XmlMgr> m_xml;
    Endpoint m_endpoint;
    std::unique_ptr<LocalDBMgr> m_db;
    std::unique_ptr<globalmgr::GlobalMgr> m_global;
};

}  // namespace ts
