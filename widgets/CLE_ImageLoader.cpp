/*
 * Loads a picture by name. It uses the component's resource manager when that holds an image of
 * the name, and otherwise a file of the name. Any failure is reported as false instead of an
 * exception.
 */
#include "widgets/CLE_ImageLoader.h"

#include "cl/CL_Exception.h"
#include "cl/CL_GUIComponent.h"
#include "cl/CL_Image.h"
#include "cl/CL_ResourceManager.h"

bool CLE_ImageLoader::Load(const CL_GUIComponent& component, const std::string& name, CL_Image& image)
{
    CL_ResourceManager* resources = component.get_resources();
    try {
        CL_Image loaded = resources && resources->get_resource_type(name) == "image"
                              ? CL_Image(component.get_gc(), name, resources)
                              : CL_Image(component.get_gc(), name);
        // A null result also counts as failure, so `image` is only overwritten with a real
        // picture.
        if (loaded.is_null())
            return false;
        image = loaded;
        return true;
    } catch (const CL_Exception&) {
        return false;
    }
}
