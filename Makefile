# Two commands do everything on a fresh Debian or Ubuntu machine:
#   make run   - install what is missing, build, start velkant from build/run/
#   make test  - install what is missing, build, run every test through ctest
BUILD ?= build
TYPE  ?= Release
JOBS  ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all deps configure build run test bench sanitize clean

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

clean:
	rm -rf $(BUILD) build-san
