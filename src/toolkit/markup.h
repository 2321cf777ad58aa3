// CMarkup: a parsed layout file. Parsed files are shared: loading the same file again reuses
// the parsed document (until the file changes on disk).
#pragma once

#include <memory>
#include <string>

namespace tinyxml2 {
class XMLDocument;
}

namespace ts {

class CMarkup {
  public:
    CMarkup();
    ~CMarkup();

    // Loads a file (resolved path) or, when the text starts with '<', the text itself.
    bool LoadFromFile(const std::string& path);
    bool LoadFromText(const std::string& xml);
    void Release();
    bool IsValid() const;
    // "file: line N: what" of the last failure, "" when valid.
    std::string GetLastErrorMessage() const;
    std::string GetLastErrorLocation() const;
    std::string GetSource() const { return m_sSource; }
    const tinyxml2::XMLDocument* GetDocument() const { return m_doc.get(); }

  private:
    std::shared_ptr<const tinyxml2::XMLDocument> m_doc;
    std::string m_sSource;
    std::string m_sError;
    std::string m_sErrorLocation;
};

}  // namespace ts
