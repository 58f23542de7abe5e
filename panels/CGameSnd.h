#pragma once

#include "panels/SdlAudio.h"

#include <cstddef>
#include <string>

// The main dialog's sound: it opens the output, falling back to silence when there is no
// device, and plays the samples the game loads one by one from its sound files.
class CGameSnd {
public:
    using SampleHandle = SdlAudio::SampleHandle;
    using ChannelHandle = SdlAudio::ChannelHandle;

    // What a load returns while no device plays: a sample that plays nothing.
    static constexpr SampleHandle NoSoundSample = 1;
    static constexpr int DefaultSampleRate = 44100;
    static constexpr int MaxPlaybacks = 4;

    explicit CGameSnd(int sampleRate = DefaultSampleRate);
    ~CGameSnd();
    CGameSnd(const CGameSnd&) = delete;
    CGameSnd& operator=(const CGameSnd&) = delete;

    // Opens the output, in the background; without a device everything goes on in silence.
    // Always true.
    bool Init();
    // A sample from a file (found whatever the case of its path) or from memory;
    // `NoSoundSample` in silence, 0 when the data cannot be read or decoded.
    SampleHandle LoadSample(const std::string& file);
    SampleHandle LoadSample(const void* data, std::size_t size);
    // A new channel of the sample from its start; 0 when nothing plays.
    ChannelHandle PlaySample(SampleHandle sample);
    // Stops the output and frees every sample of the process, the catalogue's included.
    void Release();
    // Waits for the output to be open.
    bool IsNoSound() const;

private:
    bool IsSilent() const;

    bool m_bInitialised = false;
    int m_nSampleRate;
};
