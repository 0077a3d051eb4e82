#include <index/job_pool.h>
