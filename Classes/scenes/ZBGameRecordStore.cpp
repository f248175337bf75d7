#include "scenes/ZBGameRecordStore.h"

ZBGameRecordStore* ZBGameRecordStore::current_ = nullptr;
