#pragma once

#include "interfaces/IUnknownEx.h"

#include <string>
#include <string_view>

// Loads one interface of a platform component library: keeps the library's file name, the
// name of its creation function, the class and interface ids, the library handle, the
// interface and the text of the last failure, and releases interface and library together.
class CModuleHelper {
public:
    // Turns the pointer that the creation function hands out back into the interface's base.
    using UnknownOf = IUnknownEx* (*)(void* created);

    CModuleHelper(std::string_view moduleDllName, const GUID& classId, const GUID& interfaceId, UnknownOf unknownOf);
    virtual ~CModuleHelper();
    CModuleHelper(const CModuleHelper&) = delete;
    CModuleHelper& operator=(const CModuleHelper&) = delete;

    // The whole name is kept: paths here are not limited to the original's 260 bytes.
    void SetModuleDllName(std::string_view name) { m_moduleDllName = name; }
    // Closes what was open, then loads the library and creates the interface. On failure
    // the failure text says why; a library that loaded stays loaded until `CloseInstance`.
    bool CreateInstance();
    // Releases the interface and unloads the library; harmless when nothing is loaded.
    bool CloseInstance();
    bool IsValid() const { return m_pInterface != nullptr; }

    const char* GetModuleDllName() const { return m_moduleDllName.c_str(); }
    // Why the last `CreateInstance` failed, with the system's own reason where it gave one.
    const char* GetErrorText() const { return m_errorText.c_str(); }

protected:
    void* RawInterface() const { return m_pInterface; }

private:
    bool LoadLibraryInItsFolder();
    void SetErrorText(const char* format, ...) __attribute__((format(printf, 2, 3)));

    char m_szCreateProc[32];
    std::string m_moduleDllName;
    void* m_hDllInstance = nullptr;
    const GUID* m_pClassId;
    const GUID* m_pInterfaceId;
    UnknownOf m_unknownOf;
    void* m_pInterface = nullptr;
    std::string m_errorText;
    std::string m_systemError;
};

// The loader of one interface of one library: the library's default file name and the two
// ids are fixed by `Module` (a type with `Library`, `ClassId` and `InterfaceId`).
template <class Interface, class Module>
class CModuleLoader : public CModuleHelper {
public:
    CModuleLoader()
        : CModuleHelper(Module::Library, Module::ClassId, Module::InterfaceId,
                        [](void* created) -> IUnknownEx* { return static_cast<Interface*>(created); })
    {
    }

    Interface* GetInterface() const { return static_cast<Interface*>(RawInterface()); }
    Interface* operator->() const { return GetInterface(); }
};
