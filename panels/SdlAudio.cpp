#include "panels/SdlAudio.h"

#include "panels/SdlLibrary.h"
#include "platform/DebugOutput.h"
#include "platform/ModuleLoader.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr int OutputChannels = 2;
constexpr int ChunkFrames = 1024;
// Channels the mixer starts with; more are added whenever every one of them is busy.
constexpr int InitialMixerChannels = 16;

// Loaded by the first opening; every other call is made while the output is open.
const SdlLibrary& Sdl()
{
    return *SdlLibrary::Get();
}

// Takes the signature of ALSA's error handler.
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// ALSA writes a line to the error output for every step of a failed search for a device
// (eight of them without any sound card). A missing device is said once, by the caller:
// ALSA's handler is replaced by one that says nothing. The library stays loaded for SDL.
void SilenceAlsa()
{
    static const bool silenced = [] {
        std::string error;
        void* alsa = platform::ModuleLoader::Load("libasound.so.2", error);
        if (alsa == nullptr)
            return false;
        using SetHandler = int (*)(decltype(&IgnoreAlsaError));
        auto* set = reinterpret_cast<SetHandler>(platform::ModuleLoader::Symbol(alsa, "snd_lib_error_set_handler", error));
        return set != nullptr && set(&IgnoreAlsaError) == 0;
    }();
    (void)silenced;
}

bool OpenMixer(int sampleRate)
{
    SilenceAlsa();
    // SDL would take SIGINT and SIGTERM for a quit event nobody reads; the program ends on
    // them itself.
    Sdl().SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (Sdl().SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    if (Sdl().Mix_OpenAudioDevice(sampleRate, AUDIO_S16SYS, OutputChannels, ChunkFrames, nullptr, 0) == 0) {
        Sdl().Mix_AllocateChannels(InitialMixerChannels);
        return true;
    }
    Sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

// SDL's dummy driver is chosen only on request; it takes the place of the missing device.
bool OpenSilentMixer(int sampleRate)
{
    Sdl().SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    const bool opened = OpenMixer(sampleRate);
    Sdl().SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    return opened;
}

int MixerVolume(float volume)
{
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

} // namespace

SdlAudio& SdlAudio::Instance()
{
    static SdlAudio audio;
    return audio;
}

bool SdlAudio::Open(int device, int sampleRate)
{
    std::unique_lock output(m_outputLock);
    // Without the sound library nothing opens, not even the silent output: no sample loads
    // and nothing plays.
    if (!m_open && SdlLibrary::Get() != nullptr) {
        m_realDevice = device != NoSoundDevice && OpenMixer(sampleRate);
        m_open = m_realDevice || OpenSilentMixer(sampleRate);
        if (device != NoSoundDevice && !m_realDevice)
            platform::DebugOutput::Write("No sound device: the game plays without sound");
        if (m_open && IsPaused())
            Sdl().Mix_Pause(-1);
    }
    return m_realDevice;
}

void SdlAudio::OpenInBackground(int device, int sampleRate)
{
    std::scoped_lock opener(m_openerLock);
    if (m_opener.joinable())
        return;
    {
        std::shared_lock output(m_outputLock);
        if (m_open)
            return;
        std::scoped_lock samples(m_samplesLock);
        m_opening = true;
    }
    m_opener = std::jthread([this, device, sampleRate] {
        {
            std::unique_lock hold(m_holdLock);
            m_released.wait(hold, [this] { return !m_held; });
        }
        Open(device, sampleRate);
        // A pause asked for while opening is applied now.
        std::shared_lock output(m_outputLock);
        std::scoped_lock samples(m_samplesLock);
        m_opening = false;
        if (m_open && !m_paused)
            Sdl().Mix_Resume(-1);
        else if (m_open)
            Sdl().Mix_Pause(-1);
        // SDL keeps per-thread data (its error text) that only the thread itself can free.
        if (SdlLibrary::Get() != nullptr)
            Sdl().SDL_TLSCleanup();
    });
}

bool SdlAudio::IsOpening() const
{
    std::scoped_lock samples(m_samplesLock);
    return m_opening;
}

void SdlAudio::HoldOpening()
{
    std::scoped_lock hold(m_holdLock);
    m_held = true;
}

void SdlAudio::ReleaseOpening()
{
    {
        std::scoped_lock hold(m_holdLock);
        m_held = false;
    }
    m_released.notify_all();
}

void SdlAudio::JoinOpener() const
{
    {
        std::scoped_lock hold(m_holdLock);
        m_held = false;
    }
    m_released.notify_all();
    std::scoped_lock opener(m_openerLock);
    if (m_opener.joinable())
        m_opener.join();
}

bool SdlAudio::WaitForOpening()
{
    JoinOpener();
    std::shared_lock output(m_outputLock);
    return m_realDevice;
}

void SdlAudio::Close()
{
    WaitForOpening();
    std::unique_lock output(m_outputLock);
    if (!m_open)
        return;
    Sdl().Mix_HaltChannel(-1);
    {
        std::scoped_lock samples(m_samplesLock);
        for (auto& [handle, sample] : m_samples) {
            if (sample.chunk != nullptr)
                Sdl().Mix_FreeChunk(sample.chunk);
        }
        m_samples.clear();
    }
    Sdl().Mix_CloseAudio();
    Sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_open = false;
    m_realDevice = false;
}

bool SdlAudio::IsOpen() const
{
    JoinOpener();
    std::shared_lock output(m_outputLock);
    return m_open;
}

SdlAudio::SampleHandle SdlAudio::LoadSample(const void* data, std::size_t size, int maxPlaybacks)
{
    if (data == nullptr || size == 0 || size > static_cast<std::size_t>(INT32_MAX))
        return 0;
    {
        std::scoped_lock samples(m_samplesLock);
        if (m_opening)
            return AddSample(data, size, maxPlaybacks);
    }
    std::shared_lock output(m_outputLock);
    if (!m_open)
        return 0;
    // A file that does not decode is refused now, not at its first play.
    Mix_Chunk* chunk = Decode(data, size);
    if (chunk == nullptr)
        return 0;
    Sdl().Mix_FreeChunk(chunk);
    std::scoped_lock samples(m_samplesLock);
    return AddSample(data, size, maxPlaybacks);
}

SdlAudio::SampleHandle SdlAudio::AddSample(const void* data, std::size_t size, int maxPlaybacks)
{
    const auto* bytes = static_cast<const char*>(data);
    const SampleHandle handle = m_nextSample++;
    m_samples.emplace(handle, Sample{nullptr, std::vector<char>(bytes, bytes + size), std::max(maxPlaybacks, 1), {}});
    return handle;
}

// The whole file, whatever its format, in the output's format.
Mix_Chunk* SdlAudio::Decode(const void* data, std::size_t size)
{
    return Sdl().Mix_LoadWAV_RW(Sdl().SDL_RWFromConstMem(data, static_cast<int>(size)), 1);
}

SdlAudio::ChannelHandle SdlAudio::PlaySample(SampleHandle handle, float volume)
{
    JoinOpener();
    std::shared_lock output(m_outputLock);
    std::scoped_lock samples(m_samplesLock);
    const auto found = m_samples.find(handle);
    if (!m_open || m_paused || found == m_samples.end())
        return 0;
    Sample& sample = found->second;
    if (sample.chunk == nullptr) {
        sample.chunk = Decode(sample.file.data(), sample.file.size());
        if (sample.chunk == nullptr)
            return 0;
        sample.file = {};
    }
    std::erase_if(sample.channels,
                  [&](int channel) { return Sdl().Mix_Playing(channel) == 0 || Sdl().Mix_GetChunk(channel) != sample.chunk; });
    const int channel = static_cast<int>(sample.channels.size()) >= sample.maxPlaybacks ? ReusedChannel(sample)
                                                                                          : FreeChannel();
    Sdl().Mix_Volume(channel, MixerVolume(volume));
    if (Sdl().Mix_PlayChannelTimed(channel, sample.chunk, 0, -1) < 0)
        return 0;
    sample.channels.push_back(channel);
    return static_cast<ChannelHandle>(channel) + 1;
}

// The play that has sounded longest gives up its channel.
int SdlAudio::ReusedChannel(Sample& sample)
{
    const int channel = sample.channels.front();
    sample.channels.erase(sample.channels.begin());
    return channel;
}

int SdlAudio::FreeChannel()
{
    const int free = Sdl().Mix_GroupAvailable(-1);
    if (free >= 0)
        return free;
    const int allocated = Sdl().Mix_AllocateChannels(-1);
    Sdl().Mix_AllocateChannels(allocated * 2);
    return allocated;
}

bool SdlAudio::IsPlaying(ChannelHandle channel) const
{
    JoinOpener();
    std::shared_lock output(m_outputLock);
    return IsPlayingLocked(channel);
}

bool SdlAudio::IsPlayingLocked(ChannelHandle channel) const
{
    return m_open && channel != 0 && static_cast<int>(channel) <= Sdl().Mix_AllocateChannels(-1)
        && Sdl().Mix_Playing(static_cast<int>(channel) - 1) != 0;
}

SdlAudio::SampleHandle SdlAudio::SampleOnChannel(ChannelHandle channel) const
{
    JoinOpener();
    std::shared_lock output(m_outputLock);
    if (!IsPlayingLocked(channel))
        return 0;
    const Mix_Chunk* chunk = Sdl().Mix_GetChunk(static_cast<int>(channel) - 1);
    std::scoped_lock samples(m_samplesLock);
    for (const auto& [handle, sample] : m_samples) {
        if (sample.chunk == chunk)
            return handle;
    }
    return 0;
}

void SdlAudio::SetPaused(bool paused)
{
    {
        std::scoped_lock samples(m_samplesLock);
        m_paused = paused;
        if (m_opening)
            return;
    }
    std::shared_lock output(m_outputLock);
    std::scoped_lock samples(m_samplesLock);
    if (!m_open)
        return;
    if (m_paused)
        Sdl().Mix_Pause(-1);
    else
        Sdl().Mix_Resume(-1);
}

bool SdlAudio::IsPaused() const
{
    std::scoped_lock samples(m_samplesLock);
    return m_paused;
}
