/*
 * Reads each direct child of the configuration file's root element into a map from its first
 * attribute's name to that attribute's value, and answers lookups from that map. The process-wide
 * instance sits in an InstanceSlot.
 */
#include "core/xmlmgr.h"

#include <tinyxml2.h>

#include "core/instanceslot.h"

namespace ts {

namespace {
InstanceSlot<XmlMgr> g_instance("XmlMgr");
}

XmlMgr::XmlMgr(std::string path) : m_path(std::move(path)) {
    tinyxml2::XMLDocument document;
    // On a load failure the map stays empty, so every later GetValue returns "".
    if (document.LoadFile(m_path.c_str()) != tinyxml2::XML_SUCCESS) {
        return;
    }
    const tinyxml2::XMLElement* root = document.FirstChildElement();
    if (root == nullptr) {
        return;
    }
    // Only the first attribute of each direct child counts; the first occurrence of a key wins.
    for (const tinyxml2::XMLElement* child = root->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement()) {
        const tinyxml2::XMLAttribute* attribute = child->FirstAttribute();
        if (attribute != nullptr) {
            m_values.emplace(attribute->Name(), attribute->Value());
        }
    }
}

std::string XmlMgr::GetValue(const std::string& key) const {
    if (key.empty()) {
        return "";
    }
    const auto it = m_values.find(key);
    // An unknown key and a key whose value is empty both give "".
    return it == m_values.end() ? std::string() : it->second;
}

XmlMgr& XmlMgr::Instance() {
    return g_instance.Get();
}

void XmlMgr::SetInstance(XmlMgr* instance) {
    g_instance.Set(instance);
}

}  // namespace ts
