/*
 * Installs a fault handler that calls std::exit with the reported status.
 */
#include "tests/support/fault_exit.h"

#include "assets/fault.h"

#include <cstdlib>

namespace {

[[noreturn]] void exitWithStatus(int status) {
    std::exit(status);
}

} // namespace

void exitOnFaults() {
    setFaultHandler(exitWithStatus);
}
