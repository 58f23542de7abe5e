/*
 * Exports the library's class-object entry, which creates any listed class through
 * CreateComponent.
 */
#include "components/shared/BrindmoorClasses.h"

MARDLE_COMPONENT_EXPORT std::int32_t DllGetClassObject(const GUID* classId, const GUID* interfaceId, void** out)
{
    return CreateComponent(BrindmoorClasses(), classId, interfaceId, out);
}
