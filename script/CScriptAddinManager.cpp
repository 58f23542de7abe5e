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

// What the allocator puts before each block of the script state: its size and the account
// it is charged to. Sixteen bytes keep the blocks aligned as malloc's are.
struct alignas(16) BlockHeader {
    std::size_t size;
    std::size_t account;
};
static_assert(sizeof(BlockHeader) == 16);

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

// Sets the running add-in (its folder and its account) for the time of a scope.
class CScriptAddinManager::RunningAs {
public:
    RunningAs(CScriptAddinManager& host, const fs::path& addin)
        : folder_(host.m_runningAddin, addin), account_(host.m_runningAccount, host.AccountOf(addin))
    {
    }

private:
    Scoped<fs::path> folder_;
    Scoped<std::size_t> account_;
};

// The budget of one call: its instructions, its deadline with what its stop then says, the
// user's waits left out of it, the interrupt armed for the deadline and the running Lua
// thread. A call made while another waits (a click during a box) has its own, and the
// outer one's comes back after it.
class CScriptAddinManager::CallBudget {
public:
    CallBudget(CScriptAddinManager& host, const TimeAllowed& allowed)
        : host_(host), started_(host.m_watch()), instructions_(host.m_instructionsLeft, host.m_instructionLimit),
          deadline_(host.m_deadline, started_ + allowed.time), deadlineText_(host.m_deadlineText, allowed.exceeded),
          userWait_(host.m_userWait, Duration::zero()), depth_(host.m_callDepth, host.m_callDepth + 1)
    {
        if (host.m_interrupt) {
            outerThread_ = host.m_interrupt->SetRunning(host.m_state);
            host.m_interrupt->ClearSignalled();
        }
        host.ArmInterrupt(started_);
    }
    ~CallBudget()
    {
        if (host_.m_interrupt)
            host_.m_interrupt->SetRunning(outerThread_);
    }
    CallBudget(const CallBudget&) = delete;
    CallBudget& operator=(const CallBudget&) = delete;

    // The call's time so far without its waits for the user; the outer call's interrupt is
    // armed again when the scope ends.
    Duration ScriptTime()
    {
        const auto now = host_.m_watch();
        ended_ = now;
        return now - started_ - host_.m_userWait;
    }
    std::chrono::steady_clock::time_point Ended() const { return ended_; }

private:
    CScriptAddinManager& host_;
    std::chrono::steady_clock::time_point started_;
    std::chrono::steady_clock::time_point ended_{};
    lua_State* outerThread_ = nullptr;
    Scoped<std::int64_t> instructions_;
    Scoped<std::chrono::steady_clock::time_point> deadline_;
    Scoped<std::string> deadlineText_;
    Scoped<Duration> userWait_;
    Scoped<int> depth_;
};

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

std::size_t CScriptAddinManager::AccountOf(const fs::path& addin)
{
    for (std::size_t index = 0; index < m_accounts.size(); ++index) {
        if (m_accounts[index].folder == addin)
            return index;
    }
    m_accounts.push_back({addin});
    return m_accounts.size() - 1;
}

std::string CScriptAddinManager::RunningAddinName() const
{
    return AddinLabel(m_runningAddin);
}

std::size_t CScriptAddinManager::AddinMemory(const fs::path& addin) const
{
    for (const AddinAccount& account : m_accounts) {
        if (account.folder == addin)
            return account.memory;
    }
    return 0;
}

// Lua's allocator with a budget for each add-in and one for all. Each block carries the
// account it is charged to: a block that grows is charged to the running add-in (whose
// work made it grow), one that shrinks stays where it is and never fails, and a freed one
// gives its size back to its account, whichever add-in runs then.
void* CScriptAddinManager::Allocate(void* host, void* block, std::size_t, std::size_t newSize)
{
    auto* self = static_cast<CScriptAddinManager*>(host);
    BlockHeader* header = block != nullptr ? static_cast<BlockHeader*>(block) - 1 : nullptr;
    const std::size_t oldSize = header != nullptr ? header->size : 0;
    const std::size_t oldAccount = header != nullptr ? header->account : 0;
    if (newSize == 0) {
        if (header != nullptr) {
            self->m_accounts[oldAccount].memory -= oldSize;
            self->m_memoryUsed -= oldSize;
            std::free(header);
        }
        return nullptr;
    }
    const std::size_t account = header != nullptr && newSize <= oldSize ? oldAccount : self->m_runningAccount;
    if (newSize > oldSize && !self->m_memoryUnbounded) {
        const std::size_t accountAfter
            = self->m_accounts[account].memory - (account == oldAccount ? oldSize : 0) + newSize;
        if (accountAfter > self->m_memoryLimit || self->m_memoryUsed - oldSize + newSize > TotalMemoryLimit)
            return nullptr;
    }
    auto* grown = static_cast<BlockHeader*>(std::realloc(header, sizeof(BlockHeader) + newSize));
    if (grown == nullptr)
        return nullptr;
    self->m_accounts[oldAccount].memory -= oldSize;
    self->m_accounts[account].memory += newSize;
    self->m_memoryUsed = self->m_memoryUsed - oldSize + newSize;
    grown->size = newSize;
    grown->account = account;
    return grown + 1;
}

bool CScriptAddinManager::MustStop()
{
    if (m_stopRequested.load(std::memory_order_relaxed))
        m_stopped = true;
    return m_stopped || m_instructionsLeft <= 0 || m_watch() >= m_deadline;
}

std::string CScriptAddinManager::StopReason() const
{
    if (m_stopped)
        return "the client is ending";
    if (m_instructionsLeft <= 0)
        return "it ran more than " + std::to_string(m_instructionLimit) + " instructions";
    return m_deadlineText;
}

// The stop as a script error at the current line. Once stopped, every further instruction
// raises it again, so a script cannot catch it with pcall and go on: the state's own thread
// (whose new coroutines take its hook) at once, and any coroutine made before that runs on
// when the interrupt comes again shortly.
void CScriptAddinManager::RaiseStop(lua_State* L)
{
    constexpr std::chrono::milliseconds Again{5};
    lua_sethook(L, CountInstructions, LUA_MASKCOUNT, 1);
    if (m_state != nullptr && L != m_state)
        lua_sethook(m_state, CountInstructions, LUA_MASKCOUNT, 1);
    if (m_interrupt && m_callDepth > 0)
        m_interrupt->ArmAfter(Again);
    {
        const std::string text = "script stopped: " + StopReason();
        // The text needs a little memory even when the add-in has none left.
        const Scoped unbounded(m_memoryUnbounded, true);
        luaL_where(L, 1);
        lua_pushlstring(L, text.data(), text.size());
        lua_concat(L, 2);
    }
    lua_error(L);
    __builtin_unreachable(); // lua_error never returns
}

// Stops a script that used up its budget of instructions or of time, or all scripts when
// the client ends. It comes every InstructionsPerHook instructions, and at the next one
// when the interrupt armed it.
void CScriptAddinManager::CountInstructions(lua_State* L, lua_Debug*)
{
    CScriptAddinManager* self = FromState(L);
    const int counted = lua_gethookcount(L);
    self->m_instructionsLeft -= counted;
    if (self->MustStop())
        self->RaiseStop(L);
    if (counted != InstructionsPerHook)
        lua_sethook(L, CountInstructions, LUA_MASKCOUNT, InstructionsPerHook);
}

void CScriptAddinManager::CheckBudget(lua_State* L)
{
    if (m_interrupt && !m_interrupt->Signalled() && !m_stopRequested.load(std::memory_order_relaxed))
        return;
    if (m_interrupt)
        m_interrupt->ClearSignalled();
    if (MustStop())
        RaiseStop(L);
    ArmInterrupt(m_watch());
}

void CScriptAddinManager::ArmInterrupt(std::chrono::steady_clock::time_point now)
{
    if (!m_interrupt)
        return;
    if (m_callDepth > 0)
        m_interrupt->ArmAfter(m_deadline - now);
    else
        m_interrupt->Disarm();
}

void CScriptAddinManager::LeaveOutUserTime(std::chrono::steady_clock::time_point started,
                                           std::chrono::milliseconds cost)
{
    const auto now = m_watch();
    const Duration leftOut = (now - started) - cost;
    m_deadline += leftOut;
    m_userWait += leftOut;
    ArmInterrupt(now);
}

// A script waiting in a message box when the end comes goes on at the box's return: the
// hook stops it at its next instruction.
void CScriptAddinManager::StopScripts()
{
    m_stopped = true;
    if (m_state != nullptr)
        lua_sethook(m_state, CountInstructions, LUA_MASKCOUNT, 1);
}

void CScriptAddinManager::RequestStop()
{
    m_stopRequested.store(true);
    if (m_interrupt)
        m_interrupt->ArmNow();
}

CScriptAddinManager::TimeAllowed CScriptAddinManager::WholeCallTime() const
{
    return {m_timeLimit, "it ran longer than " + Milliseconds(m_timeLimit)};
}

void CScriptAddinManager::CollectAfterFailure()
{
    const Scoped unbounded(m_memoryUnbounded, true);
    // Protected all the same: a collection that fails is a failed call, not a panic.
    if (lua_cpcall(m_state, CollectGarbage, nullptr) != 0)
        lua_pop(m_state, 1);
}

void CScriptAddinManager::RegisterScriptApi()
{
    if (m_state != nullptr)
        return;
    m_stopped = false;
    m_memoryUsed = 0;
    m_accounts.assign(1, AddinAccount{});
    m_state = lua_newstate(Allocate, this);
    if (m_state == nullptr) {
        Log("Lua error: the script state could not be created");
        return;
    }
    m_interrupt = std::make_unique<ScriptInterrupt>(CountInstructions);
    lua_sethook(m_state, CountInstructions, LUA_MASKCOUNT, InstructionsPerHook);
    ScriptApi::Register(m_state);
}

// Hands the parser the chunk in small pieces, and nothing more once the call must stop:
// between two pieces the parser does a bounded amount of work.
struct CScriptAddinManager::ChunkReader {
    CScriptAddinManager* host;
    std::string_view rest;
    bool first = true;
    bool stopped = false;
};

const char* CScriptAddinManager::ReadChunkPiece(lua_State*, void* data, std::size_t* size)
{
    constexpr std::size_t Piece = 1024;
    auto* reader = static_cast<ChunkReader*>(data);
    if (reader->rest.empty() || (!reader->first && (reader->stopped = reader->host->MustStop()))) {
        *size = 0;
        return nullptr;
    }
    reader->first = false;
    const std::string_view piece = reader->rest.substr(0, Piece);
    reader->rest.remove_prefix(piece.size());
    *size = piece.size();
    return piece.data();
}

int CScriptAddinManager::LoadChunk(lua_State* L, std::string_view text, const char* chunkName)
{
    if (!text.empty() && text[0] == LUA_SIGNATURE[0]) {
        lua_pushstring(L, "precompiled chunks are not loaded");
        return LUA_ERRSYNTAX;
    }
    ChunkReader reader{this, text};
    const int status = lua_load(L, ReadChunkPiece, &reader, chunkName);
    if (reader.stopped) {
        lua_pop(L, 1);
        RaiseStop(L);
    }
    return status;
}

CScriptAddinManager::CallOutcome CScriptAddinManager::ProtectedCall(int results, const TimeAllowed& allowed)
{
    CallOutcome outcome;
    std::chrono::steady_clock::time_point ended;
    {
        CallBudget budget(*this, allowed);
        outcome.succeeded = lua_pcall(m_state, 0, results, 0) == 0;
        outcome.scriptTime = budget.ScriptTime();
        ended = budget.Ended();
    }
    ArmInterrupt(ended);
    lua_sethook(m_state, CountInstructions, LUA_MASKCOUNT, ScriptsStopped() ? 1 : InstructionsPerHook);
    if (!outcome.succeeded)
        CollectAfterFailure();
    return outcome;
}

CScriptAddinManager::CallOutcome CScriptAddinManager::CallFunction(const ScriptFunction& function, int results,
                                                                   const TimeAllowed& allowed)
{
    const RunningAs addin(*this, function.addin);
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

void CScriptAddinManager::ChargeLoadedFile(const fs::path& file)
{
    std::error_code error;
    const std::size_t size = static_cast<std::size_t>(fs::file_size(file, error));
    AddinAccount& account = m_accounts[m_runningAccount];
    if (error || account.loadedBytes + size > MaxLoadedBytesPerAddin)
        throw std::runtime_error(file.filename().string() + " refused: the add-in's files for the table would pass "
                                 + std::to_string(MaxLoadedBytesPerAddin) + " bytes");
    account.loadedBytes += size;
}

void CScriptAddinManager::LoadScriptAddin(const std::string& name)
{
    const fs::path scripts = platform::PathLookup::Resolve(m_scriptFolder);
    std::error_code error;
    if (ScriptsStopped() || m_scriptFolder.empty() || !fs::is_directory(scripts, error))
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

namespace {

// Compiles the chunk (a text at the upvalue's address) and runs it: both under the call's
// budget.
int CompileAndRun(lua_State* L)
{
    const auto* chunk
        = static_cast<const std::pair<std::string_view, std::string>*>(lua_touserdata(L, lua_upvalueindex(1)));
    if (CScriptAddinManager::FromState(L)->LoadChunk(L, chunk->first, chunk->second.c_str()) != 0)
        return lua_error(L);
    lua_call(L, 0, 0);
    return 0;
}

} // namespace

// Runs the add-in's script file: a text chunk only, since precompiled chunks are not
// checked by Lua 5.1 and could corrupt the state.
void CScriptAddinManager::RunAddinScript(const fs::path& folder, const std::string& file)
{
    if (m_state == nullptr)
        return;
    fs::path path;
    std::string text;
    try {
        path = platform::PathLookup::Resolve(folder, file);
        std::string refusal;
        auto bytes = platform::BoundedFile::Read(path, MaxScriptFileSize, refusal);
        if (!bytes) {
            Log("Lua error: " + path.string() + " " + refusal);
            return;
        }
        text = std::move(*bytes);
    } catch (const std::exception& exception) {
        Log("Load script file " + path.string() + " failed with error: " + exception.what());
        return;
    }
    const int top = lua_gettop(m_state);
    if (!text.empty() && text[0] == LUA_SIGNATURE[0]) {
        Log("Lua error: " + path.string() + " is a precompiled chunk, which is not loaded");
        return;
    }
    const std::pair<std::string_view, std::string> chunk{text, "@" + path.string()};
    const RunningAs addin(*this, folder);
    lua_pushlightuserdata(m_state, const_cast<std::pair<std::string_view, std::string>*>(&chunk));
    lua_pushcclosure(m_state, CompileAndRun, 1);
    // Not every error names its chunk ("not enough memory" names nothing): the line names the add-in.
    const bool succeeded = ProtectedCall(0).succeeded;
    if (!succeeded)
        Log("Lua error: add-in " + AddinLabel(folder) + ": " + StackText(m_state, -1));
    lua_settop(m_state, top);
}

bool CScriptAddinManager::CallScriptFunction(const std::string& category, const std::string& name)
{
    const auto found = m_commands.find(category);
    if (m_state == nullptr || ScriptsStopped() || found == m_commands.end())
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
    if (m_state == nullptr || ScriptsStopped() || m_walkingTimers)
        return;
    const Scoped walking(m_walkingTimers, true);
    const std::int64_t now = Now();
    for (std::size_t i = 0; i < m_cronTimers.size() && !ScriptsStopped();) {
        if (m_cronTimers[i].nextFireTime > now) {
            ++i;
            continue;
        }
        RunDueTimer(i, now);
    }
}

CScriptAddinManager::Duration CScriptAddinManager::AddinShare() const
{
    std::vector<fs::path> addins;
    for (const CronTimerEntry& timer : m_cronTimers) {
        if (std::find(addins.begin(), addins.end(), timer.function.addin) == addins.end())
            addins.push_back(timer.function.addin);
    }
    return std::chrono::duration_cast<Duration>(m_timerShare) / std::max<std::size_t>(addins.size(), 1);
}

CScriptAddinManager::Duration CScriptAddinManager::TimerShareLeft(std::size_t account, Duration part)
{
    const auto now = m_watch();
    if (now - m_shareSecondStart >= std::chrono::seconds(1)) {
        m_shareSecondStart = now;
        for (AddinAccount& each : m_accounts)
            each.shareUsed = Duration::zero();
    }
    return part - m_accounts[account].shareUsed;
}

// Runs the timer at `index` and moves it on to its next time; `index` moves past it unless
// the timer is dropped. A due timer of an add-in whose part is used up is passed over: it
// waits for the next second. A timer that fails, or uses up what is left of its add-in's
// part of the share, counts a failure; one that does so TimerFailureLimit times in a row
// is dropped.
void CScriptAddinManager::RunDueTimer(std::size_t& index, std::int64_t now)
{
    // The function may add timers: the entry is copied for the call and found by its
    // index again after it.
    const ScriptFunction function = m_cronTimers[index].function;
    const std::size_t account = AccountOf(function.addin);
    const Duration part = AddinShare();
    const Duration shareLeft = TimerShareLeft(account, part);
    if (shareLeft <= Duration::zero()) {
        ++index;
        return;
    }
    const std::string usedUp = "used up its add-in's part ("
        + Milliseconds(std::chrono::duration_cast<std::chrono::milliseconds>(part)) + ") of the timers' share of "
        + Milliseconds(m_timerShare) + " a second";
    const TimeAllowed allowed = shareLeft < m_timeLimit ? TimeAllowed{shareLeft, "it " + usedUp} : WholeCallTime();
    const int top = lua_gettop(m_state);
    const CallOutcome outcome = CallFunction(function, 0, allowed);
    m_accounts[account].shareUsed += outcome.scriptTime;
    CronTimerEntry& entry = m_cronTimers[index];
    const std::string timer = "cron timer " + entry.functionName + " of add-in " + AddinLabel(function.addin);
    const bool usedUpShare = m_accounts[account].shareUsed >= part;
    if (!outcome.succeeded)
        Log("lua script func error:" + timer + ": " + StackText(m_state, -1));
    else if (usedUpShare)
        Log("The " + timer + " " + usedUp);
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

void CScriptAddinManager::CheckTimerRoom() const
{
    const std::size_t timers = static_cast<std::size_t>(std::count_if(
        m_cronTimers.begin(), m_cronTimers.end(),
        [this](const CronTimerEntry& timer) { return timer.function.addin == m_runningAddin; }));
    if (timers >= MaxTimersPerAddin)
        throw std::runtime_error("RegisterCronTimerFunc refused: the add-in has "
                                 + std::to_string(MaxTimersPerAddin) + " timers");
}

void CScriptAddinManager::CheckCommandRoom(const std::string& category, const std::string& name) const
{
    if (category.size() > MaxNameLength || name.size() > MaxNameLength)
        throw std::runtime_error("RegisterCmdFunc refused: a category or name longer than "
                                 + std::to_string(MaxNameLength) + " bytes");
    std::size_t commands = 0;
    for (const auto& [each, functions] : m_commands) {
        for (const auto& [eachName, function] : functions) {
            if (each == category && eachName == name)
                return; // replaces one
            commands += function.addin == m_runningAddin ? 1 : 0;
        }
    }
    if (commands >= MaxCommandsPerAddin)
        throw std::runtime_error("RegisterCmdFunc refused: the add-in has " + std::to_string(MaxCommandsPerAddin)
                                 + " commands");
}

void CScriptAddinManager::AddConfig(const std::string& key, const std::string& value)
{
    if (key.size() > MaxNameLength)
        throw std::runtime_error("AddConfig refused: a key longer than " + std::to_string(MaxNameLength) + " bytes");
    const auto old = m_configs.find(key);
    const std::size_t oldOwner = old != m_configs.end() ? m_configOwners[key] : m_runningAccount;
    const std::size_t oldBytes = old != m_configs.end() ? key.size() + old->second.size() : 0;
    const std::size_t ownBytes = m_accounts[m_runningAccount].configBytes - (oldOwner == m_runningAccount ? oldBytes : 0);
    if (ownBytes + key.size() + value.size() > MaxConfigBytesPerAddin)
        throw std::runtime_error("AddConfig refused: the add-in's pairs would pass "
                                 + std::to_string(MaxConfigBytesPerAddin) + " bytes");
    m_accounts[oldOwner].configBytes -= oldBytes;
    m_accounts[m_runningAccount].configBytes += key.size() + value.size();
    m_configs[key] = value;
    m_configOwners[key] = m_runningAccount;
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
    if (expression.size() > MaxNameLength) {
        Log("Cron timer '" + expression.substr(0, 64) + "...' not registered: longer than "
            + std::to_string(MaxNameLength) + " bytes");
        ReleaseFunction(functionRef);
        return;
    }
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
    m_configOwners.clear();
    m_cronTimers.clear();
    if (m_state != nullptr) {
        lua_close(m_state);
        m_state = nullptr;
    }
    m_interrupt.reset();
    m_accounts.assign(1, AddinAccount{});
    m_stopped = false;
    m_stopRequested.store(false);
}
