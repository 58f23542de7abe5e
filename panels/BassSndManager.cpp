/*
 * Keeps the sound-effect catalogue. Init opens the output and remembers the catalogue file;
 * LoadSndResource parses it on its own thread into a fresh Catalogues object and hands it over
 * through Publish; PlaySound and FindSound read whatever Published returns. The mutex guards only
 * the shared pointer: a published catalogue is never changed afterwards, so readers use it without
 * the lock while their copy of the pointer keeps it alive.
 */
#include "panels/BassSndManager.h"

#include "core/XmlDocumentFile.h"
#include "panels/SoundFile.h"
#include "platform/DebugOutput.h"
#include "platform/PathLookup.h"
#include "view/Utf8ToAnsi.h"

#include <tinyxml.h>

#include <cstdlib>
#include <filesystem>

namespace {

constexpr std::size_t SharedGenderList = 2;

// The slot a sample is stored in by its gender attribute: 1 and 2 keep their own slot and anything
// else, a missing attribute included, goes to slot 0; gender="2" lands in the shared list 2.
std::size_t GenderList(int gender)
{
    return gender == 1 || gender == 2 ? static_cast<std::size_t>(gender) : 0;
}

int IntAttribute(const TiXmlElement& element, const char* name)
{
    // A missing or non-numeric attribute reads as 0, so a snd without a type counts as type 0.
    int value = 0;
    return element.QueryIntAttribute(name, &value) == TIXML_SUCCESS ? value : 0;
}

} // namespace

BassSndManager& GetBassSndManager()
{
    // Never deleted, so no destructor runs at process exit.
    static BassSndManager* manager = new BassSndManager();
    return *manager;
}

void BassSndManager::Init(const std::string& catalogueFile)
{
    SdlAudio::Instance().OpenInBackground(SdlAudio::DefaultDevice, SampleRate);
    m_catalogueFile = catalogueFile;
    // Until the loading run publishes, every play finds nothing and returns 0.
    Publish(nullptr);
}

// Only types 0 and 1 are ever played, so samples of other types are not loaded at all.
void BassSndManager::LoadSndResource(std::stop_token stop)
{
    // Every sample of the catalogue is checked as it loads: not before the output is open.
    SdlAudio::Instance().WaitForOpening();
    TiXmlDocument document;
    std::string error;
    if (!XmlDocumentFile::Load(platform::PathLookup::Resolve(m_catalogueFile), XmlDocumentFile::Encoding::Utf8, document,
                               error)) {
        platform::DebugOutput::Write(error);
        return;
    }
    const TiXmlElement* root = document.FirstChildElement("sndresource");
    if (std::string failure = XmlDocumentFile::Failure(document); !failure.empty() || root == nullptr) {
        // A catalogue that gives nothing is as worth saying as one the reader refused.
        platform::DebugOutput::Write("XML error in " + m_catalogueFile + ": " +
                                     (failure.empty() ? "it has no \"sndresource\" element" : failure));
        return;
    }
    const std::filesystem::path folder = std::filesystem::path(m_catalogueFile).parent_path();
    auto catalogues = std::make_shared<Catalogues>();
    for (const TiXmlElement* item = root->FirstChildElement("item"); item; item = item->NextSiblingElement("item")) {
        const char* id = item->Attribute("id");
        if (id == nullptr)
            break; // an item without an id ends the whole catalogue
        for (const TiXmlElement* snd = item->FirstChildElement("snd"); snd; snd = snd->NextSiblingElement("snd")) {
            // Returning here discards everything built so far, so a partial catalogue is never
            // published.
            if (stop.stop_requested())
                return;
            const int type = IntAttribute(*snd, "type");
            const char* file = snd->Attribute("file");
            if ((type != 0 && type != 1) || file == nullptr)
                continue;
            const std::string name = Utf8ToAnsi(file);
            if (name.empty())
                continue;
            const std::vector<char> data = SoundFile::Read((folder / name).string());
            const SampleHandle sample = SdlAudio::Instance().LoadSample(data.data(), data.size(), MaxPlaybacks);
            // A sample the output refuses comes back as handle 0 and is dropped, so the lists hold
            // only non-zero handles.
            if (sample != 0)
                catalogues->byType[static_cast<std::size_t>(type)][id][GenderList(IntAttribute(*snd, "gender"))]
                    .push_back(sample);
        }
    }
    // Published once and whole, after the last item; an id seen under several items collects all
    // their samples in one list per gender.
    Publish(std::move(catalogues));
}

BassSndManager::ChannelHandle BassSndManager::PlaySound(const std::string& id, int gender, bool typeFlag)
{
    const GenderLists lists = FindSound(id, typeFlag);
    // Gender 0 or 1 selects its own list, any other value the shared list 2. Gender 1 with an
    // empty list 1 falls back to list 2, and the call returns 0 when that is empty too.
    const std::size_t wanted = gender == 0 || gender == 1 ? static_cast<std::size_t>(gender) : SharedGenderList;
    const std::vector<SampleHandle>& list = lists[wanted].empty() ? lists[SharedGenderList] : lists[wanted];
    if (list.empty())
        return 0;
    // Any sample of the chosen list may play: rand() modulo the list's size picks it.
    const SampleHandle sample = list[static_cast<std::size_t>(std::rand()) % list.size()];
    return SdlAudio::Instance().PlaySample(sample, Volume);
}

void BassSndManager::EnableSound(bool enable)
{
    m_bSoundEnabled = enable;
    // PlaySound does not read the flag; silence comes from the paused output.
    SdlAudio::Instance().SetPaused(!enable);
}

BassSndManager::GenderLists BassSndManager::FindSound(const std::string& id, bool typeFlag) const
{
    // The local pointer keeps the catalogue alive even if Init publishes null meanwhile, and the
    // lists are returned by value for the same reason.
    const std::shared_ptr<const Catalogues> catalogues = Published();
    if (catalogues == nullptr)
        return {};
    const Catalogue& catalogue = catalogues->byType[typeFlag ? 1 : 0];
    const auto found = catalogue.find(id);
    return found != catalogue.end() ? found->second : GenderLists{};
}

std::shared_ptr<const BassSndManager::Catalogues> BassSndManager::Published() const
{
    std::scoped_lock lock(m_publishLock);
    return m_catalogues;
}

void BassSndManager::Publish(std::shared_ptr<const Catalogues> catalogues)
{
    std::scoped_lock lock(m_publishLock);
    m_catalogues = std::move(catalogues);
}
