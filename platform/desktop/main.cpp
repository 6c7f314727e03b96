// The program's main(): everything it does is the start-up code's and then WinMain's.
#include "platform/desktop/run_program.h"

int main(int argc, char** argv) { return platform::RunProgram(argc, argv); }
