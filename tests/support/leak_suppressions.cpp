// LeakSanitizer suppressions of every test program (and fuzz target), each
// scoped to one library's own allocations.
extern "C" const char* __lsan_default_suppressions() {
  // libvorbisfile keeps 8 bytes of a file whose open fails halfway through
  // its headers; its callers free everything they were handed.
  return "leak:libvorbisfile.so\n";
}
