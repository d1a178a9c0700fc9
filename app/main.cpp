// SDL.h renames main where the platform needs its own entry point (phones).
#include <SDL.h>

#include <iostream>

#include "app/App.h"

int main(int argc, char* argv[]) { return App::Main(argc, argv, std::cout, std::cerr); }
