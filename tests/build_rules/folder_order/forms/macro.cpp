#define JOBS "index/job_pool.h"
#include JOBS
