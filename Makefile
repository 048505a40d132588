# The commands the README names. Each one installs what is missing first.
JOBS ?= $(shell nproc)

.PHONY: deps test tsan release bench clean update-goldens

deps:
	scripts/install-deps.sh

test: deps
	cmake --preset test
	cmake --build --preset test -j $(JOBS)
	ctest --preset test -j $(JOBS)
	cmake --preset tsan
	cmake --build --preset tsan -j $(JOBS)
	ctest --preset tsan -j $(JOBS)

# Rewrites the golden images from what the program now draws; the tests
# themselves only compare.
update-goldens: deps
	scripts/update-goldens.sh

release: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

bench: release
	build/release/bench/bench_graphics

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
	scripts/run.sh $(ARGS)
