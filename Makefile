# make run   - install what is missing, build the program and traffic-counts-cli (no tests),
#              start the program in the current directory
# make test  - install what is missing, build everything, run the whole suite through CTest
# make bench - build and run the benchmarks
# make bench-startup - time to first paint and peak memory against a bare Qt window (Xvfb)
# make bench-cli - traffic-counts-cli's start, summary and import against plain programs
# make fuzz  - build the libFuzzer targets with clang and run each for FUZZ_SECONDS
# make sanitize - build and run the suite under AddressSanitizer and UndefinedBehaviorSanitizer
# make style - clang-tidy's naming check (.clang-tidy) over every file the Linux builds compile;
#              fails on a name that is not in Qt's style
# make windows - cross-build traffic-counts.exe, its zip and its installer for 64-bit Windows, with
#                the notices of every library linked in (the build fails where one is missing)
# make windows-test - build for Windows, run the core's tests and a smoke test under Wine

BUILD ?= build
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60
# WERROR=ON makes the compiler's warnings errors in every build (CI builds so); WERROR=OFF makes
# them warnings again. Unset, a build folder keeps what it was configured with.
WERROR ?=
werror := $(if $(WERROR),-DTRAFFIC_WERROR=$(WERROR))
PACKAGES := cmake make g++ clang libclang-rt-14-dev qt6-base-dev libgl-dev libgtest-dev \
            libgmock-dev libbenchmark-dev fonts-dejavu-core xvfb xauth
# Liberation Sans: the windows' font on Linux (its digits are as wide as the designed font's, so
# the whole day fits the grid); the window tests measure the layout in it.
PACKAGES += fonts-liberation2
# The day's details file (beside the day, NAME.Sim.json) is JSON, read and written with
# nlohmann-json, header-only.
PACKAGES += nlohmann-json3-dev
# traffic-counts-cli export --sqlite writes the days into a SQLite database through SQLite's own
# library.
PACKAGES += libsqlite3-dev
# Qt's CMake files look for XKB and say "Could NOT find XKB" for every target without it; the
# program does not use it.
PACKAGES += libxkbcommon-dev
# The print tests read the printed PDFs back with pdfinfo, pdftotext and pdftoppm.
PACKAGES += poppler-utils
# The command-line tool's bash completion is tested with bash-completion's own functions, and the
# package check lints its manual page with mandoc.
PACKAGES += bash-completion mandoc
# The paper print test prints on a printer of a CUPS print server of its own (cupsd, lpadmin and
# CUPS' pdftopdf filter from cups-filters, which cups brings).
PACKAGES += cups
# The translations: qt_add_translations in CMake (Qt6LinguistTools, from qt6-tools-dev), lupdate
# and lrelease (qt6-l10n-tools), and Qt's own catalogues, which the program loads in the user's
# language and a test checks (qt6-translations-l10n).
PACKAGES += qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
# make style checks the names with clang-tidy's readability-identifier-naming.
PACKAGES += clang-tidy

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: deps configure build run test bench bench-startup bench-cli fuzz sanitize style install \
        clean windows-deps windows windows-test

deps:
	@missing=$$(for p in $(PACKAGES); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | \
	    grep -q '^install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	    echo "Installing:" $$missing; \
	    $(SUDO) apt-get update -q && \
	    DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -q $$missing; \
	fi

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(werror)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# The program and the command-line tool, which the README's examples use next; the tests and
# benchmarks are built by `make test` and `make bench`.
run: configure
	@echo "Building the program and traffic-counts-cli only (make test builds and runs the tests, make bench the benchmarks)."
	cmake --build $(BUILD) -j $(JOBS) --target traffic-counts traffic-counts-cli
	$(BUILD)/src/app/traffic-counts

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench: configure
	cmake --build $(BUILD) -j $(JOBS) --target traffic_bench traffic_gui_bench simulation_bench \
	    many_days_bench site_days_bench
	$(BUILD)/bench/traffic_bench
	$(BUILD)/bench/traffic_gui_bench
	$(BUILD)/bench/simulation_bench
	$(BUILD)/bench/many_days_bench
	$(BUILD)/bench/site_days_bench

bench-startup: build
	bench/startup/run.sh $(BUILD)

# traffic-counts-cli as a whole program against plain twins (ROUNDS runs of each, interleaved),
# and the peak memory of an import of IMPORT_DAYS days (a few minutes: each file is flushed).
ROUNDS ?= 30
IMPORT_DAYS ?= 100000
bench-cli: configure
	cmake --build $(BUILD) -j $(JOBS) --target whole_program_runs
	$(BUILD)/bench/whole_program_runs $(ROUNDS) $(IMPORT_DAYS)

fuzz: deps
	CXX=clang++ cmake -S . -B build-fuzz -DTRAFFIC_BUILD_FUZZ=ON -DTRAFFIC_BUILD_GUI=OFF \
	    -DTRAFFIC_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo $(werror)
	cmake --build build-fuzz -j $(JOBS) --target fuzzers
	FUZZ_SECONDS=$(FUZZ_SECONDS) ./fuzz/run-all build-fuzz/fuzz

sanitize: deps
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DTRAFFIC_BUILD_BENCH=OFF $(werror) \
	    "-DCMAKE_CXX_FLAGS=-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
	cmake --build build-asan -j $(JOBS)
	ctest --test-dir build-asan --output-on-failure -j $(JOBS)

# clang-tidy reads the compiler's own commands (compile_commands.json) and needs only the files
# moc generates, not a build: one folder configured with clang and the fuzzers, so that every
# file of ours but the Windows-only ones is read, and only its moc targets made (TARGET/fast:
# without the programs some of them wait for).
STYLE_BUILD ?= build-style
style_files := ^$(CURDIR)/(src|tests|bench|fuzz)/
style: deps
	CXX=clang++ cmake -S . -B $(STYLE_BUILD) -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Debug \
	    -DTRAFFIC_BUILD_FUZZ=ON -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
	$(MAKE) -C $(STYLE_BUILD) -j $(JOBS) --no-print-directory $$($(MAKE) -C $(STYLE_BUILD) \
	    --no-print-directory help | grep -o '[A-Za-z0-9_]*_autogen\b' | sort -u | sed 's|$$|/fast|')
	run-clang-tidy-14 -p $(STYLE_BUILD) -j $(JOBS) -quiet -header-filter='$(style_files)' \
	    '$(style_files)'

install: build
	cmake --install $(BUILD)

clean:
	rm -rf $(BUILD) build-fuzz build-asan $(STYLE_BUILD) $(WINDOWS_BUILD)

# Debian package ------------------------------------------------------------------------------
# make package       - build the Debian package $(BUILD)/traffic-counts_<version>_<arch>.deb
# make package-check - build the package, lint it, install it, start it and remove it again
#
# CPack's DEB generator needs dpkg-shlibdeps (dpkg-dev) and file; the check lints the package
# (lintian) and validates the installed desktop entry and AppStream file.
PACKAGES += dpkg-dev file lintian desktop-file-utils appstream
# The check asks xdg-mime (xdg-utils) for the installed simulation file type and its program:
# the type comes from the shared MIME database (shared-mime-info) through the `mimetype` command
# (libfile-mimeinfo-perl), without which xdg-mime asks `file`, which knows no installed types.
PACKAGES += xdg-utils shared-mime-info libfile-mimeinfo-perl

.PHONY: package package-check

package: build
	cd $(BUILD) && cpack -G DEB

package-check:
	JOBS=$(JOBS) packaging/check-package $(BUILD)

# ---- Windows -------------------------------------------------------------------------------------
# MinGW-w64 builds the program against a static Qt that packaging/windows/build-qt.sh makes once
# from Debian's qt6-base source and keeps in ~/.cache/traffic-counts (about 7 minutes on 8 cores,
# 18 on 2), and SQLite, which packaging/windows/build-sqlite.sh makes there from Debian's sqlite3
# source (about 20 seconds).
# Wine runs the tests, in Wine prefixes of the build folder's own (so runs side by side never
# meet); xdotool plays the person in the smoke test.
WINDOWS_BUILD ?= build-windows
WINDOWS_PACKAGES := g++-mingw-w64-x86-64-posix mingw-w64-tools wine64 fonts-wine ninja-build \
                    dpkg-dev googletest qt6-base-dev xvfb xauth xdotool
# The Windows build compiles the same nlohmann-json headers as the Linux one.
WINDOWS_PACKAGES += nlohmann-json3-dev
# wixl (from Debian's msitools) builds the installer and msitools' msibuild fills in what wixl
# leaves out; msiinfo reads it back in the install test (what Wine cannot show: that it asks for
# no administrator rights, and the rules of Windows Installer's validation).
WINDOWS_PACKAGES += wixl msitools
# The print test runs a CUPS print server of its own with CUPS' generic PostScript printer, which
# Wine prints to as a Windows printer; Ghostscript reads the printed page back.
WINDOWS_PACKAGES += cups ghostscript
# The host's lupdate and lrelease build the program's catalogues into the exe (qt6-tools-dev,
# qt6-l10n-tools), and Qt's own catalogues are made from the source of the installed
# qt6-translations-l10n, whose copyright file goes into COPYRIGHT-Qt.txt.
WINDOWS_PACKAGES += qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
# SQLite for Windows is built from Debian's source of the host's libsqlite3-dev, whose build
# joins its sources into one file with tclsh (tcl) and tools of its own (gcc).
WINDOWS_PACKAGES += libsqlite3-dev tcl gcc
# The command-line test under Wine reads the database that export --sqlite wrote there back with
# the sqlite3 shell.
WINDOWS_PACKAGES += sqlite3
# The static Qt is a long build: it takes at most 8 of the machine's cores.
QT_JOBS ?= $(shell n=$$(nproc); [ $$n -gt 8 ] && n=8; echo $$n)
WINDOWS_TOOLS := $(CURDIR)/packaging/windows

windows-deps:
	@$(MAKE) --no-print-directory deps PACKAGES="$(WINDOWS_PACKAGES)"

# CMake reads the toolchain file, and so where Qt is, only when it first configures a folder: a
# build folder made with another Qt (another configuration or patches) is configured afresh.
windows: windows-deps
	qt=$$(JOBS=$(QT_JOBS) $(WINDOWS_TOOLS)/build-qt.sh) && \
	sqlite=$$(JOBS=$(QT_JOBS) $(WINDOWS_TOOLS)/build-sqlite.sh) && \
	fresh=$$(grep -qs "^Qt6_DIR:PATH=$$qt/" $(WINDOWS_BUILD)/CMakeCache.txt || echo --fresh) && \
	"$$qt/bin/qt-cmake" $$fresh -S . -B $(WINDOWS_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	    -DQT_CHAINLOAD_TOOLCHAIN_FILE=$(WINDOWS_TOOLS)/mingw-w64-x86_64.cmake \
	    -DSQLite3_INCLUDE_DIR=$$sqlite/include -DSQLite3_LIBRARY=$$sqlite/lib/libsqlite3.a \
	    "-DCMAKE_CROSSCOMPILING_EMULATOR=$(WINDOWS_TOOLS)/wine-run;--prefixes;$(abspath $(WINDOWS_BUILD))/wine" \
	    -DTRAFFIC_BUILD_BENCH=OFF $(werror)
	cmake --build $(WINDOWS_BUILD) -j $(QT_JOBS)
	@ls -l $(WINDOWS_BUILD)/src/app/traffic-counts.exe $(WINDOWS_BUILD)/traffic-counts-*-windows-x86_64.zip \
	    $(WINDOWS_BUILD)/traffic-counts-*-windows-x86_64.msi $(WINDOWS_BUILD)/qt6-base_*

windows-test: windows
	ctest --test-dir $(WINDOWS_BUILD) --output-on-failure -j $(JOBS)
