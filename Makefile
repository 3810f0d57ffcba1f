# The two entry points of a fresh machine: `make run` and `make test`.
.PHONY: all deps build run test asan bench package screenshots format clean

all: build

deps:
	scripts/install-deps

build: deps
	cmake --preset dev
	cmake --build --preset dev

run: build
	scripts/run build/dev

test: deps
	cmake --preset ci
	cmake --build --preset ci
	ctest --preset ci

# The whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer.
asan: deps
	cmake --preset asan
	cmake --build --preset asan
	ctest --preset asan

bench: deps
	cmake --preset release
	cmake --build --preset release
	scripts/bench build/release

# A Debian package of a release build, in build/release.
package: deps
	cmake --preset release
	cmake --build --preset release --target package

# The pictures of the user guide, made anew from the windows.
screenshots: build
	scripts/screenshots build/dev docs/guide/images

format:
	cmake --build --preset dev --target format

clean:
	rm -rf build
