/*
 * Finds a class by id in a table and hands out a new object of it through the requested interface.
 */
#include "components/support/ComponentClasses.h"

std::int32_t CreateComponent(std::span<const ComponentClass> classes, const GUID* classId,
                             const GUID* interfaceId, void** out)
{
    if (!out || !classId || !interfaceId)
        return E_FAIL;
    *out = nullptr;
    for (const ComponentClass& componentClass : classes) {
        if (!(*componentClass.classId == *classId))
            continue;
        // The temporary AddRef and Release leave the caller with the only reference: the count
        // goes 1, then 2 after a successful query, then back to 1; after a failed query, Release
        // deletes the object.
        IUnknownEx* object = componentClass.create();
        object->AddRef();
        std::int32_t result = object->QueryInterface(*interfaceId, out);
        object->Release();
        return result;
    }
    return CLASS_E_CLASSNOTAVAILABLE;
}
