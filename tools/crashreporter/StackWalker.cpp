#include "tools/crashreporter/StackWalker.h"

#include <libunwind-ptrace.h>
#include <libunwind.h>

#include <array>
#include <memory>

namespace crashreporter {
namespace {

// What the accessors read during one walk. Libunwind hands the module lookup of its
// ptrace accessors (which only reads the process's map and the modules' files) its own
// argument, and that lookup passes the same argument on to our memory accessor; so the
// walk's state cannot travel in that argument and is kept here for the walk's length.
struct WalkState {
    const RemoteMemory* memory;
    const mcontext_t* registers;
};
const WalkState* g_walk = nullptr;

// Libunwind's register numbers in the order of the thread context's general registers.
constexpr std::array<int, 17> ContextRegisterOf = {
    REG_RAX, REG_RDX, REG_RCX, REG_RBX, REG_RSI, REG_RDI, REG_RBP, REG_RSP, REG_R8,
    REG_R9,  REG_R10, REG_R11, REG_R12, REG_R13, REG_R14, REG_R15, REG_RIP,
};

int AccessMemory(unw_addr_space_t, unw_word_t address, unw_word_t* value, int write, void*)
{
    if (write != 0)
        return -UNW_EINVAL;
    return g_walk->memory->Read(address, value, sizeof *value) ? 0 : -UNW_EINVAL;
}

int AccessRegister(unw_addr_space_t, unw_regnum_t number, unw_word_t* value, int write, void*)
{
    if (write != 0)
        return -UNW_EREADONLYREG;
    if (number < 0 || static_cast<std::size_t>(number) >= ContextRegisterOf.size())
        return -UNW_EBADREG;
    *value = static_cast<unw_word_t>(g_walk->registers->gregs[ContextRegisterOf[static_cast<std::size_t>(number)]]);
    return 0;
}

int AccessFloatRegister(unw_addr_space_t, unw_regnum_t, unw_fpreg_t*, int, void*)
{
    return -UNW_EBADREG;
}

int Resume(unw_addr_space_t, unw_cursor_t*, void*)
{
    return -UNW_EINVAL;
}

int NoDynamicInfo(unw_addr_space_t, unw_word_t*, void*)
{
    return -UNW_ENOINFO;
}

struct AddressSpaceDeleter {
    void operator()(unw_addr_space* space) const { unw_destroy_addr_space(space); }
};
struct ModuleLookupDeleter {
    void operator()(void* lookup) const { _UPT_destroy(lookup); }
};

StackWalker::Frame FrameAt(unw_cursor_t& cursor, unw_word_t address)
{
    StackWalker::Frame frame;
    frame.address = address;
    std::array<char, 512> name{};
    unw_word_t offset = 0;
    if (unw_get_proc_name(&cursor, name.data(), name.size(), &offset) == 0) {
        frame.function = name.data();
        frame.functionOffset = offset;
    }
    return frame;
}

} // namespace

std::vector<StackWalker::Frame> StackWalker::Walk(const RemoteMemory& memory, const mcontext_t& registers)
{
    unw_accessors_t accessors{};
    accessors.find_proc_info = _UPT_find_proc_info;
    accessors.put_unwind_info = _UPT_put_unwind_info;
    accessors.get_dyn_info_list_addr = NoDynamicInfo;
    accessors.access_mem = AccessMemory;
    accessors.access_reg = AccessRegister;
    accessors.access_fpreg = AccessFloatRegister;
    accessors.resume = Resume;
    accessors.get_proc_name = _UPT_get_proc_name;

    std::vector<Frame> frames;
    const std::unique_ptr<unw_addr_space, AddressSpaceDeleter> space(unw_create_addr_space(&accessors, 0));
    const std::unique_ptr<void, ModuleLookupDeleter> moduleLookup(_UPT_create(memory.ProcessId()));
    if (!space || !moduleLookup)
        return frames;
    const WalkState state{&memory, &registers};
    g_walk = &state;
    unw_cursor_t cursor;
    if (unw_init_remote(&cursor, space.get(), moduleLookup.get()) == 0) {
        unw_word_t address = 0;
        unw_word_t previousStack = 0;
        do {
            unw_word_t stack = 0;
            if (unw_get_reg(&cursor, UNW_REG_IP, &address) != 0 || address == 0
                || unw_get_reg(&cursor, UNW_REG_SP, &stack) != 0)
                break;
            // A frame that does not move up the stack would repeat for ever.
            if (!frames.empty() && stack <= previousStack)
                break;
            previousStack = stack;
            frames.push_back(FrameAt(cursor, address));
        } while (frames.size() < FrameLimit && unw_step(&cursor) > 0);
    }
    g_walk = nullptr;
    return frames;
}

} // namespace crashreporter
