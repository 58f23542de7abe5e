#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

// The functions of SDL and SDL_mixer the sound output uses, loaded from the libraries when the
// output first opens rather than with the program: with their own dependencies they are some
// forty libraries, which the start would otherwise map and link before its first frame.
struct SdlLibrary {
    // Loaded once, by the first caller; null when the libraries or a function are missing.
    static const SdlLibrary* Get();

    decltype(&::SDL_SetHint) SDL_SetHint = nullptr;
    decltype(&::SDL_SetHintWithPriority) SDL_SetHintWithPriority = nullptr;
    decltype(&::SDL_ResetHint) SDL_ResetHint = nullptr;
    decltype(&::SDL_InitSubSystem) SDL_InitSubSystem = nullptr;
    decltype(&::SDL_QuitSubSystem) SDL_QuitSubSystem = nullptr;
    decltype(&::SDL_TLSCleanup) SDL_TLSCleanup = nullptr;
    decltype(&::SDL_RWFromConstMem) SDL_RWFromConstMem = nullptr;
    decltype(&::Mix_OpenAudioDevice) Mix_OpenAudioDevice = nullptr;
    decltype(&::Mix_CloseAudio) Mix_CloseAudio = nullptr;
    decltype(&::Mix_AllocateChannels) Mix_AllocateChannels = nullptr;
    decltype(&::Mix_GroupAvailable) Mix_GroupAvailable = nullptr;
    decltype(&::Mix_LoadWAV_RW) Mix_LoadWAV_RW = nullptr;
    decltype(&::Mix_FreeChunk) Mix_FreeChunk = nullptr;
    decltype(&::Mix_PlayChannelTimed) Mix_PlayChannelTimed = nullptr;
    decltype(&::Mix_HaltChannel) Mix_HaltChannel = nullptr;
    decltype(&::Mix_Playing) Mix_Playing = nullptr;
    decltype(&::Mix_GetChunk) Mix_GetChunk = nullptr;
    decltype(&::Mix_Volume) Mix_Volume = nullptr;
    decltype(&::Mix_Pause) Mix_Pause = nullptr;
    decltype(&::Mix_Resume) Mix_Resume = nullptr;
};
