# SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows edition: GUI programs (no console window beside them) carrying their icon,
# manifest and version information, linked statically so that each .exe needs only
# Windows' DLLs; a portable zip, a setup program and the source archive beside them.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(MAGICK_CONVERT convert REQUIRED)

# The C and C++ runtimes linked in, for the tests made after this as for the programs.
add_link_options(-static)

# windres reads the Chinese texts as UTF-8.
string(APPEND CMAKE_RC_FLAGS " -c 65001")
foreach(edition tarvel mornix)
    # Each edition's icon, from its picture (packaging/icons.cmake).
    set(icon ${CMAKE_CURRENT_BINARY_DIR}/windows/${edition}.ico)
    set(icon_pngs "")
    set(icon_commands "")
    foreach(size 16 24 32 48 256)
        set(png ${CMAKE_CURRENT_BINARY_DIR}/windows/${edition}-${size}.png)
        list(APPEND icon_pngs ${png})
        list(APPEND icon_commands COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${${edition}_icon_svg})
    endforeach()
    add_custom_command(OUTPUT ${icon} ${icon_commands} COMMAND ${MAGICK_CONVERT} ${icon_pngs} ${icon}
                       DEPENDS ${${edition}_icon_svg} VERBATIM)
    set(${edition}_icon ${icon})
    # The title is the desktop entry's name, as the Start menu shows it.
    file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/${edition}.desktop title REGEX "^Name=" LIMIT_COUNT 1 ENCODING UTF-8)
    string(REGEX REPLACE "^Name=" "" title "${title}")
    set(${edition}_title "${title}")
    set(manifest ${CMAKE_CURRENT_BINARY_DIR}/windows/${edition}.manifest)
    configure_file(${CMAKE_CURRENT_LIST_DIR}/program.manifest.in ${manifest} @ONLY)
    set(rc ${CMAKE_CURRENT_BINARY_DIR}/windows/${edition}.rc)
    configure_file(${CMAKE_CURRENT_LIST_DIR}/program.rc.in ${rc} @ONLY)
    set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS "${icon};${manifest}")
    target_sources(${edition} PRIVATE ${rc})
    set_target_properties(${edition} PROPERTIES WIN32_EXECUTABLE ON)
    # The linker's map: what of each library it took, from which the notices follow.
    # No link time in the headers: the same source gives the same bytes.
    target_link_options(${edition} PRIVATE -static -s -Wl,--no-insert-timestamp
                        -Wl,-Map=${CMAKE_CURRENT_BINARY_DIR}/windows/${edition}.map)
    list(APPEND link_maps ${CMAKE_CURRENT_BINARY_DIR}/windows/${edition}.map)
endforeach()

# Qt's settings, and its source as fetch-qt fetched it into the cache beside the built Qt.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/qt.env qt_settings REGEX "^[A-Z_]+=")
foreach(setting ${qt_settings})
    string(REGEX MATCH "^([A-Z_]+)=(.*)$" _ "${setting}")
    set(${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
endforeach()
get_filename_component(qt_prefix "${Qt6_DIR}/../../.." ABSOLUTE)
get_filename_component(qt_cache "${qt_prefix}/.." ABSOLUTE)
# No folder of the builder's reaches the programs (the file names that checks keep): the
# same source gives the same bytes wherever it is built. The build folder may lie in the
# tree, and the last map that matches wins.
foreach(lang C CXX)
    string(APPEND CMAKE_${lang}_FLAGS " -ffile-prefix-map=${PROJECT_SOURCE_DIR}/= -ffile-prefix-map=${CMAKE_BINARY_DIR}/="
           " -ffile-prefix-map=${qt_prefix}/=qt/")
endforeach()
execute_process(COMMAND ${CMAKE_CURRENT_LIST_DIR}/fetch-qt ${qt_cache} OUTPUT_VARIABLE qt_source
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

# The corresponding source, beside the zip and the setup program, as the GPL asks of a
# static build: the project's tree and Qt's source with its configure options.
set(package_name tarvel-mornix-${PROJECT_VERSION})
set(source_top ${package_name}-source)
set(source_archive ${source_top}.tar)
add_custom_target(windows-source ALL
                  COMMAND ${CMAKE_CURRENT_LIST_DIR}/source-archive ${CMAKE_CURRENT_BINARY_DIR}/${source_archive}
                          ${PROJECT_SOURCE_DIR} ${qt_source} ${source_top}
                  VERBATIM)
# The first Windows with every function the programs import from USER32
# (SetProcessDpiAwarenessContext; GetDpiForWindow and its kin came with 1607): 10, 1703.
set(windows_release 1703)
set(windows_build 15063)
set(offer ${CMAKE_CURRENT_BINARY_DIR}/windows/源代码.txt)
configure_file(${CMAKE_CURRENT_LIST_DIR}/源代码.txt.in ${offer} @ONLY)
set(readme ${CMAKE_CURRENT_BINARY_DIR}/windows/说明.txt)
configure_file(${CMAKE_CURRENT_LIST_DIR}/说明.txt.in ${readme} @ONLY)

# The licence notices that what is linked in asks for.
set(licences ${CMAKE_CURRENT_BINARY_DIR}/windows/LICENSES)
add_custom_command(OUTPUT ${licences}/Qt/Qt.txt
                   COMMAND ${CMAKE_COMMAND} -E rm -rf ${licences}
                   COMMAND ${CMAKE_CURRENT_LIST_DIR}/licences ${qt_source} ${licences} ${link_maps}
                   COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/LICENSES/GPL-3.0-or-later.txt ${licences}/
                   DEPENDS tarvel mornix ${CMAKE_CURRENT_LIST_DIR}/licences ${CMAKE_CURRENT_LIST_DIR}/linked_parts.py
                           ${PROJECT_SOURCE_DIR}/LICENSES/GPL-3.0-or-later.txt VERBATIM)

# The portable zip and the setup program, from the same folder of what ships.
set(ship "$<TARGET_FILE:tarvel>=tarvel.exe" "$<TARGET_FILE:mornix>=mornix.exe"
    "${readme}=说明.txt" "${offer}=源代码.txt" "${licences}=LICENSES")
set(stage ${CMAKE_CURRENT_BINARY_DIR}/${package_name}-windows)
set(zip ${CMAKE_CURRENT_BINARY_DIR}/${package_name}-windows.zip)
add_custom_command(OUTPUT ${zip} COMMAND ${CMAKE_CURRENT_LIST_DIR}/pack ${stage} ${zip} ${ship}
                   DEPENDS tarvel mornix ${readme} ${offer} ${licences}/Qt/Qt.txt ${CMAKE_CURRENT_LIST_DIR}/pack VERBATIM)
add_custom_target(windows-zip DEPENDS ${zip})

find_program(MAKENSIS makensis REQUIRED)
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/tarvel.desktop menu REGEX "^GenericName=" LIMIT_COUNT 1 ENCODING UTF-8)
string(REGEX REPLACE "^GenericName=" "" menu "${menu}")
set(setup_title "${menu} Tarvel / Mornix ${PROJECT_VERSION}")
set(setup_name ${package_name}-setup.exe)
set(setup ${CMAKE_CURRENT_BINARY_DIR}/${setup_name})
set(icon ${mornix_icon})
set(licence ${stage}/LICENSES/GPL-3.0-or-later.txt)
# The uninstaller removes what ships, by the top-level names in the folder: nothing else
# a user may have put there.
set(top_names "")
foreach(f ${ship})
    string(REGEX REPLACE "^[^=]*=([^/]*).*$" "\\1" name "${f}")
    list(APPEND top_names ${name})
endforeach()
list(REMOVE_DUPLICATES top_names)
set(uninstall_files "")
set(uninstall_left "")
foreach(name ${top_names})
    string(APPEND uninstall_files "    Delete \"$INSTDIR\\${name}\"\n    RMDir /r \"$INSTDIR\\${name}\"\n")
    string(APPEND uninstall_left "    \${If} \${FileExists} \"$INSTDIR\\${name}\"\n        SetErrorLevel 2\n"
           "        Abort \"$INSTDIR\\${name} 没能删除。\"\n    \${EndIf}\n")
endforeach()
# The programs' main windows, by Qt's window class and their captions, to ask them to close.
string(REPLACE "." "" qt_digits "${Qt6_VERSION}")
set(qt_window_class "Qt${qt_digits}QWindowIcon")
file(STRINGS ${PROJECT_SOURCE_DIR}/app/Edition.h captions REGEX "\\.windowCaption = \"" ENCODING UTF-8)
foreach(line ${captions})
    string(REGEX REPLACE ".*\"(.*)\".*" "\\1" caption "${line}")
    string(TOLOWER "${caption}" edition)
    set(${edition}_caption "${caption}")
endforeach()
configure_file(${CMAKE_CURRENT_LIST_DIR}/setup.nsi.in ${CMAKE_CURRENT_BINARY_DIR}/windows/setup.nsi @ONLY)
add_custom_command(OUTPUT ${setup} COMMAND ${MAKENSIS} -INPUTCHARSET UTF8 -V2 ${CMAKE_CURRENT_BINARY_DIR}/windows/setup.nsi
                   DEPENDS ${zip} ${CMAKE_CURRENT_BINARY_DIR}/windows/setup.nsi VERBATIM)
add_custom_target(windows-setup DEPENDS ${setup})
