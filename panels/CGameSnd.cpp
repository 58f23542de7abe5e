/*
 * Wraps the shared SdlAudio output so the game can load and play samples without checking for a
 * device. Init starts opening the output in the background at the chosen sample rate. The loads
 * return NoSoundSample only once that opening has ended without a device. Release closes the
 * output once, and the destructor calls it.
 */
#include "panels/CGameSnd.h"

#include "panels/SoundFile.h"

CGameSnd::CGameSnd(int sampleRate) : m_nSampleRate(sampleRate) {}

CGameSnd::~CGameSnd()
{
    Release();
}

bool CGameSnd::Init()
{
    m_bInitialised = true;
    // Init returns before the opening ends; IsNoSound is the call that blocks on it.
    SdlAudio::Instance().OpenInBackground(SdlAudio::DefaultDevice, m_nSampleRate);
    return true;
}

bool CGameSnd::IsNoSound() const
{
    return !m_bInitialised || !SdlAudio::Instance().WaitForOpening();
}

// While the output opens it is not known yet whether a device plays: the sample is kept.
bool CGameSnd::IsSilent() const
{
    return !m_bInitialised || (!SdlAudio::Instance().IsOpening() && IsNoSound());
}

CGameSnd::SampleHandle CGameSnd::LoadSample(const std::string& file)
{
    if (IsSilent())
        return NoSoundSample;
    const std::vector<char> data = SoundFile::Read(file);
    return LoadSample(data.data(), data.size());
}

CGameSnd::SampleHandle CGameSnd::LoadSample(const void* data, std::size_t size)
{
    if (IsSilent())
        return NoSoundSample;
    // Each sample is loaded with room for MaxPlaybacks playbacks at once.
    return SdlAudio::Instance().LoadSample(data, size, MaxPlaybacks);
}

CGameSnd::ChannelHandle CGameSnd::PlaySample(SampleHandle sample)
{
    return SdlAudio::Instance().PlaySample(sample);
}

void CGameSnd::Release()
{
    if (!m_bInitialised)
        return;
    // The flag is cleared before Close, so a second Release, such as the destructor's, does
    // nothing.
    m_bInitialised = false;
    SdlAudio::Instance().Close();
}
