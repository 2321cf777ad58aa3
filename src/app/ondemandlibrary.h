#pragma once
// Shared libraries the program opens itself, at first use, instead of the dynamic loader
// before main (libcurl, libvlc, libsodium, libqrencode).

#include <type_traits>

namespace ts {

// Opens the library by its file name; nullptr when it cannot be opened (the reason is logged).
void* OpenLibraryOnDemand(const char* soname);

// Looks up `name` in an opened library; nullptr when the library lacks it (logged).
void* FindLibraryFunction(void* library, const char* name);

void CloseLibrary(void* library);

// Opens the library and fills a table of its functions, which stays valid for the life of the
// program: `bindAll(table, bind)` calls bind("function_name", table.slot) for every slot and
// gives whether all were found. nullptr when the library cannot be opened or lacks a function
// (logged); the library is then closed again.
template <class Table, class BindAll>
const Table* OpenLibraryTable(const char* soname, BindAll bindAll) {
    void* library = OpenLibraryOnDemand(soname);
    if (library == nullptr) return nullptr;
    const auto bind = [library](const char* name, auto& slot) {
        slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(
            FindLibraryFunction(library, name));
        return slot != nullptr;
    };
    static Table table;
    if (!bindAll(table, bind)) {
        CloseLibrary(library);
        return nullptr;
    }
    return &table;
}

// Opens the library and fills a table made by TS_LIBRARY_TABLE.
template <class Table>
const Table* OpenLibraryTable(const char* soname) {
    return OpenLibraryTable<Table>(
        soname, [](Table& table, auto bind) { return Table::BindAll(table, bind); });
}

}  // namespace ts

// A table of a library's functions with one slot per function, named as the function, from a
// list macro:  #define MY_FUNCTIONS(X) X(lib_open) X(lib_close)
//              TS_LIBRARY_TABLE(MyApi, MY_FUNCTIONS);
#define TS_LIBRARY_SLOT(name) decltype(&::name) name = nullptr;
#define TS_LIBRARY_BIND(name) bound = bind(#name, table.name) && bound;
#define TS_LIBRARY_TABLE(Table, FUNCTIONS)                    \
    struct Table {                                            \
        FUNCTIONS(TS_LIBRARY_SLOT)                            \
        template <class Bind>                                 \
        static bool BindAll(Table& table, const Bind& bind) { \
            bool bound = true;                                \
            FUNCTIONS(TS_LIBRARY_BIND)                        \
            return bound;                                     \
        }                                                     \
    }
