# Generated content: the tools under tools/ write models, textures and templates into one
# folder of the build tree, laid out like content/, which the game searches after content/.
set(LH_GENERATED_CONTENT_DIR "${CMAKE_BINARY_DIR}/content")
add_custom_target(content ALL)

# lh_generate_content(NAME TOOL <executable target> INPUTS <files> [ARGS <arguments>])
# Runs the tool as `tool --out <generated folder> ARGS...` whenever the tool or one of the
# inputs changed, and otherwise not at all.
function(lh_generate_content name)
  cmake_parse_arguments(GEN "" "TOOL" "INPUTS;ARGS" ${ARGN})
  if(NOT GEN_TOOL)
    message(FATAL_ERROR "lh_generate_content(${name}) needs a TOOL")
  endif()
  set(stamp "${CMAKE_BINARY_DIR}/content-stamps/${name}.stamp")
  add_custom_command(
    OUTPUT "${stamp}"
    COMMAND "${CMAKE_COMMAND}" -E env ASAN_OPTIONS=detect_leaks=0
            "$<TARGET_FILE:${GEN_TOOL}>" --out "${LH_GENERATED_CONTENT_DIR}" ${GEN_ARGS}
    COMMAND "${CMAKE_COMMAND}" -E touch "${stamp}"
    DEPENDS ${GEN_TOOL} ${GEN_INPUTS}
    COMMENT "Generating the ${name} content"
    VERBATIM)
  add_custom_target(content_${name} DEPENDS "${stamp}")
  add_dependencies(content content_${name})
endfunction()
