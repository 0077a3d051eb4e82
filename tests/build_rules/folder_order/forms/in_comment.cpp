/* No longer needed:
#include "index/job_pool.h"
*/
#include "core/log.h"
