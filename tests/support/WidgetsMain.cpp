#include "support/TestRun.h"

#include <QApplication>
#include <QTemporaryFile>

int main(int argc, char** argv)
{
    PrepareTestProcess();
    // The default screen without a display is too small for the larger dialogs.
    QTemporaryFile screens;
    screens.open();
    screens.write(R"({"screens": [{"name": "test", "width": 1920, "height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96}]})");
    screens.flush();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screens.fileName()));
    const QApplication application(argc, argv);
    return RunTests(argc, argv);
}
