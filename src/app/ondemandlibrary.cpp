#include "app/ondemandlibrary.h"

#include <dlfcn.h>

#include <string>

#include "core/log.h"

namespace ts {

void* OpenLibraryOnDemand(const char* soname) {
    // RTLD_LOCAL: the library's symbols do not take the place of the program's own
    // definitions that forward to it.
    void* library = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const char* why = dlerror();
        TS_WRITE_LOG(std::string(soname) + " not opened: " + (why != nullptr ? why : "?"));
    }
    return library;
}

void* FindLibraryFunction(void* library, const char* name) {
    void* function = dlsym(library, name);
    if (function == nullptr) TS_WRITE_LOG(std::string("opened library lacks ") + name);
    return function;
}

void CloseLibrary(void* library) {
    dlclose(library);
}

}  // namespace ts
