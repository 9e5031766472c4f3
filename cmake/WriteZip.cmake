# Installs components of a build into a folder NAME and packs it into a zip:
#   cmake -DBUILD=<build> -DNAME=<top folder> -DSTAGE=<scratch> -DZIP=<file> \
#         -DCOMPONENTS=<a;b> -P WriteZip.cmake
file(REMOVE_RECURSE ${STAGE})
foreach(component IN LISTS COMPONENTS)
  execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${STAGE}/${NAME}
                          --component ${component}
                  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
endforeach()
file(REMOVE ${ZIP})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${ZIP} --format=zip ${NAME}
                WORKING_DIRECTORY ${STAGE} COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE_RECURSE ${STAGE})
