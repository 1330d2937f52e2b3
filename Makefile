# The two commands a user needs: `make run` and `make test`. `make` builds.
SHELL := /bin/bash
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BUILD := build
ASAN_BUILD := build-asan

# Debian packages the build and the tests need.
PACKAGES := cmake ninja-build g++ make pkg-config libgtest-dev libgmock-dev libbenchmark-dev \
            libsdl2-dev libpng-dev zlib1g-dev libcups2-dev libhpdf-dev \
            xvfb xdotool x11-apps imagemagick openbox cups cups-client cups-bsd \
            clang libfuzzer-14-dev libclang-rt-14-dev poppler-utils
# The class server: Boost.Beast and Asio (header-only) with OpenSSL for TLS; the tests' and
# benchmarks' HTTP client; openssl makes the tests' certificates.
PACKAGES += libboost-dev libssl-dev libcpp-httplib-dev openssl python3
# The school: passphrase hashes and keyed hashes (libsodium), zipped class lists (zlib).
PACKAGES += libsodium-dev
# The district's store: libpq, and a PostgreSQL server that its tests start;
# wrk, the district benchmark's load balancer of many connections.
PACKAGES += libpq-dev postgresql wrk

.PHONY: all deps configure run test bench update-golden screens clean format install package

# The pupils' records of `make run`: outside every build folder, so that
# `make clean` never takes them (ignored by git).
RECORDS := $(CURDIR)/records

# TARGETS limits `make` to some of the build's targets (all by default).
TARGETS ?=

all: configure
	cmake --build $(BUILD) -j $(JOBS) $(if $(TARGETS),--target $(TARGETS))

deps:
	@missing=$$(for p in $(PACKAGES); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -Eq 'install ok (installed|triggers-(pending|awaited))' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "Installing: $$missing"; \
	    (apt-get update -qq || true) && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq -o DPkg::Lock::Timeout=600 $$missing >/dev/null; \
	  else \
	    echo "Missing packages. Run:  sudo apt-get install -y $$missing"; exit 1; \
	  fi; \
	fi

# configure_tree,FOLDER,CMAKE ARGUMENTS[,PREFIX]: a build folder counts as
# configured once a configure of it has finished. One whose configure failed
# or was cut short, or that was configured by hand (a cache and no mark), is
# configured again on its cache; where that fails, afresh, its cached
# compiler and settings forgotten, its objects kept.
define configure_tree
	@if [ ! -f $(1)/.configured ] || [ ! -f $(1)/CMakeCache.txt ]; then \
	  rm -f $(1)/.configured; \
	  if ! { [ -f $(1)/CMakeCache.txt ] && $(3) cmake -S . -B $(1) $(2) >/dev/null 2>&1; }; then \
	    rm -rf $(1)/CMakeCache.txt $(1)/CMakeFiles/[0-9]*; \
	    $(3) cmake -S . -B $(1) $(2) >/dev/null || exit 1; \
	  fi; \
	  touch $(1)/.configured; \
	fi
endef

# Nothing configures before the packages it finds are there.
configure: deps
	$(call configure_tree,$(BUILD),-DCMAKE_BUILD_TYPE=RelWithDebInfo)

# The window and what it loads, nothing else.
run:
	@echo "make run: the pupils' records are kept in $(RECORDS)/"
	@$(MAKE) --no-print-directory configure
	cmake --build $(BUILD) -j $(JOBS) --target calcuvane calcuvane-devices pak
	@mkdir -p $(RECORDS)
	$(BUILD)/calcuvane --records $(RECORDS)

test: all
	$(call configure_tree,$(ASAN_BUILD),-DCMAKE_BUILD_TYPE=Debug -DCALCUVANE_SANITIZE=ON -DCALCUVANE_BENCH=OFF)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure -j $(JOBS) -LE window
	$(MAKE) test-web

bench: all
	cd $(BUILD) && ./bench/calcuvane-bench
	cd $(BUILD) && ./bench/calcuvane-records-bench
	cd $(BUILD) && ./bench/calcuvane-school-bench
	cd $(BUILD) && ./bench/calcuvane-district-bench
	@if [ -x tools/bench_window.sh ]; then tools/bench_window.sh $(BUILD); fi
	$(MAKE) bench-web

# After a deliberate change of the artwork: make the golden screens anew.
update-golden: all
	cmake --build $(BUILD) --target update-golden

# Every screen of a session side by side: $(BUILD)/screens/contact-sheet.png.
screens: all
	tools/contact_sheet.sh $(BUILD) $(BUILD)/screens

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)

# The tree's one style (.clang-format).
format:
	git ls-files '*.cpp' '*.h' | xargs clang-format-14 -i

# `make install` installs into PREFIX (default /usr/local), under DESTDIR when
# given; `make package` makes the Debian package build/calcuvane_*.deb, with
# the web page in it.
PREFIX ?= /usr/local
PACKAGES += desktop-file-utils appstream man-db dpkg-dev systemd lintian strace

install: all
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

package: web all
	cd $(BUILD) && cpack -G DEB

# The tutor as a web page: `make web` builds build/web (any static file server
# hosts it), `make serve` serves it on 127.0.0.1 for a person, `make test-web`
# runs it in headless Chromium beside the headless runner, `make bench-web`
# measures its load, size and idle cost.
PACKAGES += emscripten chromium
# The browser tests run on Node; a machine without one gets Debian's.
PACKAGES += $(if $(shell command -v node),,nodejs npm)
WEB_BUILD := $(BUILD)/web-build
WEB_OUT := $(BUILD)/web
WEB_PORT ?= 8080
WEB_ENV := NODE_PATH=/usr/share/nodejs
WEB_TEST_ENV := CALCUVANE_WEB_DIR=$(CURDIR)/$(WEB_OUT) CALCUVANE_NATIVE_DIR=$(CURDIR)/$(BUILD)

.PHONY: web serve test-web bench-web web-test-deps

web: configure
	cmake --build $(BUILD) -j $(JOBS) --target pak calcuvane-headless calcuvane-printer-description \
	    calcuvane-desktop-pictures
	$(call configure_tree,$(WEB_BUILD),-DCMAKE_BUILD_TYPE=Release -DCALCUVANE_NATIVE_BUILD=$(CURDIR)/$(BUILD),$(WEB_ENV) emcmake)
	$(WEB_ENV) cmake --build $(WEB_BUILD) -j $(JOBS) --target calcuvane_page
	mkdir -p $(WEB_OUT)/icons
	cp $(WEB_BUILD)/index.html $(WEB_BUILD)/index.js $(WEB_BUILD)/index.wasm $(WEB_BUILD)/index.data \
	    $(WEB_BUILD)/manifest.json $(WEB_BUILD)/service-worker.js $(WEB_OUT)/
	cp $(WEB_BUILD)/icons/icon-192.png $(WEB_BUILD)/icons/icon-512.png $(WEB_OUT)/icons/
	gzip -9 -n -k -f $(WEB_OUT)/index.wasm $(WEB_OUT)/index.js
	! command -v brotli >/dev/null || brotli -q 11 -k -f $(WEB_OUT)/index.wasm $(WEB_OUT)/index.js

serve: web
	@echo "The tutor: http://127.0.0.1:$(WEB_PORT)/  (Ctrl+C stops serving)"
	python3 -m http.server $(WEB_PORT) --bind 127.0.0.1 --directory $(WEB_OUT)

web-test-deps:
	@[ -f tests/web/node_modules/playwright-core/package.json ] && [ -f tests/web/node_modules/axe-core/package.json ] || (cd tests/web && npm ci --no-audit --no-fund)

test-web: web web-test-deps
	cmake --build $(BUILD) -j $(JOBS) --target calcuvane-server calcuvane-school
	cd tests/web && $(WEB_TEST_ENV) node --test --test-concurrency=1 *.test.js

bench-web: web web-test-deps
	$(WEB_TEST_ENV) NODE_PATH=$(CURDIR)/tests/web/node_modules node bench/web/page_bench.js
