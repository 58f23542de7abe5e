#pragma once

#include "interfaces/IUnknownEx.h"
#include "interfaces/ReservedSlot.h"
#include "interfaces/IEmotionSink.h"

#include <cstdint>

inline constexpr GUID CLSID_EmotionDlg = GuidFromText("4AD1E8F8-CE39-40CD-B78F-8BA33FC8D718");
inline constexpr GUID IID_IEmotionDlg = GuidFromText("C71D647D-541C-46D0-B040-1B4086E612F4");

// The platform's emotion picker: the catalogue of emotions and the picker's size; the side
// panel shows it and reports the user's choice, which reaches the owner's sink.
class IEmotionDlg : public IUnknownEx {
public:
    // 3: true when the picker has its window (a catalogue to show).
    virtual bool Create(IEmotionSink* owner) = 0;
    virtual bool HasWindow() = 0;                                                           // 4
    virtual bool SetEmotionFolder(const char* folder) = 0;                                  // 5
    virtual void GetWindowSize(std::int32_t* width, std::int32_t* height) = 0;               // 6
    virtual std::uint32_t GetEmotionCount() = 0;                                            // 7
    virtual const EmotionRecord* GetEmotion(std::uint32_t index) = 0;                       // 8: null past the last
    // 9: the owner's sink receives the chosen record; an index past the last does nothing.
    virtual void ChooseEmotion(std::uint32_t index) = 0;

protected:
    ~IEmotionDlg() = default;
};
