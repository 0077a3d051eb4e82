#include "index/job_pool.h"  // a comment; with a semicolon
