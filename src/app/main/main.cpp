#include "Util/PUtil/controls/UserInterface.h"
#include "app/main/VallkorApp.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vallkor"));
    QApplication::setDesktopFileName(QStringLiteral("vallkor"));
    SetUpUserInterface();
    CVallkorApp vallkor(QApplication::arguments().mid(1));
    if (vallkor.InitInstance())
        QApplication::exec();
    return vallkor.ExitInstance();
}
