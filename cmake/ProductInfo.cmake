# Build settings for the product's own texts: the version comes from project(VERSION); the
# maker's details are cache variables with placeholders under the reserved corvanel.example
# domain, which a packager replaces (see README, "For packagers"). The values are written to
# FWBuildSettings.h in the build tree, which the framework compiles in.
set(CORVANEL_COPYRIGHT "Copyright (C) Corvanel Example Ltd." CACHE STRING
    "LegalCopyright text of the program")
option(CORVANEL_PRERELEASE "Mark the build as a pre-release (beta)" OFF)
set(CORVANEL_WEB_HOST "www.corvanel.example" CACHE STRING
    "Host of the maker's home page and download page")
set(CORVANEL_UPDATE_HOST "update.corvanel.example" CACHE STRING
    "Host of the update check (https://<host>/data/corvanel)")
set(CORVANEL_UPLOAD_HOST "lists.corvanel.example" CACHE STRING
    "Host of the list-upload page (https://<host>/address-list-verification-cleaning.html)")
set(CORVANEL_SUPPORT_EMAIL "support@corvanel.example" CACHE STRING
    "Support e-mail address of the maker")
set(CORVANEL_COMPANY_NAME "Corvanel Example Ltd." CACHE STRING "Maker's company name")
set(CORVANEL_COMPANY_STREET "1 Example Street" CACHE STRING "Maker's street address")
set(CORVANEL_COMPANY_TOWN "00000 Example Town" CACHE STRING "Maker's postal code and town")

# corvanel_cxx_string(<out> <value>): <value> as a C++ string literal.
function(corvanel_cxx_string out value)
  string(REPLACE "\\" "\\\\" value "${value}")
  string(REPLACE "\"" "\\\"" value "${value}")
  string(REPLACE "\n" "\\n" value "${value}")
  set(${out} "\"${value}\"" PARENT_SCOPE)
endfunction()

set(corvanelFileVersion ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR})
foreach(part PATCH TWEAK)
  if("${PROJECT_VERSION_${part}}" STREQUAL "")
    string(APPEND corvanelFileVersion ".0")
  else()
    string(APPEND corvanelFileVersion ".${PROJECT_VERSION_${part}}")
  endif()
endforeach()
if(CMAKE_BUILD_TYPE STREQUAL "Debug")
  set(CORVANEL_DEBUG_BUILD 1)
else()
  set(CORVANEL_DEBUG_BUILD 0)
endif()
if(CORVANEL_PRERELEASE)
  set(CORVANEL_PRERELEASE_BUILD 1)
else()
  set(CORVANEL_PRERELEASE_BUILD 0)
endif()

corvanel_cxx_string(CORVANEL_PRODUCT_NAME_LITERAL "${PROJECT_NAME}")
corvanel_cxx_string(CORVANEL_FILE_VERSION_LITERAL "${corvanelFileVersion}")
corvanel_cxx_string(CORVANEL_PRODUCT_VERSION_LITERAL "${PROJECT_VERSION}")
foreach(setting COPYRIGHT WEB_HOST UPDATE_HOST UPLOAD_HOST SUPPORT_EMAIL COMPANY_NAME COMPANY_STREET COMPANY_TOWN)
  corvanel_cxx_string(CORVANEL_${setting}_LITERAL "${CORVANEL_${setting}}")
endforeach()

configure_file(${CMAKE_CURRENT_LIST_DIR}/FWBuildSettings.h.in
               ${PROJECT_BINARY_DIR}/generated/FWBuildSettings.h @ONLY)
include_directories(${PROJECT_BINARY_DIR}/generated)
