#include <latch>
