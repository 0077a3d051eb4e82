// clang-format off
# /* why */ include "index/job_pool.h"
