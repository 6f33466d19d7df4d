#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

/// Sets (or with nullopt removes) one environment variable for the scope, then restores it.
class ScopedEnvironment {
public:
    ScopedEnvironment(std::string variableName, const std::optional<std::string>& value) : name(std::move(variableName)) {
        if (const char* current = std::getenv(name.c_str())) saved = current;
        Apply(value);
    }
    ~ScopedEnvironment() { Apply(saved); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    void Apply(const std::optional<std::string>& value) const {
        if (value) setenv(name.c_str(), value->c_str(), 1); else unsetenv(name.c_str());
        tzset();
    }

    std::string name;
    std::optional<std::string> saved;
};

/// Sets the process's time zone (TZ) for the scope and restores the previous one afterwards.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) : variable("TZ", std::string(zone)) {}

private:
    ScopedEnvironment variable;
};
