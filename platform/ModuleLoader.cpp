#include "platform/ModuleLoader.h"

#include "platform/ModuleFile.h"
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

// The loader opens the path once more after the check: a file put in the checked one's
// place in between is not checked. Loading through the checked descriptor instead would
// give the library the descriptor's name for its own, where the components find their
// files beside theirs; and only a private copy would keep a file cut while it loads.
void* ModuleLoader::Load(const std::string& path, std::string& error)
{
    const std::filesystem::path file = PathLookup::Resolve(path);
    std::string refusal;
    if (file.native().find('/') != std::string::npos && !ModuleFile::Check(file, refusal)) {
        error = file.string() + ": " + refusal;
        return nullptr;
    }
    dlerror();
    void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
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
