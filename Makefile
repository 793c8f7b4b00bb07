# Two commands do everything on a fresh machine:
#   make play   install what is missing, build an optimised game, start it
#   make test   install what is missing, then run every test twice: in a
#               sanitizer build with asserts on, and in the optimised build
#               that `make play` starts
# And for players and packagers:
#   make install [PREFIX=/usr/local] [DESTDIR=...]   install the optimised game
#   make uninstall                                  take the last install away
#   make screenshots                                the README's pictures, into docs/
#   make web                                        the browser game, into build/web/
#   make serve-web [PORT=8080]                      serve it on 127.0.0.1
#   make test-web, make bench-web                   its tests and figures in headless Chromium
#   make watch-recordings                           the robot's winning games the player can watch
#   make balance                                    the robot's balance table and curve, into docs/
# A bare `make` only lists these: it builds nothing and rewrites nothing.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PREFIX ?= /usr/local
RELEASE_DIR := build/release
TEST_DIR := build/test
WEB_DIR := build/web
# emscripten's optimiser finds Debian's acorn here.
export NODE_PATH ?= /usr/share/nodejs

# The first target is what a bare `make` does.
help:
	@sed -n '2,/^[^#]/s/^# \{0,1\}//p' Makefile

# The robot plays every level with every strategy on many seeds, eight games
# at a time, and rewrites the balance table and the picture of the curve.
BALANCE_JOBS ?= 8
balance: build-release
	mkdir -p docs
	$(RELEASE_DIR)/bot/brinewall-bot --balance docs/balance.md --picture docs/balance.svg --jobs $(BALANCE_JOBS)

.PHONY: help balance play test test-sanitize test-release fuzz-brief fuzz deps configure-release build-release build-test \
	install uninstall screenshots contact-sheet bench clean watch-recordings web serve-web test-web bench-web

deps:
	scripts/install-deps

# One optimised build serves the player and the tests: the tests run the very
# program and libraries that `make play` starts.
configure-release: deps
	cmake -S . -B $(RELEASE_DIR) -DCMAKE_BUILD_TYPE=Release -DBW_BUILD_TESTS=ON -DBW_WERROR=ON

build-release: configure-release
	cmake --build $(RELEASE_DIR) -j $(JOBS)

play: configure-release
	cmake --build $(RELEASE_DIR) -j $(JOBS) --target brinewall
	$(RELEASE_DIR)/platform/desktop/brinewall $(ARGS)

build-test: deps
	cmake -S . -B $(TEST_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBW_SANITIZE=ON -DBW_WERROR=ON -DBW_ASSERTS=ON
	cmake --build $(TEST_DIR) -j $(JOBS)

test-sanitize: build-test
	cd $(TEST_DIR) && ctest --output-on-failure -j $(JOBS)

# Every fuzz target runs briefly under libFuzzer in make test when clang is
# there (their corpora run as tests in any case), and longer by make fuzz.
FUZZ_BRIEF_SECONDS ?= 5
FUZZ_SECONDS ?= 120

fuzz-brief: deps
	JOBS=$(JOBS) scripts/run-fuzz $(FUZZ_BRIEF_SECONDS)

fuzz: deps
	JOBS=$(JOBS) scripts/run-fuzz $(FUZZ_SECONDS)

test-release: build-release
	cd $(RELEASE_DIR) && ctest --output-on-failure -j $(JOBS)

test: test-sanitize test-release fuzz-brief test-web

# The browser build: the same game compiled with emscripten against libraries
# built from Debian's sources (cached outside the clone), with the assets of
# the native build packed beside it.
web: configure-release
	cmake --build $(RELEASE_DIR) -j $(JOBS) --target assets
	@web_deps=$$(scripts/build-web-deps | tail -1) && \
	if [ -f $(WEB_DIR)/CMakeCache.txt ] && ! grep -qxF "BW_WEB_DEPS:PATH=$$web_deps" $(WEB_DIR)/CMakeCache.txt; then \
	  echo "web: the libraries changed; configuring afresh"; rm -rf $(WEB_DIR)/CMakeCache.txt $(WEB_DIR)/CMakeFiles; fi && \
	emcmake cmake -S . -B $(WEB_DIR) -DCMAKE_BUILD_TYPE=Release -DBW_WERROR=ON \
	  -DBW_WEB_DEPS="$$web_deps" -DBW_WEB_ASSETS=$(CURDIR)/$(RELEASE_DIR)/assets >/dev/null
	cmake --build $(WEB_DIR) -j $(JOBS)

# The browser game in headless Chromium (tests/web), beside the native
# program and robot whose games it replays.
WEB_PYTHON ?= /usr/bin/python3
test-web: web
	cmake --build $(RELEASE_DIR) -j $(JOBS) --target brinewall brinewall-bot
	$(WEB_PYTHON) tests/web/web_test.py $(WEB_DIR) $(RELEASE_DIR)/platform/desktop/brinewall $(RELEASE_DIR)/bot/brinewall-bot

bench-web: web
	cmake --build $(RELEASE_DIR) -j $(JOBS) --target brinewall brinewall-bot
	$(WEB_PYTHON) bench/web_bench.py $(WEB_DIR) $(RELEASE_DIR)/platform/desktop/brinewall $(RELEASE_DIR)/bot/brinewall-bot

serve-web: web
	scripts/serve-web --dir $(WEB_DIR) $(if $(PORT),--port $(PORT))

install: configure-release
	cmake --build $(RELEASE_DIR) -j $(JOBS) --target brinewall
	cmake --install $(RELEASE_DIR) --prefix $(PREFIX)

uninstall:
	cmake -DBW_BUILD_DIR=$(CURDIR)/$(RELEASE_DIR) -DBW_DATA_FOLDER=share/brinewall -P cmake/Uninstall.cmake

screenshots: configure-release
	cmake --build $(RELEASE_DIR) -j $(JOBS) --target brinewall
	scripts/make-screenshots $(RELEASE_DIR)/platform/desktop/brinewall docs

# The robot plays every level anew and keeps its best wins as the games the
# player can watch (art/watch); the tests fail until this runs after a change
# to the levels or the battle.
watch-recordings: configure-release
	cmake --build $(RELEASE_DIR) -j $(JOBS) --target brinewall-bot
	JOBS=$(JOBS) scripts/make-watch-recordings $(RELEASE_DIR)/bot/brinewall-bot

contact-sheet: build-release
	cmake --build $(RELEASE_DIR) --target contact_sheet
	@echo "contact sheet: $(RELEASE_DIR)/contact_sheet.png"

bench: build-release
	cmake --build $(RELEASE_DIR) --target benchmarks
	scripts/run-benchmarks $(RELEASE_DIR)

clean:
	rm -rf build
