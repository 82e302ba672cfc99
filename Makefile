# SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Everything a fresh Debian 12 or 13 machine needs, then the build and the tests.
BUILD      ?= build
EDITION    ?= mornix
# What each target installs, list by list: `make run` and `make build` only what building
# and running the programs takes; every other target adds what it uses on top of that.
BUILD_PACKAGES := g++ make cmake git qt6-base-dev qt6-base-private-dev libx11-dev libxtst-dev librsvg2-bin \
                  fonts-arphic-uming fonts-wqy-zenhei qt6-wayland
# The tests: X servers and input, the package and its checkers, the accessibility bus, the
# Wayland compositor, the formatter, the licence check, and the web pages in the browsers.
TEST_PACKAGES   = $(BUILD_PACKAGES) file binutils xvfb xauth xdotool x11-utils imagemagick desktop-file-utils dpkg-dev \
                  build-essential debhelper lintian appstream groff-base reuse \
                  dbus at-spi2-core python3-pyatspi weston clang-format locales \
                  $(WEB_PACKAGES) $(WEB_TEST_PACKAGES)
# The Debian package and the checks `make package` runs on it.
PACKAGE_PACKAGES := $(BUILD_PACKAGES) build-essential debhelper dpkg-dev
# README's pictures, and the long storm: an X server of their own and input from outside.
PICTURE_PACKAGES := xvfb xauth xdotool imagemagick
# The benchmark: an X server, a session bus with the accessibility bus on it, and Chromium
# for the pages.
BENCH_PACKAGES := xvfb xauth xdotool x11-utils dbus at-spi2-core python3-pyatspi chromium python3-websocket
# What .ci/fresh-debian needs to make its fresh systems.
CI_PACKAGES    := debootstrap
# The desktops that DesktopTest runs the programs under, and the window manager under which
# HiddenResizeTest hides and resizes them; heavy, so apart: `make desktop-deps`.
DESKTOP_PACKAGES := kwin-wayland kwin-x11 kwin-style-breeze mutter openbox
SUDO       := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
JOBS       ?= $(shell nproc)
# Extra configure options; CI passes -DWARNINGS_AS_ERRORS=ON.
CMAKE_FLAGS ?=

.PHONY: deps test-deps ci-deps desktop-deps build run test test-sanitize bench storm package pictures clean windows windows-deps windows-test web web-build web-deps web-test-deps

# Installs those of the packages named in $(1) that dpkg does not have.
define install-missing
	@missing=$$(for p in $(1); do \
	    dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	    echo "Installing: $$missing"; \
	    $(SUDO) apt-get -o DPkg::Lock::Timeout=600 update -qq && \
	    DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends $$missing; \
	fi
endef

# What building and running the programs takes, and nothing else.
deps:
	$(call install-missing,$(BUILD_PACKAGES))

# The classrooms' locale, which the tests run the programs under too: enabled in
# /etc/locale.gen and generated wherever `locale -a` lacks it, also after an upgrade of
# locales, which keeps only the locales chosen through debconf.
USERS_LOCALE := zh_CN.UTF-8
# Everything `make test` uses, the web pages' build and the browsers included, and the
# browser tests' checker from npm.
test-deps:
	$(call install-missing,$(TEST_PACKAGES))
	$(install-web-test-tools)
	@if ! locale -a | grep -qix '$(subst UTF-8,utf8,$(USERS_LOCALE))'; then \
	    echo "Generating the locale $(USERS_LOCALE)"; \
	    if grep -qx '# *$(USERS_LOCALE) UTF-8' /etc/locale.gen 2>/dev/null; then \
	        $(SUDO) sed -i 's/^# *\($(USERS_LOCALE) UTF-8\)$$/\1/' /etc/locale.gen; \
	    elif ! grep -qx '$(USERS_LOCALE) UTF-8' /etc/locale.gen 2>/dev/null; then \
	        echo '$(USERS_LOCALE) UTF-8' | $(SUDO) tee -a /etc/locale.gen >/dev/null; \
	    fi; \
	    $(SUDO) locale-gen --keep-existing; \
	fi

ci-deps:
	$(call install-missing,$(CI_PACKAGES))

desktop-deps:
	$(call install-missing,$(DESKTOP_PACKAGES))

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	    echo "make run: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); open a desktop session or use 'make test'." >&2; \
	    exit 1; \
	fi
	./$(BUILD)/$(EDITION)

# Configured again once the test tools are in, so that the tests that need one (emscripten
# for the web pages) are found also in a build folder that `make run` made before them.
test: test-deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# A Debian package of both programs, in $(BUILD).
package: $(BUILD)/CMakeCache.txt
	$(call install-missing,$(PACKAGE_PACKAGES))
	cmake --build $(BUILD) --target deb

# README's pictures, from the real programs in an X server of their own.
pictures: build
	$(call install-missing,$(PICTURE_PACKAGES))
	docs/make-pictures $(BUILD)

# Start-up, memory, waiting CPU and move cost against a bare Qt window, and the web pages'
# first picture, size, waiting CPU and move cost in headless Chromium against a bare page.
bench: build web
	$(call install-missing,$(BENCH_PACKAGES))
	cmake --build $(BUILD) -j $(JOBS) --target benchmarks
	bench/run $(BUILD) $(WEB_BUILD)

# A long storm of random input against both real programs, each in an X server of its
# own; `make test` runs a short one.
STORM_ACTIONS ?= 30000
STORM_RUNS    ?= 16
storm: build
	$(call install-missing,$(PICTURE_PACKAGES))
	tests/e2e/storm.sh $(BUILD)/tests/xstorm $(BUILD)/tarvel $(BUILD)/mornix $(STORM_ACTIONS) $(STORM_RUNS) $$(date +%s)

# The same tests on a build with AddressSanitizer and UndefinedBehaviorSanitizer.
SANITIZE_BUILD ?= build-sanitize
test-sanitize: test-deps
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=Debug $(CMAKE_FLAGS) \
	    -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all"
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && \
	    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	    ctest --output-on-failure -j $(JOBS)

# The Windows edition, cross-built: a portable zip and a setup program in $(WINDOWS_BUILD).
# Qt for Windows is built once into $(QT_WINDOWS_CACHE), outside the clone, and reused by
# every later build on the machine (windows/build-qt).
WINDOWS_PACKAGES := g++-mingw-w64-x86-64-posix wine wine64 wine32:i386 nsis dpkg-dev xz-utils qt6-base-dev qt6-base-dev-tools ninja-build cmake make \
                    librsvg2-bin imagemagick python3 git xvfb xauth xdotool fonts-arphic-uming fonts-wqy-zenhei
WINDOWS_BUILD    ?= build-windows
QT_WINDOWS_CACHE ?= $(if $(SUDO),$(HOME)/.cache/tarvel-mornix,/var/cache/tarvel-mornix)
# NSIS makes 32-bit setup programs: Wine runs them with wine32, from the i386 architecture.
windows-deps:
	@dpkg --print-foreign-architectures | grep -qx i386 || $(SUDO) dpkg --add-architecture i386
	$(call install-missing,$(WINDOWS_PACKAGES))

# QT_SOURCE_FILES=DIR takes Qt's source from DIR (the source archive's qt6-base folder)
# instead of fetching it from Debian.
QT_SOURCE_FILES ?=
windows: windows-deps
	$(if $(QT_SOURCE_FILES),export QT_SOURCE_FILES=$(abspath $(QT_SOURCE_FILES)) &&) \
	qt=$$(windows/build-qt $(QT_WINDOWS_CACHE) $(JOBS)) && \
	cmake -S . -B $(WINDOWS_BUILD) -DCMAKE_BUILD_TYPE=Release \
	    -DCMAKE_TOOLCHAIN_FILE=$$qt/lib/cmake/Qt6/qt.toolchain.cmake \
	    -DQT_CHAINLOAD_TOOLCHAIN_FILE=$(CURDIR)/windows/mingw-w64.cmake \
	    -DCMAKE_CROSSCOMPILING_EMULATOR=$(CURDIR)/windows/wine-run $(CMAKE_FLAGS)
	cmake --build $(WINDOWS_BUILD) -j $(JOBS) --target all windows-zip windows-setup
	@cd $(WINDOWS_BUILD) && for f in tarvel.exe mornix.exe *-windows.zip *-setup.exe *-source.tar; do \
	    stat -c '%s %n' "$$f" | awk '{ printf "%-40s %6.2f MB\n", $$2, $$1 / 1e6 }'; done

# The unit tests under Wine, and the programs under Wine in an X server beside the Linux
# build's, which the end-to-end test compares them with.
windows-test: windows build
	cd $(WINDOWS_BUILD) && LINUX_BUILD=$(CURDIR)/$(BUILD) ctest --output-on-failure -j $(JOBS)

# The browser's edition: tarvel.html, mornix.html and tarvel-mornix-web.zip in $(WEB_BUILD),
# by Debian's emscripten. Its tools run on Debian's node modules, also where the machine's
# node is another.
WEB_PACKAGES := emscripten binaryen fonttools python3-brotli zip cmake make dpkg fonts-arphic-uming fonts-wqy-zenhei
WEB_BUILD    ?= build-web
web-deps:
	$(call install-missing,$(WEB_PACKAGES))

# The browsers the pages are tested in, headless (MiniBrowser, WebKitGTK's, in an X
# server), and the Python modules that drive them and compare their pictures; the screen
# reader the pages are played under in Firefox and Chromium, and its speech service.
# npm from Debian where the machine has none of its own (a node from elsewhere brings its own).
WEB_TEST_PACKAGES := chromium firefox-esr webkit2gtk-driver python3-websocket python3-pil xvfb xauth xdotool \
                     orca speech-dispatcher dbus at-spi2-core procps $(if $(shell command -v npm),,npm)
# axe-core, the accessibility checker that the browser tests run over both pages, from npm
# at the version of its lockfile, into the test's own folder; again only where the
# lockfile has changed since.
WEB_TEST_TOOLS := tests/web/axe
define install-web-test-tools
	@[ $(WEB_TEST_TOOLS)/node_modules/.package-lock.json -nt $(WEB_TEST_TOOLS)/package-lock.json ] || \
	    npm ci --prefix $(WEB_TEST_TOOLS) --ignore-scripts --no-audit --no-fund
endef
web-test-deps:
	$(call install-missing,$(WEB_PACKAGES) $(WEB_TEST_PACKAGES))
	$(install-web-test-tools)

define build-web
	NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=MinSizeRel $(CMAKE_FLAGS)
	NODE_PATH=/usr/share/nodejs cmake --build $(WEB_BUILD) -j $(JOBS)
endef
web: web-deps
	$(build-web)
# The same build with what it needs already there, as the tests run it: a test installs nothing.
web-build:
	$(build-web)

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(WINDOWS_BUILD) $(WEB_BUILD)
