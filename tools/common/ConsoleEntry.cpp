// ConsoleEntry: the entry of a console program on Windows whose main SDL's
// header renamed to SDL_main. SDL's own SDLmain would send standard output
// to stdout.txt; the tools write theirs to the console or a pipe, byte for
// byte as elsewhere. It starts nothing of SDL: HOSTStart does that.
// Linked only where SDL_main is the program's main (praxi_console_program).
#include "System.h"

extern "C" int SDL_main(int argc, char** argv);

int main(int argc, char** argv) {
  praxi::system::binaryStandardStreams();
  return SDL_main(argc, argv);
}
