// Precompiled for the tests of models.

#include "ModelPch.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../../tests/support/Printers.h"
