// Precompiled for the tests of widgets.

#include "WidgetsPch.h"

#include <QTest>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../../tests/support/Printers.h"
