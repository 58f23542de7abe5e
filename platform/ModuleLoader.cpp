#include "platform/ModuleLoader.h"

#include "platform/PathLookup.h"

#include <dlfcn.h>

namespace platform {
namespace {

std::string LastError()
{
    const char* text = dlerror();
    return text ? text : "unknown error";
}

} // namespace

void* ModuleLoader::Load(const std::string& path, std::string& error)
{
    dlerror();
    void* module = dlopen(PathLookup::Resolve(path).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module)
        error = LastError();
    return module;
}

void* ModuleLoader::Symbol(void* module, const std::string& name, std::string& error)
{
    dlerror();
    void* symbol = dlsym(module, name.c_str());
    if (!symbol)
        error = LastError();
    return symbol;
}

void ModuleLoader::Unload(void* module)
{
    if (module)
        dlclose(module);
}

} // namespace platform
