#include "support/TestRun.h"

#include <QApplication>

int main(int argc, char** argv)
{
    PrepareTestProcess();
    const QApplication application(argc, argv);
    return RunTests(argc, argv);
}
