// Attachments of posted questions and answers: checked against the member's limits and
// stored under the data folder with a safe name of the service's own making.
#pragma once

#include <string>
#include <vector>

#include "apirequest.h"

namespace demo {

class Row;

struct StoredUpload {
    std::string url;   // "/files/uploads/<folder>/<name>"
    std::string type;  // lower-case extension, e.g. "png" or "mp4"
};

class UploadStore {
  public:
    explicit UploadStore(std::string uploadsDir) : dir_(std::move(uploadsDir)) {}

    const std::string& Dir() const { return dir_; }
    // Reduces a client's file name to [A-Za-z0-9._-], without leading dots, at most 80
    // characters, keeping a lower-case extension; never empty.
    static std::string SafeBaseName(const std::string& clientName);
    static std::string ExtensionOf(const std::string& name);  // lower case, no dot
    // Empty when the files fit the member's upload limits, else the message to send back.
    static std::string CheckLimits(const Row& member, const std::vector<UploadedFile>& files);
    // Stores the files in <dir>/<folder>/; false when writing failed.
    bool Store(const std::string& folder, const std::vector<UploadedFile>& files,
               std::vector<StoredUpload>* stored);

  private:
    std::string dir_;
};

}  // namespace demo
