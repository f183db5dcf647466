/*
 * Keeps one process-wide fault state: the first reportFault since clearFault prints, records its
 * status and calls the handler; later reports are ignored.
 */
#include "assets/fault.h"

#include <cstdarg>
#include <cstdio>

namespace {

FaultHandler handler = nullptr;
bool pending = false;
int pendingStatus = 0;

} // namespace

void reportFault(int status, FaultStream stream, const char* format, ...) {
    if (pending) {
        return;
    }
    // Set before the handler runs, so a handler that returns leaves the fault visible to
    // faultPending and faultStatus.
    pending = true;
    pendingStatus = status;
    std::va_list arguments;
    va_start(arguments, format);
    std::vfprintf(stream == FaultStream::Output ? stdout : stderr, format, arguments);
    va_end(arguments);
    if (handler != nullptr) {
        handler(status);
    }
}

void setFaultHandler(FaultHandler newHandler) {
    handler = newHandler;
}

bool faultPending() {
    return pending;
}

int faultStatus() {
    return pending ? pendingStatus : 0;
}

void clearFault() {
    pending = false;
    pendingStatus = 0;
}
