# Embeds files into a target as byte arrays, so the program carries its images and needs no file at
# run time and no generator at build time.
#
#   zyl_embed_files(<target> NAMESPACE <ns> HEADER <path/Name.h> FILES <file>...)
#
# Each file becomes, in namespace <ns>, `const char* <name>` and `const int <name>Size`, where <name>
# is the file's name with every character that cannot stand in a C++ name turned into an underscore
# (violin_v.png gives violin_v_png and violin_v_pngSize), as JUCE's binary data names them. The header
# is generated under <build>/generated/<path>, which is on the target's include path, so the code
# includes it as "<path/Name.h>".
set(ZYL_EMBED_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/EmbedFilesScript.cmake)

function(zyl_embed_files target)
  cmake_parse_arguments(EMBED "" "NAMESPACE;HEADER" "FILES" ${ARGN})
  if(NOT EMBED_NAMESPACE OR NOT EMBED_HEADER OR NOT EMBED_FILES)
    message(FATAL_ERROR "zyl_embed_files: NAMESPACE, HEADER and FILES are required")
  endif()

  set(generated ${CMAKE_BINARY_DIR}/generated)
  set(header ${generated}/${EMBED_HEADER})
  string(REGEX REPLACE "\\.h$" ".cpp" source ${header})

  set(files)
  foreach(file IN LISTS EMBED_FILES)
    get_filename_component(absolute ${file} ABSOLUTE)
    list(APPEND files ${absolute})
  endforeach()
  string(REPLACE ";" "|" fileArgument "${files}")

  add_custom_command(
    OUTPUT ${header} ${source}
    COMMAND ${CMAKE_COMMAND} -DNAMESPACE=${EMBED_NAMESPACE} -DHEADER=${header} -DSOURCE=${source}
            -DINCLUDE=${EMBED_HEADER} "-DFILES=${fileArgument}" -P ${ZYL_EMBED_SCRIPT}
    DEPENDS ${files} ${ZYL_EMBED_SCRIPT}
    COMMENT "Embedding ${EMBED_HEADER}"
    VERBATIM)
  target_sources(${target} PRIVATE ${source} ${header})
  # Byte arrays need none of the target's precompiled headers.
  set_source_files_properties(${source} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  target_include_directories(${target} PUBLIC ${generated})
endfunction()
