/*
 * Defines the framework's exception family: FWException holds a source location and a
 * notification, and each of its 22 subclasses fixes one error code and one message format. Every
 * subclass has two constructors. One takes the message arguments and builds the notification
 * through its static Make. The other takes a notification that already exists, and
 * FWNotification::Raise uses it to rethrow by code. FW_THROW supplies the caller's __FILE__ and
 * __LINE__ to any of these constructors, and FW_CHECK turns a false condition into FWEInternal.
 * The kCode values run without gaps from kFirstErrorCode to kLastErrorCode.
 */
#pragma once

#include "framework/base/FWNotification.h"

#include <cstdint>
#include <string>
#include <string_view>

/// Error codes of the exception classes; a code outside this range raises a plain FWException.
inline constexpr std::int32_t kFirstErrorCode = 10000;
// Must equal the highest kCode, because it sizes the kThrowers table: 10021 - 10000 + 1 gives 22
// entries, one per class.
inline constexpr std::int32_t kLastErrorCode = 10021;

/// Formats a message: each "%s" of `format` takes the next argument, an empty argument reads
/// "<unset>", and the result is cut to its first 3999 bytes.
std::string FWFormatMessage(std::string_view format, std::initializer_list<std::string_view> arguments);

/// The one exception family of the framework: the source location of the throw and the
/// notification that describes the failure. Thrown by value, caught by reference.
class FWException {
public:
    // A null file pointer is stored as an empty string. The class does not derive from
    // std::exception, so a handler for std::exception alone never catches it.
    // FWCurrentExceptionNotification therefore has an FWException handler ahead of its
    // std::exception one and returns the notification unchanged.
    FWException(const char* sourceFile, int sourceLine, FWNotification failure)
        : file(sourceFile ? sourceFile : ""), line(sourceLine), notification(std::move(failure)) {}

    // Each getter returns a copy, so a caller can keep the result after the exception object is
    // gone.
    std::string GetFile() const { return file; }
    int GetLine() const { return line; }
    FWNotification GetNotification() const { return notification; }
    // Forwards to the stored notification, so the text and code are whatever the notification held
    // when it was thrown.
    std::string GetText() const { return notification.GetText(); }
    std::int32_t GetCode() const { return notification.GetCode(); }

private:
    std::string file;
    // Stored as a 32-bit integer converted from the int the constructor receives.
    std::int32_t line;
    FWNotification notification;
};

/// "internal consistency error (%s)"
class FWEInternal : public FWException {
public:
    // The codes are positional: kCode minus kFirstErrorCode is the class's index in kThrowers,
    // which is 0 here. Reordering the classes or their codes sends Raise to the wrong subclass.
    static constexpr std::int32_t kCode = 10000;
    static FWNotification Make(std::string_view location);
    FWEInternal(const char* sourceFile, int sourceLine, std::string_view location) : FWException(sourceFile, sourceLine, Make(location)) {}
    // Keeps failure as it is given. It neither checks that the notification's code equals kCode
    // nor calls Make, and Raise reaches it through ThrowAs<FWEInternal>.
    FWEInternal(const char* sourceFile, int sourceLine, FWNotification failure)
        : FWException(sourceFile, sourceLine, std::move(failure)) {}
};

/// "Illegal cast from null value"
class FWECastFromNull : public FWException {
public:
    static constexpr std::int32_t kCode = 10001;
    static FWNotification Make();
    // Make takes no argument, so only the source location is needed. FW_THROW(FWECastFromNull)
    // expands to FWECastFromNull(__FILE__, __LINE__), and __VA_OPT__ drops the trailing comma.
    FWECastFromNull(const char* sourceFile, int sourceLine) : FWException(sourceFile, sourceLine, Make()) {}
    FWECastFromNull(const char* sourceFile, int sourceLine, FWNotification failure)
        : FWException(sourceFile, sourceLine, std::move(failure)) {}
};

/// "Cannot cast to %s"
class FWEBadCast : public FWException {
public:
    static constexpr std::int32_t kCode = 10002;
    static FWNotification Make(std::string_view typeName);
    // An empty type name reads "Cannot cast to <unset>", because FWFormatMessage substitutes for
    // empty arguments.
    FWEBadCast(const char* sourceFile, int sourceLine, std::string_view typeName) : FWException(sourceFile, sourceLine, Make(typeName)) {}
    FWEBadCast(const char* sourceFile, int sourceLine, FWNotification failure)
        : FWException(sourceFile, sourceLine, std::move(failure)) {}
};

/// "Bad member %s"
class FWEBadMember : public FWException {
public:
    static constexpr std::int32_t kCode = 10003;
    static FWNotification Make(std::string_view name);
    // Worked example: the name "size" gives "Bad member size".
    FWEBadMember(const char* sourceFile, int sourceLine, std::string_view name) : FWException(sourceFile, sourceLine, Make(name)) {}
    FWEBadMember(const char* sourceFile, int sourceLine, FWNotification failure)
        : FWException(sourceFile, sourceLine, std::move(failure)) {}
};

/// "Operation %s aborted"
class FWEOperationAborted : public FWException {
public:
    static constexpr std::int32_t kCode = 10004;
    static FWNotification Make(std::string_view operation);
    FWEOperationAborted(const char* sourceFile, int sourceLine, std::string_view operation) : FWException(sourceFile, sourceLine, Make(operation)) {}
    FWEOperationAborted(const char* sourceFile, int sourceLine, FWNotification failure)
        : FWException(sourceFile, sourceLine, std::move(failure)) {}
};

/// "%s denied (%s)"
class FWEOperationDenied : public FWException {
public:
    static constexpr std::int32_t kCode = 10005;
    static FWNotification Make(std::string_view operation, std::string_view reason);
    // The arguments follow the format's order, with the operation first and the reason inside the
    // parentheses: ("write", "read-only") reads "write denied (read-only)".
    FWEOperationDenied(const char* sourceFile, int sourceLine, std::string_view operation, std::string_view reason) : FWException(sourceFile, sourceLine, Make(operation, reason)) {}
    FWEOperationDenied(const char* sourceFile, int sourceLine, FWNotification failure)
        : FWException(sourceFile, sourceLine, std::move(failure)) {}
};

/// "Operation %s not available"
class FWEOperationNotAvailable : public FWException {
public:
    static constexpr std::int32_t kCode = 10006;
    static FWNotification Make(std::string_view operation);
    FWEOperationNotAvailable(const char* sourceFile, int sourceLine, std::string_view operation) : FWException(sourceFile, sourceLine, Make(operation)) {}
    FWEOperationNotAvailable(const char* sourceFile, int sourceLine, FWNotification failure)
        : FWException(sourceFile, sourceLine, std::move(failure)) {}
};

/// "Cannot save invalid object (%s)"
class FWECantPost : public FWException {
public:
    static constexpr std::int32_t kCode = 10007;
    static FWNotification Make(std::string_view reason);
    // Worked example: the reason "missing key" gives "Cannot save invalid object (missing key)".
    FWECantPost(const char* sourceFile, int sourceLine, std::string_view reason) : FWException(sourceFile, sourceLine, Make(reason)) {}
    FWECantPost(const char* sourceFile, int sourceLine, FWNotification failure)
        : FWException(sourceFile, sourceLine, std::move(failure)) {}
};

/// "XML parser error: %s"
class FWEXMLParserError : public FWException {
public:
    static constexpr std::int32_t kCode = 10008;
    static FWNotification Make(std::string_view text);
    // The whole message is capped at 3999 bytes, so parser text longer than the remaining room
    // after the "XML parser error: " prefix is cut off.
    FWEXMLParserError(const char* sourceFile, int sourceLine, std::string_view text) : FWException(sourceFile, sourceLine, Make(text)) {}
    FWEXMLParserError(const char* sourceFile, int sourceLine, FWNotification failure)
        : FWException(sourceFile, sourceLine, std::move(failure)) {}
};

/// "Cannot control service %s"
class FWECantControlService : public FWException {
public:
    static constexpr std::int32_t kCode = 10009;
    static FWNotification Make(std::string_view service);
    FWECantControlService(const char* sourceFile, int sourceLine, std::string_view service) : FWException(sourceFile, sourceLine, Make(service)) {}
    FWECantControlService(const char* sourceFile, int sourceLine, FWNotification failure)
        : FWException(sourceFile, sourceLine, std::move(failure)) {}
};

/// "(%s) %s"
class FWESocketError : public FWException {
public:
    static constexpr std::int32_t kCode = 10010;
    static FWNotification Make(std::string_view operation, std::string_view errorText);
    // The operation is put in parentheses ahead of the error text: ("connect", "refused") reads
    // "(connect) refused", and an empty operation reads "(<unset>) refused".
    FWESocketError(const char* sourceFile, int sourceLine, std::string_view operation, std::string_view errorText) : FWException(sourceFile, sourceLine, Make(operation, errorText)) {}
    FWESocketError(const char* sourceFile, int sourceLine, FWNotification failure)
        : FWException(sourceFile, sourceLine, std::move(failure)) {}
};

/// "protocol error: %s"
class FWEProtocolError : public FWException {
public:
    static constexpr std::int32_t kCode = 10011;
    static FWNotification Make(std::string_view text);
    FWEProtocolError(const char* sourceFile, int sourceLine, std::string_view text) : FWException(sourceFile, sourceLine, Make(text)) {}
    FWEProtocolError(const char* sourceFile, int sourceLine, FWNotification failure)
        : FWException(sourceFile, sourceLine, std::move(failure)) {}
};

/// "Cannot open file %s mode=%s (%s)"
class FWECantOpen : public FWException {
public:
    static constexpr std::int32_t kCode = 10012;
    static FWNotification Make(std::string_view path, std::string_view mode, std::string_view reason);
    // The three slots are filled in the order path, mode, reason: ("a.txt", "r", "") reads "Cannot
    // open file a.txt mode=r (<unset>)".
    FWECantOpen(const char* sourceFile, int sourceLine, std::string_view path, std::string_view mode, std::string_view reason) : FWException(sourceFile, sourceLine, Make(path, mode, reason)) {}
    FWECantOpen(const char* sourceFile, int sourceLine, FWNotification failure)
        : FWException(sourceFile, sourceLine, std::move(failure)) {}
};

/// "%s operation failed (%s)"
class FWEOperationFailed : public FWException {
public:
    static constexpr std::int32_t kCode = 10013;
    static FWNotification Make(std::string_view operation, std::string_view reason);
    // Worked example: ("copy", "disk full") gives "copy operation failed (disk full)".
    FWEOperationFailed(const char* sourceFile, int sourceLine, std::string_view operation, std::string_view reason) : FWException(sourceFile, sourceLine, Make(operation, reason)) {}
    FWEOperationFailed(const char* sourceFile, int sourceLine, FWNotification failure)
        : FWException(sourceFile, sourceLine, std::move(failure)) {}
};

/// "Size exceeded (%s)"
class FWESizeExceeded : public FWException {
public:
    static constexpr std::int32_t kCode = 10014;
    static FWNotification Make(std::string_view what);
    FWESizeExceeded(const char* sourceFile, int sourceLine, std::string_view what) : FWException(sourceFile, sourceLine, Make(what)) {}
    FWESizeExceeded(const char* sourceFile, int sourceLine, FWNotification failure)
        : FWException(sourceFile, sourceLine, std::move(failure)) {}
};

/// "Unhandled exception (%s)"
class FWEUnhandledException : public FWException {
public:
    static constexpr std::int32_t kCode = 10015;
    static FWNotification Make(std::string_view description);
    // FWCurrentExceptionNotification calls Make with one of two descriptions: for a
    // std::exception, its demangled type name, a blank and its what() text; for any other thrown
    // value, "unspecified".
    FWEUnhandledException(const char* sourceFile, int sourceLine, std::string_view description) : FWException(sourceFile, sourceLine, Make(description)) {}
    FWEUnhandledException(const char* sourceFile, int sourceLine, FWNotification failure)
        : FWException(sourceFile, sourceLine, std::move(failure)) {}
};

/// "System exception (%s)"
class FWESystemException : public FWException {
public:
    static constexpr std::int32_t kCode = 10016;
    static FWNotification Make(std::string_view description);
    FWESystemException(const char* sourceFile, int sourceLine, std::string_view description) : FWException(sourceFile, sourceLine, Make(description)) {}
    FWESystemException(const char* sourceFile, int sourceLine, FWNotification failure)
        : FWException(sourceFile, sourceLine, std::move(failure)) {}
};

/// "Object %s required"
class FWEObjectRequired : public FWException {
public:
    static constexpr std::int32_t kCode = 10017;
    static FWNotification Make(std::string_view name);
    FWEObjectRequired(const char* sourceFile, int sourceLine, std::string_view name) : FWException(sourceFile, sourceLine, Make(name)) {}
    FWEObjectRequired(const char* sourceFile, int sourceLine, FWNotification failure)
        : FWException(sourceFile, sourceLine, std::move(failure)) {}
};

/// "Too many objects (%s)"
class FWETooManyObjects : public FWException {
public:
    static constexpr std::int32_t kCode = 10018;
    static FWNotification Make(std::string_view name);
    // Worked example: the name "rows" gives "Too many objects (rows)".
    FWETooManyObjects(const char* sourceFile, int sourceLine, std::string_view name) : FWException(sourceFile, sourceLine, Make(name)) {}
    FWETooManyObjects(const char* sourceFile, int sourceLine, FWNotification failure)
        : FWException(sourceFile, sourceLine, std::move(failure)) {}
};

/// "Value of %s not unique"
class FWEValueNotUnique : public FWException {
public:
    static constexpr std::int32_t kCode = 10019;
    static FWNotification Make(std::string_view name);
    FWEValueNotUnique(const char* sourceFile, int sourceLine, std::string_view name) : FWException(sourceFile, sourceLine, Make(name)) {}
    FWEValueNotUnique(const char* sourceFile, int sourceLine, FWNotification failure)
        : FWException(sourceFile, sourceLine, std::move(failure)) {}
};

/// "Value of %s out of range"
class FWEValueOutOfRange : public FWException {
public:
    static constexpr std::int32_t kCode = 10020;
    static FWNotification Make(std::string_view name);
    // Worked example: the name "port" gives "Value of port out of range".
    FWEValueOutOfRange(const char* sourceFile, int sourceLine, std::string_view name) : FWException(sourceFile, sourceLine, Make(name)) {}
    FWEValueOutOfRange(const char* sourceFile, int sourceLine, FWNotification failure)
        : FWException(sourceFile, sourceLine, std::move(failure)) {}
};

/// "%s must not be empty"
class FWEValueRequired : public FWException {
public:
    // The last code, equal to kLastErrorCode. A class added after this one needs code 10022, a
    // raised kLastErrorCode and a new final entry in kThrowers.
    static constexpr std::int32_t kCode = 10021;
    static FWNotification Make(std::string_view name);
    // Worked example: the name "title" gives "title must not be empty".
    FWEValueRequired(const char* sourceFile, int sourceLine, std::string_view name) : FWException(sourceFile, sourceLine, Make(name)) {}
    FWEValueRequired(const char* sourceFile, int sourceLine, FWNotification failure)
        : FWException(sourceFile, sourceLine, std::move(failure)) {}
};

/// Throws `Class` with the caller's source location.
#define FW_THROW(Class, ...) throw Class(__FILE__, __LINE__ __VA_OPT__(, ) __VA_ARGS__)

/// A consistency check: when `condition` is false, throws FWEInternal whose argument is the
/// source location "file:line".
#define FW_CHECK(condition)                                                              \
    do {                                                                                 \
        if (!(condition)) FWThrowInternal(__FILE__, __LINE__);                           \
    } while (false)

// Never returns, so FW_CHECK stops at a false condition. The resulting message is "internal
// consistency error (file:line)" for the file and line passed in.
[[noreturn]] void FWThrowInternal(const char* sourceFile, int sourceLine);
