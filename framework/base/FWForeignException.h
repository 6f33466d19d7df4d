#pragma once

#include "framework/base/FWNotification.h"

/// Turns the exception being handled into a notification; call it only inside a catch block
/// at an outer edge (start-up, event loop, worker threads):
/// - an FWException gives its own notification, unchanged;
/// - a standard library exception gives the FWEUnhandledException notification whose
///   description is the exception's type name, one blank and its what() text;
/// - anything else gives the same notification with the description "unspecified".
FWNotification FWCurrentExceptionNotification();
