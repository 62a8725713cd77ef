#include "comm/Interface.h"
