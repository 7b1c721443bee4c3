# The two commands of the README, plus the benchmarks. Every target installs
# what is missing first, so a fresh Debian machine needs nothing else.
BUILD      ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS       ?= $(shell nproc)

CMAKE_FLAGS = -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)
ifeq ($(CI),true)
CMAKE_FLAGS += -DVELKARO_WERROR=ON
endif

.PHONY: run test bench package deps configure build fuzz sanitize clean

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/src/velkaro

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# A Debian package of the installed tree, in $(BUILD)/.
package: build
	@cmake --build $(BUILD) --target package

bench: build
	@scripts/run-benchmarks.sh $(BUILD)

# libFuzzer targets need clang; they live in their own build folder.
fuzz: deps
	@VELKARO_WITH_OPTIONAL=1 scripts/install-deps.sh
	@CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DVELKARO_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build build-fuzz -j $(JOBS)

# The Qt-free tests under AddressSanitizer and UndefinedBehaviorSanitizer, in
# their own build folder; not part of test.
SANITIZE_FOLDERS = platform engine files persist meta cli
empty :=
space := $(empty) $(empty)
sanitize: deps
	@cmake -S . -B build-sanitize -G Ninja -DVELKARO_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build build-sanitize -j $(JOBS) --target $(SANITIZE_FOLDERS:%=velkaro_%_tests)
	cd build-sanitize && ctest --output-on-failure -j $(JOBS) -L '^($(subst $(space),|,$(SANITIZE_FOLDERS)))$$'

clean:
	rm -rf $(BUILD) build-fuzz build-sanitize
