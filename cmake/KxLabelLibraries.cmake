# SPDX-License-Identifier: MIT
# Versions of the libraries, where installed programs look for them, and
# where the Qt Designer plugin goes.

# The SONAME carries the ABI version. Before 1.0 any minor release may change
# the ABI, so it is major.minor (libkxlabel-core.so.0.1); from 1.0 on the
# major version alone. The CMake package's version check follows the same
# rule.
if(PROJECT_VERSION_MAJOR EQUAL 0)
  set(KX_SOVERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR})
  set(KX_VERSION_COMPATIBILITY SameMinorVersion)
else()
  set(KX_SOVERSION ${PROJECT_VERSION_MAJOR})
  set(KX_VERSION_COMPATIBILITY SameMajorVersion)
endif()

# In the build tree, programs and tests find the libraries through CMake's
# build RPATH. Installed, they look in <libdir> beside their own bin folder
# (and a library beside itself), so an installation works from any prefix,
# also from an unpacked Debian package; the system's folders come after.
set(CMAKE_INSTALL_RPATH "$ORIGIN/../${CMAKE_INSTALL_LIBDIR};$ORIGIN")

# Relative to the prefix. With the prefix /usr on Debian this is the folder
# where Qt Designer looks for plugins.
set(KX_DESIGNER_PLUGIN_DIR "${CMAKE_INSTALL_LIBDIR}/qt6/plugins/designer"
    CACHE STRING "Install folder of the Qt Designer plugin, relative to the prefix")
