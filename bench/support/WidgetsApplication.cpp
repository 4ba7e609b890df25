/*
 * Makes the application object as a QApplication, which must exist before any widget.
 */
#include "support/Application.h"

#include <QApplication>

std::unique_ptr<QCoreApplication> MakeApplication(int& argc, char** argv)
{
    return std::make_unique<QApplication>(argc, argv);
}
