#pragma once

#include <cstdint>
#include <string>

/// How grave a notification is. The log writes a prefix for levels 0 to 2, 4 and 5; error
/// notifications made by the exception makers carry kLevelDefault, status ones kLevelStatus.
enum FWNotificationLevel : std::int32_t {
    kLevelFatalError = 0,
    kLevelError = 1,
    kLevelWarning = 2,
    kLevelDefault = 3,
    kLevelDebug = 4,
    kLevelTrace = 5,
    kLevelStatus = 6,
};

/// A failure or a status event: message text, numeric code and level. Operations that must
/// not throw record one; `Raise` turns it into the matching exception later.
class FWNotification {
public:
    /// The state without a failure: empty text, code 0, level 3.
    FWNotification() = default;
    /// A status notification: empty text, the code, level 6.
    explicit FWNotification(std::int32_t statusCode) : code(statusCode), level(kLevelStatus) {}
    FWNotification(std::string message, std::int32_t errorCode, std::int32_t errorLevel)
        : text(std::move(message)), code(errorCode), level(errorLevel) {}
    FWNotification(const FWNotification&) = default;
    FWNotification& operator=(const FWNotification&) = default;
    FWNotification(FWNotification&&) noexcept = default;
    FWNotification& operator=(FWNotification&&) noexcept = default;
    virtual ~FWNotification() = default;

    std::string GetText() const { return text; }
    std::int32_t GetCode() const { return code; }
    std::int32_t GetLevel() const { return level; }

    /// Throws the exception class that belongs to the code (a plain FWException for codes
    /// without a class of their own), carrying a copy of this notification.
    [[noreturn]] void Raise(const char* file, int line) const;

private:
    std::string text;
    std::int32_t code = 0;
    std::int32_t level = kLevelDefault;
};

/// Raises a recorded notification with the caller's source location.
#define FW_RAISE(notification) (notification).Raise(__FILE__, __LINE__)
