// Every platform test starts from a freshly powered-on machine.
#pragma once

#include <gtest/gtest.h>

#include "platform/machine.h"

class PlatformTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetMachine(); }
  void TearDown() override { ResetMachine(); }
};
