// Creates the tables and fills them from the seed files; keeps passwords only as hashes.
#pragma once

#include <string>

namespace demo {

class Database;

struct SeedSource {
    std::string schema;
    std::string data;
    std::string Digest() const;  // identifies this seed; a different one reseeds the database
};

class Seeder {
  public:
    // Seeds when forced, when the database is empty, or when it was seeded from another seed.
    // Returns true when it (re)seeded.
    static bool Ensure(Database& db, const SeedSource& seed, bool force);
    // Drops every table and seeds again, in one transaction.
    static void Reseed(Database& db, const SeedSource& seed);
};

}  // namespace demo
