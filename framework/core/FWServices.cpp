/*
 * Holds the installed services in a function-local static, created as do-nothing base services on
 * first access.
 */
#include "framework/core/FWServices.h"

namespace {

std::unique_ptr<FWServices>& InstalledServices() {
    static std::unique_ptr<FWServices> services = std::make_unique<FWServices>();
    return services;
}

}  // namespace

void FWServices::DefineProductInfo(FWVersion&) {}

FWServices& FWServices::Installed() {
    return *InstalledServices();
}

void FWServices::Install(std::unique_ptr<FWServices> services) {
    // A null argument installs fresh base services, so Installed never dereferences null.
    InstalledServices() = services ? std::move(services) : std::make_unique<FWServices>();
}
