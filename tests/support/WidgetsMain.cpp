#include "Util/PUtil/controls/UserInterface.h"
#include "support/TestRun.h"

#include <QApplication>
#include <QTemporaryFile>

#include <cstdio>

namespace {

// Without a display, Qt complains of every window operation that it cannot perform.
void PrintUnlessAboutDisplay(QtMsgType /*type*/, const QMessageLogContext& /*context*/, const QString& message)
{
    if (!message.startsWith("This plugin does not support"))
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

int main(int argc, char** argv)
{
    PrepareTestProcess();
    qInstallMessageHandler(PrintUnlessAboutDisplay);
    // The default screen without a display is too small for the larger dialogs.
    QTemporaryFile screens;
    screens.open();
    screens.write(R"({"screens": [{"name": "test", "width": 1920, "height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96}]})");
    screens.flush();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screens.fileName()));
    const QApplication application(argc, argv);
    SetUpLook();
    return RunTests(argc, argv);
}
