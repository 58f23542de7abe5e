#pragma once

#include <string>
#include <vector>

class CSkinAttribute;

// The ordered list of the process's skin attributes. It does not own them.
class CSkinAttributeRegistry {
public:
    bool Register(CSkinAttribute* attribute);
    bool Unregister(CSkinAttribute* attribute);
    const std::vector<CSkinAttribute*>& Attributes() const { return attributes_; }

private:
    std::vector<CSkinAttribute*> attributes_;
};

// One kind of control's shared pictures and default colours. Controls borrow the
// pictures, so a control made before the skin is loaded shows them once they are.
class CSkinAttribute {
public:
    // Registers with the process's registry.
    CSkinAttribute();
    // Registers with the given registry (the built-in attributes, made beside it).
    explicit CSkinAttribute(CSkinAttributeRegistry& registry);
    virtual ~CSkinAttribute();
    CSkinAttribute(const CSkinAttribute&) = delete;
    CSkinAttribute& operator=(const CSkinAttribute&) = delete;

    // Loads the pictures from the skin folder; true unless the attribute cannot work.
    virtual bool Load(const std::string& folder);

private:
    CSkinAttributeRegistry* registry_;
};

bool RegisterSkinAttribute(CSkinAttribute* attribute);
bool UnregisterSkinAttribute(CSkinAttribute* attribute);
// Asks every registered attribute, in order, to load from `folder` (which ends in a
// separator), then remembers the folder. False when any attribute failed.
bool LoadSkin(const std::string& folder);
// The folder of the last LoadSkin; empty before.
std::string GetSkinPath();
