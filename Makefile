# The two commands: `make run` and `make test`. Both install what is
# missing first (scripts/setup.sh), then build.
#
# `make run`, `make demo` and `make package` build only the launcher (and the
# front end it embeds); `make build` and `make test` also build the native
# test suites. Each step is a file target, so a second run with nothing
# changed goes straight to the window: the front end is rebuilt only when a
# web source changed, and the executable is re-packed and re-linked only when
# the built front end's contents changed.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all setup web configure launcher native build run test bench demo package clean

all: build

setup:
	@bash scripts/setup.sh

# Everything the front-end build reads: web/ but its output and its tests.
WEB_SOURCES := $(shell find web -path web/dist -prune -o -path web/test -prune -o -type f \
	! -name '*.test.ts' ! -name '*.test.tsx' -print) package.json package-lock.json tsconfig.json

web/dist/index.html: $(WEB_SOURCES) | setup
	npm run --silent build
	@touch $@

web: web/dist/index.html

$(BUILD)/build.ninja: | web/dist/index.html
	cmake -S . -B $(BUILD) -G Ninja

configure: $(BUILD)/build.ninja

# The executable (and its icons), without the test suites.
launcher: web/dist/index.html $(BUILD)/build.ninja
	@cmake --build $(BUILD) -j $(JOBS)

# The launcher and the native test suites.
native: launcher
	@cmake --build $(BUILD) -j $(JOBS) --target corvanta_test_suites

build: native

run: launcher
	./$(BUILD)/corvanta-launcher

test: build
	bash scripts/test-all.sh

# Every screen against loopback stand-ins of the servers (see README).
demo: launcher
	@node tools/demo/demo.mjs

# A Debian package of the optimised build: build/package/corvanta-launcher_*.deb
package: launcher
	cmake --build $(BUILD) --target package

bench: build
	cmake -S . -B $(BUILD) -G Ninja -DCORVANTA_BENCH=ON
	cmake --build $(BUILD) -j $(JOBS)
	bash bench/run.sh

clean:
	rm -rf $(BUILD) web/dist test-results
