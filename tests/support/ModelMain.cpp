/*
 * Prepares the process, then runs the tests under a QCoreApplication, without a GUI.
 */
#include "support/TestRun.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    PrepareTestProcess();
    const QCoreApplication application(argc, argv);
    return RunTests(argc, argv);
}
