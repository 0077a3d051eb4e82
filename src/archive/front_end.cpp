// Compiles the front end's two main files as they are, with a few of their calls redirected.

// Each name is declared before it is redirected, so that only the calls change.
#include "archive/front_end.h"

#include "7zip/UI/Console/BenchCon.h"
#include "DllSecur.h"

#define main front_end_main
#define GetCommandLineW tarnel::front_end_command_line
#define Extract tarnel::front_end_extract

// The benchmark needs the encoders, which are not linked.
#define BenchCon(...) (static_cast<void>(so), E_NOTIMPL)

// Both would change the whole process.
#define SetFileApisToOEM()
#define My_SetDefaultDllDirectories()

#include "7zip/UI/Console/Main.cpp"
#include "7zip/UI/Console/MainAr.cpp"
