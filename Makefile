# Front door. `make demo` and `make test` set up what is missing, build and run.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
.PHONY: deps build demo test check asan tsan torture bench soak fuzz format format-check clean \
        deps-windows windows test-windows demo-windows bench-windows \
        install install-test package-windows

deps:
	@bash scripts/setup-deps.sh

build: deps
	@cmake --preset default >/dev/null
	@cmake --build --preset default

demo: build
	@./build/default/bin/keldan-probe demo

test: build
	@ctest --preset default -j$(JOBS)

asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan
	@ctest --preset asan -j$(JOBS)

tsan: deps
	@cmake --preset tsan >/dev/null
	@cmake --build --preset tsan
	@ctest --preset tsan -j$(JOBS)

# Torture: every device-library call of each scenario failed in turn, under the asan preset.
torture: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan
	@ctest --preset torture -j$(JOBS)

# Installs the default build into PREFIX: every component, or those named in COMPONENTS
# (runtime development debug stand-in stand-in-development probe).
PREFIX ?= /usr/local
COMPONENTS ?=
install: build
	@if [ -z "$(COMPONENTS)" ]; then cmake --install build/default --prefix "$(PREFIX)"; \
	else for c in $(COMPONENTS); do \
	  cmake --install build/default --prefix "$(PREFIX)" --component $$c || exit 1; done; fi

# The installed tree, and an out-of-tree host built against it with CMake and with pkg-config.
install-test: build
	@bash scripts/test-install.sh

# libFuzzer targets under ASan+UBSan, FUZZ_JOBS at a time, each for FUZZ_SECONDS; a finding
# fails the run (scripts/run-fuzzers.sh says where findings and logs go). FUZZ_TARGETS names
# some of them (e.g. keldan-fuzz-config); default: all.
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= 2
FUZZ_TARGETS ?=
fuzz: deps
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz --target keldan-fuzz-all
	@bash scripts/run-fuzzers.sh $(FUZZ_SECONDS) $(FUZZ_JOBS) $(FUZZ_TARGETS)

# Everything CI runs: the tests under every preset, and torture.
check: test asan tsan torture

bench: build
	@for b in build/default/bin/keldan-bench-*; do "$$b"; done

# Streams, events and logins coming and going for SOAK_SECONDS (10 minutes): fails when
# resident memory grows by 1% or more after the warm-up, or when a block or event is lost.
SOAK_SECONDS ?= 600
soak: build
	@SOAK_SECONDS=$(SOAK_SECONDS) ./build/default/bin/keldan-soak

# Windows x64: cross-built with mingw-w64, run under wine.
WINE := bash scripts/with-wine.sh

deps-windows: deps
	@bash scripts/setup-windows-deps.sh

windows: deps-windows
	@cmake --preset windows >/dev/null
	@cmake --build --preset windows

test-windows: windows
	@$(WINE) ctest --preset windows -j$(JOBS)

# The Windows zip (build/windows/dist/Keldan-<version>-win64.zip), its contents checked and the
# out-of-tree host built against it and run under wine.
package-windows: windows
	@cmake --build --preset windows --target keldan-zip >/dev/null
	@$(WINE) bash scripts/test-windows-zip.sh

demo-windows: windows
	@$(WINE) /usr/lib/wine/wine64 build/windows/bin/keldan-probe.exe demo

bench-windows: windows
	@$(WINE) sh -c 'for b in build/windows/bin/keldan-bench-*.exe; do /usr/lib/wine/wine64 "$$b"; done'

format:
	@git ls-files '*.h' '*.cpp' | xargs clang-format -i

format-check:
	@git ls-files '*.h' '*.cpp' | xargs clang-format --dry-run -Werror

clean:
	@rm -rf build
