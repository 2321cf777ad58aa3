/*
 * Builds the database from a schema script and a data script, and records a SHA-256 digest of the
 * two so that a later start can skip the work. Ensure compares that digest with the one kept in
 * the meta table. Reseed drops every table, runs both scripts, replaces plain-text passwords with
 * salted hashes and stores the new digest, all inside one transaction.
 */
#include "seeder.h"

#include "database.h"
#include "passwords.h"
#include "sha256.h"

namespace demo {

std::string SeedSource::Digest() const {
    // The separator puts the boundary between the two scripts into the hash.
    const auto digest = Sha256::Of(schema + "\n-- seed --\n" + data);
    return ToHex(digest.data(), digest.size());
}

bool Seeder::Ensure(Database& db, const SeedSource& seed, bool force) {
    std::lock_guard lock(db.Mutex());
    if (!force) {
        const bool hasMeta =
            db.QueryOne("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'meta'")
                .has_value();
        if (hasMeta) {
            const auto row = db.QueryOne("SELECT value FROM meta WHERE key = 'seed_digest'");
            // A missing meta table or a missing digest row falls through to a reseed.
            if (row && row->Text("value") == seed.Digest()) return false;
        }
    }
    Reseed(db, seed);
    return true;
}

void Seeder::Reseed(Database& db, const SeedSource& seed) {
    std::lock_guard lock(db.Mutex());
    db.ExecScript("PRAGMA foreign_keys = OFF;");
    Transaction tx(db);
    for (const Row& table : db.Query("SELECT name FROM sqlite_master WHERE type = 'table' "
                                     "AND name NOT LIKE 'sqlite_%'")) {
        // Table names come from the database's own catalogue, never from a request.
        std::string name;
        // Quote characters are removed so that the name cannot end the quoted identifier early.
        for (char c : table.Text("name"))
            if (c != '"') name += c;
        db.ExecScript("DROP TABLE \"" + name + "\";");
    }
    db.ExecScript(seed.schema);
    db.ExecScript(seed.data);
    for (const Row& member : db.Query(
             "SELECT id, password FROM members WHERE password IS NOT NULL AND password <> ''")) {
        // Each plain password is hashed, and the plain column is then set to NULL, so only salt
        // and hash remain.
        const Passwords::Hashed hashed = Passwords::Hash(member.Text("password"));
        db.Execute(
            "UPDATE members SET password = NULL, password_salt = ?, password_hash = ? "
            "WHERE id = ?",
            {hashed.salt, hashed.hash, member.Text("id")});
    }
    db.Execute("INSERT INTO meta (key, value) VALUES ('seed_digest', ?)", {seed.Digest()});
    tx.Commit();
}

}  // namespace demo
