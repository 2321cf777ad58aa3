// JSON text and file helpers shared by the request layer and the download list files.
#pragma once

#include <string>

#include <json/value.h>

namespace ts {

// 0 on success, -1 on failure (logged, except for an empty text).
int readJsonString(const std::string& text, Json::Value& value);
// 0 on success, -1 when the file is unreadable, empty or not JSON. Logs nothing.
int ReadJsonFile(const std::string& path, Json::Value& value);
// Indented output (three spaces), written through a temporary file and a rename, so a crash
// never leaves a half-written list behind. 0 on success, -1 on failure.
int WriteJsonFile(const std::string& path, const Json::Value& value);

}  // namespace ts
