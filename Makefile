# Thin wrapper over the CMake presets. `make run` and `make test` install what is missing first.
# CMAKE_ARGS go to the configure step (CI: CMAKE_ARGS=-DULVO_WERROR=ON).
PRESET ?= default
CMAKE_ARGS ?=
.PHONY: deps build run test asan bench format clean

deps:
	@bash scripts/install-deps.sh

build: deps
	@cmake --preset $(PRESET) $(CMAKE_ARGS) >/dev/null
	@cmake --build --preset $(PRESET)

run: build
	./build/$(PRESET)/bin/ulvo $(ARGS)

test: build
	ctest --preset $(PRESET)

asan:
	@$(MAKE) test PRESET=asan CMAKE_ARGS="$(CMAKE_ARGS)"

bench: build
	@for b in build/$(PRESET)/bin/*_bench; do echo "== $$b"; $$b --benchmark_repetitions=5 --benchmark_report_aggregates_only=true; done

format:
	@git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	rm -rf build
