# make run      - installs what building and running labwork need, where it is missing, builds labwork and
#                labwork-script (no tests) and opens the window; where no display can be opened (neither
#                X11 nor Wayland) it plays the whole work off screen and writes its pictures to build/walkthrough/
# make test     - installs what the tests need besides, builds everything and runs every test (plain and
#                sanitized builds)
# make pictures - draws the pictures under assets/pictures again
# make docs-pictures - draws the pictures of README.md and docs/ again (the walkthrough)
# The two package lists are in scripts/install-deps.sh.

BUILD ?= build
SANITIZED_BUILD ?= build-asan
CMAKE_FLAGS ?= -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
# CI fails on a compiler warning; elsewhere a warning is reported and the build goes on.
CMAKE_FLAGS += -DLABWORK_WERROR=$(if $(filter true,$(CI)),ON,OFF)

# CTest runs this many tests at once: most system tests wait on their servers rather than compute, so
# twice the cores (at most 8) keeps a 2-core machine busy. Tests that share something beyond the machine
# hold a RESOURCE_LOCK (tests/CMakeLists.txt).
TEST_JOBS ?= $(shell n=$$(nproc); echo $$((2 * n < 8 ? 2 * n : 8)))

.PHONY: deps deps-run program build run test test-plain test-sanitized pictures docs-pictures benchmarks

deps-run:
	@sh scripts/install-deps.sh run

deps:
	@sh scripts/install-deps.sh test

# The program alone: what `make run` needs. Both options are given, since the build folder may have been
# configured by `make test` before.
program: deps-run
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS) -DLABWORK_BUILD_TESTS=OFF -DLABWORK_BUILD_BENCHMARKS=OFF
	cmake --build $(BUILD) --target labwork labwork-script

build: deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS) -DLABWORK_BUILD_TESTS=ON -DLABWORK_BUILD_BENCHMARKS=ON
	cmake --build $(BUILD)

run: program
	@sh scripts/run.sh $(BUILD)

test-plain: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(TEST_JOBS)

SANITIZED_FLAGS = $(CMAKE_FLAGS) -DLABWORK_SANITIZE=ON -DLABWORK_BUILD_BENCHMARKS=OFF

test-sanitized: deps
	cmake -S . -B $(SANITIZED_BUILD) $(SANITIZED_FLAGS)
	cmake --build $(SANITIZED_BUILD)
	ctest --test-dir $(SANITIZED_BUILD) --output-on-failure -j $(TEST_JOBS)

# Both, the sanitized build compiling while the plain tests run: they wait on their servers most of the
# time, and the compiler, at a lower priority, takes what they leave. Its output goes to a log, shown
# where it fails; the sanitized tests run even where plain ones failed, and either fails the target.
test: build
	cmake -S . -B $(SANITIZED_BUILD) $(SANITIZED_FLAGS)
	@nice -n 10 cmake --build $(SANITIZED_BUILD) >$(SANITIZED_BUILD)/build.log 2>&1 & compiling=$$!; \
	status=0; \
	ctest --test-dir $(BUILD) --output-on-failure -j $(TEST_JOBS) || status=1; \
	wait $$compiling || { cat $(SANITIZED_BUILD)/build.log; echo "the sanitized build failed" >&2; exit 1; }; \
	echo "the sanitized build is built ($(SANITIZED_BUILD)/build.log)"; \
	ctest --test-dir $(SANITIZED_BUILD) --output-on-failure -j $(TEST_JOBS) || status=1; \
	exit $$status

pictures: build
	cmake --build $(BUILD) --target draw-pictures

docs-pictures: program
	sh scripts/walkthrough.sh $(BUILD) docs

benchmarks: build
	cmake --build $(BUILD) --target benchmarks

# make windows      - cross-builds labwork and its tests for 32-bit Windows 7 to 11 (MinGW-w64, Qt 5 built once
#                     into ~/.cache) and makes build-windows/package/labwork-windows.zip and -setup.exe
# make test-windows - that, then every test under Wine (offscreen, and on Xorg for the real labwork.exe)
WINDOWS_BUILD ?= build-windows

.PHONY: windows test-windows

windows:
	bash scripts/windows/build.sh $(WINDOWS_BUILD)

test-windows: windows
	ctest --test-dir $(WINDOWS_BUILD) --output-on-failure -j 4

# make web       - builds labwork for the browser (Debian's emscripten; its Qt built once into ~/.cache) and
#                  puts build-web/site/ and build-web/labwork-web.zip together
# make web-serve - that, then serves build-web/site/ on 127.0.0.1 and prints the address
# make test-web  - that, then the browser tests in headless Chromium
WEB_BUILD ?= build-web

.PHONY: web web-serve test-web

web:
	bash scripts/web/build.sh $(WEB_BUILD)

web-serve: web
	/usr/bin/python3 scripts/web/serve.py $(WEB_BUILD)/site

test-web: web
	bash tests/web/run.sh $(WEB_BUILD)

# make benchmark-web - the browser build's download size and its time to the first frame (run by hand)
.PHONY: benchmark-web
benchmark-web: web
	cd tests/web && npm ci --no-audit --no-fund --loglevel=error
	node benchmarks/web/firstframe.mjs $(WEB_BUILD)/site
