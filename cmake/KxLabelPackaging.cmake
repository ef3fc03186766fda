# SPDX-License-Identifier: MIT
# What `cmake --install` adds beyond the targets' own install rules: the
# CMake package and the pkg-config files. The Debian packages are built from
# debian/ (dpkg-buildpackage).

# --- CMake package: find_package(KxLabel CONFIG) ------------------------------
# Two export sets, so that a consumer of the core alone needs no Qt:
# KxLabelTargets (Core) and KxLabelWidgetsTargets (Widgets, Panel).
set(KX_CMAKE_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/KxLabel)
install(EXPORT KxLabelTargets
        NAMESPACE KxLabel::
        DESTINATION ${KX_CMAKE_PACKAGE_DIR})
install(EXPORT KxLabelWidgetsTargets
        NAMESPACE KxLabel::
        DESTINATION ${KX_CMAKE_PACKAGE_DIR})
configure_package_config_file(cmake/KxLabelConfig.cmake.in
        ${CMAKE_CURRENT_BINARY_DIR}/KxLabelConfig.cmake
        INSTALL_DESTINATION ${KX_CMAKE_PACKAGE_DIR})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/KxLabelConfigVersion.cmake
        COMPATIBILITY ${KX_VERSION_COMPATIBILITY})
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/KxLabelConfig.cmake
              ${CMAKE_CURRENT_BINARY_DIR}/KxLabelConfigVersion.cmake
        DESTINATION ${KX_CMAKE_PACKAGE_DIR})

# --- pkg-config: kxlabel-core.pc, kxlabel-widgets.pc ----------------------------
# The prefix is found relative to the .pc file, so an installation can be
# moved (or made with `cmake --install --prefix`) and still be found.
set(KX_PC_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
if(IS_ABSOLUTE "${KX_PC_DIR}")
  set(KX_PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
else()
  file(RELATIVE_PATH KX_PC_UP "/root/${KX_PC_DIR}" "/root")
  set(KX_PC_PREFIX "\${pcfiledir}/${KX_PC_UP}")
  string(REGEX REPLACE "/$" "" KX_PC_PREFIX "${KX_PC_PREFIX}")
endif()
foreach(KX_DIR LIBDIR INCLUDEDIR)
  if(IS_ABSOLUTE "${CMAKE_INSTALL_${KX_DIR}}")
    set(KX_PC_${KX_DIR} "${CMAKE_INSTALL_${KX_DIR}}")
  else()
    set(KX_PC_${KX_DIR} "\${prefix}/${CMAKE_INSTALL_${KX_DIR}}")
  endif()
endforeach()
# Programs that use Qt must be compiled as Qt asks; Debian's Qt wants -fPIC
# (it is built with reduced relocations; a program built as PIE without it
# crashes when it starts Qt). CMake consumers get that from Qt's targets;
# pkg-config users get it from kxlabel-widgets.pc.
find_package(Qt6 REQUIRED COMPONENTS Core)
get_target_property(KX_QT_COMPILE_OPTIONS Qt6::Core INTERFACE_COMPILE_OPTIONS)
set(KX_PC_QT_CFLAGS "")
if("-fPIC" IN_LIST KX_QT_COMPILE_OPTIONS)
  set(KX_PC_QT_CFLAGS " -fPIC")
endif()
foreach(KX_PC kxlabel-core kxlabel-widgets)
  configure_file(cmake/pkgconfig/${KX_PC}.pc.in ${CMAKE_CURRENT_BINARY_DIR}/pkgconfig/${KX_PC}.pc @ONLY)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/pkgconfig/${KX_PC}.pc DESTINATION ${KX_PC_DIR})
endforeach()
