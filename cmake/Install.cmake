# Install layout, desktop integration and the Debian package.
#
#   <prefix>/lib/varn/{varn,sound/libvarn-sound.so,zip/libvarn-zip.so,Zikan.wav,00Varn.tx}
#                                                  the program finds its files beside itself
#   <prefix>/bin/varn -> ../lib/varn/varn          relative, so the tree can be moved or staged
#   <prefix>/share/{applications,metainfo,icons/hicolor/NNxNN/apps}
#   <prefix>/share/mime/packages/io.github.varn.varn.xml   the type of a .varnpaper file
#   <prefix>/share/varn/papers/<paper>                     each paper in content/papers
#   <prefix>/share/doc/varn/{copyright,changelog.gz}
#   <prefix>/share/man/man1/varn.1.gz, <prefix>/share/man/ja/man1/varn.1.gz
#
# A plain `cmake --install` keeps CMake's default prefix; the package installs under /usr.

# The program folder holds data as well as the executable, so it stays lib/varn even where
# GNUInstallDirs would pick a multiarch library directory.
set(VARN_INSTALL_PROGRAMDIR "lib/varn" CACHE STRING
    "Folder, relative to the prefix, for varn and the files it reads at run time")
set(VARN_APP_ID "io.github.varn.varn")

# Directories a umask of 002 would leave group-writable.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# varn links only system libraries; the run path Qt's project setup suggests
# ($ORIGIN/../lib) means nothing from lib/varn.
set_target_properties(varn varn-sound varn-zip PROPERTIES INSTALL_RPATH "")
install(TARGETS varn RUNTIME DESTINATION ${VARN_INSTALL_PROGRAMDIR})
# The sound module, which the program loads from its own folder at the clock's first tick.
install(TARGETS varn-sound LIBRARY DESTINATION ${VARN_INSTALL_PROGRAMDIR}/sound)
# The zip module, which it loads from there at the first .varnpaper it reads.
install(TARGETS varn-zip LIBRARY DESTINATION ${VARN_INSTALL_PROGRAMDIR}/zip)
# A stripped install (the package) also drops the compilers' version notes, as Debian's own
# packages do.
foreach(_binary varn sound/libvarn-sound.so zip/libvarn-zip.so)
    install(CODE "if(CMAKE_INSTALL_DO_STRIP)
        execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${VARN_INSTALL_PROGRAMDIR}/${_binary}\"
            COMMAND_ERROR_IS_FATAL ANY)
    endif()")
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/content/Zikan.wav ${PROJECT_SOURCE_DIR}/content/00Varn.tx
    DESTINATION ${VARN_INSTALL_PROGRAMDIR})

# The link is made in the build tree and installed as a link; install() copies it unresolved.
cmake_path(RELATIVE_PATH VARN_INSTALL_PROGRAMDIR BASE_DIRECTORY ${CMAKE_INSTALL_BINDIR}
    OUTPUT_VARIABLE _varn_link_target)
set(_varn_link ${CMAKE_CURRENT_BINARY_DIR}/install-link/varn)
file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/install-link)
file(CREATE_LINK ${_varn_link_target}/varn ${_varn_link} SYMBOLIC)
install(FILES ${_varn_link} DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES ${PROJECT_SOURCE_DIR}/packaging/${VARN_APP_ID}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${VARN_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The type of a .varnpaper file, which the desktop entry opens. Debian's shared-mime-info
# rebuilds its database from the folder by a trigger, so the package needs no script of its own.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${VARN_APP_ID}.mime.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME ${VARN_APP_ID}.xml)
# The papers beside the built-in one, where the program looks for the system's papers. The
# folder is read at install time, so a paper added there needs no new configure; with no
# folder there is nothing to install.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/content/papers/
    DESTINATION ${CMAKE_INSTALL_DATADIR}/varn/papers OPTIONAL)
foreach(size 48 64 128 256)
    install(FILES ${PROJECT_SOURCE_DIR}/content/icons/varn-${size}.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME varn.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Debian wants the changelog and the manual pages compressed, and -n keeps the package
# reproducible.
set(_varn_gzip_sources changelog varn.1 varn.ja.1)
set(_varn_gzipped changelog.gz man/varn.1.gz man/ja/varn.1.gz)
foreach(_file IN ZIP_LISTS _varn_gzip_sources _varn_gzipped)
    set(_output ${CMAKE_CURRENT_BINARY_DIR}/${_file_1})
    get_filename_component(_dir ${_output} DIRECTORY)
    add_custom_command(OUTPUT ${_output}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${_dir}
        COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/packaging/${_file_0} > ${_output}
        DEPENDS ${PROJECT_SOURCE_DIR}/packaging/${_file_0}
        VERBATIM)
endforeach()
list(TRANSFORM _varn_gzipped PREPEND ${CMAKE_CURRENT_BINARY_DIR}/)
add_custom_target(varn-gzipped-docs ALL DEPENDS ${_varn_gzipped})
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/man/varn.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/man/ja/varn.1.gz
    DESTINATION ${CMAKE_INSTALL_MANDIR}/ja/man1)

# Debian package: `make package`, or cpack in the build tree.
set(CPACK_GENERATOR DEB)
# Staging for a package through the component name writes install_manifest_Unspecified.txt,
# so packaging never overwrites install_manifest.txt, the record of a real install that
# the readme tells users to uninstall with.
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};Unspecified;/")
set(CPACK_PACKAGE_NAME varn)
set(CPACK_PACKAGE_VENDOR "varn developers")
# Also the signature in packaging/changelog.
set(CPACK_PACKAGE_CONTACT "varn developers <varn@example.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "timed mock geography examination (Japanese)")
# Wrapped by hand: the Debian generator copies the lines as they stand.
set(CPACK_PACKAGE_DESCRIPTION "\
varn is a mock geography examination taken against the clock. The question
paper and an answer sheet of 36 questions share one window; a countdown clock
shows the time left and a chime marks the end. Marking gives a score out of
100, circles the correct answers and shows the pass rate for each score band.
The interface and the questions are in Japanese.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://github.com/varn/varn")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What dpkg-shlibdeps cannot see: the platform plugin, the Japanese font the windows are laid
# out for, Qt's SQLite driver, a plug-in that keeps the history of attempts, and Qt's own
# translations, which put its dialogs' buttons in Japanese.
# libqt6multimedia6 it does find, as a library; it is named anyway because the plugins in that
# package play the chime. libarchive13 reads .varnpaper files in the zip module (dpkg-shlibdeps
# finds it there too), and libqt6svg6 holds the image plug-in that reads a paper's SVG figures.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-ipafont-gothic, libqt6multimedia6, \
libqt6sql6-sqlite, qt6-translations-l10n, libarchive13, libqt6svg6")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "pulseaudio | pipewire-pulse")
include(CPack)
