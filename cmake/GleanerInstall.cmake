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
  FILE_SET HEADERS DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}"
  FILE_SET version DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}")
# Static and shared installs may share one prefix: each kind has a targets file of its own, and
# GleanerConfig.cmake picks one (the shared library unless the host asks for the static one).
if(BUILD_SHARED_LIBS)
  set(GLEANER_KIND shared)
else()
  set(GLEANER_KIND static)
endif()
install(EXPORT GleanerTargets NAMESPACE Gleaner:: DESTINATION "${GLEANER_CMAKE_DIR}"
  FILE "GleanerTargets-${GLEANER_KIND}.cmake")

configure_package_config_file(cmake/GleanerConfig.cmake.in
  "${PROJECT_BINARY_DIR}/GleanerConfig.cmake" INSTALL_DESTINATION "${GLEANER_CMAKE_DIR}")
# Before 1.0 a minor release may change the API, so only the same major.minor version matches.
write_basic_package_version_file("${PROJECT_BINARY_DIR}/GleanerConfigVersion.cmake"
  COMPATIBILITY SameMinorVersion)
install(FILES "${PROJECT_BINARY_DIR}/GleanerConfig.cmake" "${PROJECT_BINARY_DIR}/GleanerConfigVersion.cmake"
  DESTINATION "${GLEANER_CMAKE_DIR}")

# pkg-config for hosts built with qmake, meson or make: gleaner.pc, relocatable like the CMake
# package. A static library needs what it links privately on the host's link line too.
file(RELATIVE_PATH GLEANER_PC_PREFIX_FROM_PCFILEDIR "/prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/prefix")
set(GLEANER_PC_LIBS_PRIVATE "${CMAKE_DL_LIBS}")
list(TRANSFORM GLEANER_PC_LIBS_PRIVATE PREPEND "-l")
configure_file(cmake/gleaner.pc.in "${PROJECT_BINARY_DIR}/gleaner.pc" @ONLY)
install(FILES "${PROJECT_BINARY_DIR}/gleaner.pc" DESTINATION "${CMAKE_INSTALL_LIBDIR}/pkgconfig")

install(FILES LICENSE DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/gleaner")
