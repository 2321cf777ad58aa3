// Writes the template parameter database: an empty t_configparam, nothing else.
// Usage: tessaly_make_template_db <output path>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

// Exits 2 on wrong usage, 1 when the database cannot be created or moved into place, and 0 on
// success.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output database>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path output = argv[1];
    // Built under "<output>.partial" and renamed at the end, so the output path never holds a
    // half-written database.
    const std::filesystem::path partial = output.string() + ".partial";
    std::error_code error;
    std::filesystem::create_directories(output.parent_path(), error);
    // A stale partial is removed so the CREATE TABLE, which has no "if not exists", runs on a
    // fresh file; errors here surface at open.
    std::filesystem::remove(partial, error);

    sqlite3* db = nullptr;
    if (sqlite3_open(partial.c_str(), &db) != SQLITE_OK) {
        std::fprintf(stderr, "cannot create %s: %s\n", partial.c_str(), sqlite3_errmsg(db));
        // sqlite3_open can return a handle even on failure, and that handle still has to be
        // closed.
        sqlite3_close(db);
        return 1;
    }
    char* message = nullptr;
    // AUTOINCREMENT also makes SQLite keep sqlite_sequence, whose row LocalDBMgr::AddParam resets.
    const int rc = sqlite3_exec(db,
                                "CREATE TABLE t_configparam ("
                                "paramno INTEGER PRIMARY KEY AUTOINCREMENT, "
                                "paramkey TEXT, paramvalue TEXT);",
                                nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        std::fprintf(stderr, "cannot create t_configparam: %s\n", message ? message : "");
        sqlite3_free(message);
        sqlite3_close(db);
        return 1;
    }
    sqlite3_close(db);
    std::filesystem::rename(partial, output, error);
    if (error) {
        std::fprintf(stderr, "cannot move %s into place: %s\n", partial.c_str(),
                     error.message().c_str());
        return 1;
    }
    return 0;
}
