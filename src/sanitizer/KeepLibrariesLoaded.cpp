// Linked into every program of the sanitizer build (cmake/Sanitizers.cmake) and nowhere else.
//
// The system's graphics drivers (and SDL with them) unload the libraries they opened when the window
// or display closes. LeakSanitizer looks for leaks after that, at exit, and then cannot tell which
// library an allocation came from: the report says "<unknown module>" and no suppression by library
// name can match it. Taking the place of dlclose for the whole process keeps every library mapped
// until exit, so each report names its library; a library is never opened twice by the game, so
// nothing depends on a real unload.
extern "C" int dlclose(void*) {
    return 0;
}
