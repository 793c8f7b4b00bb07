# Two commands do everything on a fresh machine:
#   make play   install what is missing, build an optimised game, start it
#   make test   install what is missing, build with sanitizers, run every test
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
RELEASE_DIR := build/release
TEST_DIR := build/test

.PHONY: play test deps build-release build-test contact-sheet bench clean

deps:
	scripts/install-deps

build-release: deps
	cmake -S . -B $(RELEASE_DIR) -DCMAKE_BUILD_TYPE=Release -DBW_BUILD_TESTS=OFF
	cmake --build $(RELEASE_DIR) -j $(JOBS)

play: build-release
	$(RELEASE_DIR)/platform/desktop/brinewall $(ARGS)

build-test: deps
	cmake -S . -B $(TEST_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBW_SANITIZE=ON -DBW_WERROR=ON
	cmake --build $(TEST_DIR) -j $(JOBS)

test: build-test
	cd $(TEST_DIR) && ctest --output-on-failure -j $(JOBS)

contact-sheet: build-release
	cmake --build $(RELEASE_DIR) --target contact_sheet
	@echo "contact sheet: $(RELEASE_DIR)/contact_sheet.png"

bench: build-release
	cmake --build $(RELEASE_DIR) --target benchmarks
	scripts/run-benchmarks $(RELEASE_DIR)

clean:
	rm -rf build
