# SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Which parts that ask for a notice the linker kept in the Windows programs, read from its
maps (-Wl,-Map): each input section it kept, as ARCHIVE(MEMBER)SECTION, with the sections
of each function and datum apart (Qt and the programs are compiled with -ffunction-sections
and -fdata-sections, and linked with --gc-sections). For windows/licences, which writes the
notices, and windows/check-shipped, which holds the zip against the maps."""
import re

# Each part, by the Id of its entry in Qt's attribution files (or MinGW-w64's own), and what
# in a map shows that the linker kept its code or data.
EVIDENCE = {
    "freetype": r"^libQt6BundledFreetype\.a\(",
    # FreeType's own copy of zlib, only where it does not use Qt's.
    "freetype-zlib": r"^libQt6BundledFreetype\.a\(ftgzip\.c\.obj\)\S*(inflate|adler32|zcalloc)",
    "freetype-bdf": r"^libQt6BundledFreetype\.a\(bdf\.c\.obj\)",
    "freetype-pcf": r"^libQt6BundledFreetype\.a\(pcf\.c\.obj\)",
    "grayraster": r"^libQt6Gui\.a\(qgrayraster\.c\.obj\)",
    "harfbuzz-ng": r"^libQt6BundledHarfbuzz\.a\(",
    "libpng": r"^libQt6BundledLibpng\.a\(",
    "zlib": r"^libQt6BundledZLIB\.a\(",
    "pcre2": r"^libQt6BundledPcre2\.a\(",
    # PCRE2 is compiled without a section per function: the JIT compiler's object, which
    # holds sljit, counts whole.
    "pcre2-sljit": r"^libQt6BundledPcre2\.a\(pcre2_jit_compile\.c\.obj\)\.text",
    "doubleconversion": r"^libQt6Core\.a\((bignum|bignum-dtoa|cached-powers|diy-fp|double-to-string|fast-dtoa"
                        r"|fixed-dtoa|string-to-double|strtod)\.cc\.obj\)",
    "easing": r"^libQt6Core\.a\(qeasingcurve\.cpp\.obj\)\S*ease(In|Out)",
    "rfc6234": r"^libQt6Core\.a\(qcryptographichash\.cpp\.obj\)\S*SHA(224|256|384|512)",
    # brg_endian.h, in the Keccak code.
    "sha3_endian": r"^libQt6Core\.a\(qcryptographichash\.cpp\.obj\)\S*Keccak",
    "tinycbor": r"^libQt6Core\.a\(qcborstream(reader|writer)\.cpp\.obj\)\S*(CborValue|CborEncoder)",
    "unicode-character-database": r"^libQt6Core\.a\(\w+\.cpp\.obj\)\S*(QUnicodeTables|uc_propert)",
    "unicode-cldr": r"^libQt6Core\.a\((qlocale|qtimezoneprivate)\.cpp\.obj\)\S*(locale_data|zoneDataTable|windowsDataTable)",
    "md4c": r"^libQt6Gui\.a\(md4c\.c\.obj\)",
    "smooth-scaling-algorithm": r"^libQt6Gui\.a\(qimagescale(_\w+)?\.cpp\.obj\)",
    "xserverhelper": r"^libQt6Gui\.a\(qregion\.cpp\.obj\)\S*(miRegionOp|PolygonRegion)",
    "aglfn": r"^libQt6Gui\.a\(qfontsubset(_agl)?\.cpp\.obj\)",
    # The sRGB profile is embedded by the PDF writer.
    "icc-sRGB-color-profile": r"^libQt6Gui\.a\(qpdf\.cpp\.obj\)",
    "webgradients": r"^libQt6Gui\.a\(qbrush\.cpp\.obj\)\S*qt_preset_gradient",
    "mingw-w64-crt": r"^lib(mingw32|mingwex|moldname|msvcrt)\.a\(",
    "winpthreads": r"^lib(win)?pthread\.a\(",
}

# Not above: what asks for no notice (public domain: md4, md5, sha1; CC0: blake2, siphash,
# the Keccak code of sha3) and what this build does not compile (Android, X11, macOS, D-Bus,
# network, Vulkan, OpenGL, JPEG, ARM NEON, the browser, the test library).

# The notice files, under LICENSES/Qt/, and the parts each holds.
QT_FILES = [
    ("FreeType", ["freetype", "freetype-zlib", "freetype-bdf", "freetype-pcf", "grayraster"]),
    ("HarfBuzz", ["harfbuzz-ng"]),
    ("libpng", ["libpng"]),
    ("zlib", ["zlib"]),
    ("PCRE2", ["pcre2", "pcre2-sljit"]),
    ("double-conversion", ["doubleconversion"]),
    ("Easing-Equations", ["easing"]),
    ("RFC-6234", ["rfc6234"]),
    ("SHA-3", ["sha3_endian"]),
    ("TinyCBOR", ["tinycbor"]),
    ("Unicode", ["unicode-character-database", "unicode-cldr"]),
    ("md4c", ["md4c"]),
    ("Smooth-Scaling", ["smooth-scaling-algorithm"]),
    ("X-Consortium", ["xserverhelper"]),
    ("AGLFN", ["aglfn"]),
    ("sRGB-Profile", ["icc-sRGB-color-profile"]),
    ("WebGradients", ["webgradients"]),
]

_SECTION = re.compile(r"^ (\S+)\s*\n?\s+0x[0-9a-f]+\s+0x[0-9a-f]+\s+(?:\S*/)?([^/\s]+\.a)\(([^)]+)\)$", re.M)


def kept_sections(map_path):
    """The input sections the linker kept, from a map: those it placed in the output, after
    the list of what it discarded."""
    text = open(map_path, encoding="utf-8", errors="replace").read()
    start = text.find("\nLinker script and memory map")
    if start < 0:
        raise SystemExit(f"{map_path}: not a linker map")
    return {f"{archive}({member}){section}" for section, archive, member in _SECTION.findall(text[start:])}


def linked_parts(map_paths):
    """The parts, by Id, that any of the maps shows kept."""
    sections = set()
    for path in map_paths:
        sections |= kept_sections(path)
    found = set()
    for part, pattern in EVIDENCE.items():
        kept = re.compile(pattern)
        if any(kept.search(s) for s in sections):
            found.add(part)
    return found


def notice_files(parts):
    """The files under LICENSES/ that the linked parts ask for."""
    files = {"Qt/Qt.txt", "GPL-3.0-or-later.txt"}
    files |= {f"Qt/{name}.txt" for name, ids in QT_FILES if set(ids) & parts}
    if parts & {"mingw-w64-crt", "winpthreads"}:
        files.add("MinGW-w64.txt")
    return files
