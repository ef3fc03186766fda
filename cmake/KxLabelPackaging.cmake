# SPDX-License-Identifier: MIT
# What `cmake --install` adds beyond the targets' own install rules: the
# CMake package, the pkg-config files; and the Debian package that `cpack`
# builds from the same installation.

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
foreach(KX_PC kxlabel-core kxlabel-widgets)
  configure_file(cmake/pkgconfig/${KX_PC}.pc.in ${CMAKE_CURRENT_BINARY_DIR}/pkgconfig/${KX_PC}.pc @ONLY)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/pkgconfig/${KX_PC}.pc DESTINATION ${KX_PC_DIR})
endforeach()

# --- Debian package: cpack -G DEB ----------------------------------------------
# One package with the libraries, headers, CMake and pkg-config files, the
# kxlabel tool, the test tool and (when built) the Qt Designer plugin.
# Configure with -DCMAKE_INSTALL_PREFIX=/usr so that the libraries and the
# plugin land in Debian's multiarch folders.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kxlabel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_CONTACT "KxLabel developers <kxlabel@example.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Markup label and bordered panel controls for Qt 6
 KxLabel shows captions written in a small HTML-like markup (bold, italic,
 underline, strike-out, font sizes and colours, links, line breaks, tabs
 with hanging indent, entities), wraps and sizes them, and reports link
 clicks. The package holds the toolkit-free core library, the Qt 6 widgets
 (label and bordered panel), their headers, CMake and pkg-config files, the
 kxlabel command-line tool, the kxlabel-demo test tool and a Qt Designer
 plugin.")
# Run-time dependencies from the ELF files (dpkg-shlibdeps); the package's
# own libraries are resolved inside the package.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/lib)
# Tahoma, the default font, comes with wine's fonts; without them a sans
# serif font stands in.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wine")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "qt6-base-dev, libicu-dev, pkg-config")
include(CPack)
