#include "app/coreservices.h"

#include "core/globalmgr.h"
#include "core/paths.h"
#include "core/secretbox.h"
#include "core/xmlmgr.h"
#include "sqlite3/localdbmgr.h"

namespace ts {

// Creation order: configuration, endpoint, database, store. Each manager is installed as
// soon as it exists, so the next one may already reach it.
CoreServices::CoreServices() {
    const std::string install = GetInstallFolder();
    m_xml = std::make_unique<XmlMgr>(install + "TessalyConfig.xml");
    XmlMgr::SetInstance(m_xml.get());

    m_endpoint = SelectEndpoint(*m_xml);

    m_db = std::make_unique<LocalDBMgr>(install + "tscaches/data/localdata.db",
                                        GetAppDataFolder() + "/tscaches/data/localdata.db");
    m_db->Init();
    LocalDBMgr::SetInstance(m_db.get());

    m_global = std::make_unique<globalmgr::GlobalMgr>(
        m_db.get(), std::make_unique<SecretBox>(GetConfigFolder() + "secret.key"));
    globalmgr::GlobalMgr::SetInstance(m_global.get());
}

// Reverse order: the store saves itself while the database is still open. Each manager is
// uninstalled before it goes, so a late Instance() call fails loudly instead of reaching
// freed memory.
CoreServices::~CoreServices() {
    globalmgr::GlobalMgr::SetInstance(nullptr);
    m_global.reset();
    LocalDBMgr::SetInstance(nullptr);
    m_db.reset();
    XmlMgr::SetInstance(nullptr);
    m_xml.reset();
}

}  // namespace ts
