#include "core/../index/job_pool.h"
