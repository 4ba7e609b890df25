#pragma once

#include <QString>

// The root of the checkout, for tests that read files kept beside them.
QString SourceFolder();
