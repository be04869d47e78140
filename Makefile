# The two commands of the README: `make run` and `make test`. Each installs
# what a fresh Debian machine lacks, builds, and does its job. `make` builds.

BUILD  := build
NATIVE := $(BUILD)/native
BIN    := $(CURDIR)/$(BUILD)/bin
JOBS   := $(shell nproc 2>/dev/null || echo 2)

.PHONY: all build deps-native test test-native run run-cli bench clean

all: build

deps-native:
	tools/install-deps.sh native

build:
	cmake -S . -B $(NATIVE) -DCMAKE_RUNTIME_OUTPUT_DIRECTORY=$(BIN)
	cmake --build $(NATIVE) -j$(JOBS)

test-native: deps-native build
	ctest --test-dir $(NATIVE) --output-on-failure -j$(JOBS)

test: test-native

# The command-line lookup's prompt on the bundled database.
run-cli: deps-native build
	cd $(BUILD)/bin && ./vestrel-find

run: run-windows

include mk/*.mk

clean:
	rm -rf $(BUILD)
