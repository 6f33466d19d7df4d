/*
 * Builds the notifications behind the framework's exception classes and throws them.
 * FWFormatMessage fills the "%s" slots of a format, and each class's Make pairs that text with the
 * class's kCode and kLevelDefault. FWThrowInternal backs FW_CHECK. FWNotification::Raise works the
 * other way round: it finds the notification's code in kThrowers and throws the matching subclass,
 * built from the notification itself, or a plain FWException for a code outside
 * kFirstErrorCode..kLastErrorCode.
 */
#include "framework/base/FWException.h"

#include <array>

namespace {

// The cap on a formatted message. The loop stops appending once the text reaches this size, and
// the final resize cuts any argument that pushed the text past it.
constexpr std::size_t kMaxMessageBytes = 3999;
// Stands in both for an empty argument and for a "%s" with no argument left, so a message never
// shows an empty gap.
constexpr std::string_view kUnsetArgument = "<unset>";

}  // namespace

std::string FWFormatMessage(std::string_view format, std::initializer_list<std::string_view> arguments) {
    std::string text;
    const auto* argument = arguments.begin();
    // Only the exact pair "%s" is a slot. Any other "%", including one at the very end, is copied
    // as it stands, so "%%s" gives "%" followed by an argument. Arguments left over after the last
    // slot are ignored.
    for (std::size_t i = 0; i < format.size() && text.size() < kMaxMessageBytes; ++i) {
        if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == 's') {
            // Worked example: the format "%s denied (%s)" with the arguments {"read"} gives "read
            // denied (<unset>)", because the second slot finds the arguments used up.
            std::string_view value = argument != arguments.end() ? *argument++ : std::string_view();
            text += value.empty() ? kUnsetArgument : value;
            ++i;
        } else {
            text += format[i];
        }
    }
    // The loop checks the size only between steps, so one long argument can overshoot. Text at
    // 3990 bytes plus a 20-byte argument is 4010 bytes, which is cut here to 3999.
    if (text.size() > kMaxMessageBytes) text.resize(kMaxMessageBytes);
    return text;
}

FWNotification FWEInternal::Make(std::string_view location) {
    return FWNotification(FWFormatMessage("internal consistency error (%s)", {location}), kCode, kLevelDefault);
}

FWNotification FWECastFromNull::Make() {
    return FWNotification(FWFormatMessage("Illegal cast from null value", {}), kCode, kLevelDefault);
}

FWNotification FWEBadCast::Make(std::string_view typeName) {
    return FWNotification(FWFormatMessage("Cannot cast to %s", {typeName}), kCode, kLevelDefault);
}

FWNotification FWEBadMember::Make(std::string_view name) {
    return FWNotification(FWFormatMessage("Bad member %s", {name}), kCode, kLevelDefault);
}

FWNotification FWEOperationAborted::Make(std::string_view operation) {
    return FWNotification(FWFormatMessage("Operation %s aborted", {operation}), kCode, kLevelDefault);
}

FWNotification FWEOperationDenied::Make(std::string_view operation, std::string_view reason) {
    return FWNotification(FWFormatMessage("%s denied (%s)", {operation, reason}), kCode, kLevelDefault);
}

FWNotification FWEOperationNotAvailable::Make(std::string_view operation) {
    return FWNotification(FWFormatMessage("Operation %s not available", {operation}), kCode, kLevelDefault);
}

FWNotification FWECantPost::Make(std::string_view reason) {
    return FWNotification(FWFormatMessage("Cannot save invalid object (%s)", {reason}), kCode, kLevelDefault);
}

FWNotification FWEXMLParserError::Make(std::string_view text) {
    return FWNotification(FWFormatMessage("XML parser error: %s", {text}), kCode, kLevelDefault);
}

FWNotification FWECantControlService::Make(std::string_view service) {
    return FWNotification(FWFormatMessage("Cannot control service %s", {service}), kCode, kLevelDefault);
}

FWNotification FWESocketError::Make(std::string_view operation, std::string_view errorText) {
    return FWNotification(FWFormatMessage("(%s) %s", {operation, errorText}), kCode, kLevelDefault);
}

FWNotification FWEProtocolError::Make(std::string_view text) {
    return FWNotification(FWFormatMessage("protocol error: %s", {text}), kCode, kLevelDefault);
}

FWNotification FWECantOpen::Make(std::string_view path, std::string_view mode, std::string_view reason) {
    return FWNotification(FWFormatMessage("Cannot open file %s mode=%s (%s)", {path, mode, reason}), kCode, kLevelDefault);
}

FWNotification FWEOperationFailed::Make(std::string_view operation, std::string_view reason) {
    return FWNotification(FWFormatMessage("%s operation failed (%s)", {operation, reason}), kCode, kLevelDefault);
}

FWNotification FWESizeExceeded::Make(std::string_view what) {
    return FWNotification(FWFormatMessage("Size exceeded (%s)", {what}), kCode, kLevelDefault);
}

FWNotification FWEUnhandledException::Make(std::string_view description) {
    return FWNotification(FWFormatMessage("Unhandled exception (%s)", {description}), kCode, kLevelDefault);
}

FWNotification FWESystemException::Make(std::string_view description) {
    return FWNotification(FWFormatMessage("System exception (%s)", {description}), kCode, kLevelDefault);
}

FWNotification FWEObjectRequired::Make(std::string_view name) {
    return FWNotification(FWFormatMessage("Object %s required", {name}), kCode, kLevelDefault);
}

FWNotification FWETooManyObjects::Make(std::string_view name) {
    return FWNotification(FWFormatMessage("Too many objects (%s)", {name}), kCode, kLevelDefault);
}

FWNotification FWEValueNotUnique::Make(std::string_view name) {
    return FWNotification(FWFormatMessage("Value of %s not unique", {name}), kCode, kLevelDefault);
}

FWNotification FWEValueOutOfRange::Make(std::string_view name) {
    return FWNotification(FWFormatMessage("Value of %s out of range", {name}), kCode, kLevelDefault);
}

FWNotification FWEValueRequired::Make(std::string_view name) {
    return FWNotification(FWFormatMessage("%s must not be empty", {name}), kCode, kLevelDefault);
}

void FWThrowInternal(const char* file, int line) {
    // Goes through the location constructor, so FWEInternal::Make builds the message. FW_CHECK
    // calls this function, and it always throws.
    throw FWEInternal(file, line, std::string(file) + ":" + std::to_string(line));
}

namespace {

// Each entry of kThrowers is an instance of this template, listed in kCode order: entry n throws
// the class whose kCode is kFirstErrorCode + n. A new class must therefore sit at the position of
// its code, and kLastErrorCode must be raised with it.
template <class Exception>
[[noreturn]] void ThrowAs(const char* file, int line, const FWNotification& notification) {
    // Uses the constructor that takes a finished notification, so the thrown subclass keeps the
    // notification's text and code as given and does not rebuild them with Make.
    throw Exception(file, line, notification);
}

using Thrower = void (*)(const char*, int, const FWNotification&);

// Indexed by code - kFirstErrorCode.
constexpr std::array<Thrower, kLastErrorCode - kFirstErrorCode + 1> kThrowers = {
    &ThrowAs<FWEInternal>,
    &ThrowAs<FWECastFromNull>,
    &ThrowAs<FWEBadCast>,
    &ThrowAs<FWEBadMember>,
    &ThrowAs<FWEOperationAborted>,
    &ThrowAs<FWEOperationDenied>,
    &ThrowAs<FWEOperationNotAvailable>,
    &ThrowAs<FWECantPost>,
    &ThrowAs<FWEXMLParserError>,
    &ThrowAs<FWECantControlService>,
    &ThrowAs<FWESocketError>,
    &ThrowAs<FWEProtocolError>,
    &ThrowAs<FWECantOpen>,
    &ThrowAs<FWEOperationFailed>,
    &ThrowAs<FWESizeExceeded>,
    &ThrowAs<FWEUnhandledException>,
    &ThrowAs<FWESystemException>,
    &ThrowAs<FWEObjectRequired>,
    &ThrowAs<FWETooManyObjects>,
    &ThrowAs<FWEValueNotUnique>,
    &ThrowAs<FWEValueOutOfRange>,
    &ThrowAs<FWEValueRequired>,
};

}  // namespace

// Every thrower ends in a throw, so the last statement runs only for codes outside the range.
// Worked example: code 10012 gives index 12, which is ThrowAs<FWECantOpen>; code 42 throws a plain
// FWException.
void FWNotification::Raise(const char* file, int line) const {
    if (code >= kFirstErrorCode && code <= kLastErrorCode)
        kThrowers[static_cast<std::size_t>(code - kFirstErrorCode)](file, line, *this);
    throw FWException(file, line, *this);
}
