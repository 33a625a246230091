# Two commands do everything on a fresh Debian or Ubuntu machine:
#   make run   - install what is missing, build, start velkant from build/run/
#   make test  - install what is missing, build, run every test through ctest
BUILD ?= build
TYPE  ?= Release
JOBS  ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all deps configure build run test bench sanitize clean web web-deps web-serve web-test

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

bench: build
	$(BUILD)/bench/velkant_bench

# Address and undefined-behaviour sanitizers over the whole test suite.
sanitize:
	$(MAKE) test BUILD=build-san TYPE=Debug CMAKE_ARGS=-DVELKANT_SANITIZE=ON

# The page: build-web/velkant.html with its .js, .wasm and .data, built by
# Debian's emscripten from the same sources; the native build supplies the
# generated fonts and the run directory's files. emscripten's tools need
# the Debian Node modules.
WEB   ?= build-web
WEB_PORT ?= 8080
export NODE_PATH ?= /usr/share/nodejs

web-deps:
	@tools/install-deps.sh web

web: build web-deps
	@emcmake cmake -S . -B $(WEB) -DCMAKE_BUILD_TYPE=Release -DVELKANT_HOST_BUILD=$(abspath $(BUILD)) >/dev/null
	@cmake --build $(WEB) -j $(JOBS)

web-serve: web
	@echo "VELKANT at http://127.0.0.1:$(WEB_PORT)/velkant.html"
	python3 -m http.server $(WEB_PORT) --bind 127.0.0.1 --directory $(WEB)

# The page in headless Chromium against the headless program's shots,
# and the number texts under the browser build's C library.
web-test: web
	cd $(WEB) && ctest --output-on-failure

clean:
	rm -rf $(BUILD) build-san $(WEB)
