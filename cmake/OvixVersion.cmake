# The version and release date from project() and OVIX_RELEASE_DATE in forms for each place:
#   OVIX_RELEASE_DATE_DE   the date as the about box shows it (13.12.2026)
#   OVIX_RELEASE_MONTH     month and year for the manual pages (December 2026)
#   ovixversion            interface target with OvixVersion.h (OVIX_VERSION and both dates)
if(NOT OVIX_RELEASE_DATE MATCHES "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$")
  message(FATAL_ERROR "OVIX_RELEASE_DATE is not a date YYYY-MM-DD: ${OVIX_RELEASE_DATE}")
endif()
set(ovix_year ${CMAKE_MATCH_1})
set(ovix_month_number ${CMAKE_MATCH_2})
set(OVIX_RELEASE_DATE_DE "${CMAKE_MATCH_3}.${CMAKE_MATCH_2}.${CMAKE_MATCH_1}")
set(ovix_months January February March April May June July August September October November
                December)
string(REGEX REPLACE "^0" "" ovix_month_number "${ovix_month_number}")
math(EXPR ovix_month_index "${ovix_month_number} - 1")
list(GET ovix_months ${ovix_month_index} ovix_month)
set(OVIX_RELEASE_MONTH "${ovix_month} ${ovix_year}")

configure_file(${CMAKE_CURRENT_LIST_DIR}/OvixVersion.h.in
               ${CMAKE_BINARY_DIR}/generated/OvixVersion.h @ONLY)
add_library(ovixversion INTERFACE)
target_include_directories(ovixversion INTERFACE ${CMAKE_BINARY_DIR}/generated)
