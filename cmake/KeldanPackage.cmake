# The Windows zip, build/windows/dist/Keldan-<version>-win64.zip (`make package-windows`, or the
# target keldan-zip): the installed tree of every component but debug, under one top folder.
# bin/ holds Keldan.dll, QXNetSDK.dll and keldan-probe.exe side by side, include/ keldan.h and
# the stand-in's control headers, lib/ the .def, the import libraries and both packages.
if(NOT WIN32)
  return()
endif()
set(keldan_zip_name Keldan-${PROJECT_VERSION}-win64)
set(keldan_zip_components runtime development stand-in stand-in-development probe)
add_custom_target(keldan-zip
  COMMAND ${CMAKE_COMMAND} -DBUILD=${PROJECT_BINARY_DIR} -DNAME=${keldan_zip_name}
          -DSTAGE=${PROJECT_BINARY_DIR}/dist/stage
          -DZIP=${PROJECT_BINARY_DIR}/dist/${keldan_zip_name}.zip
          "-DCOMPONENTS=${keldan_zip_components}" -P ${PROJECT_SOURCE_DIR}/cmake/WriteZip.cmake
  DEPENDS keldan-debug-info
  COMMENT "Packing ${keldan_zip_name}.zip"
  VERBATIM)
