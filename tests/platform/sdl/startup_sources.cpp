// The start-up code, compiled into this test program. The programs of this folder link the SDL
// layer, and the start-up library sits above it; its sources come in here, one file for all, so
// that the tests build against the very code the program runs. A new start-up source file needs
// a line here.
#include "platform/startup/instance_lock.cpp"
#include "platform/startup/peer_credentials.cpp"
#include "platform/startup/raise_client.cpp"
#include "platform/startup/raise_listener.cpp"
#include "platform/startup/run_program.cpp"
#include "platform/startup/runtime_directory.cpp"
#include "platform/startup/single_instance.cpp"
#include "platform/startup/unix_address.cpp"
