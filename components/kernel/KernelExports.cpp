#include "components/kernel/CClientKernel.h"

// The kernel library's one entry: a new kernel for CLSID_ClientKernel, handed out by any
// of its interfaces.
extern "C" std::int32_t DllGetClassObject(const GUID* classId, const GUID* interfaceId, void** out)
{
    if (out == nullptr || classId == nullptr || interfaceId == nullptr)
        return E_FAIL;
    *out = nullptr;
    if (!(*classId == CLSID_ClientKernel))
        return CLASS_E_CLASSNOTAVAILABLE;
    auto* kernel = new CClientKernel();
    kernel->AddRef();
    const std::int32_t result = kernel->QueryInterface(*interfaceId, out);
    kernel->Release();
    return result;
}
