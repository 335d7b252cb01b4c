# Built-in content is compiled into the library as text constants, so that
# nothing is read from files at run time. Each file becomes one generated
# .cpp defining `std::string_view const <namespace>::<file name>`.
if(CMAKE_SCRIPT_MODE_FILE)
  file(READ "${INPUT}" text)
  set(delimiter "tavras")
  string(FIND "${text}" ")${delimiter}\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${INPUT} holds the raw string delimiter")
  endif()
  file(WRITE "${OUTPUT}.tmp"
    "// Generated from ${INPUT}; edit that file instead.\n"
    "#include <string_view>\n\n"
    "namespace ${NAMESPACE} {\n\n"
    "extern std::string_view const ${SYMBOL};\n"
    "std::string_view const ${SYMBOL} = R\"${delimiter}(${text})${delimiter}\";\n\n"
    "}\n")
  file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
  return()
endif()

function(tavras_embed_texts target namespace)
  foreach(file IN LISTS ARGN)
    get_filename_component(stem "${file}" NAME_WE)
    set(input "${CMAKE_SOURCE_DIR}/${file}")
    set(output "${CMAKE_BINARY_DIR}/embedded/${target}/${stem}.cpp")
    add_custom_command(OUTPUT "${output}"
      COMMAND ${CMAKE_COMMAND} -DINPUT=${input} -DOUTPUT=${output} -DSYMBOL=${stem} -DNAMESPACE=${namespace}
              -P "${CMAKE_SOURCE_DIR}/cmake/EmbedText.cmake"
      DEPENDS "${input}" "${CMAKE_SOURCE_DIR}/cmake/EmbedText.cmake"
      VERBATIM)
    target_sources(${target} PRIVATE "${output}")
  endforeach()
endfunction()
