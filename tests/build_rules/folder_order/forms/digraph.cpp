// clang-format off
%:include "index/job_pool.h"
