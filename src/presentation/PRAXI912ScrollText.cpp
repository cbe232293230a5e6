// The built-in scroll text: 1262 characters in 67 lines, read by the vector
// scroller as one endless ring (newlines and spaces draw as blank cells).
// The blank runs pace the text between its sections: the opening screenful,
// title, date, event, the plea, the key help, greetings, the article, the
// addresses, the credits and a run of the font's punctuation and digits.
#include "presentation/PRAXI912Scroller.h"

namespace praxi {

// clang-format off
extern const char scrollText[] =
    "\n"
    "\n"
    "                    \n"
    "                    \n"
    "                    \n"
    "                    \n"
    "                    \n"
    "                    \n"
    "                    \n"
    "                    \n"
    "                    \n"
    "                    \n"
    "                    \n"
    "                    \n"
    "PRAXI912       \n"
    "DATE: 20261220       \n"
    "                    \n"
    "QUELLTAL PARTY 2026 \n"
    "VALDORIA, EUROPE. \n"
    "                    \n"
    "PLEASE, DON'T USE DRUGS. \n"
    "DRUGS ARE BAD FOR THE HEALTH. \n"
    "THANKS! \n"
    "                    \n"
    "PRESS KEYS: \n"
    "5: 25 F.P.S.  \n"
    "6: FASTEST F.P.S.  \n"
    "8: FRAMES PER SECOND (F.P.S.)  \n"
    "U,I: SCROLL SPEED  \n"
    "ESC,Q: EXIT  \n"
    "SPACE: NEXT PART  \n"
    "M: FADE ON/OFF  \n"
    "B: GLARE ON/OFF  \n"
    "                    \n"
    "SAY NO TO DRUGS. \n"
    "                    \n"
    "GREETINGS TO:    \n"
    "SCENE.EXAMPLE.ORG, \n"
    "SINE WAVERS, \n"
    "QUADRA CREW, \n"
    "BYTE ORCHARD, \n"
    "LAST RASTER, \n"
    "VECTORIA, \n"
    "LANTERN, \n"
    "PIXEL FALL, \n"
    "... \n"
    "              \n"
    "UNIVERSAL DECLARATION OF\n"
    "HUMAN RIGHTS, 1948-12-10,\n"
    "UNITED NATIONS OF EARTH:\n"
    "ARTICLE 04 - \n"
    "NO ONE SHALL BE HELD IN SLAVERY \n"
    "NOR SERVITUDE; \n"
    "SLAVERY AND THE SLAVE TRADE \n"
    "SHALL BE PROHIBITED \n"
    "IN ALL THEIR FORMS. \n"
    "                    \n"
    "VISIT: WWW.EXAMPLE.ORG/MOXA \n"
    "  \n"
    "CONTACT: MOXA@EXAMPLE.ORG \n"
    "  \n"
    "CODE BY T. VALDEN. \n"
    "(C) 20261220 MOXA. \n"
    "FREE TO SHOW IT. \n"
    "                      \n"
    "!\"#$%&'()*+,-./0123456789 \n"
    "                      \n";
// clang-format on

static_assert(sizeof(scrollText) == 1262 + 1, "the scroll text keeps its length");

}  // namespace praxi
