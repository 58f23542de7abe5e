#pragma once

#include "tests/app/ClientTestSupport.h"

// The game's dialog with its state open to the tests.
class OpenGameDlg : public CGameClientDlg {
public:
    using CGameClientDlg::State;
};

using GameDialogFixture = StartedClientTest<OpenGameDlg>;
