#define LOG "core/log.h"
#include LOG
