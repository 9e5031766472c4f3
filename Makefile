# Front door. `make demo` and `make test` set up what is missing, build and run.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
.PHONY: deps build demo test check asan tsan bench format format-check clean \
        deps-windows windows test-windows demo-windows bench-windows

deps:
	@bash scripts/setup-deps.sh

build: deps
	@cmake --preset default >/dev/null
	@cmake --build --preset default

demo: build
	@./build/default/bin/keldan-probe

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

# Everything CI runs: the tests under every preset.
check: test asan tsan

bench: build
	@for b in build/default/bin/keldan-bench-*; do "$$b"; done

# Windows x64: cross-built with mingw-w64, run under wine.
WINE := bash scripts/with-wine.sh

deps-windows: deps
	@bash scripts/setup-windows-deps.sh

windows: deps-windows
	@cmake --preset windows >/dev/null
	@cmake --build --preset windows

test-windows: windows
	@$(WINE) ctest --preset windows -j$(JOBS)

demo-windows: windows
	@$(WINE) /usr/lib/wine/wine64 build/windows/bin/keldan-probe.exe

bench-windows: windows
	@$(WINE) sh -c 'for b in build/windows/bin/keldan-bench-*.exe; do /usr/lib/wine/wine64 "$$b"; done'

format:
	@git ls-files '*.h' '*.cpp' | xargs clang-format -i

format-check:
	@git ls-files '*.h' '*.cpp' | xargs clang-format --dry-run -Werror

clean:
	@rm -rf build
