#pragma once

#include "panels/SdlAudio.h"

#include <array>
#include <map>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>
#include <vector>

// The process's catalogue of sound effects from the game's "snd.xml": an id names lists
// of samples per speaker's gender, in two types, and a play picks one of the right list at
// random. The catalogue is read once on a loading thread of its own
// (`LoadSndResource`) and published whole when that run ends, so the user-interface thread
// never sees it half built: until then every play plays nothing.
class BassSndManager {
public:
    using SampleHandle = SdlAudio::SampleHandle;
    using ChannelHandle = SdlAudio::ChannelHandle;
    using GenderLists = std::array<std::vector<SampleHandle>, 3>;
    using Catalogue = std::map<std::string, GenderLists>;

    static constexpr int SampleRate = 44100;
    static constexpr int MaxPlaybacks = 3;

    BassSndManager() = default;
    BassSndManager(const BassSndManager&) = delete;
    BassSndManager& operator=(const BassSndManager&) = delete;

    // Opens the output in the background (silent without a device) and takes the catalogue
    // file; its samples
    // are named relative to the catalogue's folder, the game folder. A catalogue read
    // before is dropped.
    void Init(const std::string& catalogueFile);
    // The loading thread's body: reads the catalogue and publishes it, unless `stop` was
    // requested first (a shut-down while loading), which ends the run between two samples.
    void LoadSndResource(std::stop_token stop = {});
    // Plays a sample of the id: type 1 when `typeFlag` is set, else type 0; gender 0 or 1
    // take their own list when it holds samples, everything else list 2. 0 when nothing
    // plays.
    ChannelHandle PlaySound(const std::string& id, int gender, bool typeFlag);
    // Resumes the output when true, pauses it (the frame's sound included) when false.
    void EnableSound(bool enable);
    bool IsSoundEnabled() const { return m_bSoundEnabled; }
    // The published lists of an id in a type; all empty before the catalogue is published
    // or for an id it does not hold.
    GenderLists FindSound(const std::string& id, bool typeFlag) const;

private:
    struct Catalogues {
        std::array<Catalogue, 2> byType;
    };

    std::shared_ptr<const Catalogues> Published() const;
    void Publish(std::shared_ptr<const Catalogues> catalogues);

    // Every channel the catalogue plays takes this volume.
    static constexpr float Volume = 1.0f;

    bool m_bSoundEnabled = true;
    std::string m_catalogueFile;
    mutable std::mutex m_publishLock;
    std::shared_ptr<const Catalogues> m_catalogues;
};

// The one catalogue of the process, made on first use and never deleted.
BassSndManager& GetBassSndManager();
