# Runs one zylhost script in its own folder of the build tree and compares what it printed.
#   -DZYLHOST=program -DSCRIPT=source script -DWORKDIR=folder to run in
#   -DEXPECTED=expected standard output
#   [-DEXPECTED_EXIT=file holding the exit code] [-DEXPECTED_STDERR=file holding standard error]
get_filename_component(name "${SCRIPT}" NAME)
file(REMOVE_RECURSE "${WORKDIR}")
file(MAKE_DIRECTORY "${WORKDIR}")
# Run a copy, so that files the script writes land in the build tree.
configure_file("${SCRIPT}" "${WORKDIR}/${name}" COPYONLY)
execute_process(COMMAND "${ZYLHOST}" "${name}"
                WORKING_DIRECTORY "${WORKDIR}"
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc
                TIMEOUT 120)

# Debug builds of JUCE announce their version on standard error.
string(REGEX REPLACE "(^|\n)JUCE v[0-9.]+\n" "\\1" err "${err}")

set(want_rc 0)
if(EXPECTED_EXIT AND EXISTS "${EXPECTED_EXIT}")
  file(STRINGS "${EXPECTED_EXIT}" want_rc LIMIT_COUNT 1)
endif()
set(problems "")
file(READ "${EXPECTED}" want_out)
if(NOT out STREQUAL want_out)
  file(WRITE "${WORKDIR}/${name}.stdout" "${out}")
  execute_process(COMMAND diff -u "${EXPECTED}" "${WORKDIR}/${name}.stdout" OUTPUT_VARIABLE diff)
  string(APPEND problems "standard output differs:\n${diff}\n")
endif()
if(EXPECTED_STDERR AND EXISTS "${EXPECTED_STDERR}")
  file(READ "${EXPECTED_STDERR}" want_err)
  if(NOT err STREQUAL want_err)
    string(APPEND problems "standard error is:\n${err}\nexpected:\n${want_err}\n")
  endif()
elseif(NOT err STREQUAL "")
  string(APPEND problems "unexpected standard error:\n${err}\n")
endif()
if(NOT "${rc}" STREQUAL "${want_rc}")
  string(APPEND problems "exit status ${rc}, expected ${want_rc}\n")
endif()
if(problems)
  message(FATAL_ERROR "${name}: ${problems}")
endif()
