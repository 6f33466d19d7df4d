#pragma once

#include "framework/core/FWServices.h"

class FWDynamicVariables;

/// Defines the product variables, in this order: "DownloadURL", "HomePageURL", "SupportURL",
/// "UpdateURL" and "CompanyHTML" (the About box's company block, its placeholders expanded
/// with the URLs just set). Hosts, addresses and company details are build settings; the
/// environment variable CORVANEL_UPDATE_URL, when set and not empty, replaces "UpdateURL".
void DefineProductVariables(FWDynamicVariables& variables);

/// Services that define the product variables; programs that show product information or
/// check for updates install them (or services derived from them) at start-up.
class FWProductInfoServices : public FWServices {
public:
    void DefineProductInfo(FWVersion& version) override;
};
