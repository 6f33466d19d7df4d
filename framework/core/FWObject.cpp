/*
 * Supplies FWObject's default Validate, which adds nothing, and the shared throw helper for
 * FWEBadCast.
 */
#include "framework/core/FWObject.h"

#include "framework/base/FWException.h"

void FWObject::Validate(std::vector<FWNotification>&) const {}

// Kept out of line and noreturn so that callers with a return value need no dummy return after it.
void FWThrowBadCast(const char* sourceFile, int sourceLine, std::string_view className) {
    throw FWEBadCast(sourceFile, sourceLine, className);
}
