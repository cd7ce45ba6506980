// The front end's menu fixture, built into this test program too.
#include "tests/frontend/menu_fixture.cpp"
