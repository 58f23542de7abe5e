/*
 * Exports the library's class-object entry point, passing a one-entry table that maps the avatar
 * resource class id to a CGameAvatarRes maker.
 */
#include "components/avatar/CGameAvatarRes.h"
#include "components/support/ComponentClasses.h"

MARDLE_COMPONENT_EXPORT std::int32_t DllGetClassObject(const GUID* classId, const GUID* interfaceId, void** out)
{
    static const ComponentClass classes[] = {{&CLSID_GameAvatarRes, NewComponent<CGameAvatarRes>}};
    return CreateComponent(classes, classId, interfaceId, out);
}
