// The loopback HTTP server of the platform tests, built into this test program too.
#include "platform/LoopbackServer.cpp"
