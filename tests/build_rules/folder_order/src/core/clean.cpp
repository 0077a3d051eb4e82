// Includes from core's own folder in every spelling, and headers from outside src.
// clang-format off
#include "log.h"
#include "core/log.h"
#include "../core/./log.h"
#  include <core/log.h>
#include <gtest/gtest.h>
#include <windows.h>
#include <vector>
#include "sevenzip/reader.h"
