# Runs one zylhost script and compares what it printed.
#   -DZYLHOST=program -DSCRIPT=source script -DWORKDIR=folder to run in
#   -DEXPECTED=expected standard output
#   [-DEXPECTED_EXIT=file holding the exit code] [-DEXPECTED_STDERR=file holding standard error]
#   [-DEXPECTED_FILES=file listing "PATH WIDTH HEIGHT" of PNGs the script must write, PATH relative
#    to the script's folder]
#   [-DMODE=stdin: the script is read from standard input (zylhost -) in WORKDIR;
#    MODE=elsewhere: it is run as script/NAME from WORKDIR, so that files it writes must land
#    beside the script, not in the working folder; by default it runs as NAME beside itself]
get_filename_component(name "${SCRIPT}" NAME)
file(REMOVE_RECURSE "${WORKDIR}")
file(MAKE_DIRECTORY "${WORKDIR}/script")
set(folder "${WORKDIR}/script")
set(run_in "${folder}")
set(script_arg "${name}")
if(MODE STREQUAL "stdin")
  set(folder "${WORKDIR}")
  set(run_in "${WORKDIR}")
  set(script_arg "-")
  set(input INPUT_FILE "${SCRIPT}")
else()
  # Run a copy, so that files the script writes land in the build tree.
  configure_file("${SCRIPT}" "${folder}/${name}" COPYONLY)
  if(MODE STREQUAL "elsewhere")
    set(run_in "${WORKDIR}")
    set(script_arg "script/${name}")
  endif()
endif()
execute_process(COMMAND "${ZYLHOST}" "${script_arg}"
                ${input}
                WORKING_DIRECTORY "${run_in}"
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
if(EXPECTED_FILES AND EXISTS "${EXPECTED_FILES}")
  file(STRINGS "${EXPECTED_FILES}" wanted_files)
  foreach(entry IN LISTS wanted_files)
    separate_arguments(parts UNIX_COMMAND "${entry}")
    list(GET parts 0 path)
    list(GET parts 1 want_w)
    list(GET parts 2 want_h)
    if(NOT EXISTS "${folder}/${path}")
      string(APPEND problems "${path} was not written in ${folder}\n")
      continue()
    endif()
    # A PNG's width and height are the big-endian words at bytes 16 and 20.
    file(READ "${folder}/${path}" header OFFSET 16 LIMIT 8 HEX)
    string(SUBSTRING "${header}" 0 8 w_hex)
    string(SUBSTRING "${header}" 8 8 h_hex)
    math(EXPR w "0x${w_hex}")
    math(EXPR h "0x${h_hex}")
    if(NOT w EQUAL want_w OR NOT h EQUAL want_h)
      string(APPEND problems "${path} is ${w} x ${h}, expected ${want_w} x ${want_h}\n")
    endif()
  endforeach()
endif()
if(problems)
  message(FATAL_ERROR "${name}: ${problems}")
endif()
