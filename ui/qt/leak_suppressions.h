#pragma once

// Included by exactly one source file of each program that runs Qt: tells
// LeakSanitizer to ignore what the system's font configuration and D-Bus
// library keep for the life of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\nleak:libdbus-1.so\n"; }
