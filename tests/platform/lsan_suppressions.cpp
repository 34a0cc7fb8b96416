// Leak-checker suppressions for this test program: libdbus keeps global state until process exit.
//
// SDL connects to D-Bus whenever a subsystem starts and, after closing its connections, leaves
// libdbus's global state alive on purpose (shutting it down would break other D-Bus users of the
// process, such as the accessibility bridge). The leak checker reports that state at exit.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
