#pragma once
#include "comm/Interface.h"
class CTcpPort : public CInterface
{
};
