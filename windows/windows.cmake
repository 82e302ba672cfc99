# SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows edition: GUI programs (no console window beside them) carrying their icon
# and version information, linked statically so that each .exe needs only Windows' DLLs.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(MAGICK_CONVERT convert REQUIRED)
set(icon ${CMAKE_CURRENT_BINARY_DIR}/windows/tarvel-mornix.ico)
set(svg ${PROJECT_SOURCE_DIR}/packaging/tarvel-mornix.svg)
set(icon_pngs "")
set(icon_commands "")
foreach(size 16 24 32 48 256)
    set(png ${CMAKE_CURRENT_BINARY_DIR}/windows/icon-${size}.png)
    list(APPEND icon_pngs ${png})
    list(APPEND icon_commands COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${svg})
endforeach()
add_custom_command(OUTPUT ${icon} ${icon_commands} COMMAND ${MAGICK_CONVERT} ${icon_pngs} ${icon}
                   DEPENDS ${svg} VERBATIM)

# The C and C++ runtimes linked in, for the tests made after this as for the programs.
add_link_options(-static)

# windres reads the Chinese texts as UTF-8.
string(APPEND CMAKE_RC_FLAGS " -c 65001")
foreach(edition tarvel mornix)
    # The title is the desktop entry's name, as the Start menu shows it.
    file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/${edition}.desktop title REGEX "^Name=" LIMIT_COUNT 1 ENCODING UTF-8)
    string(REGEX REPLACE "^Name=" "" title "${title}")
    set(rc ${CMAKE_CURRENT_BINARY_DIR}/windows/${edition}.rc)
    configure_file(${CMAKE_CURRENT_LIST_DIR}/program.rc.in ${rc} @ONLY)
    set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${icon})
    target_sources(${edition} PRIVATE ${rc})
    set_target_properties(${edition} PROPERTIES WIN32_EXECUTABLE ON)
    target_link_options(${edition} PRIVATE -static -s)
endforeach()

# The portable zip and the setup program, from the same folder of what ships: both
# programs, the read-me, where the source is (the programs' and Qt's, as the GPL asks of a
# static build), and the licence texts, Qt's and its bundled libraries' among them.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/qt.env qt_settings REGEX "^[A-Z_]+=")
foreach(setting ${qt_settings})
    string(REGEX MATCH "^([A-Z_]+)=(.*)$" _ "${setting}")
    set(${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
endforeach()
string(REPLACE "+" "%2B" QT_DEBIAN_VERSION_URL "${QT_DEBIAN_VERSION}")
get_filename_component(qt_prefix "${Qt6_DIR}/../../.." ABSOLUTE)
execute_process(COMMAND git -C ${PROJECT_SOURCE_DIR} rev-parse HEAD OUTPUT_VARIABLE GIT_COMMIT
                OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
set(offer ${CMAKE_CURRENT_BINARY_DIR}/windows/源代码.txt)
configure_file(${CMAKE_CURRENT_LIST_DIR}/源代码.txt.in ${offer} @ONLY)
set(ship "$<TARGET_FILE:tarvel>=tarvel.exe" "$<TARGET_FILE:mornix>=mornix.exe"
    "${CMAKE_CURRENT_LIST_DIR}/说明.txt=说明.txt" "${offer}=源代码.txt"
    "${CMAKE_CURRENT_LIST_DIR}/qt-configure-options=qt-configure-options.txt"
    "${PROJECT_SOURCE_DIR}/LICENSES/GPL-3.0-or-later.txt=LICENSES/GPL-3.0-or-later.txt"
    "${qt_prefix}/share/licenses/qt6-base=LICENSES/Qt")
set(package_name tarvel-mornix-${PROJECT_VERSION})
set(stage ${CMAKE_CURRENT_BINARY_DIR}/${package_name}-windows)
set(zip ${CMAKE_CURRENT_BINARY_DIR}/${package_name}-windows.zip)
add_custom_command(OUTPUT ${zip} COMMAND ${CMAKE_CURRENT_LIST_DIR}/pack ${stage} ${zip} ${ship}
                   DEPENDS tarvel mornix ${CMAKE_CURRENT_LIST_DIR}/说明.txt ${offer} VERBATIM)
add_custom_target(windows-zip DEPENDS ${zip})

find_program(MAKENSIS makensis REQUIRED)
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/tarvel.desktop menu REGEX "^GenericName=" LIMIT_COUNT 1 ENCODING UTF-8)
string(REGEX REPLACE "^GenericName=" "" menu "${menu}")
foreach(edition tarvel mornix)
    file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/${edition}.desktop ${edition}_title REGEX "^Name=" LIMIT_COUNT 1
         ENCODING UTF-8)
    string(REGEX REPLACE "^Name=" "" ${edition}_title "${${edition}_title}")
endforeach()
set(setup_title "${menu} Tarvel / Mornix ${PROJECT_VERSION}")
set(setup ${CMAKE_CURRENT_BINARY_DIR}/${package_name}-setup.exe)
set(licence ${PROJECT_SOURCE_DIR}/LICENSES/GPL-3.0-or-later.txt)
# The uninstaller removes what ships, by the top-level names in the folder: nothing else
# a user may have put there.
set(top_names "")
foreach(f ${ship})
    string(REGEX REPLACE "^[^=]*=([^/]*).*$" "\\1" name "${f}")
    list(APPEND top_names ${name})
endforeach()
list(REMOVE_DUPLICATES top_names)
set(uninstall_files "")
foreach(name ${top_names})
    string(APPEND uninstall_files "    Delete \"$INSTDIR\\${name}\"\n    RMDir /r \"$INSTDIR\\${name}\"\n")
endforeach()
configure_file(${CMAKE_CURRENT_LIST_DIR}/setup.nsi.in ${CMAKE_CURRENT_BINARY_DIR}/windows/setup.nsi @ONLY)
add_custom_command(OUTPUT ${setup} COMMAND ${MAKENSIS} -INPUTCHARSET UTF8 -V2 ${CMAKE_CURRENT_BINARY_DIR}/windows/setup.nsi
                   DEPENDS ${zip} ${CMAKE_CURRENT_BINARY_DIR}/windows/setup.nsi VERBATIM)
add_custom_target(windows-setup DEPENDS ${setup})
