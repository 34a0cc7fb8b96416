// The leak checker's suppressions for every application test, with or without the window tests.
// The toolkit's libraries keep process-wide allocations until exit; they are not leaks of ours.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libgtk-3.so\nleak:libgdk-3.so\nleak:libglib-2.0.so\nleak:libgobject-2.0.so\nleak:libfontconfig.so\n"
         "leak:libpango\nleak:libcairo.so\nleak:libatk\nleak:libdbus\nleak:libX11.so\nleak:libwx_gtk3u_core\n"
         "leak:libwx_baseu\nleak:libgio-2.0.so\nleak:libharfbuzz\nleak:libatspi\nleak:libSDL2\n";
}
