#include "frame/program.h"

int main() { return WinMain(); }
