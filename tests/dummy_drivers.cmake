# Run by ctest after the tests of a binary are found: each runs on SDL's
# dummy video and audio drivers. (A list given to gtest_discover_tests as a
# property keeps only its first entry.)
foreach(binary quadrivo_tests quadrivo_engine_tests)
  if(${binary}_TESTS AND NOT ${binary}_ON_DUMMY_DRIVERS)
    set_tests_properties(${${binary}_TESTS} PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
    set(${binary}_ON_DUMMY_DRIVERS TRUE)
  endif()
endforeach()
