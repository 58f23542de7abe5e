/*
 * Serves picture paths for custom face keys from one CustomFaceTable, with the same code behind
 * either interface. LoadFaceFile fills the table and is false for a null name. GetCustomFacePath
 * copies the picture's path into the caller's buffer and is false for an unknown key.
 */
#pragma once

#include "components/shared/CustomFaceTable.h"
#include "components/support/ComponentFiles.h"
#include "components/support/ComponentObject.h"

#include <cstdint>

// Both versions of the custom titles: the same table behind two interfaces.
template <class Interface, const GUID& InterfaceId>
class CCustomFaceComponent final : public ComponentObject<Interface, InterfaceId> {
public:
    bool LoadFaceFile(const char* file) override { return file && m_table.Load(file); }

    bool GetCustomFacePath(std::uint32_t faceKey, char* path, std::uint32_t size) override
    {
        auto picture = m_table.Find(faceKey);
        return picture && ComponentFiles::CopyToBuffer(picture->string(), path, size);
    }

private:
    CustomFaceTable m_table;
};
