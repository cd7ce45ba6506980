// The shell's message-path fixture, built into this test program too.
#include "tests/app/app_fixture.cpp"
