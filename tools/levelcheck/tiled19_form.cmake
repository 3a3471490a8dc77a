# Writes a map the way Tiled 1.9 saves it (every object's type under "class";
# layers keep their "type") and checks it as the level it is.
# Usage: cmake -DLEVELCHECK=... -DMAP=... -DOUT=... -P tiled19_form.cmake
file(READ ${MAP} text)
string(REPLACE "\"type\":" "\"class\":" text "${text}")
foreach(kind objectgroup tilelayer imagelayer group map)
  string(REPLACE "\"class\":\"${kind}\"" "\"type\":\"${kind}\"" text "${text}")
endforeach()
string(FIND "${text}" "\"class\":\"" first_class)
if(first_class EQUAL -1)
  message(FATAL_ERROR "${MAP} holds no object type to write as a class")
endif()
get_filename_component(dir ${OUT} DIRECTORY)
file(MAKE_DIRECTORY ${dir})
file(WRITE ${OUT} "${text}")
execute_process(COMMAND ${LEVELCHECK} ${OUT} RESULT_VARIABLE rc OUTPUT_VARIABLE report)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the Tiled 1.9 form of ${MAP} fails its check:\n${report}")
endif()
