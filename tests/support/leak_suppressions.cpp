// LeakSanitizer suppressions of every test program (and fuzz target), each
// scoped to one library's own allocations.
extern "C" const char* __lsan_default_suppressions() {
  // libvorbisfile keeps 8 bytes of a file whose open fails halfway through
  // its headers; its callers free everything they were handed.
  // Mesa's software rasteriser keeps blocks of the shaders it compiles while
  // the device lives (seen by the fuzz targets, which never close theirs).
  // libdbus keeps a buffer of the session connection SDL's X11 driver opens
  // (seen by the tests under Xvfb).
  return "leak:libvorbisfile.so\n"
         "leak:swrast_dri.so\n"
         "leak:libdbus-1.so\n";
}
