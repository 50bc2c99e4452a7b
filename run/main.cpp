// The program: one run of one deck.
#include "run/program_entry.hpp"

int main(int argc, char** argv) { return kelvora::program_main(argc, argv); }
