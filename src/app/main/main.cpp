/*
 * Starts Qt, passes the words after the program name to the application object and enters the
 * event loop only if InitInstance succeeds; ExitInstance gives the exit code either way.
 */
#include "Util/PUtil/controls/UserInterface.h"
#include "app/main/VallkorApp.h"

#include <QApplication>

#include <algorithm>

int main(int argc, char* argv[])
{
    // Another program's automation server has no window, and needs no display.
    const bool automation = std::any_of(argv + 1, argv + argc, [](const char* word) {
        return qstricmp(word, "-Automation") == 0 || qstricmp(word, "/Automation") == 0 || qstricmp(word, "-Embedding") == 0 ||
               qstricmp(word, "/Embedding") == 0;
    });
    // Set before QApplication is constructed, since it chooses its platform plugin then; a value
    // already in the environment wins.
    if (automation && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vallkor"));
    QApplication::setDesktopFileName(QStringLiteral("vallkor"));
    SetUpUserInterface();
    CVallkorApp vallkor(QApplication::arguments().mid(1));
    if (vallkor.InitInstance())
        QApplication::exec();
    return vallkor.ExitInstance();
}
