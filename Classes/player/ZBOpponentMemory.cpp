#include "ZBOpponentMemory.h"

ZBOpponentMemory* ZBOpponentMemory::current_ = nullptr;
