#include "components/shared/BrindmoorClasses.h"
#include "components/support/ComponentFiles.h"

#include <fstream>
#include <string>

// The shared component library, except for the classes whose first id word (hexadecimal)
// is listed in "RefusedClasses.txt" beside it: those fail to be created.
namespace {

bool IsRefused(const GUID& classId)
{
    std::ifstream list(ComponentFiles::LibraryFolder() / "RefusedClasses.txt");
    std::string line;
    while (std::getline(list, line))
        if (!line.empty() && std::stoul(line, nullptr, 16) == classId.Data1)
            return true;
    return false;
}

} // namespace

MARDLE_COMPONENT_EXPORT std::int32_t DllGetClassObject(const GUID* classId, const GUID* interfaceId, void** out)
{
    if (classId && IsRefused(*classId)) {
        *out = nullptr;
        return E_FAIL;
    }
    return CreateComponent(BrindmoorClasses(), classId, interfaceId, out);
}
