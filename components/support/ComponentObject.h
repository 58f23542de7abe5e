#pragma once

#include "interfaces/IUnknownEx.h"

#include <array>
#include <cstdint>

// Reference counting and the query for a component object that serves one chain of
// interfaces: every id of `Ids` (and IUnknownEx) gives the same pointer. The object
// deletes itself when its last reference goes.
template <class Interface, const GUID&... Ids>
class ComponentObject : public Interface {
public:
    std::uint32_t AddRef() override { return ++m_references; }

    std::uint32_t Release() override
    {
        if (m_references <= 1) {
            delete this;
            return 0;
        }
        return --m_references;
    }

    std::int32_t QueryInterface(const GUID& id, void** out) override
    {
        if (!out)
            return E_FAIL;
        if (!Answers(id)) {
            *out = nullptr;
            return E_NOINTERFACE;
        }
        *out = static_cast<Interface*>(this);
        AddRef();
        return S_OK;
    }

protected:
    virtual ~ComponentObject() = default;

private:
    static bool Answers(const GUID& id)
    {
        if (id == IID_IUnknownEx)
            return true;
        return ((id == Ids) || ...);
    }

    std::uint32_t m_references = 0;
};
