#pragma once

#include <memory>

class FWVersion;

/// What a program supplies to the framework's lower layers at run time (the product
/// information). A program installs its services during start-up; with none installed every
/// call does nothing, so tools and tests run without them.
class FWServices {
public:
    FWServices() = default;
    FWServices(const FWServices&) = delete;
    FWServices& operator=(const FWServices&) = delete;
    virtual ~FWServices() = default;

    /// Adds the application's product variables to `version`; called once while the
    /// process-wide FWVersion is being constructed.
    virtual void DefineProductInfo(FWVersion& version);

    /// The installed services, or do-nothing services when none are installed.
    static FWServices& Installed();
    /// Installs `services` (null: none) for the rest of the process, replacing earlier ones.
    /// Call it on the main thread before the first use of FWVersion.
    static void Install(std::unique_ptr<FWServices> services);
};
