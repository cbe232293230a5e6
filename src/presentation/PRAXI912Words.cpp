// PRAXI912Words: the word list the interludes show, one word per line. Only
// capitals, digits, the space and "," "." "/", which the 8 x 8 font draws.
#include "presentation/PRAXI912Interlude.h"

namespace praxi {

const char wordList[] =
    "MOXA\n"
    "DEMO\n"
    "0912\n"         // release number
    "HIGH VALLEY\n"  // the event
    "QUELLTAL\n"     // its other name, the one the scroll text uses
    "PARTY\n"
    "20261220\n"  // release date, also the version of the program's record
    "VALDORIA\n"  // the event's country
    "2026\n"
    "JULY/AUGUST\n"
    "COMPETITION\n"
    "ASSEMBLER\n"
    "PROGRAM\n"
    "SUMMER\n"
    "LONDON, U.K.\n"
    "HOLYDAYS\n"
    "OLYMPIC GAMES\n"
    "SPORTS\n"
    "HEALTH\n"
    "LOVE\n"
    "PEACE\n"
    "JUSTICE\n"
    "EARTH\n";

}  // namespace praxi
