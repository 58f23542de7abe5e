#include "panels/SdlLibrary.h"

#include "platform/DebugOutput.h"
#include "platform/ModuleLoader.h"

#include <memory>
#include <string>
#include <type_traits>

namespace {

// SDL_mixer's library brings SDL's with it; its symbols are found through it.
constexpr const char* MixerLibrary = "libSDL2_mixer-2.0.so.0";

std::unique_ptr<SdlLibrary> LoadLibrary()
{
    std::string error;
    void* module = platform::ModuleLoader::Load(MixerLibrary, error);
    // Without the library or any one of its functions the output plays silently; the reason
    // is said once, here.
    auto library = std::make_unique<SdlLibrary>();
    // The first function missing (SDL before 2.24 lacks SDL_ResetHint) is reason enough.
    const auto bind = [&](auto& function, const char* name) {
        if (!error.empty())
            return;
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(
            platform::ModuleLoader::Symbol(module, name, error));
    };
    bind(library->SDL_SetHint, "SDL_SetHint");
    bind(library->SDL_SetHintWithPriority, "SDL_SetHintWithPriority");
    bind(library->SDL_ResetHint, "SDL_ResetHint");
    bind(library->SDL_InitSubSystem, "SDL_InitSubSystem");
    bind(library->SDL_QuitSubSystem, "SDL_QuitSubSystem");
    bind(library->SDL_TLSCleanup, "SDL_TLSCleanup");
    bind(library->SDL_RWFromConstMem, "SDL_RWFromConstMem");
    bind(library->Mix_OpenAudioDevice, "Mix_OpenAudioDevice");
    bind(library->Mix_CloseAudio, "Mix_CloseAudio");
    bind(library->Mix_AllocateChannels, "Mix_AllocateChannels");
    bind(library->Mix_GroupAvailable, "Mix_GroupAvailable");
    bind(library->Mix_LoadWAV_RW, "Mix_LoadWAV_RW");
    bind(library->Mix_FreeChunk, "Mix_FreeChunk");
    bind(library->Mix_PlayChannelTimed, "Mix_PlayChannelTimed");
    bind(library->Mix_HaltChannel, "Mix_HaltChannel");
    bind(library->Mix_Playing, "Mix_Playing");
    bind(library->Mix_GetChunk, "Mix_GetChunk");
    bind(library->Mix_Volume, "Mix_Volume");
    bind(library->Mix_Pause, "Mix_Pause");
    bind(library->Mix_Resume, "Mix_Resume");
    if (!error.empty()) {
        platform::DebugOutput::Write("No sound: " + error);
        return nullptr;
    }
    // The library stays loaded for the process: SDL's threads may run its code until the end.
    return library;
}

} // namespace

const SdlLibrary* SdlLibrary::Get()
{
    static const std::unique_ptr<SdlLibrary> library = LoadLibrary();
    return library.get();
}
