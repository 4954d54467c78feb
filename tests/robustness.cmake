# Robustness: soak, damaged files, writes-nothing, access keys. Run with `ctest -L robustness`.

# Long use of the exam window with the real chime from the program folder.
qt_add_executable(soak robustness/soak.cpp)
target_include_directories(soak PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(soak PRIVATE varn_app Qt6::Test)
target_compile_definitions(soak PRIVATE VARN_PROGRAM_DIR="${VARN_PROGRAM_DIR}")
add_dependencies(soak varn)
add_test(NAME soak COMMAND soak)
set_tests_properties(soak PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    LABELS robustness TIMEOUT 300)

# A damaged program folder: the probe runs one attempt from a copy of the folder with one file
# damaged, and the real program is started beside it.
qt_add_executable(damage_probe robustness/probe.cpp)
target_link_libraries(damage_probe PRIVATE varn_app Qt6::Test)
qt_add_executable(damaged_files robustness/damaged_files.cpp)
target_link_libraries(damaged_files PRIVATE Qt6::Core Qt6::Test)
target_compile_definitions(damaged_files PRIVATE VARN_PROGRAM_DIR="${VARN_PROGRAM_DIR}"
    VARN_PROBE="$<TARGET_FILE:damage_probe>")
add_dependencies(damaged_files varn damage_probe)
add_test(NAME damaged_files COMMAND damaged_files)
set_tests_properties(damaged_files PROPERTIES LABELS robustness TIMEOUT 480)

# The menus' access keys, offscreen.
qt_add_executable(access_keys robustness/access_keys.cpp)
target_include_directories(access_keys PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(access_keys PRIVATE varn_app Qt6::Test)
add_test(NAME access_keys COMMAND access_keys)
set_tests_properties(access_keys PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    LABELS robustness)

# The real program, driven on a private X server under strace, writes nothing outside /tmp and
# /dev. The work folder lies in the build tree so that writes under the run's home are seen.
add_test(NAME writes_nothing
    COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/robustness/writes_nothing.py
        ${VARN_PROGRAM_DIR} ${CMAKE_CURRENT_BINARY_DIR}/writes_nothing)
set_tests_properties(writes_nothing PROPERTIES LABELS robustness TIMEOUT 120)
