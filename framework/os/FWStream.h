#pragma once

#include "framework/base/FWNotification.h"

#include <cstdint>
#include <string>
#include <string_view>

/// An abstract byte stream. Its operations never throw: each returns false on failure and
/// leaves the reason in the stream's error record, which keeps the last failure until the
/// next one (success does not clear it). `ReadAll` and `WriteAll` raise that record.
class FWStream {
public:
    /// A `Read` count that means "everything up to the end".
    static constexpr std::uint32_t kReadToEnd = UINT32_MAX;
    /// A `Read` offset that means "from the current position".
    static constexpr std::int64_t kCurrentPosition = -1;

    virtual ~FWStream() = default;

    /// Appends up to `count` bytes (all of them for kReadToEnd) to `out`, first seeking to
    /// `offset` unless it is kCurrentPosition. A short read at the end is no error.
    virtual bool Read(std::string& out, std::uint32_t count, std::int64_t offset) = 0;
    /// Moves to the absolute `position`, or to `position` bytes before the end with `fromEnd`.
    virtual bool Seek(std::int64_t position, bool fromEnd) = 0;
    /// The current position; 0 while nothing is open.
    virtual std::int64_t Tell() const = 0;
    /// Writes all bytes of `data`.
    virtual bool Write(std::string_view data) = 0;

    /// The last failure; code 0 while there was none.
    const FWNotification& GetError() const { return error; }

    /// The whole rest of the stream. On failure raises the error record when `throwOnError`,
    /// else returns an empty string (a partly read file is never passed on as its content).
    std::string ReadAll(bool throwOnError) {
        std::string content;
        if (!Read(content, kReadToEnd, kCurrentPosition)) {
            if (throwOnError) FW_RAISE(error);
            content.clear();
        }
        return content;
    }

    /// Writes all of `data`; on failure raises the error record.
    void WriteAll(std::string_view data) {
        if (!Write(data)) FW_RAISE(error);
    }

protected:
    FWStream() = default;
    FWStream(const FWStream&) = default;
    FWStream& operator=(const FWStream&) = default;
    FWStream(FWStream&&) = default;
    FWStream& operator=(FWStream&&) = default;

    FWNotification error;
};
