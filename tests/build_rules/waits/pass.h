#pragma once

#include "flag.h"

struct pass {
  flag started;
};
