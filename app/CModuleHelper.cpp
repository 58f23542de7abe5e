#include "app/CModuleHelper.h"

#include "platform/ModuleLoader.h"
#include "platform/Utf8Text.h"

#include <unistd.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr char kCreateProcName[] = "DllGetClassObject";

// Copies `text` into `target` of `size` bytes, cut so that no UTF-8 character is broken.
void CopyText(char* target, std::size_t size, std::string_view text)
{
    std::string_view kept = platform::Utf8Text::Cut(text, size - 1);
    std::memcpy(target, kept.data(), kept.size());
    target[kept.size()] = '\0';
}

// The folder part of a library path written with '/' or '\\', or nothing.
std::string FolderOf(const char* path)
{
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
        char previous[4096];
        if (getcwd(previous, sizeof previous) && chdir(folder.c_str()) == 0)
            previous_ = previous;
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
    : m_pClassId(&classId), m_pInterfaceId(&interfaceId), m_unknownOf(unknownOf)
{
    CopyText(m_szCreateProc, sizeof m_szCreateProc, kCreateProcName);
    CopyText(m_szModuleDllName, sizeof m_szModuleDllName, moduleDllName);
    m_szErrorText[0] = '\0';
    m_szSystemError[0] = '\0';
}

CModuleHelper::~CModuleHelper()
{
    CloseInstance();
}

void CModuleHelper::SetModuleDllName(std::string_view name)
{
    CopyText(m_szModuleDllName, sizeof m_szModuleDllName, name);
}

bool CModuleHelper::CloseInstance()
{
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
    std::string error;
    {
        CurrentDirectoryScope inLibraryFolder(FolderOf(m_szModuleDllName));
        m_hDllInstance = platform::ModuleLoader::Load(m_szModuleDllName, error);
    }
    CopyText(m_szSystemError, sizeof m_szSystemError, error);
    return m_hDllInstance != nullptr;
}

bool CModuleHelper::CreateInstance()
{
    CloseInstance();
    try {
        // Where the original names a numeric system error code, the system's error text stands.
        if (!LoadLibraryInItsFolder()) {
            SetErrorText("\"%s\"加载失败，错误代码：%s", m_szModuleDllName, m_szSystemError);
            return false;
        }
        std::string error;
        auto create = reinterpret_cast<DllGetClassObjectFunction>(
            platform::ModuleLoader::Symbol(m_hDllInstance, m_szCreateProc, error));
        if (!create) {
            CopyText(m_szSystemError, sizeof m_szSystemError, error);
            SetErrorText("\"%s\"组件创建函数\"%s\"不存在，错误代码：%s", m_szModuleDllName, m_szCreateProc,
                         m_szSystemError);
            return false;
        }
        void* created = nullptr;
        if (create(m_pClassId, m_pInterfaceId, &created) < 0 || !created) {
            SetErrorText("\"%s\"组件创建函数\"%s\"创建组件失败", m_szModuleDllName, m_szCreateProc);
            return false;
        }
        m_pInterface = created;
        return true;
    } catch (...) {
        SetErrorText("\"%s\"组件创建函数\"%s\"发生了异常错误", m_szModuleDllName, m_szCreateProc);
        return false;
    }
}

void CModuleHelper::SetErrorText(const char* format, ...)
{
    char text[1024];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    CopyText(m_szErrorText, sizeof m_szErrorText, text);
}
