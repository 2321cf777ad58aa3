// Tiny writers for the sample documents: a one-page PDF and a stored (uncompressed) ZIP.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace demo {

class DocumentWriter {
  public:
    // A valid single-page PDF showing the given ASCII lines in Helvetica.
    static std::string Pdf(const std::string& title, const std::vector<std::string>& lines);
    // A ZIP archive of (name, content) entries, stored without compression, fixed timestamps.
    static std::string Zip(const std::vector<std::pair<std::string, std::string>>& entries);
};

}  // namespace demo
