// Linked into the programs of the AddressSanitizer build only. Plugins that libvlc and Qt
// unload at exit leave their allocations behind as "leaks" of an unknown module that no
// suppression can name; with every library kept loaded until exit, the leak check sees those
// allocations still referenced from the libraries' data and reports only real leaks.
extern "C" int dlclose(void*) {
    return 0;
}
