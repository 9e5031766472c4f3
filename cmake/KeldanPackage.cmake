# The Windows zip (`make package-windows`, cpack in build/windows): the installed tree of every
# component but debug, under one top folder Keldan-<version>-win64: bin/ holds Keldan.dll,
# QXNetSDK.dll and keldan-probe.exe side by side, include/ keldan.h and the stand-in's control
# headers, lib/ the .def, the import libraries and the CMake and pkg-config packages.
if(NOT WIN32)
  return()
endif()
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME Keldan)
set(CPACK_PACKAGE_VENDOR Keldan)
set(CPACK_PACKAGE_FILE_NAME Keldan-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/dist)
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)  # the components below, all in one zip
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENTS_ALL runtime development stand-in stand-in-development probe)
include(CPack)
