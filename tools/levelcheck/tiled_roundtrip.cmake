# Opens a map in Tiled and saves it again; the saved file must be the same
# bytes, so the committed maps are exactly what Tiled itself writes.
# Usage: cmake -DTILED=... -DMAP=... -DOUT=... -P tiled_roundtrip.cmake
set(ENV{QT_QPA_PLATFORM} offscreen)
get_filename_component(dir ${OUT} DIRECTORY)
file(MAKE_DIRECTORY ${dir})
get_filename_component(map_dir ${MAP} DIRECTORY)
file(COPY ${MAP} ${map_dir}/tileset.png DESTINATION ${dir})
get_filename_component(name ${MAP} NAME)
execute_process(COMMAND ${TILED} --export-map json ${dir}/${name} ${OUT} RESULT_VARIABLE rc
                ERROR_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "tiled could not open and save ${MAP}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${MAP} ${OUT} RESULT_VARIABLE diff)
if(NOT diff EQUAL 0)
  message(FATAL_ERROR "saving ${MAP} in Tiled changes it")
endif()
