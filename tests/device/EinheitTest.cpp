#include "device/Einheit.h"

#include <gtest/gtest.h>
