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
    m_bNoSound = !SdlAudio::Instance().Open(SdlAudio::DefaultDevice, m_nSampleRate);
    return true;
}

CGameSnd::SampleHandle CGameSnd::LoadSample(const std::string& file)
{
    if (m_bNoSound)
        return NoSoundSample;
    const std::vector<char> data = SoundFile::Read(file);
    return LoadSample(data.data(), data.size());
}

CGameSnd::SampleHandle CGameSnd::LoadSample(const void* data, std::size_t size)
{
    if (m_bNoSound)
        return NoSoundSample;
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
    m_bInitialised = false;
    m_bNoSound = true;
    SdlAudio::Instance().Close();
}
