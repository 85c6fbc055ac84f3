# Everyday commands. Each installs what is missing, builds, then does its job.
BUILD ?= build
JOBS  ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: all deps configure build run test bench fuzz package clean

all: build

deps:
	@scripts/install-deps.sh

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

configure: deps $(BUILD)/CMakeCache.txt

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# The programs only: the tests and benchmarks are built by `make test` and `make bench`.
run: configure
	cmake --build $(BUILD) -j $(JOBS) --target t4e t4e-cli
	$(BUILD)/t4e

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The Debian package t4e_VERSION_ARCH.deb in the build folder (apt install ./build/t4e_*.deb).
package: configure
	cmake --build $(BUILD) -j $(JOBS) --target t4e t4e-cli t4e_shared_files t4e_package_files
	cd $(BUILD) && cpack -G DEB
	@ls $(BUILD)/t4e_*.deb

bench: build
	@for b in $(BUILD)/bench/bench_*; do \
	  [ -f "$$b" ] && [ -x "$$b" ] || continue; \
	  echo "== $$b"; "$$b" || exit 1; \
	done

# Each fuzz target runs FUZZ_SECONDS, starting from the work files of the tests.
FUZZ_SECONDS ?= 60
fuzz:
	@scripts/install-deps.sh clang
	cmake -S . -B $(BUILD)-fuzz -DT4E_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_COMPILER=clang++
	cmake --build $(BUILD)-fuzz -j $(JOBS)
	@mkdir -p $(BUILD)-fuzz/corpus/xml_return $(BUILD)-fuzz/corpus/typed_numbers $(BUILD)-fuzz/corpus/settings_file $(BUILD)-fuzz/corpus/special_line $(BUILD)-fuzz/corpus/csv_reader
	@cp tests/fixtures/filing/*.ret $(BUILD)-fuzz/corpus/xml_return/ 2>/dev/null || true
	$(BUILD)-fuzz/fuzz/fuzz_xml_return -artifact_prefix=$(BUILD)-fuzz/ -max_total_time=$(FUZZ_SECONDS) $(BUILD)-fuzz/corpus/xml_return
	$(BUILD)-fuzz/fuzz/fuzz_typed_numbers -artifact_prefix=$(BUILD)-fuzz/ -max_total_time=$(FUZZ_SECONDS) $(BUILD)-fuzz/corpus/typed_numbers
	$(BUILD)-fuzz/fuzz/fuzz_settings_file -artifact_prefix=$(BUILD)-fuzz/ -max_total_time=$(FUZZ_SECONDS) $(BUILD)-fuzz/corpus/settings_file
	@cp tests/fixtures/transfer/*.prn $(BUILD)-fuzz/corpus/special_line/ 2>/dev/null || true
	$(BUILD)-fuzz/fuzz/fuzz_special_line -artifact_prefix=$(BUILD)-fuzz/ -max_total_time=$(FUZZ_SECONDS) $(BUILD)-fuzz/corpus/special_line
	@cp tests/fixtures/transfer/*.csv $(BUILD)-fuzz/corpus/csv_reader/ 2>/dev/null || true
	$(BUILD)-fuzz/fuzz/fuzz_csv_reader -artifact_prefix=$(BUILD)-fuzz/ -max_total_time=$(FUZZ_SECONDS) $(BUILD)-fuzz/corpus/csv_reader

clean:
	rm -rf $(BUILD) $(BUILD)-fuzz
