# make run   - installs what is missing, builds labwork and opens its window; without a display it plays
#              the whole work off screen and writes its pictures to build/walkthrough/
# make test  - installs what is missing, builds and runs every test (plain and sanitized builds)
# make pictures - draws the pictures under assets/pictures again

BUILD ?= build
SANITIZED_BUILD ?= build-asan
CMAKE_FLAGS ?= -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: deps build run test test-plain test-sanitized pictures benchmarks

deps:
	@sh scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)
	cmake --build $(BUILD)

run: build
	@sh scripts/run.sh $(BUILD)

test-plain: build
	ctest --test-dir $(BUILD) --output-on-failure

test-sanitized: deps
	cmake -S . -B $(SANITIZED_BUILD) $(CMAKE_FLAGS) -DLABWORK_SANITIZE=ON -DLABWORK_BUILD_BENCHMARKS=OFF
	cmake --build $(SANITIZED_BUILD)
	ctest --test-dir $(SANITIZED_BUILD) --output-on-failure

test: test-plain test-sanitized

pictures: build
	cmake --build $(BUILD) --target draw-pictures

benchmarks: build
	cmake --build $(BUILD) --target benchmarks
