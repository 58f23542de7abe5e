/*
 * Loads a component library with the current directory set to the library's own folder, looks up
 * its creation function by name and asks it for the class and interface ids. The interface is kept
 * until CloseInstance releases it through m_unknownOf and unloads the library. Each failing step
 * formats m_errorText, adding the loader's system error text where there is one.
 */
#include "app/CModuleHelper.h"

#include "platform/ModuleLoader.h"

#include <unistd.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

constexpr char kCreateProcName[] = "DllGetClassObject";

// The folder part of a library path written with '/' or '\\', or nothing.
std::string FolderOf(const std::string& path)
{
    // Either separator counts: "a\\b\\lib.so" gives "a/b", "/lib.so" gives "/", and a bare
    // "lib.so" gives nothing, which leaves the directory unchanged.
    std::string_view text(path);
    std::size_t slash = text.find_last_of("/\\");
    if (slash == std::string_view::npos)
        return {};
    std::string folder(text.substr(0, slash));
    std::replace(folder.begin(), folder.end(), '\\', '/');
    return folder.empty() ? std::string("/") : folder;
}

// Makes `folder` the current directory for its lifetime and restores the previous one.
class CurrentDirectoryScope {
public:
    explicit CurrentDirectoryScope(const std::string& folder)
    {
        if (folder.empty())
            return;
        std::error_code error;
        std::filesystem::path previous = std::filesystem::current_path(error);
        // previous_ is set only when the switch succeeded, so the destructor restores only a
        // change it made; chdir holds for the whole process while the scope lives.
        if (!error && chdir(folder.c_str()) == 0)
            previous_ = previous.string();
    }
    ~CurrentDirectoryScope()
    {
        if (!previous_.empty() && chdir(previous_.c_str()) != 0)
            previous_.clear();
    }
    CurrentDirectoryScope(const CurrentDirectoryScope&) = delete;
    CurrentDirectoryScope& operator=(const CurrentDirectoryScope&) = delete;

private:
    std::string previous_;
};

} // namespace

CModuleHelper::CModuleHelper(std::string_view moduleDllName, const GUID& classId, const GUID& interfaceId,
                             UnknownOf unknownOf)
    : m_moduleDllName(moduleDllName), m_pClassId(&classId), m_pInterfaceId(&interfaceId), m_unknownOf(unknownOf)
{
    // The fixed buffer must hold the name with its terminator, which is checked at compile time.
    static_assert(sizeof kCreateProcName <= sizeof m_szCreateProc);
    std::memcpy(m_szCreateProc, kCreateProcName, sizeof kCreateProcName);
}

CModuleHelper::~CModuleHelper()
{
    CloseInstance();
}

bool CModuleHelper::CloseInstance()
{
    // Release comes before Unload, and both pointers are nulled, so a second call does nothing.
    if (m_pInterface) {
        m_unknownOf(m_pInterface)->Release();
        m_pInterface = nullptr;
    }
    if (m_hDllInstance) {
        platform::ModuleLoader::Unload(m_hDllInstance);
        m_hDllInstance = nullptr;
    }
    return true;
}

bool CModuleHelper::LoadLibraryInItsFolder()
{
    CurrentDirectoryScope inLibraryFolder(FolderOf(m_moduleDllName));
    m_hDllInstance = platform::ModuleLoader::Load(m_moduleDllName, m_systemError);
    return m_hDllInstance != nullptr;
}

bool CModuleHelper::CreateInstance()
{
    // Closing first means that a repeated call never holds two libraries or two interfaces.
    CloseInstance();
    try {
        // Where the original names a numeric system error code, the system's error text stands.
        if (!LoadLibraryInItsFolder()) {
            SetErrorText("\"%s\"加载失败，错误代码：%s", GetModuleDllName(), m_systemError.c_str());
            return false;
        }
        auto create = reinterpret_cast<DllGetClassObjectFunction>(
            platform::ModuleLoader::Symbol(m_hDllInstance, m_szCreateProc, m_systemError));
        if (!create) {
            SetErrorText("\"%s\"组件创建函数\"%s\"不存在，错误代码：%s", GetModuleDllName(), m_szCreateProc,
                         m_systemError.c_str());
            return false;
        }
        void* created = nullptr;
        // A negative result or a null pointer counts as failure.
        if (create(m_pClassId, m_pInterfaceId, &created) < 0 || !created) {
            SetErrorText("\"%s\"组件创建函数\"%s\"创建组件失败", GetModuleDllName(), m_szCreateProc);
            return false;
        }
        m_pInterface = created;
        return true;
    } catch (...) {
        SetErrorText("\"%s\"组件创建函数\"%s\"发生了异常错误", GetModuleDllName(), m_szCreateProc);
        return false;
    }
}

void CModuleHelper::SetErrorText(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    va_list measuring;
    // The first vsnprintf only measures, using a copy; the second writes size+1 bytes, so its
    // terminator lands in the string's own final NUL. A negative length leaves the text empty.
    va_copy(measuring, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, measuring);
    va_end(measuring);
    m_errorText.assign(static_cast<std::size_t>(std::max(length, 0)), '\0');
    std::vsnprintf(m_errorText.data(), m_errorText.size() + 1, format, arguments);
    va_end(arguments);
}
