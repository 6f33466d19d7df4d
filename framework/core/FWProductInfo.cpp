#include "framework/core/FWProductInfo.h"

#include "FWBuildSettings.h"
#include "framework/base/FWEscaping.h"
#include "framework/core/FWVersion.h"

#include <cstdlib>
#include <string>

namespace {

constexpr const char* kUpdateURLVariable = "CORVANEL_UPDATE_URL";

// The company block before expansion; the texts of the build settings are escaped for HTML.
std::string CompanyTemplate() {
    using namespace corvanel::build;
    return std::string("<html><body LINK=\"#8DC321\">") +
           "Copyright &copy; <a href=\"[HomePageURL]\">" + EncodeXML(kCompanyName) + "</a><br>" +
           EncodeXML(kCompanyStreet) + "<br>" +
           EncodeXML(kCompanyTown) + "<br>" +
           "Internet: <a href=\"[HomePageURL]\">" + EncodeXML(kWebHost) + "</a><br>" +
           "E-Mail: <a href=\"[SupportURL]\">" + EncodeXML(kSupportEmail) + "</a>" +
           "</body></html>";
}

}  // namespace

void DefineProductVariables(FWDynamicVariables& variables) {
    using namespace corvanel::build;
    // Every web address of the maker is https: the About box and the update dialog show these
    // pages' links, and the update answer is shown as HTML, so they must come from a verified
    // server.
    const std::string webSite = std::string("https://") + kWebHost;
    variables.Set("DownloadURL", webSite + "/download/index.html?ref=" + EncodeURI(kProductName, ".-_~"));
    variables.Set("HomePageURL", webSite + "/");
    variables.Set("SupportURL", std::string("mailto:") + kSupportEmail);
    const char* updateOverride = std::getenv(kUpdateURLVariable);
    variables.Set("UpdateURL", updateOverride != nullptr && *updateOverride != '\0'
                                   ? std::string(updateOverride)
                                   : std::string("https://") + kUpdateHost + "/data/corvanel");
    variables.Set("CompanyHTML", variables.Expand(CompanyTemplate()));
}

void FWProductInfoServices::DefineProductInfo(FWVersion& version) {
    DefineProductVariables(version);
}
