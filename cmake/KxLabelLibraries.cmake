# SPDX-License-Identifier: MIT
# Versions of the libraries and where installed programs look for them.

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
# build RPATH. Installed into a folder that the dynamic linker searches
# anyway (/usr/lib/<triplet> on Debian), nothing gets a RUNPATH, as Debian
# wants it. Installed anywhere else, programs look in <libdir> beside their
# own bin folder and a library beside itself, so the installation works
# from any prefix (also one given to `cmake --install --prefix`). The
# Designer plugin's RUNPATH is set where it is built.
set(KX_SYSTEM_LIBDIRS ${CMAKE_PLATFORM_IMPLICIT_LINK_DIRECTORIES} ${CMAKE_CXX_IMPLICIT_LINK_DIRECTORIES})
if(CMAKE_INSTALL_FULL_LIBDIR IN_LIST KX_SYSTEM_LIBDIRS)
  set(KX_INSTALL_RUNPATH OFF)
else()
  set(KX_INSTALL_RUNPATH ON)
  set(CMAKE_INSTALL_RPATH "$ORIGIN/../${CMAKE_INSTALL_LIBDIR}")
endif()

# Sets the installed RUNPATH of the library Target: beside itself, unless
# the libraries go to a system folder.
function(kx_library_install_runpath Target)
  if(KX_INSTALL_RUNPATH)
    set_target_properties(${Target} PROPERTIES INSTALL_RPATH "$ORIGIN")
  endif()
endfunction()
