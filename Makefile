# The two commands: `make run` and `make test`. Both install what is
# missing first (scripts/setup.sh), then build.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all setup web native build run test bench demo package clean

all: build

setup:
	@bash scripts/setup.sh

web: setup
	npm run --silent build

native: web
	cmake -S . -B $(BUILD) -G Ninja
	cmake --build $(BUILD) -j $(JOBS)

build: native

run: build
	./$(BUILD)/corvanta-launcher

test: build
	bash scripts/test-all.sh

# Every screen against loopback stand-ins of the servers (see README).
demo: build
	node tools/demo/demo.mjs

# A Debian package of the optimised build: build/package/corvanta-launcher_*.deb
package: build
	cmake --build $(BUILD) --target package

bench: build
	cmake -S . -B $(BUILD) -G Ninja -DCORVANTA_BENCH=ON
	cmake --build $(BUILD) -j $(JOBS)
	bash bench/run.sh

clean:
	rm -rf $(BUILD) web/dist test-results
