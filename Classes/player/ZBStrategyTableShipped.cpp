// The expert's table as built into the program: the bytes zanbeck-solve
// wrote (tools/zanbeck-solve/expert-strategy.bin), put in by the assembler.
#include "ZBStrategyTable.h"

__asm__(
    ".section .rodata\n"
    ".balign 16\n"
    ".hidden zbStrategyTableBytes\n"
    ".hidden zbStrategyTableEnd\n"
    ".global zbStrategyTableBytes\n"
    ".global zbStrategyTableEnd\n"
    "zbStrategyTableBytes:\n"
    ".incbin \"" ZB_STRATEGY_TABLE_FILE
    "\"\n"
    "zbStrategyTableEnd:\n"
    ".previous\n");
extern "C" const uint8_t zbStrategyTableBytes[];
extern "C" const uint8_t zbStrategyTableEnd[];

const ZBStrategyTable& ZBStrategyTable::shipped() {
    static const ZBStrategyTable table = [] {
        ZBStrategyTable t;
        t.load(zbStrategyTableBytes, size_t(zbStrategyTableEnd - zbStrategyTableBytes));
        return t;
    }();
    return table;
}
