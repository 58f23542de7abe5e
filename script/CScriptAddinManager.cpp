#include "script/CScriptAddinManager.h"

#include "platform/BoundedFile.h"
#include "platform/DebugOutput.h"
#include "platform/PathLookup.h"
#include "script/ScriptAddinConfig.h"
#include "script/ScriptApi.h"

#include <lua.hpp>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <stdexcept>
#include <utility>

namespace fs = std::filesystem;

namespace {

// The hook looks at the budget every this many instructions.
constexpr int InstructionsPerHook = 1000;

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The add-in name of a folder: the part before its last '.'; nothing without a '.'.
std::optional<std::string> AddinNameOf(const std::string& folderName)
{
    const std::size_t dot = folderName.rfind('.');
    if (dot == std::string::npos)
        return std::nullopt;
    return folderName.substr(0, dot);
}

// The add-in folders directly inside the scripts folder, by name. Only real folders
// count: a link is neither followed nor ever deleted.
std::vector<fs::path> AddinFolders(const fs::path& scripts)
{
    std::vector<fs::path> folders;
    std::error_code error;
    for (fs::directory_iterator it(scripts, error), end; !error && it != end; it.increment(error)) {
        std::error_code statusError;
        if (it->symlink_status(statusError).type() == fs::file_type::directory)
            folders.push_back(it->path());
    }
    std::sort(folders.begin(), folders.end());
    return folders;
}

// Deletes an add-in folder with its contents, only when it is a real folder directly
// inside the scripts folder (never the scripts folder itself, never through a link).
bool DeleteAddinFolder(const fs::path& scripts, const fs::path& folder, std::string& failure)
{
    std::error_code error;
    const fs::path name = folder.filename();
    const bool inside = !name.empty() && name != "." && name != ".."
        && fs::equivalent(folder.parent_path(), scripts, error) && !fs::equivalent(folder, scripts, error);
    if (!inside || fs::symlink_status(folder, error).type() != fs::file_type::directory) {
        failure = "not a folder inside the scripts folder";
        return false;
    }
    fs::remove_all(folder, error);
    failure = error ? error.message() : std::string();
    return !error;
}

// Whether `path` is `folder` or lies below it; both without links and dots.
bool IsWithin(const fs::path& path, const fs::path& folder)
{
    auto part = path.begin();
    for (auto it = folder.begin(); it != folder.end(); ++it, ++part) {
        if (part == path.end() || *part != *it)
            return false;
    }
    return true;
}

// How the log names the add-in of a function.
std::string AddinLabel(const fs::path& folder)
{
    return folder.empty() ? std::string("(none)") : folder.filename().string();
}

// Sets a value for the time of a scope and gives the old one back at its end.
template <class T>
class Scoped {
public:
    Scoped(T& place, T value) : place_(place), saved_(std::exchange(place, std::move(value))) {}
    ~Scoped() { place_ = std::move(saved_); }
    Scoped(const Scoped&) = delete;
    Scoped& operator=(const Scoped&) = delete;

private:
    T& place_;
    T saved_;
};

std::string Milliseconds(std::chrono::milliseconds time)
{
    return std::to_string(time.count()) + " ms";
}

int CollectGarbage(lua_State* L)
{
    lua_gc(L, LUA_GCCOLLECT, 0);
    return 0;
}

std::string StackText(lua_State* L, int index)
{
    const char* text = lua_tostring(L, index);
    return text != nullptr ? text : std::string("(error object is a ") + lua_typename(L, lua_type(L, index)) + ")";
}

} // namespace

CScriptAddinManager::CScriptAddinManager()
    : m_clock([] { return static_cast<std::int64_t>(std::time(nullptr)); }),
      m_watch([] { return std::chrono::steady_clock::now(); }),
      m_log([](const std::string& text) { platform::DebugOutput::Write(text); })
{
}

CScriptAddinManager::~CScriptAddinManager()
{
    Clear();
}

CScriptAddinManager& CScriptAddinManager::GetInstance()
{
    static CScriptAddinManager instance;
    return instance;
}

void CScriptAddinManager::Log(const std::string& text) const
{
    m_log(text);
}

void CScriptAddinManager::SetScriptFolder(const std::string& folder)
{
    if (folder.empty())
        return;
    m_scriptFolder = folder;
    if (m_scriptFolder.back() != '/' && m_scriptFolder.back() != '\\')
        m_scriptFolder += '/';
}

CScriptAddinManager* CScriptAddinManager::FromState(lua_State* L)
{
    void* host = nullptr;
    lua_getallocf(L, &host);
    return static_cast<CScriptAddinManager*>(host);
}

// Lua's allocator with a cap: a script that asks for more gets a memory error.
void* CScriptAddinManager::Allocate(void* host, void* block, std::size_t oldSize, std::size_t newSize)
{
    auto* self = static_cast<CScriptAddinManager*>(host);
    if (newSize == 0) {
        std::free(block);
        self->m_memoryUsed -= std::min(oldSize, self->m_memoryUsed);
        return nullptr;
    }
    if (newSize > oldSize && self->m_memoryUsed + (newSize - oldSize) > self->m_memoryLimit)
        return nullptr;
    void* grown = std::realloc(block, newSize);
    if (grown != nullptr)
        self->m_memoryUsed = self->m_memoryUsed - std::min(oldSize, self->m_memoryUsed) + newSize;
    return grown;
}

// Stops a script that used up its budget of instructions or of time, or all scripts when
// the client ends. Once stopped, every further instruction raises the error again, so a
// script cannot catch it with pcall and go on.
void CScriptAddinManager::CountInstructions(lua_State* L, lua_Debug*)
{
    CScriptAddinManager* self = FromState(L);
    self->m_instructionsLeft -= InstructionsPerHook;
    const bool outOfTime = self->m_watch() >= self->m_deadline;
    if (!self->m_stopped && self->m_instructionsLeft > 0 && !outOfTime)
        return;
    lua_sethook(L, CountInstructions, LUA_MASKCOUNT, 1);
    if (self->m_stopped)
        luaL_error(L, "script stopped: the client is ending");
    if (outOfTime)
        luaL_error(L, "script stopped: %s", self->m_deadlineText.c_str());
    luaL_error(L, "script stopped: it ran more than %d instructions", static_cast<int>(self->m_instructionLimit));
}

void CScriptAddinManager::LeaveOutUserWait(std::chrono::steady_clock::time_point waitStarted)
{
    const Duration waited = m_watch() - waitStarted;
    m_deadline += waited;
    m_userWait += waited;
}

// A script waiting in a message box when the end comes goes on at the box's return: the
// hook stops it at its next instruction.
void CScriptAddinManager::StopScripts()
{
    m_stopped = true;
    if (m_state != nullptr)
        lua_sethook(m_state, CountInstructions, LUA_MASKCOUNT, 1);
}

CScriptAddinManager::TimeAllowed CScriptAddinManager::WholeCallTime() const
{
    return {m_timeLimit, "it ran longer than " + Milliseconds(m_timeLimit)};
}

void CScriptAddinManager::CollectAfterFailure()
{
    // Protected: a collection that needs memory it cannot have fails as a call, not as a panic.
    if (lua_cpcall(m_state, CollectGarbage, nullptr) != 0)
        lua_pop(m_state, 1);
}

void CScriptAddinManager::RegisterScriptApi()
{
    if (m_state != nullptr)
        return;
    m_stopped = false;
    m_memoryUsed = 0;
    m_state = lua_newstate(Allocate, this);
    if (m_state == nullptr) {
        Log("Lua error: the script state could not be created");
        return;
    }
    lua_sethook(m_state, CountInstructions, LUA_MASKCOUNT, InstructionsPerHook);
    ScriptApi::Register(m_state);
}

CScriptAddinManager::CallOutcome CScriptAddinManager::ProtectedCall(int results, const TimeAllowed& allowed)
{
    CallOutcome outcome;
    {
        const auto started = m_watch();
        const Scoped budget(m_instructionsLeft, m_instructionLimit);
        const Scoped deadline(m_deadline, started + allowed.time);
        const Scoped deadlineText(m_deadlineText, allowed.exceeded);
        const Scoped userWait(m_userWait, Duration::zero());
        outcome.succeeded = lua_pcall(m_state, 0, results, 0) == 0;
        outcome.scriptTime = m_watch() - started - m_userWait;
    }
    lua_sethook(m_state, CountInstructions, LUA_MASKCOUNT, m_stopped ? 1 : InstructionsPerHook);
    if (!outcome.succeeded)
        CollectAfterFailure();
    return outcome;
}

CScriptAddinManager::CallOutcome CScriptAddinManager::CallFunction(const ScriptFunction& function, int results,
                                                                   const TimeAllowed& allowed)
{
    const Scoped addin(m_runningAddin, function.addin);
    lua_rawgeti(m_state, LUA_REGISTRYINDEX, function.reference);
    return ProtectedCall(results, allowed);
}

fs::path CScriptAddinManager::GameFolder() const
{
    if (m_scriptFolder.empty())
        return {};
    // The scripts folder's name ends with its separator.
    return platform::PathLookup::Resolve(m_scriptFolder.substr(0, m_scriptFolder.size() - 1)).parent_path();
}

fs::path CScriptAddinManager::ScriptFile(const std::string& name) const
{
    std::error_code error;
    const fs::path file = fs::canonical(platform::PathLookup::Resolve(GameFolder(), name), error);
    if (error)
        throw std::runtime_error(name + " cannot be found: " + error.message());
    const auto contains = [&file](const fs::path& folder) {
        std::error_code folderError;
        const fs::path real = fs::canonical(folder, folderError);
        return !folder.empty() && !folderError && IsWithin(file, real);
    };
    if (!contains(GameFolder()) && !contains(m_runningAddin))
        throw std::runtime_error(name + " lies outside the add-in's folder and the game folder");
    std::string refusal;
    if (!platform::BoundedFile::Check(file, MaxScriptFileSize, refusal))
        throw std::runtime_error(name + " " + refusal);
    return file;
}

void CScriptAddinManager::LoadScriptAddin(const std::string& name)
{
    const fs::path scripts = platform::PathLookup::Resolve(m_scriptFolder);
    std::error_code error;
    if (m_stopped || m_scriptFolder.empty() || !fs::is_directory(scripts, error))
        return;
    const std::int64_t now = Now();
    std::vector<fs::path> doomed;
    for (const fs::path& folder : AddinFolders(scripts)) {
        const std::string folderName = folder.filename().string();
        const auto addinName = AddinNameOf(folderName);
        if (!addinName || !EqualsIgnoringCase(*addinName, name))
            continue;
        const ScriptAddinConfig config
            = ScriptAddinConfig::Read(platform::PathLookup::Resolve(folder, ScriptAddinConfig::FileName));
        switch (config.Judge(now)) {
        case ScriptAddinConfig::Verdict::Unreadable:
        case ScriptAddinConfig::Verdict::NotYet:
            Log("Script add-in " + folderName + " skipped: " + config.Reason(now));
            break;
        case ScriptAddinConfig::Verdict::Delete:
            Log("Script add-in " + folderName + " deleted: " + config.Reason(now));
            doomed.push_back(folder);
            break;
        case ScriptAddinConfig::Verdict::Run:
            if (!config.scriptFile.empty())
                RunAddinScript(folder, config.scriptFile);
            break;
        }
    }
    for (const fs::path& folder : doomed) {
        std::string failure;
        if (!DeleteAddinFolder(scripts, folder, failure))
            Log("Script add-in " + folder.filename().string() + " could not be deleted: " + failure);
    }
}

// Runs the add-in's script file: a text chunk only, since precompiled chunks are not
// checked by Lua 5.1 and could corrupt the state.
void CScriptAddinManager::RunAddinScript(const fs::path& folder, const std::string& file)
{
    if (m_state == nullptr)
        return;
    fs::path path;
    std::string chunk;
    try {
        path = platform::PathLookup::Resolve(folder, file);
        std::string refusal;
        auto bytes = platform::BoundedFile::Read(path, MaxScriptFileSize, refusal);
        if (!bytes) {
            Log("Lua error: " + path.string() + " " + refusal);
            return;
        }
        chunk = std::move(*bytes);
    } catch (const std::exception& exception) {
        Log("Load script file " + path.string() + " failed with error: " + exception.what());
        return;
    }
    const int top = lua_gettop(m_state);
    if (!chunk.empty() && chunk[0] == LUA_SIGNATURE[0]) {
        Log("Lua error: " + path.string() + " is a precompiled chunk, which is not loaded");
        return;
    }
    const std::string chunkName = "@" + path.string();
    const Scoped addin(m_runningAddin, folder);
    // Not every error names its chunk ("not enough memory" names nothing): the line names the add-in.
    bool ran = false;
    if (luaL_loadbuffer(m_state, chunk.data(), chunk.size(), chunkName.c_str()) != 0)
        CollectAfterFailure();
    else
        ran = ProtectedCall(LUA_MULTRET).succeeded;
    if (!ran)
        Log("Lua error: add-in " + AddinLabel(folder) + ": " + StackText(m_state, -1));
    lua_settop(m_state, top);
}

bool CScriptAddinManager::CallScriptFunction(const std::string& category, const std::string& name)
{
    const auto found = m_commands.find(category);
    if (m_state == nullptr || m_stopped || found == m_commands.end())
        return false;
    const auto function = found->second.find(name);
    if (function == found->second.end())
        return false;
    const int top = lua_gettop(m_state);
    bool answer = false;
    if (!CallFunction(function->second, 1, WholeCallTime()).succeeded)
        Log("lua script func error:" + category + " " + name + " of add-in " + AddinLabel(function->second.addin) + ": "
            + StackText(m_state, -1));
    else if (lua_type(m_state, -1) != LUA_TBOOLEAN)
        Log("lua script func error:" + category + " " + name + " answered a " + luaL_typename(m_state, -1)
            + ", not a boolean");
    else
        answer = lua_toboolean(m_state, -1) != 0;
    lua_settop(m_state, top);
    return answer;
}

void CScriptAddinManager::OnScriptCronTimer()
{
    // A timer function that waits in a message box lets ticks run inside it; the outer
    // walk goes on when it returns.
    if (m_state == nullptr || m_stopped || m_walkingTimers)
        return;
    const Scoped walking(m_walkingTimers, true);
    const std::int64_t now = Now();
    for (std::size_t i = 0; i < m_cronTimers.size() && !m_stopped;) {
        if (m_cronTimers[i].nextFireTime > now) {
            ++i;
            continue;
        }
        // The due timers left over wait for the next second's share.
        if (TimerShareLeft() <= Duration::zero())
            break;
        RunDueTimer(i, now);
    }
}

CScriptAddinManager::Duration CScriptAddinManager::TimerShareLeft()
{
    const auto now = m_watch();
    if (now - m_shareSecondStart >= std::chrono::seconds(1)) {
        m_shareSecondStart = now;
        m_shareUsed = Duration::zero();
    }
    return m_timerShare - m_shareUsed;
}

// Runs the timer at `index` and moves it on to its next time; `index` moves past it unless
// the timer is dropped. A timer that fails, or uses up what is left of the share, counts a
// failure; one that does so TimerFailureLimit times in a row is dropped.
void CScriptAddinManager::RunDueTimer(std::size_t& index, std::int64_t now)
{
    const Duration shareLeft = TimerShareLeft();
    const TimeAllowed allowed = shareLeft < m_timeLimit
        ? TimeAllowed{shareLeft, "it used up the timers' share of " + Milliseconds(m_timerShare) + " a second"}
        : WholeCallTime();
    const int top = lua_gettop(m_state);
    // The function may add timers: the entry is copied for the call and found by its
    // index again after it.
    const ScriptFunction function = m_cronTimers[index].function;
    const CallOutcome outcome = CallFunction(function, 0, allowed);
    m_shareUsed += outcome.scriptTime;
    CronTimerEntry& entry = m_cronTimers[index];
    const std::string timer = "cron timer " + entry.functionName + " of add-in " + AddinLabel(function.addin);
    const bool usedUpShare = m_shareUsed >= m_timerShare;
    if (!outcome.succeeded)
        Log("lua script func error:" + timer + ": " + StackText(m_state, -1));
    else if (usedUpShare)
        Log("The " + timer + " used up the timers' share of " + Milliseconds(m_timerShare) + " a second");
    lua_settop(m_state, top);
    entry.failuresInARow = outcome.succeeded && !usedUpShare ? 0 : entry.failuresInARow + 1;
    entry.nextFireTime = entry.schedule.GetTimeAfter(now);
    if (entry.failuresInARow == TimerFailureLimit)
        Log("The " + timer + " is dropped: it failed " + std::to_string(TimerFailureLimit) + " times in a row");
    if (entry.nextFireTime == 0 || entry.failuresInARow == TimerFailureLimit) {
        ReleaseFunction(entry.function.reference);
        m_cronTimers.erase(m_cronTimers.begin() + static_cast<std::ptrdiff_t>(index));
    } else {
        ++index;
    }
}

void CScriptAddinManager::RegisterCommand(const std::string& category, const std::string& name, int functionRef)
{
    ScriptFunction& slot = m_commands[category][name];
    ReleaseFunction(slot.reference);
    slot = {functionRef, m_runningAddin};
}

void CScriptAddinManager::RegisterCronTimer(const std::string& expression, int functionRef,
                                           const std::string& functionName)
{
    CronTimerEntry entry;
    if (!entry.schedule.SetExpression(expression)) {
        Log("Cron timer '" + expression + "' not registered: " + entry.schedule.GetError());
        ReleaseFunction(functionRef);
        return;
    }
    entry.nextFireTime = entry.schedule.GetTimeAfter(Now());
    if (entry.nextFireTime == 0) {
        Log("Cron timer '" + expression + "' not registered: it names no later time");
        ReleaseFunction(functionRef);
        return;
    }
    entry.function = {functionRef, m_runningAddin};
    entry.functionName = functionName;
    m_cronTimers.push_back(std::move(entry));
}

std::vector<std::string> CScriptAddinManager::FindAddin(const std::string& category) const
{
    std::vector<std::string> names;
    if (const auto found = m_commands.find(category); found != m_commands.end()) {
        for (const auto& [name, function] : found->second)
            names.push_back(name);
    }
    return names;
}

void CScriptAddinManager::ReleaseFunction(int functionRef)
{
    if (m_state != nullptr && functionRef != 0 && functionRef != LUA_NOREF)
        luaL_unref(m_state, LUA_REGISTRYINDEX, functionRef);
}

void CScriptAddinManager::Clear()
{
    m_commands.clear();
    m_configs.clear();
    m_cronTimers.clear();
    if (m_state != nullptr) {
        lua_close(m_state);
        m_state = nullptr;
    }
    m_stopped = false;
}
