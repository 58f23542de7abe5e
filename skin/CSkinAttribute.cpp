/*
 * Keeps a non-owning, ordered list of skin attributes, each of which adds itself when constructed
 * and removes itself when destroyed. The free functions act on the process's registry reached
 * through SkinAttributes; LoadSkin asks a copy of that list to load in registration order, then
 * records the folder that GetSkinPath returns.
 */
#include "skin/CSkinAttribute.h"

#include "skin/SkinAttributes.h"

#include <algorithm>

bool CSkinAttributeRegistry::Register(CSkinAttribute* attribute)
{
    // Null and duplicates are refused, so each attribute is listed once and loads once per skin.
    if (attribute == nullptr || std::ranges::find(attributes_, attribute) != attributes_.end())
        return false;
    attributes_.push_back(attribute);
    return true;
}

bool CSkinAttributeRegistry::Unregister(CSkinAttribute* attribute)
{
    const auto found = std::ranges::find(attributes_, attribute);
    if (found == attributes_.end())
        return false;
    attributes_.erase(found);
    return true;
}

CSkinAttribute::CSkinAttribute() : CSkinAttribute(SkinAttributes::Instance().Registry()) {}

CSkinAttribute::CSkinAttribute(CSkinAttributeRegistry& registry) : registry_(&registry)
{
    registry_->Register(this);
}

CSkinAttribute::~CSkinAttribute()
{
    registry_->Unregister(this);
}

bool CSkinAttribute::Load(const std::string&)
{
    // The base attribute has nothing to load and never fails.
    return true;
}

bool RegisterSkinAttribute(CSkinAttribute* attribute)
{
    return SkinAttributes::Instance().Registry().Register(attribute);
}

bool UnregisterSkinAttribute(CSkinAttribute* attribute)
{
    return SkinAttributes::Instance().Registry().Unregister(attribute);
}

bool LoadSkin(const std::string& folder)
{
    SkinAttributes& skin = SkinAttributes::Instance();
    bool loaded = true;
    // A copy: an attribute may not unregister itself while the list is walked, but the
    // walk must not depend on that.
    const std::vector<CSkinAttribute*> attributes = skin.Registry().Attributes();
    for (CSkinAttribute* attribute : attributes)
        loaded = attribute->Load(folder) && loaded;
    // The folder is recorded even when some attribute failed.
    skin.SetFolder(folder);
    return loaded;
}

std::string GetSkinPath()
{
    return SkinAttributes::Instance().Folder();
}
