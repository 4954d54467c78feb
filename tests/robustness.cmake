# Robustness: soak, damaged files, writes-nothing, access keys. Run with `ctest -L robustness`.

# Long use of the exam window with the real chime from the program folder; about three minutes
# in a sanitizer build.
varn_test(soak SOURCES robustness/soak.cpp LIBS varn_testing LABELS robustness TIMEOUT 600
    DEPENDS varn)

# A damaged program folder: the probe runs one attempt from a copy of the folder with one file
# damaged, and the real program is started beside it.
varn_test(damage_probe SOURCES robustness/probe.cpp LIBS varn_testing NO_TEST)
varn_test(damaged_files SOURCES robustness/damaged_files.cpp LIBS Qt6::Core
    DEFINES VARN_PROBE="$<TARGET_FILE:damage_probe>" LABELS robustness TIMEOUT 480
    DEPENDS varn damage_probe)

# The menus' access keys, offscreen.
varn_test(access_keys SOURCES robustness/access_keys.cpp LIBS varn_testing LABELS robustness)

# The real program, driven on a private X server under strace, writes nothing outside /tmp and
# /dev. The work folder lies in the build tree so that writes under the run's home are seen.
add_test(NAME writes_nothing
    COMMAND ${VARN_PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/robustness/writes_nothing.py
        ${VARN_PROGRAM_DIR} ${CMAKE_CURRENT_BINARY_DIR}/writes_nothing)
set_tests_properties(writes_nothing PROPERTIES LABELS robustness TIMEOUT 600)
