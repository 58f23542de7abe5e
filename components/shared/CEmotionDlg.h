#pragma once

#include "components/support/ComponentObject.h"
#include "interfaces/IEmotionDlg.h"

#include <vector>

// The emotion picker's catalogue: the emotions of the emotion folder (its catalogue file, or
// its pictures), each with its picture, code and name; shown ten to a row in cells of 30
// pixels.
class CEmotionDlg final : public ComponentObject<IEmotionDlg, IID_IEmotionDlg> {
public:
    bool Create(IEmotionSink* owner) override;
    bool HasWindow() override { return m_created; }
    bool SetEmotionFolder(const char* folder) override;
    void GetWindowSize(std::int32_t* width, std::int32_t* height) override;
    std::uint32_t GetEmotionCount() override { return static_cast<std::uint32_t>(m_emotions.size()); }
    const EmotionRecord* GetEmotion(std::uint32_t index) override;
    void ChooseEmotion(std::uint32_t index) override;

private:
    IEmotionSink* m_owner = nullptr;
    bool m_created = false;
    std::vector<EmotionRecord> m_emotions;
};
