# What `cmake --install` puts where. Components:
#   runtime               the adapter (libKeldan.so.MAJOR and its versioned file; Keldan.dll)
#   development           keldan.h, the link name or import library, the .def (Windows), the
#                         CMake package (find_package(Keldan) -> Keldan::Keldan) and keldan.pc
#   debug                 the debug information of everything installed, in .debug/ beside it
#   stand-in              the stand-in device library (libQXNetSDK.so, QXNetSDK.dll)
#   stand-in-development  its control headers, in one folder with the library's declarations
#                         they include, Keldan::StandIn (find_package(Keldan COMPONENTS
#                         StandIn)) and keldan-stand-in.pc
#   probe                 keldan-probe
# Installed programs and libraries are stripped and name their debug file in .gnu_debuglink.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

# The packages and the probe name their paths relative to the prefix, so a tree can be installed
# under any prefix (`cmake --install --prefix`) and moved.
foreach(folder BINDIR LIBDIR INCLUDEDIR)
  if(IS_ABSOLUTE "${CMAKE_INSTALL_${folder}}")
    message(FATAL_ERROR "CMAKE_INSTALL_${folder} must be relative to the prefix")
  endif()
endforeach()

# The adapter's file carries the version, its soname the major number. Installed, it finds
# the device library next to itself, as it does in the build folder.
set_target_properties(Keldan PROPERTIES VERSION ${PROJECT_VERSION}
                                        SOVERSION ${PROJECT_VERSION_MAJOR}
                                        INSTALL_RPATH "$ORIGIN")

if(WIN32)
  set(keldan_library_destination ${CMAKE_INSTALL_BINDIR})  # DLLs beside the programs
else()
  set(keldan_library_destination ${CMAKE_INSTALL_LIBDIR})
endif()
set(keldan_stand_in_includedir ${CMAKE_INSTALL_INCLUDEDIR}/keldan-stand-in)
set(keldan_package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/Keldan)
set(keldan_pkgconfig_dir ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
set(keldan_debug_build_dir ${PROJECT_BINARY_DIR}/debug)
set(keldan_package_build_dir ${PROJECT_BINARY_DIR}/package)

# Installs a program or shared library stripped, with its debug information apart: the build
# keeps the debug sections in debug/<file>.debug, the debug component installs that file into
# .debug/ beside the installed one, where debuggers look for it, and the installed file is
# stripped and names it (with its checksum) in .gnu_debuglink.
set(keldan_debug_stamps "")
function(keldan_install_split target destination component)
  set(debug_file ${keldan_debug_build_dir}/$<TARGET_FILE_NAME:${target}>.debug)
  set(stamp ${keldan_debug_build_dir}/${target}.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_OBJCOPY} --only-keep-debug $<TARGET_FILE:${target}> ${debug_file}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${target}
    COMMENT "Keeping the debug information of ${target} apart"
    VERBATIM)
  set(keldan_debug_stamps ${keldan_debug_stamps} ${stamp} PARENT_SCOPE)

  install(TARGETS ${target}
    RUNTIME DESTINATION ${destination} COMPONENT ${component}
    LIBRARY DESTINATION ${destination} COMPONENT ${component} NAMELINK_COMPONENT development
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development)
  # At install time the installed file is stripped (of a debug link from an earlier install as
  # well) and then names its debug file.
  set(installed
      "\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${destination}/$<TARGET_FILE_NAME:${target}>")
  install(CODE "
    execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded --remove-section=.gnu_debuglink
                            \"${installed}\" COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND \"${CMAKE_OBJCOPY}\" \"--add-gnu-debuglink=${debug_file}\"
                            \"${installed}\" COMMAND_ERROR_IS_FATAL ANY)"
    COMPONENT ${component})
  install(FILES ${debug_file} DESTINATION ${destination}/.debug COMPONENT debug)
endfunction()

keldan_install_split(Keldan ${keldan_library_destination} runtime)
keldan_install_split(QXNetSDK ${keldan_library_destination} stand-in)
keldan_install_split(keldan-probe ${CMAKE_INSTALL_BINDIR} probe)
add_custom_target(keldan-debug-info ALL DEPENDS ${keldan_debug_stamps})

install(FILES ${PROJECT_SOURCE_DIR}/include/keldan.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
        COMPONENT development)
if(WIN32)
  install(FILES ${PROJECT_BINARY_DIR}/src/Keldan.def DESTINATION ${CMAKE_INSTALL_LIBDIR}
          COMPONENT development)
endif()

# The control headers stand alone once installed: the library's declarations they include
# go into the same folder. Every sim/qxsim*.h and src/qxnetsdk/*.h is picked up; a new one
# needs no line here.
file(GLOB keldan_stand_in_headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/sim/qxsim*.h
                                                    ${PROJECT_SOURCE_DIR}/src/qxnetsdk/*.h)
install(FILES ${keldan_stand_in_headers} DESTINATION ${keldan_stand_in_includedir}
        COMPONENT stand-in-development)

# The CMake package. Its imported targets are written here rather than exported: the adapter
# links the device library, and a host with the real one must not need the stand-in's package.
# Every path is relative to the package's own folder, so the tree can be installed anywhere.
function(keldan_write_imported_target file target imported what includedir)
  set(KELDAN_IMPORTED ${imported})
  set(KELDAN_IMPORTED_WHAT "${what}")
  set(KELDAN_IMPORTED_INCLUDEDIR ${includedir})
  set(KELDAN_IMPORTED_LOCATION
      "\${PACKAGE_PREFIX_DIR}/${keldan_library_destination}/$<TARGET_FILE_NAME:${target}>")
  if(WIN32)
    set(libdir "\${PACKAGE_PREFIX_DIR}/${CMAKE_INSTALL_LIBDIR}")
    set(KELDAN_IMPORTED_LINKING "IMPORTED_IMPLIB \"${libdir}/$<TARGET_LINKER_FILE_NAME:${target}>\"")
  else()
    set(KELDAN_IMPORTED_LINKING "IMPORTED_SONAME \"$<TARGET_SONAME_FILE_NAME:${target}>\"")
  endif()
  configure_file(${PROJECT_SOURCE_DIR}/cmake/package/imported_library.cmake.in
                 ${keldan_package_build_dir}/${file}.in @ONLY)
  file(GENERATE OUTPUT ${keldan_package_build_dir}/${file}
                INPUT ${keldan_package_build_dir}/${file}.in)
endfunction()

keldan_write_imported_target(KeldanAdapter.cmake Keldan Keldan::Keldan "The adapter"
                             ${CMAKE_INSTALL_INCLUDEDIR})
keldan_write_imported_target(KeldanStandIn.cmake QXNetSDK Keldan::StandIn
                             "The stand-in device library" ${keldan_stand_in_includedir})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/package/KeldanConfig.cmake.in
                              ${keldan_package_build_dir}/KeldanConfig.cmake
                              INSTALL_DESTINATION ${keldan_package_dir})
write_basic_package_version_file(${keldan_package_build_dir}/KeldanConfigVersion.cmake
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${keldan_package_build_dir}/KeldanConfig.cmake
              ${keldan_package_build_dir}/KeldanConfigVersion.cmake
              ${keldan_package_build_dir}/KeldanAdapter.cmake
        DESTINATION ${keldan_package_dir} COMPONENT development)
install(FILES ${keldan_package_build_dir}/KeldanStandIn.cmake
        DESTINATION ${keldan_package_dir} COMPONENT stand-in-development)

# pkg-config files, relative to their own folder as well (${pcfiledir}).
file(RELATIVE_PATH KELDAN_PC_TO_PREFIX /${keldan_pkgconfig_dir} /)
string(REGEX REPLACE "/$" "" KELDAN_PC_TO_PREFIX "${KELDAN_PC_TO_PREFIX}")
foreach(pc keldan keldan-stand-in)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/package/${pc}.pc.in
                 ${keldan_package_build_dir}/${pc}.pc @ONLY)
endforeach()
install(FILES ${keldan_package_build_dir}/keldan.pc DESTINATION ${keldan_pkgconfig_dir}
        COMPONENT development)
install(FILES ${keldan_package_build_dir}/keldan-stand-in.pc DESTINATION ${keldan_pkgconfig_dir}
        COMPONENT stand-in-development)
