#pragma once

#include <core/log.h>
#include "../core/log.h"
