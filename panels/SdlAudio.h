#pragma once

#include <cstddef>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <shared_mutex>
#include <thread>
#include <vector>

struct Mix_Chunk;

// The process's one sound output on SDL_mixer, shared by the frame's sound and the sound
// catalogue. Samples and channels are handed out as plain numbers: a handle that is
// unknown (0, 1, or one whose output was closed since) plays nothing. The output may be
// used from the catalogue's loading thread and the user-interface thread at once: opening
// and closing take the output exclusively, loading and playing share it.
class SdlAudio {
public:
    using SampleHandle = std::uint32_t;
    using ChannelHandle = std::uint32_t;

    static constexpr int DefaultDevice = -1;
    static constexpr int NoSoundDevice = 0;

    static SdlAudio& Instance();

    // Opens the output: the default device, else (or for `NoSoundDevice`) SDL's dummy driver,
    // which takes samples and plays them silently. True when a real device plays; an output
    // already open stays as it is.
    bool Open(int device, int sampleRate);
    // Opens the output as Open does, on a thread of its own: finding no device can take SDL a
    // tenth of a second, which the start does not wait for. Loading and pausing go on
    // meanwhile (a sample loaded before the output is open is checked at its first play);
    // everything else waits for the opening.
    void OpenInBackground(int device, int sampleRate);
    bool IsOpening() const;
    // A background opening waits from HoldOpening until ReleaseOpening, or until something
    // needs the output; it does not wait without a hold.
    void HoldOpening();
    void ReleaseOpening();
    // After an opening still under way: true when a real device plays.
    bool WaitForOpening();
    // Stops every channel, frees every sample and closes the output.
    void Close();
    bool IsOpen() const;

    // A sample of a file held in memory; 0 when the data does not decode or no output is
    // open. The file is kept as it is and decoded again on the sample's first play, so that
    // samples never played take no more room than their files. At most `maxPlaybacks` of it
    // sound at once: a further play restarts the one that has played longest.
    SampleHandle LoadSample(const void* data, std::size_t size, int maxPlaybacks);
    // A new channel of the sample, started from the beginning at `volume` (0..1); 0 when
    // nothing plays (unknown sample, paused output).
    ChannelHandle PlaySample(SampleHandle sample, float volume = 1.0f);
    bool IsPlaying(ChannelHandle channel) const;
    // The sample a playing channel sounds; 0 when it plays none.
    SampleHandle SampleOnChannel(ChannelHandle channel) const;

    // Pausing holds every channel and refuses new plays until the output is resumed.
    void SetPaused(bool paused);
    bool IsPaused() const;

private:
    struct Sample {
        Mix_Chunk* chunk = nullptr; // null until the first play
        std::vector<char> file;     // until the first play decodes it
        int maxPlaybacks = 1;
        std::vector<int> channels; // this sample's latest plays, the oldest first
    };

    SdlAudio() = default;
    static Mix_Chunk* Decode(const void* data, std::size_t size);
    // Both are called with the samples' lock held.
    int FreeChannel();
    static int ReusedChannel(Sample& sample);
    // Called with the output's lock held.
    bool IsPlayingLocked(ChannelHandle channel) const;
    // Waits for an opening under way to end.
    void JoinOpener() const;
    // Called with the samples' lock held.
    SampleHandle AddSample(const void* data, std::size_t size, int maxPlaybacks);

    mutable std::shared_mutex m_outputLock;
    mutable std::mutex m_samplesLock;
    bool m_open = false;
    bool m_realDevice = false;
    bool m_paused = false;
    bool m_opening = false; // under the samples' lock
    mutable std::mutex m_holdLock;
    mutable std::condition_variable m_released;
    mutable bool m_held = false;
    mutable std::mutex m_openerLock;
    mutable std::jthread m_opener;
    std::map<SampleHandle, Sample> m_samples;
    SampleHandle m_nextSample = FirstSampleHandle;

    // Handles start far above 1, the "loaded in no-sound mode" value.
    static constexpr SampleHandle FirstSampleHandle = 0x100;
};
