#pragma once

// Content faults: a file the game cannot go on without. The readers report a
// fault here, once, in the game's own words, on the stream and with the exit
// status the game gives it, and leave ending the process to the handler the
// program installs. The game's shell installs one that ends the game at once;
// a tool, a fuzz target or a test keeps the default, learns the status from
// faultStatus() and goes on. A reader that reports a fault returns what it has
// built so far, safe to destroy but not to use.

enum class FaultStream { Output, Error };

// Prints the message on its stream and hands the status to the handler. While
// an earlier fault is pending, nothing is printed: only the first fault of a
// load is the game's to report.
void reportFault(int status, FaultStream stream, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// Called with the status after the message is printed; it may end the process.
// Null restores the default, which keeps the fault pending and returns.
using FaultHandler = void (*)(int status);
void setFaultHandler(FaultHandler handler);

// True from a fault until clearFault; the status the game would have ended
// with. Single-threaded, like the loading it watches.
bool faultPending();
int faultStatus();
void clearFault();
