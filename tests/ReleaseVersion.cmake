# Checks that the documents a user reads name the project's one version: the README (the zip's
# name), the change log (its newest entry) and the release's read-me, which takes the version from
# the build (@PROJECT_VERSION@).
# Arguments: SOURCE (the source tree), VERSION (the CMake project's).
cmake_minimum_required(VERSION 3.20)

file(READ ${SOURCE}/README.md readme)
string(FIND "${readme}" "Tesuri-${VERSION}-win64.zip" at)
if(at LESS 0)
  message(FATAL_ERROR "README.md does not name Tesuri-${VERSION}-win64.zip")
endif()
string(REGEX MATCHALL "Tesuri-[0-9][0-9.]*-win64\\.zip" zips "${readme}")
list(REMOVE_DUPLICATES zips)
if(NOT zips STREQUAL "Tesuri-${VERSION}-win64.zip")
  message(FATAL_ERROR "README.md names other versions of the zip: ${zips}")
endif()

file(STRINGS ${SOURCE}/CHANGELOG.md headings REGEX "^## \\[")
list(GET headings 0 unreleased)
list(GET headings 1 newest)
if(NOT unreleased MATCHES "^## \\[Unreleased\\]$" OR NOT newest MATCHES "^## \\[${VERSION}\\] - [0-9]+-[0-9]+-[0-9]+$")
  message(FATAL_ERROR "CHANGELOG.md does not open with [Unreleased] and then [${VERSION}] - DATE: ${headings}")
endif()

file(READ ${SOURCE}/windows/README.txt readme_txt)
string(FIND "${readme_txt}" "@PROJECT_VERSION@" at)
if(at LESS 0)
  message(FATAL_ERROR "windows/README.txt does not take its version from the build (@PROJECT_VERSION@)")
endif()
message(STATUS "version ${VERSION} in README.md, CHANGELOG.md and windows/README.txt")
