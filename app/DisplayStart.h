#pragma once

#include <QApplication>
#include <memory>
#include <string>

// Opens Qt's display for the program. Qt ends a process whose display it cannot open with
// an abort and a note about reinstalling; a user without a display (a remote shell, a
// build machine) is told plainly instead that a display is needed, and how to run without
// one, and the process ends with the start-up failure code.
class DisplayStart {
public:
    static std::unique_ptr<QApplication> OpenApplication(int& argc, char** argv);
    // What the user is told, with the display variables as they are set.
    static std::string NoDisplayText();
};
