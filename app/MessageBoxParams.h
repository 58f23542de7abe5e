#pragma once

#include <string>

// What the application hands its message box besides text and style: the captions of the
// buttons and a time-out after which the box presses its default button (0: none).
struct MessageBoxParams {
    bool useCaptions = false;
    std::string okCaption;
    std::string cancelCaption;
    std::string yesCaption;
    std::string noCaption;
    int timeoutSeconds = 0;
};
