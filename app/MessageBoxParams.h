#pragma once

#include "skin/SkinMsgBoxParams.h"

// What the application hands its message box besides text and style: the skinned box's
// record (captions, time-out, colours, remembered answers).
using MessageBoxParams = SkinMsgBoxParams;
