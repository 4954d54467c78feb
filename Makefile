# Two entry points: `make run` and `make test`. Both install what is missing first.
BUILD_DIR ?= build
SANITIZE_DIR ?= build-sanitize
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps configure build run test clean

all: build

deps:
	@./scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) --log-level=WARNING

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

# The papers in content/papers are shown as the system's (build/share/varn/papers links to them).
run: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target varn
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	    echo "varn needs a display: none is set here (try: xvfb-run -a make run)"; exit 1; \
	fi
	@XDG_DATA_DIRS="$(abspath $(BUILD_DIR))/share:$${XDG_DATA_DIRS:-/usr/local/share:/usr/share}" \
	    $(BUILD_DIR)/program/varn

test: build
	@cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) -LE benchmark

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR)

.PHONY: bench
bench: build
	@cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -L benchmark -V | grep -E '^[0-9]+: (tick|timer|100000|start-up|settled|first|within|history|FAIL)|tests passed|tests failed'

# The whole test suite again, built with AddressSanitizer and UndefinedBehaviorSanitizer.
.PHONY: test-sanitize
test-sanitize: deps
	@cmake -S . -B $(SANITIZE_DIR) -DCMAKE_BUILD_TYPE=Debug -DVARN_SANITIZE=ON $(CMAKE_FLAGS) --log-level=WARNING
	@cmake --build $(SANITIZE_DIR) -j $(JOBS)
	@cd $(SANITIZE_DIR) && QT_QPA_PLATFORM=offscreen \
	    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1 \
	    LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitize/lsan.supp:print_suppressions=0 \
	    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	    ctest --output-on-failure -j $(JOBS) -LE 'benchmark|packaging'

# clang-tidy and cppcheck over our own code (after a build: the tests include moc output).
.PHONY: lint
lint: build
	@./scripts/lint $(BUILD_DIR)

# Debian package in $(BUILD_DIR): varn_<version>_<arch>.deb, installing under /usr.
.PHONY: package
package: build
	@cd $(BUILD_DIR) && cpack -G DEB

# Installs the built tree: `make && sudo make install [PREFIX=/usr] [DESTDIR=...]`.
# Builds nothing itself, so `sudo make install` does not compile as root.
PREFIX ?=
.PHONY: install
install:
	@cmake --install $(BUILD_DIR) $(if $(PREFIX),--prefix $(PREFIX))

# The README's pictures, rendered offscreen from the real windows; a figure page also at the
# screen densities 1.5 and 2.
.PHONY: screenshots
screenshots: build
	@$(BUILD_DIR)/varn-screenshots docs - $(BUILD_DIR)/program
	@$(BUILD_DIR)/varn-screenshots docs --teacher $(BUILD_DIR)/program
	@for scale in 1 1.5 2; do \
	    QT_SCALE_FACTOR=$$scale $(BUILD_DIR)/varn-screenshots docs --figure $(BUILD_DIR)/program; \
	done
