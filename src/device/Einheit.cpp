#include "device/Einheit.h"
