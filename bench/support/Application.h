#pragma once

#include <QCoreApplication>

#include <memory>

// The application object of a benchmark: one with widgets only when the benchmark needs them.
std::unique_ptr<QCoreApplication> MakeApplication(int& argc, char** argv);
