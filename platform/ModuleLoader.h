#pragma once

#include <string>

namespace platform {

// Shared libraries by path: dlopen, dlsym and dlclose with the system's own error text.
class ModuleLoader {
public:
    // The library's handle, or null with `error` set to the system's text or, for a file
    // refused before loading (ModuleFile), to its path and the refusal. A path is loaded
    // only after that check; a bare name is the system's to find in its own folders.
    static void* Load(const std::string& path, std::string& error);
    // The exported symbol, or null with `error` set.
    static void* Symbol(void* module, const std::string& name, std::string& error);
    static void Unload(void* module);
};

} // namespace platform
