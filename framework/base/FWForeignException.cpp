#include "framework/base/FWForeignException.h"

#include "framework/base/FWException.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <typeinfo>

namespace {

// The readable form of a type name ("std::bad_alloc"), or the raw name when it cannot be
// demangled.
std::string TypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && demangled ? demangled.get() : type.name();
}

}  // namespace

FWNotification FWCurrentExceptionNotification() {
    try {
        throw;
    } catch (const FWException& error) {
        return error.GetNotification();
    } catch (const std::exception& error) {
        return FWEUnhandledException::Make(TypeName(typeid(error)) + " " + error.what());
    } catch (...) {
        return FWEUnhandledException::Make("unspecified");
    }
}
