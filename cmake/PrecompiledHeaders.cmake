# Precompiled headers. JUCE's module headers are almost all of the time it takes to compile one of
# our files, so each build folder parses them once: the external holds the precompiled header and
# every other target of ours that compiles against JUCE reuses it (a precompiled header serves only
# compiles whose flags agree with those it was made with, as theirs do). The Max and zyl stand-ins
# never see JUCE and get one of their own. Our own headers stay out: a change to one of them would
# rebuild everything.
set(ZYL_STD_HEADERS
  <algorithm> <atomic> <cmath> <cstdarg> <cstdio> <cstdlib> <cstring> <functional> <map> <memory>
  <mutex> <string> <thread> <unordered_map> <unordered_set> <utility> <vector>)

function(zyl_precompile target)
  set(headers)
  foreach(h IN LISTS ARGN ZYL_STD_HEADERS)
    list(APPEND headers "$<$<COMPILE_LANGUAGE:CXX>:${h}>")
  endforeach()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

# Whether TARGET links JUCE, directly or through libraries of ours.
function(_zyl_links_juce target result)
  set(${result} FALSE PARENT_SCOPE)
  get_target_property(libs ${target} LINK_LIBRARIES)
  foreach(lib IN LISTS libs)
    set(found FALSE)
    if(lib STREQUAL "juce")
      set(found TRUE)
    elseif(TARGET "${lib}")
      get_target_property(imported ${lib} IMPORTED)
      if(NOT imported)
        _zyl_links_juce(${lib} found)
      endif()
    endif()
    if(found)
      set(${result} TRUE PARENT_SCOPE)
      return()
    endif()
  endforeach()
endfunction()

# Every target defined in DIR or below it that compiles against JUCE and has no precompiled header
# of its own reuses the one of FROM: new tools, test areas and benchmarks get it with no edit.
function(zyl_reuse_precompiled_headers dir from)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(t IN LISTS targets)
    get_target_property(type ${t} TYPE)
    get_target_property(own ${t} PRECOMPILE_HEADERS)
    get_target_property(reused ${t} PRECOMPILE_HEADERS_REUSE_FROM)
    if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|OBJECT_LIBRARY)$" AND NOT t STREQUAL from
       AND NOT own AND NOT reused)
      _zyl_links_juce(${t} links_juce)
      if(links_juce)
        target_precompile_headers(${t} REUSE_FROM ${from})
      endif()
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(d IN LISTS subdirs)
    zyl_reuse_precompiled_headers(${d} ${from})
  endforeach()
endfunction()
