#include "game/CGameClientApp.h"

#include <QApplication>

// The one application object, built before the program's entry like the framework's.
CGameClientApp theApp;

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    return theApp.Run(argc, argv);
}
