#pragma once
// Shared libraries the program opens itself, at first use, instead of the dynamic loader
// before main (libcurl, libvlc).

namespace ts {

// Opens the library by its file name; nullptr when it cannot be opened (the reason is logged).
void* OpenLibraryOnDemand(const char* soname);

// Looks up `name` in an opened library; nullptr when the library lacks it (logged).
void* FindLibraryFunction(void* library, const char* name);

// The same, into a typed function pointer; false when the function is missing.
template <class F>
bool BindLibraryFunction(void* library, const char* name, F& slot) {
    slot = reinterpret_cast<F>(FindLibraryFunction(library, name));
    return slot != nullptr;
}

}  // namespace ts
