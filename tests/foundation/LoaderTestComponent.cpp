/*
 * Builds the test component library. DllGetClassObject creates a reference-counted object for one
 * class id, returns E_FAIL for another, throws for a third and refuses any other id. The library
 * exports counts of objects created and destroyed, and each object reports the current directory
 * at the time the library was mapped.
 */
#include "tests/foundation/ILoaderTestComponent.h"

#include <unistd.h>

#include <stdexcept>
#include <string>

namespace {

int g_created = 0;
int g_released = 0;

std::string CurrentDirectory()
{
    char folder[4096];
    // Returns an empty string when getcwd fails, for example on a path longer than the 4096-byte
    // buffer.
    return getcwd(folder, sizeof folder) ? folder : "";
}

// Initialised while the library is being mapped, so it records the directory in effect during
// dlopen, not at object creation.
const std::string g_cwdAtLoad = CurrentDirectory();

class LoaderTestObject final : public ILoaderTestComponent {
public:
    LoaderTestObject() { ++g_created; }
    std::uint32_t AddRef() override { return ++references_; }
    std::uint32_t Release() override
    {
        // Only the last Release reaches zero; it counts the destruction and deletes the object.
        if (--references_ > 0)
            return references_;
        ++g_released;
        delete this;
        return 0;
    }
    std::int32_t QueryInterface(const GUID& id, void** out) override
    {
        if (!(id == IID_ILoaderTestComponent || id == IID_IUnknownEx)) {
            *out = nullptr;
            return E_NOINTERFACE;
        }
        *out = static_cast<ILoaderTestComponent*>(this);
        AddRef();
        return S_OK;
    }
    const char* CwdAtLoad() override { return g_cwdAtLoad.c_str(); }

private:
    std::uint32_t references_ = 0;
};

} // namespace

extern "C" int LoaderTestCreated()
{
    return g_created;
}

extern "C" int LoaderTestReleased()
{
    return g_released;
}

extern "C" std::int32_t DllGetClassObject(const GUID* classId, const GUID* interfaceId, void** out)
{
    if (*classId == CLSID_LoaderTestRefuses)
        return E_FAIL;
    if (*classId == CLSID_LoaderTestThrows)
        throw std::runtime_error("creation failed");
    if (!(*classId == CLSID_LoaderTestCreates))
        return CLASS_E_CLASSNOTAVAILABLE;
    auto* object = new LoaderTestObject();
    // The object starts at zero references. This AddRef keeps it alive through QueryInterface,
    // whose own AddRef is the caller's reference. The Release below then leaves 1 on success, or
    // deletes the object when the interface is refused.
    object->AddRef();
    std::int32_t result = object->QueryInterface(*interfaceId, out);
    object->Release();
    return result;
}
