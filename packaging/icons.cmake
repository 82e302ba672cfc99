# SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Each edition's icon: the shared picture, packaging/tarvel-mornix.svg, with the edition's
# mark (packaging/EDITION-mark.svg) drawn over it, so that a menu or a task bar that lists
# both tells them apart. Sets EDITION_icon_svg to the picture written into the build folder.
set(shared_picture ${PROJECT_SOURCE_DIR}/packaging/tarvel-mornix.svg)
file(READ ${shared_picture} picture)
foreach(edition tarvel mornix)
    set(mark_file ${PROJECT_SOURCE_DIR}/packaging/${edition}-mark.svg)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${shared_picture} ${mark_file})
    file(READ ${mark_file} mark)
    # The mark's drawing: what stands inside its <svg> element.
    string(REGEX REPLACE "^.*<svg[^>]*>" "" mark "${mark}")
    string(REGEX REPLACE "</svg>.*$" "" mark "${mark}")
    string(REPLACE "</svg>" "${mark}</svg>" marked "${picture}")
    set(${edition}_icon_svg ${CMAKE_CURRENT_BINARY_DIR}/icons/${edition}.svg)
    file(CONFIGURE OUTPUT ${${edition}_icon_svg} CONTENT "${marked}" @ONLY)
endforeach()
