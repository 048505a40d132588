# The commands the README names. Each one first installs what is missing of
# what it needs (scripts/install-deps.sh says what that is).
JOBS ?= $(shell nproc)
# How long make test fuzzes each libFuzzer target, from the kept corpora.
FUZZ_SECONDS ?= 30

.PHONY: test tsan release bench clean update-goldens

test:
	scripts/install-deps.sh test
	cmake --preset test
	cmake --build --preset test -j $(JOBS)
	ctest --preset test -j $(JOBS)
	bench/fuzz/run.sh $(FUZZ_SECONDS)
	cmake --preset tsan
	cmake --build --preset tsan -j $(JOBS)
	ctest --preset tsan -j $(JOBS)

# Rewrites the golden images from what the program now draws; the tests
# themselves only compare.
update-goldens:
	scripts/install-deps.sh test
	scripts/update-goldens.sh

release:
	scripts/install-deps.sh run
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

# Every figure beside its baseline, with its target; the same as JSON in
# build/release/bench/ (graphics.json, frontend.json).
bench:
	scripts/install-deps.sh bench
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target run_benchmarks

clean:
	rm -rf build

# The program in a web page: `make web` builds it into build/web/page/,
# `make serve-web` builds it and serves it on http://127.0.0.1:8080/.
.PHONY: web serve-web

web:
	scripts/serve-web.sh --build-only

serve-web:
	scripts/serve-web.sh

# Starts the program in a window (the tour, headless, where there is no
# display). ARGS go to the program, e.g. make run ARGS="--scale 2".
.PHONY: run
run:
	@scripts/run.sh $(ARGS)
