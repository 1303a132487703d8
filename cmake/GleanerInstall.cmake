# Installation of the Gleaner library as a CMake package: the library (static, or shared when
# BUILD_SHARED_LIBS is on), the public headers
# under include/gleaner/ (include/ is the include folder, so hosts write
# "gleaner/component/Gleaner.h" as in the source tree) and the package files that let a host write
#   find_package(Gleaner REQUIRED)
#   target_link_libraries(app PRIVATE Gleaner::Gleaner)
# Which headers are public is the one list GLEANER_PUBLIC_HEADERS in gleaner/CMakeLists.txt.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(GLEANER_CMAKE_DIR "${CMAKE_INSTALL_LIBDIR}/cmake/Gleaner")

install(TARGETS ${GLEANER_PACKAGE_TARGET} EXPORT GleanerTargets
  ARCHIVE DESTINATION "${CMAKE_INSTALL_LIBDIR}"
  LIBRARY DESTINATION "${CMAKE_INSTALL_LIBDIR}"
  FILE_SET HEADERS DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}")
install(EXPORT GleanerTargets NAMESPACE Gleaner:: DESTINATION "${GLEANER_CMAKE_DIR}")

configure_package_config_file(cmake/GleanerConfig.cmake.in
  "${PROJECT_BINARY_DIR}/GleanerConfig.cmake" INSTALL_DESTINATION "${GLEANER_CMAKE_DIR}")
# Before 1.0 a minor release may change the API, so only the same major.minor version matches.
write_basic_package_version_file("${PROJECT_BINARY_DIR}/GleanerConfigVersion.cmake"
  COMPATIBILITY SameMinorVersion)
install(FILES "${PROJECT_BINARY_DIR}/GleanerConfig.cmake" "${PROJECT_BINARY_DIR}/GleanerConfigVersion.cmake"
  DESTINATION "${GLEANER_CMAKE_DIR}")
