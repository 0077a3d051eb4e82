#if 0
#include "index/job_pool.h"
#endif
#include "core/log.h"
