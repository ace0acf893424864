# make run   - install what is missing, build, start the program in the current directory
# make test  - install what is missing, build, run the whole suite through CTest
# make bench - build and run the benchmarks
# make bench-startup - time to first paint and peak memory against a bare Qt window (Xvfb)
# make fuzz  - build the libFuzzer targets with clang and run each for FUZZ_SECONDS
# make sanitize - build and run the suite under AddressSanitizer and UndefinedBehaviorSanitizer

BUILD ?= build
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60
PACKAGES := cmake make g++ clang libclang-rt-14-dev qt6-base-dev libgl-dev libgtest-dev \
            libgmock-dev libbenchmark-dev fonts-dejavu-core xvfb xauth

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: deps configure build run test bench bench-startup fuzz sanitize install clean

deps:
	@missing=$$(for p in $(PACKAGES); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | \
	    grep -q '^install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	    echo "Installing:" $$missing; \
	    $(SUDO) apt-get update -q && \
	    DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -q $$missing; \
	fi

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/src/app/traffic-counts

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench: build
	./$(BUILD)/bench/traffic_bench
	./$(BUILD)/bench/traffic_gui_bench

bench-startup: build
	bench/startup/run.sh $(BUILD)

fuzz: deps
	CXX=clang++ cmake -S . -B build-fuzz -DTRAFFIC_BUILD_FUZZ=ON -DTRAFFIC_BUILD_GUI=OFF \
	    -DTRAFFIC_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build build-fuzz -j $(JOBS) --target fuzzers
	FUZZ_SECONDS=$(FUZZ_SECONDS) ./fuzz/run-all build-fuzz/fuzz

sanitize: deps
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DTRAFFIC_BUILD_BENCH=OFF \
	    "-DCMAKE_CXX_FLAGS=-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
	cmake --build build-asan -j $(JOBS)
	ctest --test-dir build-asan --output-on-failure -j $(JOBS)

install: build
	cmake --install $(BUILD)

clean:
	rm -rf $(BUILD) build-fuzz build-asan

# Debian package ------------------------------------------------------------------------------
# make package       - build the Debian package $(BUILD)/traffic-counts_<version>_<arch>.deb
# make package-check - build the package, lint it, install it, start it and remove it again
#
# CPack's DEB generator needs dpkg-shlibdeps (dpkg-dev) and file; the check lints the package
# (lintian) and validates the installed desktop entry and AppStream file.
PACKAGES += dpkg-dev file lintian desktop-file-utils appstream

.PHONY: package package-check

package: build
	cd $(BUILD) && cpack -G DEB

package-check:
	JOBS=$(JOBS) packaging/check-package $(BUILD)
