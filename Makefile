# Two commands do everything on a fresh Debian or Ubuntu machine:
#   make run   - install what is missing, build, start velkant from build/run/
#   make test  - install what is missing, build, run every test through ctest
#   make check - the same without the fuzz runs and the slow end-to-end tests
BUILD ?= build
TYPE  ?= Release
JOBS  ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all deps configure build run test check bench sanitize clang clean web web-deps web-serve web-test

all: build

deps:
	@tools/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(TYPE) $(CMAKE_ARGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	cd $(BUILD)/run && ./velkant

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

check: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --label-exclude 'fuzz|slow'

bench: build
	$(BUILD)/bench/velkant_bench

# Address and undefined-behaviour sanitizers over the whole test suite;
# CMAKE_ARGS passes on, e.g. the compiler and VELKANT_WERROR.
SAN   ?= build-san
sanitize:
	$(MAKE) test BUILD=$(SAN) TYPE=Debug CMAKE_ARGS="-DVELKANT_SANITIZE=ON $(CMAKE_ARGS)"

# The whole build and test suite under Clang.
CLANG_ARGS = -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
clang:
	$(MAKE) test BUILD=build-clang CMAKE_ARGS="$(CLANG_ARGS) $(CMAKE_ARGS)"

# The page: build-web/velkant.html with its .js, .wasm and .data, built by
# Debian's emscripten from the same sources; the native build supplies the
# generated fonts and the run directory's files. emscripten's tools need
# the Debian Node modules. WEB_ARGS passes on to its CMake (e.g.
# -DVELKANT_WERROR=ON).
WEB   ?= build-web
WEB_PORT ?= 8080
export NODE_PATH ?= /usr/share/nodejs

web-deps:
	@tools/install-deps.sh web

web: build web-deps
	@emcmake cmake -S . -B $(WEB) -DCMAKE_BUILD_TYPE=Release -DVELKANT_HOST_BUILD=$(abspath $(BUILD)) $(WEB_ARGS) >/dev/null
	@cmake --build $(WEB) -j $(JOBS)

web-serve: web
	@echo "VELKANT at http://127.0.0.1:$(WEB_PORT)/velkant.html"
	python3 -m http.server $(WEB_PORT) --bind 127.0.0.1 --directory $(WEB)

# The page in headless Chromium against the headless program's shots,
# and the number texts under the browser build's C library.
web-test: web
	cd $(WEB) && ctest --output-on-failure

clean:
	rm -rf $(BUILD) build-san build-clang $(WEB)
