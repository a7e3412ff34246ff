# Thin wrapper over the CMake presets. `make run` and `make test` install what is missing first.
# CMAKE_ARGS go to the configure step (CI: CMAKE_ARGS=-DULVO_WERROR=ON).
PRESET ?= default
CMAKE_ARGS ?=
WEB_CMAKE_ARGS ?=
.PHONY: deps deps-web build run test asan bench format clean web serve-web

deps:
	@bash scripts/install-deps.sh

deps-web:
	@bash scripts/install-deps.sh --web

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

# The game for the browser in build/web/ (docs/web.md); its libraries are built once into a cache
# outside the clone.
web: deps-web
	@CMAKE_ARGS="$(CMAKE_ARGS)" WEB_CMAKE_ARGS="$(WEB_CMAKE_ARGS)" bash scripts/build-web.sh

# Serves build/web on http://127.0.0.1:8080/ (PORT=N for another port).
serve-web:
	@/usr/bin/python3 scripts/serve_web.py --port $(or $(PORT),8080) build/web

format:
	@git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	rm -rf build
