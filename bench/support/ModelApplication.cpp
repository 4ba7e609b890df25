/*
 * Makes an application object without GUI support, enough for an event loop.
 */
#include "support/Application.h"

#include <QCoreApplication>

std::unique_ptr<QCoreApplication> MakeApplication(int& argc, char** argv)
{
    return std::make_unique<QCoreApplication>(argc, argv);
}
