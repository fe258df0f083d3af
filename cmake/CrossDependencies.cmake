# Dependencies of the cross-build that Debian ships only for the build machine: the header-only
# CLI11 and nlohmann/json (their headers copied into the build folder, so that no other header
# of the build machine is seen) and GoogleTest, built from Debian's source package.
set(TESURI_HOST_INCLUDE /usr/include CACHE PATH
    "Folder that holds the CLI/ and nlohmann/ headers of the build machine")
set(TESURI_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's source folder")

set(_headers ${CMAKE_BINARY_DIR}/header-only)
foreach(dir CLI nlohmann)
  file(COPY ${TESURI_HOST_INCLUDE}/${dir} DESTINATION ${_headers})
endforeach()

add_library(CLI11::CLI11 INTERFACE IMPORTED GLOBAL)
target_include_directories(CLI11::CLI11 SYSTEM INTERFACE ${_headers})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${_headers})
set(CLI11_FOUND TRUE)
set(nlohmann_json_FOUND TRUE)

if(TESURI_TESTS)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  add_subdirectory(${TESURI_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  # GoogleTest's own build defines GTest::gtest and GTest::gtest_main.
endif()
