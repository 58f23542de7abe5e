#pragma once

#include <cstddef>
#include <cstdint>

// One emotion of the picker: its picture, the code that stands for it in chat text and the
// name the picker shows.
struct EmotionRecord {
    char szPicture[260];
    char szCode[64];
    char szName[64];
};

static_assert(offsetof(EmotionRecord, szCode) == 260);

// The owner of the emotion picker hears of the user's choice through it.
class IEmotionSink {
public:
    virtual void OnEmotionChosen(const EmotionRecord& emotion) = 0;

protected:
    ~IEmotionSink() = default;
};
