# Thin wrapper over the CMake presets. `make run` and `make test` install what is missing first.
PRESET ?= default
.PHONY: deps build run test asan bench format clean

deps:
	@bash scripts/install-deps.sh

build: deps
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build --preset $(PRESET)

run: build
	./build/$(PRESET)/bin/ulvo $(ARGS)

test: build
	ctest --preset $(PRESET)

asan:
	@$(MAKE) test PRESET=asan

bench: build
	@for b in build/$(PRESET)/bin/*_bench; do echo "== $$b"; $$b --benchmark_repetitions=5 --benchmark_report_aggregates_only=true; done

format:
	@git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	rm -rf build
